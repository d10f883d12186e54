/*
 * Keeps the load state of the program's windows, turns what the backend reports into handler
 * calls, and passes requests for loops and DLL calls on to the platform. LoadProgramData must run
 * first, because it sizes the window table and the cache of DLL addresses that other methods
 * index. LoadWindow then builds a window and marks it loaded; from that moment clicks, keys and
 * close requests for it are acted on. RequestClose only asks the platform to destroy the window:
 * the loaded mark goes when the backend calls WindowDestroyed, which also ends the main loop once
 * no window is left.
 */
#include "runtime/runtime.h"

#include <cstdio>
#include <cstring>

#include "runtime/fatal_error.h"

namespace mavo {

namespace {
Runtime* g_runtime = nullptr;
}

Runtime& CurrentRuntime() {
    return *g_runtime;
}

bool RuntimeExists() {
    return g_runtime != nullptr;
}

Runtime::Runtime(std::unique_ptr<Platform> platform, const ProgramData& data)
    : platform_(std::move(platform)), data_(data) {
    g_runtime = this;
}

Runtime::~Runtime() {
    // A Runtime made later may have taken the pointer over; then it must stay.
    if (g_runtime == this) g_runtime = nullptr;
}

int Runtime::RunApplication(int (*startRoutine)()) {
    startRoutine();
    // The start routine ran its own loop, so the runtime runs none: it cleans up at once.
    if (exitRoutine_ != nullptr) {
        void (*routine)() = exitRoutine_;
        // Cleared before the call, so code reached from the exit routine finds none registered.
        exitRoutine_ = nullptr;
        routine();
    }
    return 0;
}

// The index is not checked, so the caller must pass a window that has a form in the program data.
const FormDef& Runtime::form(WindowId window) const {
    return *data_.forms[static_cast<std::size_t>(window)];
}

Runtime::WindowState& Runtime::state(WindowId window) {
    return windows_[static_cast<std::size_t>(window)];
}

// False as well for an index past the table, and before LoadProgramData while the table is empty,
// so it doubles as the range check ahead of form() and state().
bool Runtime::IsLoaded(WindowId window) const {
    const auto index = static_cast<std::size_t>(window);
    return index < windows_.size() && windows_[index].loaded;
}

void Runtime::LoadProgramData() {
    platform_->InitializeOle();
    platform_->MakeExecutableFolderCurrent();
    resolvedFunctions_.assign(data_.declaredFunctions.size(), nullptr);
    if (data_.forms.empty()) FatalError("载入窗口模板数据段出错!");
    // Checked once here, because form() dereferences an entry without a test.
    for (const FormDef* form : data_.forms) {
        if (form == nullptr) FatalError("载入窗口模板数据段出错!");
    }
    windows_.assign(data_.forms.size(), WindowState{});
}

Runtime::Selection& Runtime::StoredSelection(WindowId window, int unit) {
    return state(window).selections[static_cast<std::size_t>(unit)];
}

// A negative unit means the window itself and matches bindings that name no unit; otherwise the
// binding must name the unit at this index. Matching handlers run in the order of the form's
// bindings.
void Runtime::FireEvent(WindowId window, int unit, int event) {
    const FormDef& def = form(window);
    for (const Binding& binding : def.bindings) {
        if (binding.event != event || binding.plain == nullptr) continue;
        const bool sameUnit = unit < 0 ? binding.unit == nullptr
                                       : binding.unit != nullptr &&
                                             std::strcmp(binding.unit, def.units[unit].name) == 0;
        if (sameUnit) binding.plain();
    }
}

void Runtime::FireClick(WindowId window, int unit) {
    if (IsLoaded(window)) FireEvent(window, unit, kEventClick);
}

bool Runtime::LoadWindow(WindowId window, const WindowId* parent, bool modal) {
    if (parent != nullptr && (!IsLoaded(*parent) || !platform_->FormWindowExists(*parent))) {
        return false;
    }
    // Loading an open window again succeeds without firing its events or showing it a second time.
    if (IsLoaded(window)) return true;
    const FormDef& def = form(window);
    WindowState& ws = state(window);
    // Building can pump messages (the browser does), and a handler run from one of them may
    // load the same window again: that load is refused, or it would build a second window.
    if (ws.building) return false;
    // Drops what an earlier load left behind. StoredSelection indexes the selections by unit
    // without a check, so there must be one for each unit.
    ws = WindowState{};
    ws.selections.assign(def.units.size(), Selection{});
    ws.modal = modal;
    ws.building = true;
    const bool built = platform_->CreateFormWindow(window, def, modal);
    ws.building = false;
    if (!built) return false;
    // Set only after the build, so input reported during it is ignored, and before the events,
    // because their handlers reach units through ResolveUnit, which demands a loaded window.
    ws.loaded = true;

    FireEvent(window, -1, kEventCreated);
    if (!IsLoaded(window)) return true;  // a handler closed it
    FireEvent(window, -1, kEventMoved);
    FireEvent(window, -1, kEventResized);
    if (!IsLoaded(window)) return true;
    platform_->ShowFormWindow(window);
    if (!modal) return true;

    // Every other loaded window without a parent stops taking input until the modal one closes.
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        const auto other = static_cast<WindowId>(i);
        if (other == window || !windows_[i].loaded || !platform_->FormWindowExists(other)) {
            continue;
        }
        // The earlier state is kept so that nested modal windows unwind correctly. If modal B
        // opens over A, B records A as enabled; if modal C then opens, it records A as disabled
        // and B as enabled. Closing C therefore frees B alone, and closing B frees A.
        ws.disabledByModal.emplace_back(other, platform_->IsFormWindowEnabled(other));
        platform_->EnableFormWindow(other, false);
    }
    platform_->RunModalLoop(window);
    return true;
}

