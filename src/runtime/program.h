// The runtime's start-up services, window loading, message loop and fatal errors.
#pragma once

#include <cstdint>
#include <span>
#include <string>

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

// Does not return: the numbered runtime error with its message from the runtime's table.
[[noreturn]] void ReportRuntimeError(int errorNumber);

// The runtime's own fatal errors, which carry a message and no number.
[[noreturn]] void FatalError(const char* message);

// The message of the fatal-error box for an error number (0: none) and a message (null: none).
std::string FatalErrorText(int errorNumber, const char* message);

}  // namespace mavo
