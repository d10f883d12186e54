#include "runtime/unit.h"

#include "runtime/address_text.h"
#include "runtime/program.h"
#include "runtime/runtime.h"
#include "runtime/text_ops.h"

namespace mavo {

namespace {

// Selects from the stored start over the stored length, clipped to the text, caret at the end.
void ApplySelection(const ResolvedUnit& at, const Runtime::Selection& selection) {
    Platform& platform = CurrentRuntime().platform();
    const std::int32_t length = platform.EditTextPositions(at.window, at.index);
    const std::int64_t end = static_cast<std::int64_t>(selection.start) + selection.length;
    const std::int32_t start = selection.start < length ? selection.start : length;
    platform.SelectEditRange(at.window, at.index, start,
                             end < length ? static_cast<std::int32_t>(end) : length);
}

}  // namespace

ResolvedUnit ResolveUnit(UnitRef ref) {
    Runtime& runtime = CurrentRuntime();
    if (!runtime.IsLoaded(ref.window)) FatalError("未载入欲访问窗口组件所在的窗口");
    const int index = FindUnit(runtime.form(ref.window), ref.name);
    if (index < 0 || !runtime.platform().FormWindowExists(ref.window))
        FatalError("指定窗口尚未载入");
    return {ref.window, index};
}

Text ReadUnitProperty(UnitRef ref, Property property) {
    const ResolvedUnit at = ResolveUnit(ref);
    if (property == Property::Address)
        return AddressText(CurrentRuntime().platform().GetAddressFields(at.window, at.index));
    return CurrentRuntime().platform().GetUnitText(at.window, at.index);
}

void WriteUnitProperty(UnitRef ref, Property, const char* text) {
    const ResolvedUnit at = ResolveUnit(ref);
    const std::string_view value(text != nullptr ? text : kEmptyText);
    CurrentRuntime().platform().SetUnitText(at.window, at.index, value);
}

void WriteUnitProperty(UnitRef ref, Property property, std::int32_t value) {
    const ResolvedUnit at = ResolveUnit(ref);
    Runtime::Selection& selection = CurrentRuntime().StoredSelection(at.window, at.index);
    const std::int32_t length = CurrentRuntime().platform().EditTextPositions(at.window, at.index);
    if (property == Property::SelectionStart) {
        if (value == -1) {
            selection = {length, 0};
        } else {
            selection.start = value < 0 ? 0 : value;
        }
    } else if (property == Property::SelectionLength) {
        if (value == -1) {
            selection = {0, length};
        } else {
            selection.length = value < 0 ? 0 : value;
        }
    } else {
        return;
    }
    ApplySelection(at, selection);
}

bool UnitTextEquals(UnitRef unit, Property property, const char* text) {
    Text copy = ReadUnitProperty(unit, property);
    const bool equal = CompareText(copy, text) == 0;
    FreeValue(copy);
    return equal;
}

}  // namespace mavo
