#pragma once
// Where the limit messages get their chance from: the clock-seeded generator
// in the program, a scripted sequence in tests.
#include <chrono>
#include <cstdint>
#include <random>

namespace bw {

struct RandomSource {
  virtual ~RandomSource() = default;
  // A uniformly drawn number from 0 to n - 1 (0 when n < 1).
  virtual int Below(int n) = 0;
};

struct ClockRandomSource : RandomSource {
  ClockRandomSource()
      : Engine(static_cast<std::uint32_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

  int Below(int n) override {
    if (n < 1) return 0;
    std::uniform_int_distribution<int> draw(0, n - 1);
    return draw(Engine);
  }

  std::mt19937 Engine;
};

}  // namespace bw
