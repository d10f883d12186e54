// Declared Windows functions: finding them, and calling them with their arguments in order.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <vector>

#include "runtime/win32/dll_call.h"

namespace mavo::test {
namespace {

// Checks that Windows functions are found by library and name, and that a call through an untyped
// address passes its argument words in order, returns the result and reports whether the stack
// pointer ended in place. Small functions with known arithmetic stand beside real Windows ones, so
// a lost or swapped word shows as a wrong number. EightWords leaves its arguments in this vector,
// which the test compares after the call. Tests that provoke a stack mismatch skip themselves
// outside i686.
std::vector<std::intptr_t> g_seen;

std::intptr_t WINAPI EightWords(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d,
                                std::intptr_t e, std::intptr_t f, std::intptr_t g,
                                std::intptr_t h) {
    g_seen = {a, b, c, d, e, f, g, h};
    // Uses the first and the last word, so the result alone is wrong if either end of the list is
    // lost.
    return a - h;
}

// A function with the C calling convention: the caller, not the function, takes the arguments
// off the stack.
std::intptr_t __cdecl CdeclSum(std::intptr_t a, std::intptr_t b) {
    return a + b;
}

std::intptr_t __cdecl CdeclNoArguments() {
    return 7;
}

// Reads one argument only, so that a call with too few arguments reads nothing but a word of the
// caller's frame.
std::intptr_t WINAPI FirstOfTwo(std::intptr_t a, [[maybe_unused]] std::intptr_t b) {
    return a;
}

#if defined(__i386__)
constexpr bool kStackCanMove = true;
#else
constexpr bool kStackCanMove = false;
#endif

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave the helper and the test would go on.
#define SKIP_WHERE_THE_STACK_CANNOT_MOVE()                                               \
    if (!kStackCanMove) {                                                                \
        GTEST_SKIP() << "not on this build: the stack check needs i686, where a called " \
                        "function can take its own arguments off the stack";             \
    }

// Reports a missing function without ending the test, since a fatal assertion cannot stand in a
// function that returns a value. The caller still gets the null address.
void* Found(const char* dll, const char* function) {
    void* address = FindDeclaredFunction(dll, function);
    EXPECT_NE(nullptr, address) << dll << " has no " << function;
    return address;
}

template <typename Function>
void* AddressOf(Function* function) {
    // The cast drops the parameter list and the calling convention, so from here on nothing but
    // the argument list given at the call says how many words the function takes.
    return reinterpret_cast<void*>(function);
}

struct StackCase {
    const char* what;
    void* function;
    std::vector<std::intptr_t> args;
    std::intptr_t result;
    // True when the function itself removes exactly the words that were passed, or when there were
    // none to remove.
    bool balanced;
};

TEST(DeclaredFunctions, TheStackCheckTellsWhetherTheDeclarationFitsTheFunction) {
    SKIP_WHERE_THE_STACK_CANNOT_MOVE();
    char printed[16] = {};
    const auto buffer = reinterpret_cast<std::intptr_t>(printed);
    const auto format = reinterpret_cast<std::intptr_t>("%d");
    void* const cdeclPrint = Found("user32.dll", "wsprintfA");  // cdecl: it takes any number
    void* const mulDiv = Found("kernel32.dll", "MulDiv");
    // On i686 a WINAPI function removes its declared words and a cdecl function removes none.
    // MulDiv takes 3 words, so passing 4 leaves one behind; FirstOfTwo takes 2, so passing 1
    // removes one too many. The results still hold because the first argument lies nearest the
    // stack pointer: 10 * 6 / 4 = 15, whatever follows.
    const StackCase cases[] = {
        {"a cdecl function of ours", AddressOf(&CdeclSum), {2, 40}, 42, false},
        {"cdecl wsprintfA", cdeclPrint, {buffer, format, 42}, 2, false},
        {"MulDiv with one argument too many", mulDiv, {10, 6, 4, 99}, 15, false},
        {"a Windows function with one argument too few", AddressOf(&FirstOfTwo), {5}, 5, false},
        {"MulDiv with its three arguments", mulDiv, {10, 6, 4}, 15, true},
        {"a cdecl function without arguments", AddressOf(&CdeclNoArguments), {}, 7, true},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(nullptr, c.function);
        // Starts as the opposite of what is expected, so a call that never writes the flag fails
        // the case.
        bool balanced = !c.balanced;
        const std::intptr_t result = CallDeclaredFunctionChecked(c.function, c.args, &balanced);
        EXPECT_EQ(c.result, result) << "expected result " << c.result << ", got " << result;
        EXPECT_EQ(c.balanced, balanced)
            << "expected the stack " << (c.balanced ? "in place" : "out of place");
    }
    EXPECT_STREQ("42", printed) << "wsprintfA got its arguments in order";
}

TEST(DeclaredFunctions, TheCallersFrameSurvivesACallThatMovedTheStack) {
    SKIP_WHERE_THE_STACK_CANNOT_MOVE();
    // Locals on both sides of the call must be where they were: the check puts the stack pointer
    // back, so neither the words left behind nor the words taken too many shift the frame.
    volatile std::intptr_t sentinel = 0x5A5A5A5A;
    char text[] = "frame";
    bool balanced = true;
    const std::array<std::intptr_t, 2> two{3, 4};
    // CdeclSum leaves both words, 8 bytes, on the stack; FirstOfTwo below is given 4 bytes and
    // removes 8. The two calls thus move the stack pointer in opposite directions.
    EXPECT_EQ(7, CallDeclaredFunctionChecked(AddressOf(&CdeclSum), two, &balanced));
    EXPECT_FALSE(balanced);
    const std::array<std::intptr_t, 1> one{9};
    balanced = true;
    EXPECT_EQ(9, CallDeclaredFunctionChecked(AddressOf(&FirstOfTwo), one, &balanced));
    EXPECT_FALSE(balanced);
    EXPECT_EQ(0x5A5A5A5A, sentinel);
    EXPECT_STREQ("frame", text);
    const std::array<std::intptr_t, 3> fitting{10, 6, 4};
    balanced = false;
    EXPECT_EQ(15, CallDeclaredFunctionChecked(Found("kernel32.dll", "MulDiv"), fitting, &balanced));
    EXPECT_TRUE(balanced) << "a fitting call after them finds the stack in place";
}

TEST(DeclaredFunctions, TheProgramsFourDeclarationsAreFound) {
    EXPECT_NE(nullptr, FindDeclaredFunction("kernel32.dll", "GetCurrentProcess"));
    EXPECT_NE(nullptr, FindDeclaredFunction("advapi32.dll", "OpenProcessToken"));
    EXPECT_NE(nullptr, FindDeclaredFunction("advapi32.dll", "LookupPrivilegeValueA"));
    EXPECT_NE(nullptr, FindDeclaredFunction("advapi32.dll", "AdjustTokenPrivileges"));
}

TEST(DeclaredFunctions, AMissingLibraryOrFunctionIsNotFound) {
    // Three different failures with the same null result: no such library, a library without that
    // name, and an empty name.
    EXPECT_EQ(nullptr, FindDeclaredFunction("no-such-library.dll", "GetCurrentProcess"));
    EXPECT_EQ(nullptr, FindDeclaredFunction("kernel32.dll", "NoSuchFunction"));
    EXPECT_EQ(nullptr, FindDeclaredFunction("kernel32.dll", ""));
}

TEST(DeclaredFunctions, ACallPassesTheArgumentsInOrderAndGivesTheResult) {
    bool balanced = false;
    void* process = FindDeclaredFunction("kernel32.dll", "GetCurrentProcess");
    // The expected value comes from a direct call, so the test needs no fixed number for the
    // process handle.
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(GetCurrentProcess()),
              CallDeclaredFunctionChecked(process, {}, &balanced));
    EXPECT_TRUE(balanced);

