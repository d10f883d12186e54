// Commands and unit methods of the runtime's other support libraries.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "runtime/unit.h"
#include "runtime/value.h"

namespace mavo {

// Extended interface library one: StatusBar. A pane index outside the bar does nothing.
void SetStatusPaneText(UnitRef statusBar, std::int32_t pane, const char* text);

// Script language component: Script. The code goes to the component's script engine; a run gives
// the procedure's return value as a new text, absent when empty or when nothing ran.
bool ScriptAddCode(UnitRef script, const char* code);
Text ScriptRun(UnitRef script, const char* procedure);

// Internet library: the body of an HTTP GET; absent when no byte arrived.
ByteSet* HttpReadFile(const char* address);

// Application interface library: the shell opens the address.
void OpenWebPage(const char* address);

// A declared Windows function by its index in the program data, with its arguments.
std::intptr_t CallDllCommand(int index, std::initializer_list<std::intptr_t> args);

}  // namespace mavo
