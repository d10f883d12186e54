#include "runtime/win32/win32_platform.h"

namespace mavo {

void* Win32Platform::ResolveDllFunction(const char*, const char*) { return nullptr; }
std::intptr_t Win32Platform::CallDllFunction(void*, std::span<const std::intptr_t>, bool*) {
    return 0;
}

}  // namespace mavo
