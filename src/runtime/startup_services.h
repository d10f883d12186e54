// What the start routine asks of the runtime: its start-up services, the start-up window and the
// main message loop; and the program data that loading it reads.
#pragma once

#include <span>

#include "runtime/form.h"

namespace mavo {

// A declared Windows function: a DLL file and a function it exports.
struct DllDeclaration {
    const char* dll;
    const char* function;
};

// Everything the program brings to the runtime at start.
struct ProgramData {
    std::span<const FormDef* const> forms;  // WindowId n is forms[n]
    std::span<const DllDeclaration> declaredFunctions;
};

enum class Service { LoadProgramData, RegisterExitRoutine };

void RuntimeService(Service service, void (*exitRoutine)() = nullptr);

// Loads the start-up window, not modal and without a parent; failure is fatal.
void LoadStartWindow(WindowId window);

void RunMessageLoop();

}  // namespace mavo
