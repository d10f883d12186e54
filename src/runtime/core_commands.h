// Commands of the core library that handlers call.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "runtime/form.h"
#include "runtime/unit.h"
#include "runtime/value.h"

namespace mavo {

// The answer: 0 OK, 1 Cancel, 2 Abort, 3 Retry, 4 Ignore, 5 Yes, 6 No; 0 for anything else. An
// absent caption (nullptr) shows "信息：".
std::int32_t ShowMessageBox(const char* message, std::int32_t flags, const char* caption = nullptr);

// The variable's value as the process environment held it at start, matched without regard to
// letter case; absent when not set or empty.
Text ReadEnvironmentVariable(const char* name);

// The whole file, opened shared with readers only; absent when it cannot be read or is empty.
ByteSet* ReadFileBytes(const char* fileName);

// Writes the byte sets in order to the file; true when everything succeeded.
bool WriteFileBytes(const char* fileName, std::initializer_list<const ByteSet*> parts);

// Loads a window from its form; with modal true returns only once the window has been closed.
bool LoadWindow(WindowId window, const WindowId* parent, bool modal);

// Sends a message to the unit's window and gives back its answer.
std::int32_t SendUnitMessage(UnitRef unit, std::int32_t message, std::int32_t wParam,
                             std::int32_t lParam);

}  // namespace mavo
