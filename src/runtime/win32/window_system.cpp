#include "runtime/win32/window_system.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstring>

#include "runtime/runtime.h"
#include "runtime/win32/gbk.h"
#include "runtime/win32/win32_platform.h"

namespace mavo {

namespace {

bool RegisterFormClass(HINSTANCE instance) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, kFormWindowClass, &existing)) return true;

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = FormWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFormWindowClass;
    // Shared icons belong to the system: nobody destroys them.
    wc.hIcon = static_cast<HICON>(LoadImageW(instance, L"DEFAULT_ICON", IMAGE_ICON,
                                             GetSystemMetrics(SM_CXICON),
                                             GetSystemMetrics(SM_CYICON), LR_SHARED));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, L"DEFAULT_ICON", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    return RegisterClassExW(&wc) != 0;
}

DWORD FrameStyle(const WindowSettings& settings) {
    // No WS_CLIPCHILDREN: group boxes draw no background of their own, the window does.
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    if (settings.minimizeBox) style |= WS_MINIMIZEBOX;
    if (settings.maximizeBox) style |= WS_MAXIMIZEBOX;
    return style;
}

// Among units with the same parent an earlier one lies above a later one, and what stands in a
// group box lies above the group box itself. All units are children of the top-level window, so
// that order is flattened: each group's contents go directly above the group.
void StackingOrder(const FormDef& form, const char* parent, std::vector<int>& order) {
    for (std::size_t i = 0; i < form.units.size(); ++i) {
        const UnitDef& def = form.units[i];
        const bool sameParent = parent == nullptr
                                    ? def.parent == nullptr
                                    : def.parent != nullptr && std::strcmp(def.parent, parent) == 0;
        if (!sameParent) continue;
        if (def.type == UnitType::GroupBox) StackingOrder(form, def.name, order);
        order.push_back(static_cast<int>(i));
    }
}

// The browser's window takes its place like every control: left where it was created, it would
// lie under the group box around it, which would clip it away entirely.
void StackUnits(const FormWindow& form) {
    std::vector<int> order;
    StackingOrder(*form.form, nullptr, order);
    HWND above = HWND_TOP;
    for (int unit : order) {
        HWND control = form.WindowOf(unit);
        if (control == nullptr) continue;
        SetWindowPos(control, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = control;
    }
}

// Browser and scripts go first, while the window they live in still stands.
void TearDown(FormWindow& form) {
    form.browser.reset();
    form.scripts.clear();
    if (form.top) DestroyWindow(form.top.get());
}

bool IsUsable(HWND window) {
    return window != nullptr && IsWindow(window) && IsWindowVisible(window) &&
           IsWindowEnabled(window);
}

void FocusOn(FormWindow& form, int unit) {
    if (unit < 0 || static_cast<std::size_t>(unit) >= form.units.size()) return;
    if (unit == form.browserUnit && form.browser) {
        form.browser->Focus();
        return;
    }
    HWND control = form.units[static_cast<std::size_t>(unit)];
    if (control == nullptr) return;
    if (form.def(unit).type == UnitType::IPEditBox) {
        SendMessageW(control, IPM_SETFOCUS, 0, 0);  // into its first field
        return;
    }
    SetFocus(control);
}

// At the first showing and at every activation: the unit that had the focus when the window
// was last deactivated gets it back; with none (or none that can take it), the first unit of
// the tab order.
void GiveFocusBack(FormWindow& form) {
    if (IsUsable(form.lastFocus) && IsChild(form.top.get(), form.lastFocus)) {
        SetFocus(form.lastFocus);
        return;
    }
    FocusOn(form, FirstTabStop(*form.form));
}

void OnActivate(FormWindow& form, WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && form.UnitOf(focus) >= 0) form.lastFocus = focus;
        return;
    }
    if (HIWORD(wParam) != 0) return;  // activated while minimized: no focus to give
    GiveFocusBack(form);
}

// The background, group boxes and labels move the window like its caption. Presses on those
// two kinds arrive here because they are transparent to hit tests, but so do presses on a
// disabled control, which a button must not turn into a move: ask which unit lies there.
bool PressMovesWindow(const FormWindow& form, LPARAM screenPoint) {
    POINT at{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    ScreenToClient(form.top.get(), &at);
    HWND child = ChildWindowFromPointEx(form.top.get(), at, CWP_SKIPINVISIBLE);
    if (child == nullptr || child == form.top.get()) return true;
    const int unit = form.UnitOf(child);
    if (unit < 0) return true;
    const UnitType type = form.def(unit).type;
    return type == UnitType::GroupBox || type == UnitType::Label;
}

void OnCommand(FormWindow& form, WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED || lParam == 0 || form.building) return;
    HWND control = reinterpret_cast<HWND>(lParam);
    const int unit = form.UnitOf(control);
    if (unit < 0 || form.def(unit).type != UnitType::Button || !IsWindowEnabled(control)) return;
    CurrentRuntime().FireClick(form.id, unit);
}

}  // namespace

int FormWindow::UnitOf(HWND window) const {
    for (HWND h = window; h != nullptr && h != top.get(); h = GetParent(h)) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (units[i] == h) return static_cast<int>(i);
        }
    }
    if (browser && browser->Contains(window)) return browserUnit;
    return -1;
}

HWND FormWindow::WindowOf(int unit) const {
    if (unit == browserUnit) return browser ? browser->window() : nullptr;
    return units[static_cast<std::size_t>(unit)];
}

LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* form = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);

    switch (message) {
        case WM_COMMAND:
            OnCommand(*form, wParam, lParam);
            return 0;
        case WM_NCHITTEST: {
            const LRESULT hit = DefWindowProcW(window, message, wParam, lParam);
            if (hit == HTCLIENT && form->form->window.dragByClientArea &&
                PressMovesWindow(*form, lParam)) {
                return HTCAPTION;
            }
            return hit;
        }
        case WM_ACTIVATE:
            if (!form->building) OnActivate(*form, wParam);
            return 0;
        case WM_DRAWITEM:
            DrawRaisedLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CLOSE:
            // A request that reaches a window disabled by a message box or a modal window (a
            // posted WM_CLOSE, as taskkill sends it) goes unheeded, as its close box does: the
            // handler waiting in that box still needs the window when it is answered.
            if (!IsWindowEnabled(window)) return 0;
            if (form->reportsToRuntime) CurrentRuntime().RequestClose(form->id);
            return 0;
        case WM_DESTROY:
            form->takesKeys = false;
            if (form->reportsToRuntime) {
                form->reportsToRuntime = false;
                CurrentRuntime().WindowDestroyed(form->id);
            }
            break;
        case WM_NCDESTROY:
            form->top.Release();  // the system has destroyed it
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

WindowSystem::WindowSystem(HINSTANCE instance) : instance_(instance) {}

WindowSystem::~WindowSystem() {
    for (auto& [id, form] : windows_) {
        form->reportsToRuntime = false;  // the runtime may already be gone
        TearDown(*form);
    }
    windows_.clear();
}

HWND WindowSystem::HiddenOwner() {
    if (!hiddenOwner_) {
        hiddenOwner_.Reset(CreateWindowExW(WS_EX_TOOLWINDOW, kFormWindowClass, L"", WS_POPUP, 0, 0,
                                           0, 0, nullptr, nullptr, instance_, nullptr));
    }
    return hiddenOwner_.get();
}

bool WindowSystem::Create(WindowId id, const FormDef& form, bool modal) {
    if (Exists(id)) return false;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_INTERNET_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    if (!RegisterFormClass(instance_)) return false;

    auto built = std::make_unique<FormWindow>();
    built->id = id;
    built->form = &form;
    built->units.assign(form.units.size(), nullptr);
    built->scripts.resize(form.units.size());

    const WindowSettings& settings = form.window;
    const int left = CentredPosition(GetSystemMetrics(SM_CXSCREEN), settings.width);
    const int top = CentredPosition(GetSystemMetrics(SM_CYSCREEN), settings.height);
    HWND owner = modal ? HiddenOwner() : nullptr;
    if (modal && owner == nullptr) return false;
    HWND window = CreateWindowExW(0, kFormWindowClass, GbkToWide(settings.title).c_str(),
                                  FrameStyle(settings), left, top, settings.width, settings.height,
                                  owner, nullptr, instance_, built.get());
    if (window == nullptr) return false;
    built->top.Reset(window);

    for (std::size_t i = 0; i < form.units.size(); ++i) {
        if (!CreateUnit(*built, static_cast<int>(i), instance_)) {
            built->reportsToRuntime = false;
            TearDown(*built);
            return false;
        }
    }
    StackUnits(*built);
    built->building = false;
    built->takesKeys = true;
    windows_[static_cast<int>(id)] = std::move(built);
    return true;
}

void WindowSystem::Show(WindowId id) {
    FormWindow* form = Find(id);
    if (form == nullptr) return;
    HWND window = form->top.get();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    // Not active yet: the focus follows on activation.
    if (GetActiveWindow() == window) GiveFocusBack(*form);
}

void WindowSystem::Destroy(WindowId id) {
    const auto found = windows_.find(static_cast<int>(id));
    if (found == windows_.end()) return;
    // Keep the record alive until the window's last message has been handled.
    std::unique_ptr<FormWindow> form = std::move(found->second);
    windows_.erase(found);
    TearDown(*form);
}

bool WindowSystem::Exists(WindowId id) const {
    const FormWindow* form = Find(id);
    return form != nullptr && form->top;
}

FormWindow* WindowSystem::Find(WindowId id) const {
    const auto found = windows_.find(static_cast<int>(id));
    return found == windows_.end() ? nullptr : found->second.get();
}

HWND WindowSystem::TopLevel(WindowId id) const {
    const FormWindow* form = Find(id);
    return form != nullptr ? form->top.get() : nullptr;
}

HWND WindowSystem::Unit(WindowId id, int unit) const {
    const FormWindow* form = Find(id);
    if (form == nullptr || unit < 0 || static_cast<std::size_t>(unit) >= form->units.size()) {
        return nullptr;
    }
    return form->units[static_cast<std::size_t>(unit)];
}

void WindowSystem::FocusUnit(WindowId id, int unit) {
    if (FormWindow* form = Find(id)) FocusOn(*form, unit);
}

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

// The Platform overrides that concern whole windows.

bool Win32Platform::CreateFormWindow(WindowId window, const FormDef& form, bool modal) {
    return windows_->Create(window, form, modal);
}

void Win32Platform::ShowFormWindow(WindowId window) {
    windows_->Show(window);
}

void Win32Platform::DestroyFormWindow(WindowId window) {
    windows_->Destroy(window);
}

bool Win32Platform::FormWindowExists(WindowId window) {
    return windows_->Exists(window);
}

bool Win32Platform::IsFormWindowEnabled(WindowId window) {
    HWND top = windows_->TopLevel(window);
    return top != nullptr && IsWindowEnabled(top);
}

void Win32Platform::EnableFormWindow(WindowId window, bool enable) {
    if (HWND top = windows_->TopLevel(window)) EnableWindow(top, enable ? TRUE : FALSE);
}

}  // namespace mavo