    void* mulDiv = FindDeclaredFunction("kernel32.dll", "MulDiv");
    const std::array<std::intptr_t, 3> args{10, 6, 4};
    balanced = false;
    EXPECT_EQ(15, CallDeclaredFunctionChecked(mulDiv, args, &balanced));
    EXPECT_TRUE(balanced);

    // Eight words go beyond the four that a 64-bit Windows call passes in registers, so the stack
    // part is tested there too. The result 1 - 80 = -79 proves the two ends; g_seen proves the
    // order of those between.
    const std::array<std::intptr_t, 8> eight{1, 2, 3, 4, 5, 6, 7, 80};
    balanced = false;
    EXPECT_EQ(-79,
              CallDeclaredFunctionChecked(reinterpret_cast<void*>(&EightWords), eight, &balanced));
    EXPECT_TRUE(balanced);
    EXPECT_EQ(std::vector<std::intptr_t>(eight.begin(), eight.end()), g_seen);
}

TEST(DeclaredFunctions, AFailedCallLeavesItsOutputAtZero) {
    // OpenProcessToken with a handle that is no process: the token handle stays 0.
    void* open = FindDeclaredFunction("advapi32.dll", "OpenProcessToken");
    std::intptr_t token = 0;
    const std::array<std::intptr_t, 3> args{0, 0x28, reinterpret_cast<std::intptr_t>(&token)};
    bool balanced = false;
    // The function returns a 32-bit BOOL, so the comparison is cut to 32 bits: on a 64-bit build
    // the upper half of the result word carries no meaning.
    EXPECT_EQ(0, static_cast<std::int32_t>(CallDeclaredFunctionChecked(open, args, &balanced)));
    EXPECT_TRUE(balanced);
    EXPECT_EQ(0, token);
}

}  // namespace
}  // namespace mavo::test
