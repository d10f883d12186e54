// Reaching units and their properties, by window and unit name.
#pragma once

#include <cstdint>

#include "runtime/form.h"
#include "runtime/value.h"

namespace mavo {

struct UnitRef {
    WindowId window;
    const char* name;  // as the window's form names it
};

enum class Property {
    Content,          // EditBox: the whole text
    SelectionStart,   // EditBox: written only
    SelectionLength,  // EditBox: written only
    Caption,          // Label
    Address,          // IPEditBox: read only
};

// Each unit type has only its own properties: a text property of an EditBox (Content), a Label
// (Caption) or an IPEditBox (Address, read only), and the two integer selection properties of an
// EditBox (written only). Any other property, or another way of using one, is a fatal error.

// A new copy of a text property, the caller's to release; absent when the text is empty.
Text ReadUnitProperty(UnitRef unit, Property property);

// The unit keeps its own copy; an absent text sets the empty text.
void WriteUnitProperty(UnitRef unit, Property property, const char* text);
void WriteUnitProperty(UnitRef unit, Property property, std::int32_t value);

// The handlers' test of a text property: read it, compare it with `text` (CompareText) and
// release the copy. True when the two hold the same bytes.
bool UnitTextEquals(UnitRef unit, Property property, const char* text);

}  // namespace mavo
