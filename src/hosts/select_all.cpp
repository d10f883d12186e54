/*
 * Selects the whole hosts text on Ctrl+A alone: Ctrl+Shift+A gives modifiers 1 + 2 = 3 and fails
 * the equality test.
 */
#include "app/main_window.h"
#include "hosts/hosts_handlers.h"
#include "runtime/form.h"

namespace mavo {

void OnHostsEditKeyDown(std::int32_t keyCode, std::int32_t modifiers) {
    if (keyCode == 'A' && modifiers == kModCtrl) {
        WriteUnitProperty(main_window::编辑框1, Property::SelectionLength, -1);
    }
}

}  // namespace mavo
