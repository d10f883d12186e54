// The version check that runs while MainWindow is created, before it is first shown.
#pragma once

namespace mavo {

void OnMainWindowCreated();

// Enables SeDebugPrivilege in the process's own token; true when AdjustTokenPrivileges gave 1.
bool EnableDebugPrivilege();

}  // namespace mavo