void Runtime::RequestClose(WindowId window) {
    if (!IsLoaded(window)) return;
    // No form binds a close query, so a close request is never refused.
    WindowState& ws = state(window);
    // The others are enabled before the window is destroyed, because Windows activates another
    // window at that point and passes over disabled ones.
    for (const auto& [other, wasEnabled] : ws.disabledByModal) {
        if (IsLoaded(other) && platform_->FormWindowExists(other)) {
            platform_->EnableFormWindow(other, wasEnabled);
        }
    }
    ws.disabledByModal.clear();
    platform_->DestroyFormWindow(window);
}

void Runtime::WindowDestroyed(WindowId window) {
    if (!IsLoaded(window)) return;
    state(window).loaded = false;
    // Before the main loop runs no quit is needed: RunMessageLoop looks for a loaded window itself
    // and returns at once if there is none.
    if (!mainLoopRunning_) return;
    for (const WindowState& ws : windows_) {
        if (ws.loaded) return;
    }
    platform_->PostQuit(0);
}

void Runtime::RunMessageLoop() {
    mainLoopRunning_ = true;
    for (const WindowState& ws : windows_) {
        if (ws.loaded) {
            platform_->RunMessageLoop();
            break;
        }
    }
    mainLoopRunning_ = false;
}

KeyVerdict Runtime::PreTranslateKey(WindowId window, int unit, int keyCode, int modifiers) {
    if (!IsLoaded(window)) return KeyVerdict::PassOn;
    const FormDef& def = form(window);
    constexpr int kTab = 0x09, kEnter = 0x0D, kEscape = 0x1B;
    const bool plain = modifiers == 0;
    const UnitDef* focused = unit >= 0 ? &def.units[unit] : nullptr;
    const bool claimed = focused != nullptr && keyCode == kEnter &&
                         focused->type == UnitType::EditBox && (focused->flags & kMultiLine) != 0;
    if (!claimed) {
        // Tab is used up even when no unit can take the focus, and key-down handlers do not see
        // it. With modifiers other than Shift alone it goes on to them.
        if (keyCode == kTab && (plain || modifiers == kModShift)) {
            const int next = NextTabStop(def, unit, modifiers == kModShift, [&](int candidate) {
                return platform_->CanFocusUnit(window, candidate);
            });
            if (next >= 0) platform_->FocusUnit(window, next);
            return KeyVerdict::Handled;
        }
        if (keyCode == kEscape && plain && def.window.escCloses) {
            RequestClose(window);
            return KeyVerdict::Handled;
        }
    }
    if (focused == nullptr) return KeyVerdict::PassOn;
    for (const Binding& binding : def.bindings) {
        if (binding.event == kEventKeyDown && binding.keyDown != nullptr &&
            binding.unit != nullptr && std::strcmp(binding.unit, focused->name) == 0) {
            binding.keyDown(keyCode, modifiers);  // returns no value: the key goes on
        }
    }
    return KeyVerdict::PassOn;
}

std::intptr_t Runtime::CallDeclaredFunction(int index, std::span<const std::intptr_t> args) {
    const DllDeclaration& declaration = data_.declaredFunctions[static_cast<std::size_t>(index)];
    // A reference into the cache, so an address found below is stored for later calls with the
    // same index.
    void*& function = resolvedFunctions_[static_cast<std::size_t>(index)];
    if (function == nullptr) {
        function = platform_->ResolveDllFunction(declaration.dll, declaration.function);
        if (function == nullptr) {
            char message[512];
            std::snprintf(message, sizeof message, "无法找到指定DLL库文件“%s”中的输出命令“%s”",
                          declaration.dll, declaration.function);
            FatalError(message);
        }
    }
    bool stackBalanced = true;
    const std::intptr_t result = platform_->CallDllFunction(function, args, &stackBalanced);
    if (!stackBalanced) ReportRuntimeError(6);
    return result;
}

int NormalizeKeyCode(int virtualKey) {
    constexpr int kNumpad0 = 0x60, kNumpad9 = 0x69;
    // Keypad 5 is 0x65, which gives '0' + 5, the code of the main-row digit 5.
    if (virtualKey >= kNumpad0 && virtualKey <= kNumpad9) return '0' + (virtualKey - kNumpad0);
    switch (virtualKey) {
        case 0x6D:
            return 0xBD;  // keypad minus
        case 0x6E:
            return 0xBE;  // keypad decimal point
        case 0x6F:
            return 0xBF;  // keypad slash
        default:
            return virtualKey;
    }
}

}  // namespace mavo
