/*
 * Joins the Windows folder and a fixed tail into a new text: windir = D:\WINNT gives
 * D:\WINNT\system32\drivers\etc\hosts.
 */
#include "hosts/hosts_path.h"

#include "runtime/core_commands.h"
#include "runtime/text_ops.h"

namespace mavo {

Text HostsFilePath() {
    Text windowsFolder = ReadEnvironmentVariable("windir");
    Text path = ConcatTexts({windowsFolder != nullptr ? windowsFolder : "C:\\WINDOWS",
                             "\\system32\\drivers\\etc\\hosts"});
    // Released only after the join, which still reads it.
    FreeValue(windowsFolder);
    return path;
}

}  // namespace mavo
