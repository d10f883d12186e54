// The Platform overrides that read and write single units.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "runtime/win32/gbk.h"
#include "runtime/win32/win32_platform.h"
#include "runtime/win32/window_system.h"

namespace mavo {

namespace {

// The four number fields of an IP address box, left to right.
std::vector<HWND> FieldControls(HWND box) {
    std::vector<HWND> fields;
    // GetWindow walks the direct children in stacking order, which need not be their order on
    // screen, so the fields are sorted by left edge afterwards.
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        fields.push_back(child);
    }
    std::sort(fields.begin(), fields.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    return fields;
}

}  // namespace

// Null also for units that have no control of their own: CreateUnit leaves the slot of a Script or
// HtmlViewer unit null.
Text Win32Platform::GetUnitText(WindowId window, int unit) {
    HWND control = windows_->Unit(window, unit);
    if (control == nullptr) return nullptr;
    return TextOrAbsent(WideToGbk(WindowText(control)));
}

void Win32Platform::SetUnitText(WindowId window, int unit, std::string_view text) {
    FormWindow* form = windows_->Find(window);
    HWND control = windows_->Unit(window, unit);
    // Unit() has checked the index by now, so def(unit) below stays in range.
    if (form == nullptr || control == nullptr) return;
    const std::wstring wide = GbkToWide(text);
    switch (form->def(unit).type) {
        case UnitType::EditBox:
            WriteEditText(control, wide);
            break;
        case UnitType::Label:
            SetWindowTextW(control, wide.c_str());
            // A raised label is owner-drawn and shows new text only once DrawRaisedLabel runs
            // again; UpdateWindow paints at once instead of waiting for the message loop, which a
            // running click handler holds up.
            InvalidateRect(control, nullptr, TRUE);
            UpdateWindow(control);
            break;
        default:
            SetWindowTextW(control, wide.c_str());
            break;
    }
}

std::int32_t Win32Platform::EditTextPositions(WindowId window, int unit) {
    HWND control = windows_->Unit(window, unit);
    if (control == nullptr) return 0;
    // Counts UTF-16 units, the positions EM_SETSEL takes, not GBK bytes: "中a" gives 2, though it
    // is 3 bytes in GBK. A line break counts as 2.
    return static_cast<std::int32_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
}

void Win32Platform::SelectEditRange(WindowId window, int unit, std::int32_t start,
                                    std::int32_t end) {
    HWND control = windows_->Unit(window, unit);
    if (control == nullptr) return;
    // 0 and -1 select everything; a start of -1 drops the selection. EM_SETSEL does not scroll,
    // hence the second message.
    SendMessageW(control, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    SendMessageW(control, EM_SCROLLCARET, 0, 0);
}

AddressFields Win32Platform::GetAddressFields(WindowId window, int unit) {
    // -1 marks a blank field, which keeps it apart from a typed 0.
    AddressFields result{-1, -1, -1, -1};
    HWND box = windows_->Unit(window, unit);
    if (box == nullptr) return result;
    DWORD address = 0;
    // The packed address holds 0 for a blank field, and the return value only counts the filled
    // ones. For 10, blank, 0, 1 it is 3, and the field texts below turn the values into 10, -1, 0,
    // 1.
    const LRESULT filled = SendMessageW(box, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
    const int values[4] = {FIRST_IPADDRESS(address), SECOND_IPADDRESS(address),
                           THIRD_IPADDRESS(address), FOURTH_IPADDRESS(address)};
    const std::vector<HWND> fields = FieldControls(box);
    if (fields.size() == 4) {
        for (std::size_t i = 0; i < 4; ++i) {
            if (GetWindowTextLengthW(fields[i]) > 0) result[i] = values[i];
        }
    } else if (filled == 4) {
        // Without four fields to inspect, a lower count could not tell which one is blank, so a
        // partly filled box stays all -1.
        for (std::size_t i = 0; i < 4; ++i) result[i] = values[i];
    }
    return result;
}

bool Win32Platform::CanFocusUnit(WindowId window, int unit) {
    FormWindow* form = windows_->Find(window);
    if (form == nullptr) return false;
    // Asked before Unit(), which would return null for the browser's slot.
    if (unit == form->browserUnit) return form->browser != nullptr;
    HWND control = windows_->Unit(window, unit);
    // IsWindowVisible also looks at the parents, so this is false while the form is hidden;
    // IsWindowEnabled looks at the control alone.
    return control != nullptr && IsWindowVisible(control) && IsWindowEnabled(control);
}

void Win32Platform::FocusUnit(WindowId window, int unit) {
    windows_->FocusUnit(window, unit);
}

std::intptr_t Win32Platform::SendUnitMessage(WindowId window, int unit, std::uint32_t message,
                                             std::intptr_t wParam, std::intptr_t lParam) {
    HWND control = windows_->Unit(window, unit);
    if (control == nullptr) return 0;
    // A result of 0 can be the control's own answer or mean that there is no control.
    return SendMessageW(control, message, static_cast<WPARAM>(wParam), lParam);
}

void Win32Platform::SetStatusPaneText(WindowId window, int unit, int pane, std::string_view text) {
    HWND bar = windows_->Unit(window, unit);
    if (bar == nullptr) return;
    const std::wstring wide = GbkToWide(text);
    // The bar copies the text, so the local string need only outlive the call.
    SendMessageW(bar, SB_SETTEXTW, static_cast<WPARAM>(pane),
                 reinterpret_cast<LPARAM>(wide.c_str()));
}

// The script engine of a Script unit; null when the unit has none (no engine could be had).
ScriptHost* Win32Platform::ScriptOf(WindowId window, int unit) {
    FormWindow* form = windows_->Find(window);
    if (form == nullptr || unit < 0 || static_cast<std::size_t>(unit) >= form->scripts.size()) {
        return nullptr;
    }
    // The form keeps ownership; the pointer holds until TearDown clears the scripts.
    return form->scripts[static_cast<std::size_t>(unit)].get();
}

bool Win32Platform::ScriptAddCode(WindowId window, int unit, std::string_view code) {
    ScriptHost* script = ScriptOf(window, unit);
    return script != nullptr && script->AddCode(GbkToWide(code));
}

Text Win32Platform::ScriptRun(WindowId window, int unit, std::string_view procedure) {
    ScriptHost* script = ScriptOf(window, unit);
    if (script == nullptr) return nullptr;
    const auto result = script->Run(GbkToWide(procedure));
    // A missing engine, an unknown name and a failed run all come back as null.
    return result ? TextOrAbsent(WideToGbk(*result)) : nullptr;
}

}  // namespace mavo
