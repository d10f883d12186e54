// The process start: the runtime's application object on the real backend, then the program's
// start routine.
#include <windows.h>

#include <memory>

#include "app/program_start.h"
#include "runtime/runtime.h"
#include "runtime/win32/win32_platform.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    mavo::Runtime runtime(std::make_unique<mavo::Win32Platform>(instance), mavo::kProgramData);
    return runtime.RunApplication(mavo::ProgramStart);
}
