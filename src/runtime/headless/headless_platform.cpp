/*
 * Stands in for the operating system by keeping windows, files and answers in plain containers
 * that the caller fills and reads. Forms become Window records with a Unit for each unit
 * definition, and the unit calls read or change those records by window and index. Calls that
 * would reach outside, such as boxes, messages, web requests and DLL calls, are logged and
 * answered from the tables or callbacks. CreateFormWindow has to come before any call on a unit,
 * since the index is checked against the units it made.
 */
#include "runtime/headless/headless_platform.h"

#include <strings.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/address_text.h"
#include "runtime/gbk_sequences.h"
#include "runtime/headless/script_engine.h"
#include "runtime/runtime.h"

namespace mavo {

HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::InitializeOle() {
    ++oleInitializations;
}

void HeadlessPlatform::MakeExecutableFolderCurrent() {
    currentDirectoryNote = "executable folder";
}

// Builds the units in the order of the form's definitions, so a unit's index is the same in both.
// A refused creation returns before the window's record is touched.
bool HeadlessPlatform::CreateFormWindow(WindowId id, const FormDef& form, bool modal) {
    if (failWindowCreation) return false;
    Window& w = window(id);
    // Drops what an earlier window of the same id left behind, including its selections and write
    // counts.
    w = Window{};
    w.exists = true;
    w.modal = modal;
    for (const UnitDef& def : form.units) {
        Unit unit;
        unit.type = def.type;
        unit.visible = (def.flags & kVisible) != 0;
        unit.enabled = (def.flags & kDisabled) == 0;
        // A negative pane count would turn into a huge size in the cast, so it counts as none.
        unit.panes.resize(static_cast<std::size_t>(def.statusPanes > 0 ? def.statusPanes : 0));
        if (def.type == UnitType::IPEditBox) {
            // The caption of an address box goes into its fields and not into its text; one that
            // does not parse leaves the fields at -1.
            if (const auto fields = ParseAddressText(def.caption)) unit.fields = *fields;
        } else if (def.type == UnitType::Script) {
            // Without an engine the pointer stays null, and ScriptAddCode then gives false and
            // ScriptRun an absent text.
            if (scriptEngineAvailable) unit.script = std::make_shared<ScriptEngine>();
        } else if (def.caption != nullptr) {
            unit.text = def.caption;
        }
        w.units.push_back(std::move(unit));
    }
    return true;
}

void HeadlessPlatform::ShowFormWindow(WindowId id) {
    Window& w = window(id);
    w.shown = true;
    const FormDef& form = CurrentRuntime().form(id);
    w.focus = FirstTabStop(form);
}

void HeadlessPlatform::DestroyFormWindow(WindowId id) {
    // Cleared before the runtime is told, so that FormWindowExists already gives false while
    // WindowDestroyed runs.
    window(id) = Window{};
    CurrentRuntime().WindowDestroyed(id);
}

bool HeadlessPlatform::FormWindowExists(WindowId id) {
    // Asking about an id not seen before adds an empty record to `windows`, whose `exists` is
    // false.
    return window(id).exists;
}
bool HeadlessPlatform::IsFormWindowEnabled(WindowId id) {
    return window(id).enabled;
}
void HeadlessPlatform::EnableFormWindow(WindowId id, bool enable) {
    window(id).enabled = enable;
}

Text HeadlessPlatform::GetUnitText(WindowId id, int index) {
    return TextOrAbsent(unit(id, index).text);
}

void HeadlessPlatform::SetUnitText(WindowId id, int index, std::string_view text) {
    Unit& u = unit(id, index);
    u.text.assign(text);
    u.selStart = u.selEnd = 0;  // as an edit control leaves a new text: caret at the start
    ++u.fullTextWrites;
}

std::int32_t HeadlessPlatform::EditTextPositions(WindowId id, int index) {
    // The text is held as bytes, but edit positions count UTF-16 units: a two-byte pair is one
    // position, a four-byte character from U+10000 on is two.
    return Utf16Length(unit(id, index).text);
}

void HeadlessPlatform::SelectEditRange(WindowId id, int index, std::int32_t start,
                                       std::int32_t end) {
    Unit& u = unit(id, index);
    // Stored as given, with no clamping to the text's length.
    u.selStart = start;
    u.selEnd = end;
}

AddressFields HeadlessPlatform::GetAddressFields(WindowId id, int index) {
    return unit(id, index).fields;
}

bool HeadlessPlatform::CanFocusUnit(WindowId id, int index) {
    const Unit& u = unit(id, index);
    // Looks at the unit's own flags alone, not at whether its window is shown or enabled.
    return u.visible && u.enabled;
}

void HeadlessPlatform::FocusUnit(WindowId id, int index) {
    window(id).focus = index;
}

std::intptr_t HeadlessPlatform::SendUnitMessage(WindowId id, int index, std::uint32_t message,
                                                std::intptr_t wParam, std::intptr_t lParam) {
    messages.push_back({id, index, message, wParam, lParam});
    return 0;
}

void HeadlessPlatform::SetStatusPaneText(WindowId id, int index, int pane, std::string_view text) {
    // A pane outside the bar makes `at` throw; the library command SetStatusPaneText filters such
    // indexes beforehand.
    unit(id, index).panes.at(static_cast<std::size_t>(pane)).assign(text);
}

bool HeadlessPlatform::ScriptAddCode(WindowId id, int index, std::string_view code) {
    const auto& engine = unit(id, index).script;
    return engine != nullptr && engine->AddCode(code);
}

Text HeadlessPlatform::ScriptRun(WindowId id, int index, std::string_view procedure) {
    const auto& engine = unit(id, index).script;
    if (engine == nullptr) return nullptr;
    const std::optional<std::string> result = engine->Run(procedure, clock);
    return result ? TextOrAbsent(*result) : nullptr;
}

void HeadlessPlatform::RunMessageLoop() {
    if (messageLoop) messageLoop();
}

void HeadlessPlatform::RunModalLoop(WindowId id) {
    if (modalLoop) modalLoop(id);
    // The callback may have closed the window itself. If it is still there, the runtime is asked
    // to close it, as no further user action will come.
    if (FormWindowExists(id)) CurrentRuntime().RequestClose(id);
}

void HeadlessPlatform::PostQuit(int exitCode) {
    quitCode = exitCode;
}

BoxButton HeadlessPlatform::RunMessageBox(std::string_view text, std::string_view caption,
                                          std::uint32_t flags) {
    // Logged before the callback runs, so the callback can inspect it. The answers are looked at
    // afterwards, which lets the callback queue the answer to this very box.
    boxes.push_back({std::string(text), std::string(caption), flags});
    if (onMessageBox) onMessageBox(boxes.back());
    if (boxAnswers.empty()) return BoxButton::Ok;
    const BoxButton answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
}

// Death tests read the box from standard error.
void HeadlessPlatform::ShowFatalErrorBox(std::string_view text) {
    std::fprintf(stderr, "[错误] %.*s", static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
}

void HeadlessPlatform::ExitProcess(int exitCode) {
    // `_Exit` runs no destructors or exit handlers. The mask keeps the low eight bits, so -1 is
    // seen as 255.
    std::_Exit(exitCode & 0xFF);
}

Text HeadlessPlatform::ReadEnvironmentVariable(std::string_view name) {
    const std::string wanted(name);
    // The map orders its keys with regard to case, so a lookup ignoring case has to walk it. Of
    // two names differing only in case, the first in map order wins.
    for (const auto& [key, value] : environment) {
        if (strcasecmp(key.c_str(), wanted.c_str()) == 0) return TextOrAbsent(value);
    }
    return nullptr;
}

ByteSet* HeadlessPlatform::ReadFileBytes(std::string_view path) {
    const std::string name(path);
    const auto file = files.find(name);
    // Missing, unreadable and empty files all read as null, so a caller cannot tell them apart.
    if (file == files.end() || unreadableFiles.count(name) != 0 || file->second.empty()) {
        return nullptr;
    }
    // As the Win32 backend: no memory for the bytes reads as absent.
    ByteSet* bytes = TryNewByteSet(file->second.size());
    if (bytes != nullptr) std::memcpy(BytesOf(bytes), file->second.data(), file->second.size());
    return bytes;
}

bool HeadlessPlatform::WriteFileBytes(std::string_view path, std::span<const unsigned char> bytes) {
    const std::string name(path);
    if (unwritableFiles.count(name) != 0) return false;
    // Replaces the whole content or creates the file; an unwritable path keeps what it had.
    files[name].assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}

ByteSet* HeadlessPlatform::HttpReadFile(std::string_view address) {
    // Logged first, so requests that get no answer show up too.
    httpRequests.emplace_back(address);
    const auto answer = httpBodies.find(std::string(address));
    if (answer == httpBodies.end() || !answer->second || answer->second->empty()) return nullptr;
    return NewByteSet(answer->second->data(), answer->second->size());
}

void HeadlessPlatform::OpenWebPage(std::string_view address) {
    openedPages.emplace_back(address);
}

void* HeadlessPlatform::ResolveDllFunction(const char* dll, const char* function) {
    if (!dllFunction) return nullptr;
    resolvedNames_.push_back(std::string(dll) + "!" + function);
    // The size after the push is the position plus 1, so the first function gets 1 and null
    // remains free to mean not found. Entries are not removed, which keeps earlier handles valid.
    return reinterpret_cast<void*>(resolvedNames_.size());
}

std::intptr_t HeadlessPlatform::CallDllFunction(void* function, std::span<const std::intptr_t> args,
                                                bool* stackBalanced) {
    // Undoes the plus 1 of ResolveDllFunction. A null handle wraps to a huge index and makes `at`
    // throw.
    const std::string& name = resolvedNames_.at(reinterpret_cast<std::size_t>(function) - 1);
    dllCalls.push_back(name);
    *stackBalanced = unbalancedFunctions.count(name) == 0;
    return dllFunction(name, args);
}

}  // namespace mavo
