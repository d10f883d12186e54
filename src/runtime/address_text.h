// The address text of an IP address box, both ways: the address a form starts a box with, and
// the text that reading the box's address gives. Both backends use these, so that a box shows
// and gives back the same address whatever runs it.
#pragma once

#include <array>
#include <optional>

#include "runtime/value.h"

namespace mavo {

// The four fields of an IP address box, left to right; -1 stands for a blank field.
using AddressFields = std::array<int, 4>;

// Four numbers from 0 to 255, of one to three digits each, joined by dots, and nothing else
// (no sign, no spaces); nothing for any other text and for an absent one.
std::optional<AddressFields> ParseAddressText(const char* text);

// "%d.%d.%d.%d" of the fields, a blank field counting as 0; absent when every field is blank.
Text AddressText(const AddressFields& fields);

}  // namespace mavo
