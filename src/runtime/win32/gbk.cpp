/*
 * Converts text between GBK bytes and UTF-16 in both directions through one set of tables, built
 * from the system's code page on first use and only read after that. Decoding asks NextGbkSequence
 * what starts at each position, looks the bytes up, and turns a byte of 0x80 or more that fits
 * nothing into an escape. Encoding tests each unit in turn for ASCII, a surrogate pair, an escape
 * and a table entry, and leaves the rest to GB18030.
 */
#include "runtime/win32/gbk.h"

#include <windows.h>

#include <vector>

#include "runtime/gb18030.h"
#include "runtime/gbk_sequences.h"

namespace mavo {

namespace {

constexpr UINT kGbk = 936;
constexpr wchar_t kEscapeBase = 0xDC00;  // a byte b of 0x80 or more that is no character: b + this

// Code page 936 as tables, taken once from the system's own conversion. Only characters whose
// bytes come back unchanged are in them, so decoding and encoding again keeps every byte.
struct GbkTables {
    wchar_t single[256] = {};
    // Zero means no character. Lead and trail together fill 16 bits, so no index can run past the
    // end: 0xB0 and 0xA1 give 0xB0A1.
    std::vector<wchar_t> pairs = std::vector<wchar_t>(65536, 0);  // lead << 8 | trail
    // Indexed by UTF-16 unit. Zero means no code, a value up to 0xFF is one byte, and a larger one
    // has its lead byte in the high half.
    std::vector<unsigned short> encode = std::vector<unsigned short>(65536, 0);

    GbkTables() {
        // ASCII is set directly, since RoundTrip refuses results below 0x80.
        for (int b = 0; b < 0x80; ++b) single[b] = static_cast<wchar_t>(b);
        for (int b = 0x80; b < 0x100; ++b) {
            const char bytes[1] = {static_cast<char>(b)};
            if (const wchar_t w = RoundTrip(bytes, 1)) {
                single[b] = w;
                encode[w] = static_cast<unsigned short>(b);
            }
        }
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                if (const wchar_t w = RoundTrip(bytes, 2)) {
                    pairs[lead << 8 | trail] = w;
                    if (encode[w] == 0) encode[w] = static_cast<unsigned short>(lead << 8 | trail);
                }
            }
        }
    }

    static wchar_t RoundTrip(const char* bytes, int length) {
        wchar_t wide[2];
        // Exactly one unit must come out: 0 is a failed conversion, 2 means the bytes are two
        // characters.
        if (MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, bytes, length, wide, 2) != 1) return 0;
        // A surrogate here would be confused with the escapes for raw bytes.
        if (wide[0] < 0x80 || (wide[0] >= 0xD800 && wide[0] <= 0xDFFF)) return 0;
        char back[4];
        BOOL lossy = FALSE;
        // With no flags the system may pick a similar character without setting lossy, so the
        // bytes are compared as well.
        const int n = WideCharToMultiByte(kGbk, 0, wide, 1, back, sizeof back, nullptr, &lossy);
        if (lossy || n != length) return 0;
        for (int i = 0; i < length; ++i) {
            if (back[i] != bytes[i]) return 0;
        }
        return wide[0];
    }
};

const GbkTables& Tables() {
    static const GbkTables tables;
    return tables;
}

void AppendCodePoint(std::wstring& wide, char32_t codePoint) {
    if (codePoint < 0x10000) {
        wide.push_back(static_cast<wchar_t>(codePoint));
        return;
    }
    // U+20000 leaves 0x10000 here, which splits into 0xD840 and 0xDC00.
    codePoint -= 0x10000;
    wide.push_back(static_cast<wchar_t>(0xD800 + (codePoint >> 10)));
    wide.push_back(static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF)));
}

wchar_t SingleByte(const GbkTables& t, unsigned char b) {
    return t.single[b] != 0 ? t.single[b] : static_cast<wchar_t>(kEscapeBase + b);
}

bool IsHighSurrogate(wchar_t w) {
    return w >= 0xD800 && w <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t w) {
    return w >= 0xDC00 && w <= 0xDFFF;
}

void AppendGb18030(std::string& gbk, char32_t codePoint) {
    unsigned char bytes[4];
    const std::size_t length = EncodeGb18030(codePoint, bytes);
    if (length == 0) {
        gbk.push_back('?');  // a lone surrogate: no encoding holds it
        return;
    }
    gbk.append(reinterpret_cast<const char*>(bytes), length);
}

}  // namespace

std::wstring GbkToWide(std::string_view gbk) {
    const GbkTables& t = Tables();
    std::wstring wide;
    wide.reserve(gbk.size());
    for (std::size_t i = 0; i < gbk.size();) {
        const auto b = static_cast<unsigned char>(gbk[i]);
        const GbkSequence sequence = NextGbkSequence(gbk, i);
        switch (sequence.kind) {
            case GbkSequenceKind::FourByte:
                AppendCodePoint(wide, sequence.codePoint);
                i += 4;
                continue;
            case GbkSequenceKind::Pair:
                if (const wchar_t w = t.pairs[b << 8 | static_cast<unsigned char>(gbk[i + 1])]) {
                    wide.push_back(w);
                    i += 2;
                    continue;
                }
                break;  // a pair this system's code page lacks: its bytes stand alone
            case GbkSequenceKind::Single:
                break;
        }
        // Only one byte is used up, so the second byte of an unknown pair is read afresh and may
        // start a sequence of its own.
        wide.push_back(SingleByte(t, b));
        ++i;
    }
    return wide;
}

std::string WideToGbk(std::wstring_view wide) {
    const GbkTables& t = Tables();
    std::string gbk;
    gbk.reserve(wide.size() * 2);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const wchar_t w = wide[i];
        if (w < 0x80) {
            gbk.push_back(static_cast<char>(w));
        } else if (IsHighSurrogate(w) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1])) {
            AppendGb18030(gbk, 0x10000 + ((static_cast<char32_t>(w) - 0xD800) << 10) +
                                   (static_cast<char32_t>(wide[i + 1]) - 0xDC00));
            // The low half is used up too; otherwise the next turn would write it again as an
            // escaped byte or "?".
            ++i;
        } else if (w >= kEscapeBase + 0x80 && w <= kEscapeBase + 0xFF) {
            gbk.push_back(static_cast<char>(w - kEscapeBase));
        } else if (const unsigned short code = t.encode[w]) {
            // 0xB0A1 goes out as 0xB0 then 0xA1; a code that fits one byte has no lead to write.
            if (code > 0xFF) gbk.push_back(static_cast<char>(code >> 8));
            gbk.push_back(static_cast<char>(code & 0xFF));
        } else {
            AppendGb18030(gbk, static_cast<char32_t>(w));
        }
    }
    return gbk;
}

}  // namespace mavo
