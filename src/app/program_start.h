// The program's start routine and its two empty companions.
#pragma once

#include "runtime/startup_services.h"

namespace mavo {

int ProgramStart();
void ProgramInit();
void ProgramExitHook();

// The forms and declared functions that loading the program data reads.
extern const ProgramData kProgramData;

}  // namespace mavo
