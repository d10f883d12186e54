#include "runtime/gbk_sequences.h"

#include "runtime/gb18030.h"

namespace mavo {

namespace {

bool IsLead(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

bool IsTrail(unsigned char b) {
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// GB18030 writes these private-use characters as four bytes, but code page 936 holds every one of
// them at a pair, and a character of code page 936 is always written with its pair. Read as
// characters, their four-byte sequences would come back as pairs at the next save, so a file that
// holds one would change without anybody editing it: they stay bytes.
bool IsPairInCodePage936(char32_t codePoint) {
    return codePoint >= 0xE76C && codePoint <= 0xE863;
}

}  // namespace

GbkSequence NextGbkSequence(std::string_view text, std::size_t at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data()) + at;
    const std::size_t left = text.size() - at;
    if (!IsLead(bytes[0]) || left < 2) return {GbkSequenceKind::Single, 1};
    if (IsTrail(bytes[1])) return {GbkSequenceKind::Pair, 2};
    if (left >= 4) {
        const auto codePoint = DecodeFourBytes(bytes);
        if (codePoint && !IsPairInCodePage936(*codePoint)) {
            return {GbkSequenceKind::FourByte, 4, *codePoint};
        }
    }
    return {GbkSequenceKind::Single, 1};
}

std::int32_t Utf16Length(std::string_view text) {
    std::int32_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const GbkSequence sequence = NextGbkSequence(text, at);
        units +=
            sequence.kind == GbkSequenceKind::FourByte && sequence.codePoint >= 0x10000 ? 2 : 1;
        at += sequence.length;
    }
    return units;
}

}  // namespace mavo
