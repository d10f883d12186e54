// The runtime itself: one per run, on the GUI thread. Handlers reach it through the free
// functions of the seam; backends report what happens to windows through the Runtime methods.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/form.h"
#include "runtime/platform.h"
#include "runtime/startup_services.h"
#include "runtime/unit.h"

namespace mavo {

enum class KeyVerdict { PassOn, Handled };

class Runtime {
  public:
    Runtime(std::unique_ptr<Platform> platform, const ProgramData& data);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The application start: calls the start routine, then cleans up (calling the exit routine)
    // and gives the process exit code.
    int RunApplication(int (*startRoutine)());

    Platform& platform() { return *platform_; }
    const ProgramData& data() const { return data_; }
    const FormDef& form(WindowId window) const;
    bool IsLoaded(WindowId window) const;

    // From the backends.
    void FireClick(WindowId window, int unit);
    // A key press that reached a unit of a loaded window, before it is dispatched. The key code
    // is already normalised (NormalizeKeyCode).
    KeyVerdict PreTranslateKey(WindowId window, int unit, int keyCode, int modifiers);
    void RequestClose(WindowId window);  // close box, system menu, Alt+F4, Esc
    void WindowDestroyed(WindowId window);

    // The seam's implementation.
    bool LoadWindow(WindowId window, const WindowId* parent, bool modal);
    void LoadProgramData();
    void RegisterExitRoutine(void (*routine)()) { exitRoutine_ = routine; }
    void DropExitRoutine() { exitRoutine_ = nullptr; }
    void RunMessageLoop();
    struct Selection {
        std::int32_t start = 0;
        std::int32_t length = 0;
    };
    Selection& StoredSelection(WindowId window, int unit);
    std::intptr_t CallDeclaredFunction(int index, std::span<const std::intptr_t> args);

  private:
    struct WindowState {
        bool loaded = false;
        bool building = false;  // from the start of its build until it is loaded or failed
        bool modal = false;
        std::vector<Selection> selections;  // one per unit
        std::vector<std::pair<WindowId, bool>> disabledByModal;
    };
    WindowState& state(WindowId window);
    void FireEvent(WindowId window, int unit, int event);

    std::unique_ptr<Platform> platform_;
    ProgramData data_;
    std::vector<WindowState> windows_;
    std::vector<void*> resolvedFunctions_;
    void (*exitRoutine_)() = nullptr;
    bool mainLoopRunning_ = false;
};

// The runtime of this run; set while a Runtime exists.
Runtime& CurrentRuntime();
// Whether a runtime has been made and not yet destroyed.
bool RuntimeExists();

// A unit by window and name, in a loaded window; a unit that cannot be reached is fatal.
struct ResolvedUnit {
    WindowId window;
    int index;
};
ResolvedUnit ResolveUnit(UnitRef ref);

// Key codes as key-down events pass them: keypad digits as main-row digits, keypad minus,
// decimal point and slash as the main keyboard's.
int NormalizeKeyCode(int virtualKey);

}  // namespace mavo
