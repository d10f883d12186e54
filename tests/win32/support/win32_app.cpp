/*
 * Wires a runtime to the Win32 backend for one test and finds the windows it makes. The
 * constructor loads the program data, Load then shows a form, and Top and Unit look handles up
 * afresh at each call, so a closed window gives null and not an old handle.
 */
#include "win32/support/win32_app.h"

#include "runtime/win32/gbk.h"
#include "runtime/win32/window_system.h"
#include "win32/support/find_window.h"
#include "win32/support/input.h"

namespace mavo::test {

Win32App::Win32App(std::span<const FormDef* const> forms, std::span<const DllDeclaration> functions)
    : data_{forms, functions} {
    auto platform = std::make_unique<Win32Platform>(GetModuleHandleW(nullptr));
    // Taken before the move below empties `platform`.
    platform_ = platform.get();
    runtime_ = std::make_unique<Runtime>(std::move(platform), data_);
    RuntimeService(Service::LoadProgramData);
}

Win32App::~Win32App() {
    // The runtime goes first, so that a quit message posted during its teardown is drained too.
    runtime_.reset();
    // Leave no quit message behind for the next test.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void Win32App::Load(WindowId window) {
    LoadStartWindow(window);
    PumpMessages(200);
}

void Win32App::Close(WindowId window) {
    HWND top = Top(window);
    if (top == nullptr) return;
    PostMessageW(top, WM_CLOSE, 0, 0);
    // Returns after three seconds even if the window is still there.
    PumpUntil([this, window] { return Top(window) == nullptr; }, 3000);
}

HWND Win32App::Top(WindowId window) const {
    if (!runtime_->IsLoaded(window)) return nullptr;
    return FindTopLevel(GetCurrentProcessId(), kFormWindowClass,
                        GbkToWide(runtime_->form(window).window.title));
}

HWND Win32App::Unit(WindowId window, int unit) const {
    HWND top = Top(window);
    // Unit n of the form has control id kFirstUnitControlId + n.
    return top != nullptr ? GetDlgItem(top, kFirstUnitControlId + unit) : nullptr;
}

HWND Win32App::Unit(WindowId window, const char* unitName) const {
    return Unit(window, Index(window, unitName));
}

int Win32App::Index(WindowId window, const char* unitName) const {
    return FindUnit(runtime_->form(window), unitName);
}

FormDef TestForm(const FormDef& form, std::span<const Binding> bindings) {
    FormDef copy = form;
    copy.bindings = bindings;
    return copy;
}

std::wstring Wide(const char* gbk) {
    return GbkToWide(gbk);
}

}  // namespace mavo::test
