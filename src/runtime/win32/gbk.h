// GBK (code page 936) at the boundary to the W APIs, losslessly: a byte that is not part of a
// character that round-trips becomes one lone low surrogate U+DC00 + byte (U+DC80-U+DCFF, since
// such bytes are 0x80 or more), and comes back as that byte. A character that code page 936
// cannot hold is written as GB18030 writes it, and GB18030's four-byte sequences read back as
// their characters. Only a lone surrogate that is no such escape still becomes "?".
#pragma once

#include <string>
#include <string_view>

namespace mavo {

std::wstring GbkToWide(std::string_view gbk);
std::string WideToGbk(std::wstring_view wide);

}  // namespace mavo
