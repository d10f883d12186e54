// Forms as real windows: one top-level window per loaded form with one child control per unit,
// and the message loops that route keys through the runtime before the controls see them.
//
// Control IDs: unit n of a form (its index in the form's unit table) is a child of the form's
// top-level window with the control ID kFirstUnitControlId + n, whatever group box it stands in.
// Windowless units (Script) have no control; their ID is simply unused. The end-to-end driver
// and the tests find units by this rule (GetDlgItem).
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/form.h"
#include "runtime/win32/browser_host.h"
#include "runtime/win32/scoped_handles.h"
#include "runtime/win32/script_host.h"

namespace mavo {

inline constexpr int kFirstUnitControlId = 1000;
// The window class of every form's top-level window.
inline constexpr wchar_t kFormWindowClass[] = L"MavoHostsForm";

// One loaded form. The top-level window's GWLP_USERDATA points here.
struct FormWindow {
    WindowId id{};
    const FormDef* form = nullptr;
    ScopedFont statusFont;  // declared before `top`: it must outlive the status bar
    ScopedWindow top;
    std::vector<HWND> units;  // children of `top`, we don't own them; null for windowless units
    std::vector<std::unique_ptr<ScriptHost>> scripts;  // per unit, null unless a Script unit
    std::unique_ptr<BrowserHost> browser;              // declared after `top`: goes first
    int browserUnit = -1;
    HWND lastFocus = nullptr;  // the unit that had the focus when the window was deactivated
    bool building = true;      // unit events are held back while the window is built
    // Its close requests and its destruction go to the runtime; off once the runtime has heard
    // of the destruction, and for a window it is not to hear of (a failed build, the teardown).
    bool reportsToRuntime = true;
    // Its key presses pass the runtime first: from the end of the build to its destruction.
    bool takesKeys = false;

    int UnitOf(HWND window) const;  // the unit that is or holds `window`, or -1
    // The unit's own window: its control, or the browser's window; null for windowless units.
    HWND WindowOf(int unit) const;
    const UnitDef& def(int unit) const { return form->units[static_cast<std::size_t>(unit)]; }
};

class WindowSystem {
  public:
    explicit WindowSystem(HINSTANCE instance);
    ~WindowSystem();  // destroys what is left without telling the runtime
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    bool Create(WindowId id, const FormDef& form, bool modal);
    void Show(WindowId id);
    void Destroy(WindowId id);
    bool Exists(WindowId id) const;
    HWND TopLevel(WindowId id) const;  // null when not loaded
    HWND Unit(WindowId id, int unit) const;
    FormWindow* Find(WindowId id) const;
    void FocusUnit(WindowId id, int unit);

    void RunMessageLoop();
    void RunModalLoop(WindowId id);

  private:
    HWND HiddenOwner();

    HINSTANCE instance_;
    ScopedWindow hiddenOwner_;  // owns modal windows, never shown: they get no taskbar button
    std::map<int, std::unique_ptr<FormWindow>> windows_;
};

// Gives one message its way: key presses in a form window go to the runtime first and are
// dropped when it takes them, everything else is translated and dispatched. Tests that pump
// messages themselves use this to behave like the real loop.
void RouteMessage(MSG& message);

// The top-level window procedure's pieces (window_system.cpp).
LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Units (units.cpp): builds the control of one unit as a child of form.top.
bool CreateUnit(FormWindow& form, int unit, HINSTANCE instance);
void DrawRaisedLabel(const DRAWITEMSTRUCT& item);

// Edit boxes (edit_box.cpp).
void WriteEditText(HWND edit, const std::wstring& text);

// Texts of controls, as wide strings.
std::wstring WindowText(HWND window);

}  // namespace mavo
