/*
 * Fetches the version text, stores it in the caption of 更新 and decides from that caption. When it
 * equals "1", the edit box gets its margins and welcome text and the check ends. Otherwise a
 * message box asks, and only a result of 0 opens the download address.
 */
#include "update/version_check.h"

#include "app/main_window.h"
#include "build_settings.h"
#include "hosts/block_presets.h"
#include "runtime/core_commands.h"
#include "runtime/library_commands.h"
#include "runtime/text_ops.h"
#include "update/download_address.h"

namespace mavo {

namespace {

using main_window::更新;
using main_window::编辑框1;

constexpr char kUpdateAddress[] = "http://" MAVO_SITE_HOST "/soft/othost/othost.txt";

constexpr std::int32_t kSetMargins = 0xD3;  // EM_SETMARGINS
constexpr std::int32_t kLeftAndRightMargins = 3;
// The low word is the left margin and the high word the right, so 0x30003 gives 3 and 3.
constexpr std::int32_t kThreePixelsEach = 0x30003;

}  // namespace

void OnMainWindowCreated() {
    ByteSet* body = HttpReadFile(kUpdateAddress);
    // A null body is read as empty bytes, which leads to the message box.
    Text version = ToText(body != nullptr ? body : &kEmptyBytes);
    FreeValue(body);
    WriteUnitProperty(更新, Property::Caption, version);
    FreeValue(version);

    if (UnitTextEquals(更新, Property::Caption, "1")) {
        EnableDebugPrivilege();
        SendUnitMessage(编辑框1, kSetMargins, kLeftAndRightMargins, kThreePixelsEach);
        WriteUnitProperty(编辑框1, Property::Content, kWelcomeText);
        return;
    }

    if (ShowMessageBox("请到官方下载最新版本\r\n如果能正常满足你的需求,那就无须更新!", 1,
                       "禾木博客=提示") != 0) {
        return;
    }
    Text copyTwo = ReadUnitProperty(更新, Property::Caption);
    Text downloadAddress = DownloadAddress(copyTwo);
    FreeValue(copyTwo);
    OpenWebPage(downloadAddress);
    FreeValue(downloadAddress);
}

}  // namespace mavo
