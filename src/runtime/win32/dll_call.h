// Declared Windows functions: found by DLL file and name, called with the stack checked.
#pragma once

#include <cstdint>
#include <span>

namespace mavo {

// The function's address, or null when the DLL or the function cannot be found. The DLL stays
// loaded for the rest of the run.
void* FindDeclaredFunction(const char* dll, const char* function);

// Calls the function with `args` in the calling convention of the Windows API and reports
// whether the stack stood where it was before the call.
std::intptr_t CallDeclaredFunctionChecked(void* function, std::span<const std::intptr_t> args,
                                          bool* stackBalanced);

}  // namespace mavo
