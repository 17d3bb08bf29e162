/*
 * Maps private anonymous pages for each block; failure becomes nullptr, and unmapping needs the
 * mapped size again.
 */
#include <sys/mman.h>

#include "planner/detail/search_memory.h"

namespace bw {

void* MapPages(std::size_t bytes) {
  void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return pages == MAP_FAILED ? nullptr : pages;
}

void UnmapPages(void* pages, std::size_t bytes) { ::munmap(pages, bytes); }

}  // namespace bw
