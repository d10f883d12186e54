// Building the control of one unit. Every unit is a child of the form's top-level window, also
// when the form puts it in a group box: group boxes as parents would swallow the notifications
// of the controls in them. Their positions are therefore the units' client-area positions.
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "runtime/address_text.h"
#include "runtime/win32/gbk.h"
#include "runtime/win32/window_system.h"

namespace mavo {

namespace {

struct ControlKind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

ControlKind KindOf(const UnitDef& def) {
    switch (def.type) {
        case UnitType::Button:
            return {WC_BUTTONW,
                    static_cast<DWORD>((def.flags & kDefaultButton) ? BS_DEFPUSHBUTTON
                                                                    : BS_PUSHBUTTON) |
                        BS_MULTILINE | BS_CENTER | BS_VCENTER,
                    0};
        case UnitType::EditBox:
            // Without ES_AUTOHSCROLL a multi-line box wraps its lines; no ES_NOHIDESEL, so the
            // selection hides while the box has no focus.
            return {
                WC_EDITW,
                static_cast<DWORD>(ES_LEFT | ((def.flags & kMultiLine)
                                                  ? ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL
                                                  : ES_AUTOHSCROLL)),
                WS_EX_CLIENTEDGE};
        case UnitType::Label:
            // One line cut at the edge. SS_NOPREFIX: a fetched text shows an "&" as it is.
            return {WC_STATICW,
                    static_cast<DWORD>((def.flags & kRaisedText)
                                           ? SS_OWNERDRAW
                                           : SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_NOPREFIX),
                    0};
        case UnitType::GroupBox:
            return {WC_BUTTONW, BS_GROUPBOX, 0};
        case UnitType::IPEditBox:
            return {WC_IPADDRESSW, 0, 0};
        case UnitType::StatusBar:
            // Stays at its own rectangle instead of docking at the bottom; no size grip.
            return {STATUSCLASSNAMEW, CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, 0};
        default:
            return {nullptr, 0, 0};
    }
}

// The form's panes share the bar's width evenly; the last one reaches the bar's right end.
void SetUpStatusPanes(HWND bar, const UnitDef& def) {
    if (def.statusPanes <= 0) return;
    std::vector<int> rights(static_cast<std::size_t>(def.statusPanes));
    for (int i = 0; i < def.statusPanes; ++i)
        rights[static_cast<std::size_t>(i)] = def.rect.width * (i + 1) / def.statusPanes;
    rights.back() = -1;
    SendMessageW(bar, SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
    for (int i = 0; i < def.statusPanes; ++i)
        SendMessageW(bar, SB_SETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(L""));
}

HFONT CreateStatusFont() {
    LOGFONTW font{};
    font.lfHeight = -12;  // character height, not cell height
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, L"宋体", LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

// A single-line box is never shorter than one line of its font plus its border.
void EnsureOneLineHigh(HWND edit, HFONT font) {
    HDC dc = GetDC(edit);
    if (dc == nullptr) return;
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);

    RECT outer, inner;
    GetWindowRect(edit, &outer);
    GetClientRect(edit, &inner);
    const int border = (outer.bottom - outer.top) - (inner.bottom - inner.top);
    const int needed = metrics.tmHeight + border;
    if (outer.bottom - outer.top >= needed) return;
    SetWindowPos(edit, nullptr, 0, 0, outer.right - outer.left, needed,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetUpControl(FormWindow& form, const UnitDef& def, HWND control) {
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (def.type == UnitType::StatusBar) {
        form.statusFont.Reset(CreateStatusFont());
        if (form.statusFont) font = form.statusFont.get();
    }
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    switch (def.type) {
        case UnitType::EditBox:
            SendMessageW(control, EM_SETLIMITTEXT, 0, 0);  // the platform's own limit
            if ((def.flags & kMultiLine) == 0) EnsureOneLineHigh(control, font);
            break;
        case UnitType::IPEditBox:
            // Not every address box hands its font on to its fields; give it to them directly.
            for (HWND field = GetWindow(control, GW_CHILD); field != nullptr;
                 field = GetWindow(field, GW_HWNDNEXT)) {
                SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            }
            if (const auto fields = ParseAddressText(def.caption)) {
                const auto& [a, b, c, d] = *fields;
                SendMessageW(control, IPM_SETADDRESS, 0, MAKEIPADDRESS(a, b, c, d));
            }
            break;
        case UnitType::StatusBar:
            SetUpStatusPanes(control, def);
            break;
        default:
            break;
    }
}

}  // namespace

bool CreateUnit(FormWindow& form, int unit, HINSTANCE instance) {
    const UnitDef& def = form.def(unit);
    const Rect rect = ClientRect(*form.form, unit);
    const std::size_t slot = static_cast<std::size_t>(unit);

    if (def.type == UnitType::Script) {
        form.scripts[slot] = ScriptHost::Create();  // may be null: the unit then does nothing
        return true;
    }
    if (def.type == UnitType::HtmlViewer) {
        const RECT bounds{rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
        form.browser = BrowserHost::Create(form.top.get(), bounds,
                                           GbkToWide(def.caption != nullptr ? def.caption : ""));
        form.browserUnit = unit;
        return form.browser != nullptr;
    }

    const ControlKind kind = KindOf(def);
    if (kind.className == nullptr) return false;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.style;
    if (def.flags & kVisible) style |= WS_VISIBLE;
    if (def.flags & kDisabled) style |= WS_DISABLED;
    if (def.flags & kTabStop) style |= WS_TABSTOP;
    const bool hasText = def.type != UnitType::IPEditBox && def.caption != nullptr;
    const std::wstring text = hasText ? GbkToWide(def.caption) : std::wstring();

    HWND control =
        CreateWindowExW(kind.exStyle, kind.className, text.c_str(), style, rect.left, rect.top,
                        rect.width, rect.height, form.top.get(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstUnitControlId + unit)),
                        instance, nullptr);
    if (control == nullptr) return false;
    form.units[slot] = control;
    SetUpControl(form, def, control);
    return true;
}

// Raised text: white first, then black one pixel right and down, over the button face.
void DrawRaisedLabel(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_STATIC) return;
    HDC dc = item.hDC;
    RECT bounds = item.rcItem;
    FillRect(dc, &bounds, GetSysColorBrush(COLOR_BTNFACE));
    const std::wstring text = WindowText(item.hwndItem);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = SelectObject(dc, font);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, RGB(255, 255, 255));
    constexpr UINT kFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, kFormat);
    OffsetRect(&bounds, 1, 1);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, kFormat);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

}  // namespace mavo
