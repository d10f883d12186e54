// The address from which the shell fetches the newest version: the site root, the version text
// and ".zip".
#pragma once

#include "runtime/value.h"

namespace mavo {

// A new text, the caller's. The version text (absent counts as empty) goes in with every byte
// outside A-Z a-z 0-9 - . _ ~ / percent-encoded, so a server's answer cannot add a query, a
// fragment, quotes or line breaks to the address the shell opens.
Text DownloadAddress(const char* versionText);

}  // namespace mavo
