// Where the hosts file lies: the Windows folder from "windir" (C:\WINDOWS when it is not set)
// and "\system32\drivers\etc\hosts". Reading and saving use the same file.
#pragma once

#include "runtime/value.h"

namespace mavo {

// A new text, the caller's to release.
Text HostsFilePath();

}  // namespace mavo
