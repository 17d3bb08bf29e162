/*
 * Reserves and commits pages in one call; MEM_RELEASE requires the allocation's base address and
 * size 0.
 */
#include <windows.h>

#include "planner/detail/search_memory.h"

namespace bw {

void* MapPages(std::size_t bytes) {
  return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void UnmapPages(void* pages, std::size_t) { ::VirtualFree(pages, 0, MEM_RELEASE); }

}  // namespace bw
