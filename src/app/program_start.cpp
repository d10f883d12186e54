/*
 * Starts the program: loads the program data, registers the exit routine, opens MainWindow and
 * stays in the message loop until that ends.
 */
#include "app/program_start.h"

#include "app/main_window.h"
#include "app/tutorial_window.h"
#include "update/declared_functions.h"

namespace mavo {

namespace {
// A WindowId is an index into this list: MainWindow is 0, TutorialWindow is 1.
constexpr const FormDef* kForms[] = {&kMainWindowForm, &kTutorialWindowForm};
}

const ProgramData kProgramData{kForms, kDeclaredFunctions};

void ProgramInit() {}

void ProgramExitHook() {}

int ProgramStart() {
    RuntimeService(Service::LoadProgramData);
    ProgramInit();
    RuntimeService(Service::RegisterExitRoutine, ProgramExitHook);
    LoadStartWindow(MainWindow);
    RunMessageLoop();
    return 0;
}

}  // namespace mavo
