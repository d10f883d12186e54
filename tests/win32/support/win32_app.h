// A real runtime on the real Win32 backend inside the test process.
//
//   Win32App app(forms);                 // forms: WindowId n is forms[n]
//   app.Load(WindowId{0});               // LoadStartWindow: built, created events, shown
//   HWND top = app.Top(WindowId{0});     // its top-level window
//   HWND edit = app.Unit(WindowId{0}, "编辑框1");
//
// Main-window tests that must not run the version check use TestForm(kMainWindowForm, ...):
// the same window and units with the test's own bindings.
#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <string>

#include "runtime/runtime.h"
#include "runtime/startup_services.h"
#include "runtime/win32/win32_platform.h"

namespace mavo::test {

class Win32App {
  public:
    explicit Win32App(std::span<const FormDef* const> forms,
                      std::span<const DllDeclaration> functions = {});
    ~Win32App();  // destroys what is left quietly, then the runtime
    Win32App(const Win32App&) = delete;
    Win32App& operator=(const Win32App&) = delete;

    Runtime& runtime() { return *runtime_; }
    Win32Platform& platform() { return *platform_; }

    // Loads the window as the start-up window is loaded (fatal on failure), then pumps briefly.
    void Load(WindowId window);
    // Closes it as its close box does (WM_CLOSE), pumping until it is gone.
    void Close(WindowId window);

    HWND Top(WindowId window) const;  // null when not loaded
    HWND Unit(WindowId window, const char* unitName) const;
    HWND Unit(WindowId window, int unit) const;
    int Index(WindowId window, const char* unitName) const;

  private:
    ProgramData data_;
    Win32Platform* platform_ = nullptr;  // owned by the runtime
    std::unique_ptr<Runtime> runtime_;
};

// The form with other bindings (and everything else kept).
FormDef TestForm(const FormDef& form, std::span<const Binding> bindings);

// The window's title as the backend gives it to Windows.
std::wstring Wide(const char* gbk);

}  // namespace mavo::test
