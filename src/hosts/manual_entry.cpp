/*
 * Appends one hand-entered line, address first and host name second, to the hosts text in the box;
 * the file itself stays as it is until saved.
 */
#include "app/main_window.h"
#include "hosts/hosts_handlers.h"
#include "runtime/text_ops.h"

namespace mavo {

using main_window::IP编辑框1;
using main_window::编辑框1;
using main_window::编辑框2;

void OnAddEntryClicked() {
    if (UnitTextEquals(编辑框2, Property::Content, kEmptyText)) return;

    Text address = ReadUnitProperty(IP编辑框1, Property::Address);
    // Null means that all four address fields are blank; the fallback then begins the line with a
    // space.
    const char* addressPart = address != nullptr ? address : " 127.0.0.1";
    Text separator = BlankText(7);
    Text hostsText = ReadUnitProperty(编辑框1, Property::Content);
    Text hostName = ReadUnitProperty(编辑框2, Property::Content);
    Text joined = ConcatTexts({hostsText, "\r\n", addressPart, separator, hostName});
    // addressPart may point into address, so this release has to follow the join.
    FreeValue(address);
    FreeValue(separator);
    FreeValue(hostsText);
    FreeValue(hostName);

    WriteUnitProperty(编辑框1, Property::Content, joined);
    FreeValue(joined);
    WriteUnitProperty(编辑框1, Property::SelectionStart, -1);
}

}  // namespace mavo
