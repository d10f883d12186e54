// The version check that runs while MainWindow is created, before it is first shown.
#pragma once

#include <string>

namespace mavo {

void OnMainWindowCreated();

// Enables SeDebugPrivilege in the process's own token; true when AdjustTokenPrivileges gave 1.
bool EnableDebugPrivilege();

// The version text as it may stand in the path of the download address: every byte outside
// A-Z a-z 0-9 - . _ ~ / percent-encoded, so a server's answer cannot add a query, a fragment,
// quotes or line breaks to the address the shell opens. A new text, the caller's.
char* EscapeForAddressPath(const char* text);

}  // namespace mavo
