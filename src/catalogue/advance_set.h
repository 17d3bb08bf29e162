#pragma once
// A set of advance indices. Every index in use lies from 0 to 120, so four
// 64-bit words hold the 208 bits the game's indices can reach with room to spare.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace bw {

using AdvanceIndex = std::uint8_t;

inline constexpr int kAdvanceSetBits = 208;

class AdvanceSet {
public:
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
  constexpr bool Empty() const { return (words_[0] | words_[1] | words_[2] | words_[3]) == 0; }
  constexpr int Count() const {
    return std::popcount(words_[0]) + std::popcount(words_[1]) + std::popcount(words_[2]) +
           std::popcount(words_[3]);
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
  constexpr const std::array<std::uint64_t, 4>& Words() const { return words_; }
  friend constexpr bool operator==(const AdvanceSet&, const AdvanceSet&) = default;

private:
  std::array<std::uint64_t, 4> words_{};
};

}  // namespace bw
