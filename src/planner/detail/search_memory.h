#pragma once
// Where a search keeps its memo: a pool of its own, so that the memory of a
// long search goes back to the system when the search ends, instead of
// staying with the heap for the rest of the run. The pool takes its larger
// blocks straight from the system (pages mapped for the block alone and
// unmapped when given back) and only its small first ones from the heap.
#include <cstddef>
#include <memory_resource>

namespace bw {

// Blocks of at least kOwnPagesBytes get pages of their own from the system.
inline constexpr std::size_t kOwnPagesBytes = std::size_t{256} << 10;

class SystemPages final : public std::pmr::memory_resource {
private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }
};

// Pages of the system for `bytes` (a multiple of nothing in particular),
// aligned to a page; nullptr when the system has none.
void* MapPages(std::size_t bytes);
void UnmapPages(void* pages, std::size_t bytes);

// One search's memory: everything allocated from Pool is given back at once
// when it goes.
struct SearchMemory {
  SearchMemory();
  SearchMemory(const SearchMemory&) = delete;
  SearchMemory& operator=(const SearchMemory&) = delete;

  SystemPages Pages;  // first: the pool gives its blocks back to it
  std::pmr::unsynchronized_pool_resource Pool;
};

}  // namespace bw
