/*
 * Forwards the start routine's requests to the current Runtime, which must already exist, and
 * turns a failed load of the start-up window into a fatal error.
 */
#include "runtime/startup_services.h"

#include "runtime/fatal_error.h"
#include "runtime/runtime.h"

namespace mavo {

void RuntimeService(Service service, void (*exitRoutine)()) {
    switch (service) {
        case Service::LoadProgramData:
            CurrentRuntime().LoadProgramData();
            break;
        case Service::RegisterExitRoutine:
            CurrentRuntime().RegisterExitRoutine(exitRoutine);
            break;
    }
}

void LoadStartWindow(WindowId window) {
    // A start-up window that its own handler closes during loading still counts as loaded here.
    if (!CurrentRuntime().LoadWindow(window, nullptr, false)) FatalError("载入启动窗口失败");
}

void RunMessageLoop() {
    CurrentRuntime().RunMessageLoop();
}

}  // namespace mavo
