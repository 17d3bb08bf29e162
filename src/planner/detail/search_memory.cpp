#include "planner/detail/search_memory.h"

#include <new>

namespace bw {
namespace {

std::pmr::pool_options MemoPoolOptions() {
  std::pmr::pool_options options;
  // The memo's entries are small; a bucket array, larger than this, comes
  // from Pages directly and goes back when the memo grows past it.
  options.largest_required_pool_block = 512;
  // The pool's blocks grow twofold up to this many entries (a few MiB).
  options.max_blocks_per_chunk = std::size_t{1} << 16;
  return options;
}

}  // namespace

SearchMemory::SearchMemory() : Pool(MemoPoolOptions(), &Pages) {}

void* SystemPages::do_allocate(std::size_t bytes, std::size_t alignment) {
  if (bytes < kOwnPagesBytes) return ::operator new(bytes, std::align_val_t{alignment});
  void* pages = MapPages(bytes);
  if (pages == nullptr) throw std::bad_alloc();
  return pages;
}

void SystemPages::do_deallocate(void* block, std::size_t bytes, std::size_t alignment) {
  if (bytes < kOwnPagesBytes) {
    // Unsized: not every compiler declares the sized form by default.
    ::operator delete(block, std::align_val_t{alignment});
    return;
  }
  UnmapPages(block, bytes);
}

}  // namespace bw
