// Calling a declared Windows function with a counted list of pointer-size arguments. Nothing here
// needs Windows, so the native unit tests check it with ordinary functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#if defined(_WIN32)
#define MAVO_DECLARED_CALL __stdcall
#else
#define MAVO_DECLARED_CALL
#endif

namespace mavo::dll_call {

// The most arguments a call through a typed function pointer can pass; the declarations of this
// program need four.
constexpr std::size_t kMaxArguments = 8;

template <std::size_t>
using Word = std::intptr_t;

template <std::size_t... I>
std::intptr_t CallWithWords(void* function, [[maybe_unused]] const std::intptr_t* args,
                            std::index_sequence<I...>) {
    using Function = std::intptr_t(MAVO_DECLARED_CALL*)(Word<I>...);
    return reinterpret_cast<Function>(function)(args[I]...);
}

template <std::size_t N>
std::intptr_t CallWithCount(void* function, const std::intptr_t* args) {
    return CallWithWords(function, args, std::make_index_sequence<N>{});
}

template <std::size_t... N>
constexpr auto MakeCallers(std::index_sequence<N...>) {
    using Caller = std::intptr_t (*)(void*, const std::intptr_t*);
    return std::array<Caller, sizeof...(N)>{&CallWithCount<N>...};
}

// Calls `function` through a function type with exactly as many parameters as there are
// arguments, passed in their order. False, and no call, when there are too many to pass.
inline bool CallInOrder(void* function, std::span<const std::intptr_t> args,
                        std::intptr_t* result) {
    static constexpr auto kCallers = MakeCallers(std::make_index_sequence<kMaxArguments + 1>{});
    if (args.size() > kMaxArguments) return false;
    *result = kCallers[args.size()](function, args.data());
    return true;
}

// The called function takes its own arguments off the stack, so after the call the stack pointer
// stands where it stood before they were pushed. Anywhere else means the declaration does not fit
// the function: another calling convention or another number of arguments.
constexpr bool StackStoodStill(std::uintptr_t before, std::uintptr_t after) {
    return before == after;
}

}  // namespace mavo::dll_call
