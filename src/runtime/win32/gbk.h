// GBK (code page 936) at the boundary to the W APIs, losslessly: a byte that is not part of a
// character that round-trips becomes one lone low surrogate U+DC80 + byte, and comes back as that
// byte. Characters GBK cannot hold become "?".
#pragma once

#include <string>
#include <string_view>

namespace mavo {

std::wstring GbkToWide(std::string_view gbk);
std::string WideToGbk(std::wstring_view wide);

}  // namespace mavo
