// Opening an address with the shell, for OpenWebPage.
#pragma once

#include <string_view>

namespace mavo {

// Has the shell "open" `address` (GBK) in the user's default browser; the outcome is not
// reported.
void OpenAddressWithShell(std::string_view address);

}  // namespace mavo
