/*
 * Writes the box's text to the hosts file, but only if it differs from what the file holds now,
 * and reports the outcome as a status message.
 */
#include "app/main_window.h"
#include "hosts/hosts_handlers.h"
#include "hosts/hosts_path.h"
#include "runtime/core_commands.h"
#include "runtime/text_ops.h"
#include "status/status_message.h"

namespace mavo {

using main_window::编辑框1;

void OnSaveHostsClicked() {
    // An emptied box leaves the file as it is, without a message.
    if (UnitTextEquals(编辑框1, Property::Content, kEmptyText)) return;

    Text path = HostsFilePath();
    ByteSet* fileBytes = ReadFileBytes(path);
    // An unreadable file counts as empty text here, so the write below is still tried.
    Text fileText = ToText(fileBytes != nullptr ? fileBytes : &kEmptyBytes);
    FreeValue(fileBytes);

    // The file was read afresh, so a change made by another program since loading also counts as a
    // difference.
    const bool unchanged = UnitTextEquals(编辑框1, Property::Content, fileText);
    FreeValue(fileText);
    if (unchanged) {
        FreeValue(path);
        ShowStatusMessage("内容未改变");
        return;
    }

    Text copyThree = ReadUnitProperty(编辑框1, Property::Content);
    ByteSet* bytes = ToBytes(copyThree != nullptr ? copyThree : kEmptyText);
    FreeValue(copyThree);
    const bool written = WriteFileBytes(path, {bytes != nullptr ? bytes : &kEmptyBytes});
    FreeValue(bytes);
    FreeValue(path);
    ShowStatusMessage(written ? "文件保存成功" : "文件保存失败");
}

}  // namespace mavo
