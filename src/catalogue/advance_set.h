#pragma once
// A set of advance indices. Every index in use lies from 0 to 120, so four
// 64-bit words hold the 208 bits the game's indices can reach with room to spare.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace bw {

using AdvanceIndex = std::uint8_t;

inline constexpr int kAdvanceSetBits = 208;

class AdvanceSet {
public:
  // The members in ascending order: `for (AdvanceIndex a : set)`. The loop
  // reads the set as it goes, so its body must not change the set it walks.
  class Iterator {
  public:
    using value_type = AdvanceIndex;
    using difference_type = std::ptrdiff_t;
    constexpr Iterator() = default;
    constexpr explicit Iterator(const std::array<std::uint64_t, 4>& words) : words_(&words) {
      bits_ = words[0];
      SkipEmptyWords();
    }
    constexpr AdvanceIndex operator*() const {
      return static_cast<AdvanceIndex>(word_ * 64 +
                                       static_cast<std::size_t>(std::countr_zero(bits_)));
    }
    constexpr Iterator& operator++() {
      bits_ &= bits_ - 1;
      SkipEmptyWords();
      return *this;
    }
    constexpr Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    constexpr bool operator==(std::default_sentinel_t) const { return word_ == 4; }

  private:
    constexpr void SkipEmptyWords() {
      while (bits_ == 0 && ++word_ < 4) bits_ = (*words_)[word_];
    }
    const std::array<std::uint64_t, 4>* words_ = nullptr;
    std::size_t word_ = 0;
    std::uint64_t bits_ = 0;
  };

  constexpr bool Contains(AdvanceIndex i) const {
    return i < kAdvanceSetBits && ((words_[i >> 6] >> (i & 63)) & 1u) != 0;
  }
  constexpr void Insert(AdvanceIndex i) {
    if (i < kAdvanceSetBits) words_[i >> 6] |= std::uint64_t{1} << (i & 63);
  }
  constexpr void Remove(AdvanceIndex i) {
    if (i < kAdvanceSetBits) words_[i >> 6] &= ~(std::uint64_t{1} << (i & 63));
  }
  constexpr void Clear() { words_ = {}; }
  // The indices from `first` up to, not including, `end`.
  static constexpr AdvanceSet Span(int first, int end) {
    AdvanceSet span;
    for (std::size_t w = 0; w < 4; ++w) {
      const int low = static_cast<int>(w) * 64;
      const int from = (first > low ? first : low) - low;
      const int to = (end < low + 64 ? end : low + 64) - low;
      if (from >= to) continue;
      const std::uint64_t below = to == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
      span.words_[w] = below & ~((std::uint64_t{1} << from) - 1);
    }
    return span;
  }
  constexpr bool Empty() const { return (words_[0] | words_[1] | words_[2] | words_[3]) == 0; }
  constexpr int Count() const {
    return BitCount(words_[0]) + BitCount(words_[1]) + BitCount(words_[2]) + BitCount(words_[3]);
  }
  // The lowest member, or -1 for an empty set.
  constexpr int Lowest() const {
    for (std::size_t w = 0; w < 4; ++w) {
      if (words_[w] != 0) return static_cast<int>(w) * 64 + std::countr_zero(words_[w]);
    }
    return -1;
  }
  constexpr bool IsSubsetOf(const AdvanceSet& other) const {
    for (std::size_t w = 0; w < 4; ++w) {
      if ((words_[w] & ~other.words_[w]) != 0) return false;
    }
    return true;
  }
  constexpr AdvanceSet& operator|=(const AdvanceSet& other) {
    for (std::size_t w = 0; w < 4; ++w) words_[w] |= other.words_[w];
    return *this;
  }
  constexpr AdvanceSet& operator&=(const AdvanceSet& other) {
    for (std::size_t w = 0; w < 4; ++w) words_[w] &= other.words_[w];
    return *this;
  }
  constexpr AdvanceSet Without(const AdvanceSet& other) const {
    AdvanceSet result = *this;
    for (std::size_t w = 0; w < 4; ++w) result.words_[w] &= ~other.words_[w];
    return result;
  }
  constexpr Iterator begin() const { return Iterator(words_); }
  constexpr std::default_sentinel_t end() const { return std::default_sentinel; }
  constexpr const std::array<std::uint64_t, 4>& Words() const { return words_; }
  friend constexpr bool operator==(const AdvanceSet&, const AdvanceSet&) = default;

private:
  // The bits of a word by halving sums: a build for any x86-64 has no
  // popcount instruction, and std::popcount then calls a library routine,
  // a tenth of the planner's time.
  static constexpr int BitCount(std::uint64_t w) {
    w -= (w >> 1) & 0x5555555555555555u;
    w = (w & 0x3333333333333333u) + ((w >> 2) & 0x3333333333333333u);
    w = (w + (w >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((w * 0x0101010101010101u) >> 56);
  }
  std::array<std::uint64_t, 4> words_{};
};

// For sets as keys of unordered containers.
struct AdvanceSetHash {
  constexpr std::size_t operator()(const AdvanceSet& set) const {
    std::uint64_t h = 0x9e3779b97f4a7c15u;
    for (std::uint64_t w : set.Words()) h ^= w + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
  }
};

}  // namespace bw
