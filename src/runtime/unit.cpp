/*
 * Lets handlers read and write unit properties by window and unit name. Each access first goes
 * through ResolveProperty, which finds the unit with ResolveUnit and checks its type against the
 * property table; a failure at either step ends the run, so the platform is reached only with a
 * valid unit index. Selection writes also update the selection that the Runtime stores for the
 * unit, because start and length arrive in separate calls.
 */
#include "runtime/unit.h"

#include <cstdio>

#include "runtime/address_text.h"
#include "runtime/fatal_error.h"
#include "runtime/runtime.h"
#include "runtime/text_ops.h"

namespace mavo {

namespace {

// Selects from the stored start over the stored length, clipped to the text, caret at the end.
void ApplySelection(const ResolvedUnit& at, const Runtime::Selection& selection) {
    Platform& platform = CurrentRuntime().platform();
    const std::int32_t length = platform.EditTextPositions(at.window, at.index);
    // Added in 64 bits, since start and length may each be near the 32-bit limit. The stored
    // values can exceed the text: with 12 positions, start 8 and length 10 select 8 to 12, and
    // start 20 puts the caret at 12.
    const std::int64_t end = static_cast<std::int64_t>(selection.start) + selection.length;
    const std::int32_t start = selection.start < length ? selection.start : length;
    platform.SelectEditRange(at.window, at.index, start,
                             end < length ? static_cast<std::int32_t>(end) : length);
}

// The kind of use, fixed by the public function called; it keeps the text and integer overloads of
// WriteUnitProperty to their own properties.
enum class Access { ReadText, WriteText, WriteInteger };

// The properties that each unit type has, and the ways the handlers use them; the table of unit
// properties, nothing more. A handler that asks for anything else has a slip in it: it must end
// the run at once instead of quietly reaching some other property of the unit.
bool HasProperty(UnitType type, Property property, Access access) {
    switch (property) {
        case Property::Content:
            return type == UnitType::EditBox && access != Access::WriteInteger;
        case Property::SelectionStart:
        case Property::SelectionLength:
            return type == UnitType::EditBox && access == Access::WriteInteger;
        case Property::Caption:
            return type == UnitType::Label && access != Access::WriteInteger;
        case Property::Address:
            return type == UnitType::IPEditBox && access == Access::ReadText;
    }
    return false;
}

ResolvedUnit ResolveProperty(UnitRef ref, Property property, Access access) {
    const ResolvedUnit at = ResolveUnit(ref);
    const UnitType type =
        CurrentRuntime().form(at.window).units[static_cast<std::size_t>(at.index)].type;
    if (!HasProperty(type, property, access)) {
        char message[256];
        std::snprintf(message, sizeof message, "窗口组件“%s”没有所访问的属性", ref.name);
        FatalError(message);
    }
    return at;
}

}  // namespace

ResolvedUnit ResolveUnit(UnitRef ref) {
    Runtime& runtime = CurrentRuntime();
    // This must come first, because form() does not check the window's index.
    if (!runtime.IsLoaded(ref.window)) FatalError("未载入欲访问窗口组件所在的窗口");
    const int index = FindUnit(runtime.form(ref.window), ref.name);
    if (index < 0 || !runtime.platform().FormWindowExists(ref.window))
        FatalError("指定窗口尚未载入");
    return {ref.window, index};
}

Text ReadUnitProperty(UnitRef ref, Property property) {
    const ResolvedUnit at = ResolveProperty(ref, property, Access::ReadText);
    if (property == Property::Address)
        return AddressText(CurrentRuntime().platform().GetAddressFields(at.window, at.index));
    return CurrentRuntime().platform().GetUnitText(at.window, at.index);
}

void WriteUnitProperty(UnitRef ref, Property property, const char* text) {
    const ResolvedUnit at = ResolveProperty(ref, property, Access::WriteText);
    // A string_view cannot be built from a null pointer, so an absent text is replaced first.
    const std::string_view value(text != nullptr ? text : kEmptyText);
    CurrentRuntime().platform().SetUnitText(at.window, at.index, value);
}

void WriteUnitProperty(UnitRef ref, Property property, std::int32_t value) {
    const ResolvedUnit at = ResolveProperty(ref, property, Access::WriteInteger);
    Runtime::Selection& selection = CurrentRuntime().StoredSelection(at.window, at.index);
    const std::int32_t length = CurrentRuntime().platform().EditTextPositions(at.window, at.index);
    if (property == Property::SelectionStart) {
        // For the start, -1 puts the caret after the text and resets the length; other negative
        // values count as 0. Otherwise the stored length is kept: start 3, then length 4, selects
        // 3 to 7.
        if (value == -1) {
            selection = {length, 0};
        } else {
            selection.start = value < 0 ? 0 : value;
        }
    } else {  // the selection length
        // For the length, -1 selects the whole text and moves the stored start to 0.
        if (value == -1) {
            selection = {0, length};
        } else {
            selection.length = value < 0 ? 0 : value;
        }
    }
    ApplySelection(at, selection);
}

// An empty property is read as null, which CompareText treats as empty and FreeValue ignores, so
// it equals both "" and a null `text`.
bool UnitTextEquals(UnitRef unit, Property property, const char* text) {
    Text copy = ReadUnitProperty(unit, property);
    const bool equal = CompareText(copy, text) == 0;
    FreeValue(copy);
    return equal;
}

}  // namespace mavo
