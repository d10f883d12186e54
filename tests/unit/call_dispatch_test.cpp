// The platform-neutral part of calling a declared function: arity, argument order, the verdict.
#include "runtime/win32/call_dispatch.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace mavo::test {
namespace {

// What the last recorder call received; a plain function pointer can carry no state, so it is kept
// here.
std::vector<std::intptr_t> g_seen;

template <typename... Words>
std::intptr_t Record(Words... words) {
    g_seen = {words...};
    // The result holds both count and sum: arguments 11 and 12 give 2 * 1000 + 23 = 2023.
    return static_cast<std::intptr_t>(sizeof...(Words)) * 1000 + (0 + ... + words);
}

// Each index becomes one word-sized parameter, so the length of the sequence sets the arity.
template <std::size_t... I>
void* RecorderOf(std::index_sequence<I...>) {
    return reinterpret_cast<void*>(&Record<dll_call::Word<I>...>);
}

// Entry i takes i arguments, so the list can be indexed by the argument count; the sequence up to
// kMaxArguments + 1 covers 0 through the maximum.
template <std::size_t... N>
std::vector<void*> Recorders(std::index_sequence<N...>) {
    return {RecorderOf(std::make_index_sequence<N>{})...};
}

TEST(CallInOrder, EveryArityFromNoneToTheMostGetsItsArgumentsInOrder) {
    const std::vector<void*> recorders =
        Recorders(std::make_index_sequence<dll_call::kMaxArguments + 1>{});
    for (std::size_t count = 0; count <= dll_call::kMaxArguments; ++count) {
        std::vector<std::intptr_t> args(count);
        std::iota(args.begin(), args.end(), 11);
        // A value that no case passes. Without it, a call with no arguments that never happened
        // would look right, as both lists would be empty.
        g_seen.assign(1, -1);
        std::intptr_t result = -1;
        ASSERT_TRUE(dll_call::CallInOrder(recorders[count], args, &result)) << count;
        EXPECT_EQ(args, g_seen) << count;
        EXPECT_EQ(static_cast<std::intptr_t>(count) * 1000 +
                      std::accumulate(args.begin(), args.end(), std::intptr_t{0}),
                  result)
            << count;
    }
}

TEST(CallInOrder, PointerSizeArgumentsPassWhole) {
    // The extremes lose bits if a word is narrowed on the way. Summed in this order they do not
    // overflow.
    const std::vector<std::intptr_t> args{-1, INTPTR_MAX, INTPTR_MIN};
    std::intptr_t result = 0;
    ASSERT_TRUE(dll_call::CallInOrder(RecorderOf(std::make_index_sequence<3>{}), args, &result));
    EXPECT_EQ(args, g_seen);
}

TEST(CallInOrder, MoreArgumentsThanWeCanPassMakeNoCall) {
    const std::vector<std::intptr_t> args(dll_call::kMaxArguments + 1, 5);
    g_seen.clear();
    std::intptr_t result = 42;
    // The recorder is only a valid address here: the count must be refused before any call,
    // leaving both the record and the result as they were.
    EXPECT_FALSE(dll_call::CallInOrder(RecorderOf(std::make_index_sequence<8>{}), args, &result));
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(42, result);
}

// The stack grows downwards, so a lower end value means words left on it and a higher one means
// too many removed.
TEST(StackStoodStill, OnlyTheSameStackPointerIsBalanced) {
    EXPECT_TRUE(dll_call::StackStoodStill(0x0012FF40, 0x0012FF40));
    EXPECT_FALSE(dll_call::StackStoodStill(0x0012FF40, 0x0012FF30));  // arguments left behind
    EXPECT_FALSE(dll_call::StackStoodStill(0x0012FF40, 0x0012FF44));  // one word too many taken
}

}  // namespace
}  // namespace mavo::test
