// An in-memory backend for native unit tests. It records what a test needs to see and answers
// from tables that a test fills: message-box answers, files, environment, HTTP bodies.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/platform.h"

namespace mavo {

class ScriptEngine;

class HeadlessPlatform : public Platform {
  public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    struct Unit {
        UnitType type;
        std::string text;
        std::int32_t selStart = 0, selEnd = 0;
        AddressFields fields{-1, -1, -1, -1};
        std::vector<std::string> panes;  // as many as the form gives, each empty at first
        bool visible = true, enabled = true;
        int fullTextWrites = 0;
        std::shared_ptr<ScriptEngine> script;
    };
    struct Window {
        bool exists = false, shown = false, enabled = true, modal = false;
        std::vector<Unit> units;
        int focus = -1;
    };
    struct Box {
        std::string text, caption;
        std::uint32_t flags;
    };
    struct Message {
        WindowId window;
        int unit;
        std::uint32_t message;
        std::intptr_t wParam, lParam;
    };

    // What tests fill in.
    std::deque<BoxButton> boxAnswers;                // OK when empty
    std::function<void(const Box&)> onMessageBox;    // runs while a box is "open"
    std::map<std::string, std::string> environment;  // names matched without regard to case
    std::map<std::string, std::string> files;        // path -> bytes
    std::set<std::string> unreadableFiles, unwritableFiles;
    std::map<std::string, std::optional<std::string>> httpBodies;  // missing: no answer
    std::function<void()> messageLoop;        // the user's actions in the main loop
    std::function<void(WindowId)> modalLoop;  // the user's actions in a modal loop
    std::function<std::intptr_t(const std::string& function, std::span<const std::intptr_t>)>
        dllFunction;                            // null: no DLL function exists
    std::set<std::string> unbalancedFunctions;  // calls that leave the stack moved
    std::optional<std::array<int, 3>> clock;    // fake local time for scripts
    bool scriptEngineAvailable = true;
    bool failWindowCreation = false;

    // What tests read back.
    std::map<int, Window> windows;
    std::vector<Box> boxes;
    std::vector<Message> messages;
    std::vector<std::string> httpRequests, openedPages, dllCalls;
    std::optional<int> quitCode;
    std::string currentDirectoryNote;
    int oleInitializations = 0;

    Window& window(WindowId id) { return windows[static_cast<int>(id)]; }
    Unit& unit(WindowId id, int index) {
        return window(id).units.at(static_cast<std::size_t>(index));
    }

    void InitializeOle() override;
    void MakeExecutableFolderCurrent() override;
    bool CreateFormWindow(WindowId window, const FormDef& form, bool modal) override;
    void ShowFormWindow(WindowId window) override;
    void DestroyFormWindow(WindowId window) override;
    bool FormWindowExists(WindowId window) override;
    bool IsFormWindowEnabled(WindowId window) override;
    void EnableFormWindow(WindowId window, bool enable) override;
    Text GetUnitText(WindowId window, int unit) override;
    void SetUnitText(WindowId window, int unit, std::string_view text) override;
    std::int32_t EditTextPositions(WindowId window, int unit) override;
    void SelectEditRange(WindowId window, int unit, std::int32_t start, std::int32_t end) override;
    AddressFields GetAddressFields(WindowId window, int unit) override;
    bool CanFocusUnit(WindowId window, int unit) override;
    void FocusUnit(WindowId window, int unit) override;
    std::intptr_t SendUnitMessage(WindowId window, int unit, std::uint32_t message,
                                  std::intptr_t wParam, std::intptr_t lParam) override;
    void SetStatusPaneText(WindowId window, int unit, int pane, std::string_view text) override;
    bool ScriptAddCode(WindowId window, int unit, std::string_view code) override;
    Text ScriptRun(WindowId window, int unit, std::string_view procedure) override;
    void RunMessageLoop() override;
    void RunModalLoop(WindowId window) override;
    void PostQuit(int exitCode) override;
    BoxButton RunMessageBox(std::string_view text, std::string_view caption,
                            std::uint32_t flags) override;
    void ShowFatalErrorBox(std::string_view text) override;
    [[noreturn]] void ExitProcess(int exitCode) override;
    Text ReadEnvironmentVariable(std::string_view name) override;
    ByteSet* ReadFileBytes(std::string_view path) override;
    bool WriteFileBytes(std::string_view path, std::span<const unsigned char> bytes) override;
    ByteSet* HttpReadFile(std::string_view address) override;
    void OpenWebPage(std::string_view address) override;
    void* ResolveDllFunction(const char* dll, const char* function) override;
    std::intptr_t CallDllFunction(void* function, std::span<const std::intptr_t> args,
                                  bool* stackBalanced) override;

  private:
    std::vector<std::string> resolvedNames_;  // a resolved function is an index into this, plus 1
};

}  // namespace mavo
