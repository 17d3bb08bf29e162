#pragma once
// A last-in, first-out stack of bytes, one heap node per element.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bw {

struct StackNode {
  StackNode* Below = nullptr;
  std::uint8_t Element = 0;
};

// Decides whether a push may take memory. The default (no gate) always tries
// the heap; tests install a gate that refuses, to prove a refused push
// changes nothing.
struct AllocationGate {
  virtual ~AllocationGate() = default;
  virtual bool MayAllocate(std::size_t bytes) = 0;
};

struct ByteStack {
  ByteStack() = default;
  ByteStack(const ByteStack&) = delete;
  ByteStack& operator=(const ByteStack&) = delete;
  ByteStack(ByteStack&& other) noexcept;
  ByteStack& operator=(ByteStack&& other) noexcept;
  ~ByteStack();

  StackNode* Top = nullptr;
  std::size_t Size = 0;
  AllocationGate* Gate = nullptr;
};

// Empties the stack, releasing every node.
void StackInit(ByteStack& stack);
bool StackEmpty(const ByteStack& stack);
// False, with the stack unchanged, when no memory can be had.
bool StackPush(ByteStack& stack, std::uint8_t element);
// The stack must not be empty.
void StackPop(ByteStack& stack, std::uint8_t& element);
// The elements from the bottom to the top, for reading without popping.
std::vector<std::uint8_t> StackElements(const ByteStack& stack);

}  // namespace bw
