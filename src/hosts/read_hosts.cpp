/*
 * Loads the hosts file into the box, replacing whatever the box held, unsaved edits included.
 */
#include "app/main_window.h"
#include "hosts/hosts_handlers.h"
#include "hosts/hosts_path.h"
#include "runtime/core_commands.h"
#include "runtime/text_ops.h"

namespace mavo {

using main_window::编辑框1;

void OnReadHostsClicked() {
    Text path = HostsFilePath();
    ByteSet* bytes = ReadFileBytes(path);
    FreeValue(path);
    // Null stands for an unreadable file as well as an empty one, so both look the same in the
    // box.
    Text text = ToText(bytes != nullptr ? bytes : &kEmptyBytes);
    FreeValue(bytes);
    WriteUnitProperty(编辑框1, Property::Content, text);
    FreeValue(text);
    WriteUnitProperty(编辑框1, Property::SelectionStart, 99999);
}

}  // namespace mavo
