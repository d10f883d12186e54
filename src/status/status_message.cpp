/*
 * Builds one status line from a script-computed time and the caller's message, freeing each
 * temporary text only after its last use.
 */
#include "status/status_message.h"

#include "app/main_window.h"
#include "runtime/library_commands.h"
#include "runtime/text_ops.h"

namespace mavo {

using main_window::状态条1;
using main_window::脚本组件1;

void ShowStatusMessage(const char* message) {
    ScriptAddCode(脚本组件1, kTimeScript);
    Text time = ScriptRun(脚本组件1, "count_date_time");
    Text statusMessage = ConcatTexts({" ", time, " ", message});
    FreeValue(time);
    SetStatusPaneText(状态条1, 0, statusMessage);
    FreeValue(statusMessage);
}

}  // namespace mavo
