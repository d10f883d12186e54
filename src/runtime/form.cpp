/*
 * Answers layout and focus questions from a form's tables, without keeping state. Units are
 * addressed by index, and tab order is table order reversed; the live state of a unit comes in
 * only through canFocus.
 */
#include "runtime/form.h"

#include <cstring>

namespace mavo {

int FindUnit(const FormDef& form, const char* name) {
    for (std::size_t i = 0; i < form.units.size(); ++i) {
        if (std::strcmp(form.units[i].name, name) == 0) return static_cast<int>(i);
    }
    return -1;
}

// Adds up the offsets of the enclosing group boxes: 更新 in MainWindow lies at 139 + 381 + 3 = 523
// and 509 + 9 + 1 = 519. A parent name has to exist in the form, since FindUnit's result is used
// as an index directly.
Rect ClientRect(const FormDef& form, int unit) {
    Rect rect = form.units[unit].rect;
    for (const char* parent = form.units[unit].parent; parent != nullptr;) {
        const UnitDef& group = form.units[FindUnit(form, parent)];
        rect.left += group.rect.left;
        rect.top += group.rect.top;
        parent = group.parent;
    }
    return rect;
}

bool IsTabStop(const FormDef& form, int unit) {
    const UnitDef& def = form.units[unit];
    switch (def.type) {
        case UnitType::Label:
        case UnitType::GroupBox:
        case UnitType::StatusBar:
        case UnitType::Script:
        case UnitType::Window:
            return false;
        default:
            return (def.flags & kTabStop) != 0 && (def.flags & kVisible) != 0;
    }
}

// The tab order runs from the last unit of the form to the first.
int NextTabStop(const FormDef& form, int from, bool backwards,
                const std::function<bool(int unit)>& canFocus) {
    const int count = static_cast<int>(form.units.size());
    if (count == 0) return -1;
    const int step = backwards ? 1 : -1;
    int unit = from;
    // Starts just outside the table, so that the first step lands on the last unit, or on unit 0
    // when going backwards.
    if (unit < 0) unit = backwards ? -1 : count;
    for (int tried = 0; tried < count; ++tried) {
        // Adding count keeps the remainder from going negative: forwards from 0 among 4 units, (-1
        // % 4 + 4) % 4 = 3. With a valid from, the last unit tried is from itself.
        unit = ((unit + step) % count + count) % count;
        if (IsTabStop(form, unit) && canFocus(unit)) return unit;
    }
    return -1;
}

int FirstTabStop(const FormDef& form) {
    for (int unit = static_cast<int>(form.units.size()) - 1; unit >= 0; --unit) {
        // With no canFocus here, the form's kDisabled flag decides; for MainWindow the result is
        // 编辑框1.
        if (IsTabStop(form, unit) && (form.units[unit].flags & kDisabled) == 0) return unit;
    }
    return -1;
}

}  // namespace mavo
