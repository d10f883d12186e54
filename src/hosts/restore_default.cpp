/*
 * Puts the stock sample text into the box once the user answers OK (0); the file changes only on a
 * later save.
 */
#include "app/main_window.h"
#include "hosts/hosts_handlers.h"
#include "hosts/sample_hosts.h"
#include "runtime/core_commands.h"

namespace mavo {

void OnRestoreDefaultClicked() {
    const std::int32_t answer = ShowMessageBox(
        "!!!!!本操作是将HOST恢复至系统初始状态!!!!!\r\n若之前HOST内容非系统默认请勿使用本功能", 1);
    if (answer != 0) return;
    WriteUnitProperty(main_window::编辑框1, Property::Content, kSampleHostsText);
}

}  // namespace mavo
