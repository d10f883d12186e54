#include "runtime/win32/dll_call.h"

#include "runtime/win32/call_dispatch.h"
#include "runtime/win32/gbk.h"
#include "runtime/win32/win32_platform.h"

namespace mavo {

void* FindDeclaredFunction(const char* dll, const char* function) {
    // Never freed: the address we hand out lives in the library.
    HMODULE module = LoadLibraryW(GbkToWide(dll).c_str());
    if (module == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(module, function));
}

#if defined(__i386__)

// Pushes the arguments right to left, calls, and compares the stack pointer with the one saved
// before the pushes; then puts the saved one back, so that a function that left the stack
// elsewhere cannot take our frame with it. Only register operands: the compiler may address its
// locals through ESP, which moves here.
std::intptr_t CallDeclaredFunctionChecked(void* function, std::span<const std::intptr_t> args,
                                          bool* stackBalanced) {
    std::uintptr_t count = args.size();
    std::uintptr_t cursor = reinterpret_cast<std::uintptr_t>(args.data());
    void* target = function;
    std::uintptr_t before = 0;
    std::intptr_t result = 0;
    asm volatile(
        "movl %%esp, %%esi\n\t"
        "testl %%ecx, %%ecx\n\t"
        "jz 2f\n"
        "1:\n\t"
        "pushl -4(%%edx,%%ecx,4)\n\t"
        "decl %%ecx\n\t"
        "jnz 1b\n"
        "2:\n\t"
        "call *%%edi\n\t"
        "movl %%esp, %%edx\n\t"
        "movl %%esi, %%esp"
        : "=a"(result), "+d"(cursor), "=S"(before), "+c"(count), "+D"(target)
        :
        : "memory", "cc");
    *stackBalanced = dll_call::StackStoodStill(before, cursor);
    return result;
}

#else

// x86_64 Windows has one calling convention, in which the caller owns the stack: a call through
// a function type of the right arity cannot leave it moved.
std::intptr_t CallDeclaredFunctionChecked(void* function, std::span<const std::intptr_t> args,
                                          bool* stackBalanced) {
    std::intptr_t result = 0;
    *stackBalanced = dll_call::CallInOrder(function, args, &result);
    return result;
}

#endif

void* Win32Platform::ResolveDllFunction(const char* dll, const char* function) {
    return FindDeclaredFunction(dll, function);
}

std::intptr_t Win32Platform::CallDllFunction(void* function, std::span<const std::intptr_t> args,
                                             bool* stackBalanced) {
    return CallDeclaredFunctionChecked(function, args, stackBalanced);
}

}  // namespace mavo
