/*
 * Keeps a stack of bytes as a singly linked list, from the newest node at Top down through Below
 * to nullptr. Size must match the length of that chain, because StackElements sizes its result by
 * it and fills it by walking the nodes. The stack owns its nodes, so a move takes the chain and
 * leaves the source empty, while the gate is shared by pointer.
 */
#include "game/byte_stack.h"

#include <new>
#include <utility>

namespace bw {

namespace {

void ReleaseNodes(ByteStack& stack) {
  StackNode* node = stack.Top;
  while (node != nullptr) {
    // Below lives inside the node, so it has to be read before the delete.
    StackNode* below = node->Below;
    delete node;
    node = below;
  }
  stack.Top = nullptr;
  stack.Size = 0;
}

}  // namespace

ByteStack::ByteStack(ByteStack&& other) noexcept
    : Top(std::exchange(other.Top, nullptr)),
      Size(std::exchange(other.Size, 0)),
      Gate(other.Gate) {}

ByteStack& ByteStack::operator=(ByteStack&& other) noexcept {
  if (this != &other) {
    ReleaseNodes(*this);
    Top = std::exchange(other.Top, nullptr);
    Size = std::exchange(other.Size, 0);
    Gate = other.Gate;
  }
  return *this;
}

ByteStack::~ByteStack() { ReleaseNodes(*this); }

// The gate stays: it belongs to whoever set up the stack, not to its contents.
void StackInit(ByteStack& stack) { ReleaseNodes(stack); }

bool StackEmpty(const ByteStack& stack) { return stack.Top == nullptr; }

bool StackPush(ByteStack& stack, std::uint8_t element) {
  if (stack.Gate != nullptr && !stack.Gate->MayAllocate(sizeof(StackNode))) return false;
  auto* node = new (std::nothrow) StackNode;
  if (node == nullptr) return false;
  node->Element = element;
  node->Below = stack.Top;
  stack.Top = node;
  ++stack.Size;
  return true;
}

void StackPop(ByteStack& stack, std::uint8_t& element) {
  StackNode* node = stack.Top;
  element = node->Element;
  stack.Top = node->Below;
  --stack.Size;
  delete node;
}

std::vector<std::uint8_t> StackElements(const ByteStack& stack) {
  std::vector<std::uint8_t> elements(stack.Size);
  // Filled from the back: of three nodes, the top one lands in slot 2 and the bottom one in slot
  // 0.
  std::size_t slot = stack.Size;
  for (const StackNode* node = stack.Top; node != nullptr; node = node->Below) {
    elements[--slot] = node->Element;
  }
  return elements;
}

}  // namespace bw
