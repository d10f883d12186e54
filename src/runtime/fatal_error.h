// The fatal runtime error: its box, then the end of the process with exit code -1, without the
// exit routine.
#pragma once

#include <string>

namespace mavo {

// Does not return: the numbered runtime error with its message from the runtime's table.
[[noreturn]] void ReportRuntimeError(int errorNumber);

// The runtime's own fatal errors, which carry a message and no number.
[[noreturn]] void FatalError(const char* message);

// The message of the fatal-error box for an error number (0: none) and a message (null: none).
std::string FatalErrorText(int errorNumber, const char* message);

}  // namespace mavo
