/*
 * Passes library commands on to the current runtime: unit commands first resolve their reference
 * to a window and an index, then call the platform, while declared DLL functions go through the
 * runtime itself.
 */
#include "runtime/library_commands.h"

#include <vector>

#include "runtime/runtime.h"

namespace mavo {

void SetStatusPaneText(UnitRef statusBar, std::int32_t pane, const char* text) {
    const ResolvedUnit at = ResolveUnit(statusBar);
    const UnitDef& bar = CurrentRuntime().form(at.window).units[static_cast<std::size_t>(at.index)];
    // The form's definition decides the range, so a bar with 3 panes accepts 0 to 2 and the
    // backend sees no other index.
    if (pane < 0 || pane >= bar.statusPanes) return;
    CurrentRuntime().platform().SetStatusPaneText(at.window, at.index, pane,
                                                  text != nullptr ? text : kEmptyText);
}

bool ScriptAddCode(UnitRef script, const char* code) {
    const ResolvedUnit at = ResolveUnit(script);
    return CurrentRuntime().platform().ScriptAddCode(at.window, at.index, code);
}

Text ScriptRun(UnitRef script, const char* procedure) {
    const ResolvedUnit at = ResolveUnit(script);
    return CurrentRuntime().platform().ScriptRun(at.window, at.index, procedure);
}

ByteSet* HttpReadFile(const char* address) {
    // A null or empty address counts as no answer, and the platform is not asked.
    if (address == nullptr || *address == '\0') return nullptr;
    return CurrentRuntime().platform().HttpReadFile(address);
}

void OpenWebPage(const char* address) {
    CurrentRuntime().platform().OpenWebPage(address);
}

std::intptr_t CallDllCommand(int index, std::initializer_list<std::intptr_t> args) {
    const std::vector<std::intptr_t> arguments(args);
    return CurrentRuntime().CallDeclaredFunction(index, arguments);
}

}  // namespace mavo
