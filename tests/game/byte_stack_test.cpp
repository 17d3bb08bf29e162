/*
 * Exercises the byte stack's free functions for push, pop, listing, reset and move. StackElements
 * lists from the bottom up and PopAll from the top down, so the same contents appear mirrored in
 * the two. A gate set on a stack is asked before a node is allocated, which lets a test make a
 * push fail on demand. Size is compared beside the contents because it must keep in step with the
 * nodes.
 */
#include "game/byte_stack.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace bw {
namespace {

using Elements = std::vector<std::uint8_t>;

struct SwitchGate : AllocationGate {
  bool Refuse = false;
  int Asked = 0;
  // Asked rises even when the answer is no, so refused requests are counted too. A request smaller
  // than one node fails the test.
  bool MayAllocate(std::size_t bytes) override {
    ++Asked;
    EXPECT_GE(bytes, sizeof(StackNode));
    return !Refuse;
  }
};

// Empties the caller's stack, top first: after pushes of 1 and 2 it returns 2, 1.
std::vector<std::uint8_t> PopAll(ByteStack& stack) {
  std::vector<std::uint8_t> popped;
  while (!StackEmpty(stack)) {
    std::uint8_t element = 0;
    StackPop(stack, element);
    popped.push_back(element);
  }
  return popped;
}

TEST(ByteStack, PopsInReverseOrderOfPushes) {
  ByteStack stack;
  EXPECT_TRUE(StackEmpty(stack));
  for (const std::uint8_t e : Elements{1, 2, 3, 0, 255}) ASSERT_TRUE(StackPush(stack, e));
  EXPECT_FALSE(StackEmpty(stack));
  EXPECT_EQ(stack.Size, 5u);
  EXPECT_EQ(StackElements(stack), (std::vector<std::uint8_t>{1, 2, 3, 0, 255}));
  EXPECT_EQ(PopAll(stack), (std::vector<std::uint8_t>{255, 0, 3, 2, 1}));
  EXPECT_EQ(stack.Size, 0u);
}

TEST(ByteStack, MovingAllElementsAwayAndBackKeepsTheOrder) {
  ByteStack stack;
  ByteStack temporary;
  for (const std::uint8_t e : Elements{7, 8, 9}) ASSERT_TRUE(StackPush(stack, e));
  // Each pass reverses the order: 7, 8, 9 becomes 9, 8, 7 on temporary, and the second pass
  // restores it.
  for (int pass = 0; pass < 2; ++pass) {
    ByteStack& from = pass == 0 ? stack : temporary;
    ByteStack& to = pass == 0 ? temporary : stack;
    while (!StackEmpty(from)) {
      std::uint8_t element = 0;
      StackPop(from, element);
      ASSERT_TRUE(StackPush(to, element));
    }
    if (pass == 0) {
      EXPECT_EQ(StackElements(temporary), (std::vector<std::uint8_t>{9, 8, 7}));
    }
  }
  EXPECT_TRUE(StackEmpty(temporary));
  EXPECT_EQ(StackElements(stack), (std::vector<std::uint8_t>{7, 8, 9}));
}

TEST(ByteStack, RefusedPushChangesNothing) {
  SwitchGate gate;
  ByteStack stack;
  stack.Gate = &gate;
  ASSERT_TRUE(StackPush(stack, 4));
  gate.Refuse = true;
  EXPECT_FALSE(StackPush(stack, 5));
  // One request per push: the granted 4 and the refused 5.
  EXPECT_EQ(gate.Asked, 2);
  EXPECT_EQ(stack.Size, 1u);
  std::uint8_t element = 0;
  StackPop(stack, element);
  EXPECT_EQ(element, 4);
  EXPECT_TRUE(StackEmpty(stack));

  // A refusal on the very first push must leave the stack empty, with no half-made top node.
  ByteStack empty;
  empty.Gate = &gate;
  EXPECT_FALSE(StackPush(empty, 1));
  EXPECT_TRUE(StackEmpty(empty));
}

TEST(ByteStack, InitReleasesEveryNodeAndKeepsTheGate) {
  SwitchGate gate;
  ByteStack stack;
  stack.Gate = &gate;
  for (std::uint8_t e = 0; e < 50; ++e) ASSERT_TRUE(StackPush(stack, e));
  StackInit(stack);
  EXPECT_TRUE(StackEmpty(stack));
  EXPECT_EQ(stack.Size, 0u);
  gate.Refuse = true;
  EXPECT_FALSE(StackPush(stack, 1));  // still asks the same gate
}

TEST(ByteStack, MoveHandsOverTheNodes) {
  ByteStack first;
  for (const std::uint8_t e : Elements{1, 2}) ASSERT_TRUE(StackPush(first, e));
  ByteStack second(std::move(first));
  EXPECT_TRUE(StackEmpty(first));  // NOLINT(bugprone-use-after-move): the move empties it
  EXPECT_EQ(first.Size, 0u);
  EXPECT_EQ(StackElements(second), (std::vector<std::uint8_t>{1, 2}));

  ByteStack third;
  ASSERT_TRUE(StackPush(third, 9));
  third = std::move(second);  // the 9 is released, not leaked (checked under ASan)
  EXPECT_TRUE(StackEmpty(second));
  EXPECT_EQ(StackElements(third), (std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ(PopAll(third), (std::vector<std::uint8_t>{2, 1}));
}

}  // namespace
}  // namespace bw
