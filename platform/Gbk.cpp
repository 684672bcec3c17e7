/*
 * Converts between GBK bytes and UTF-16, with a one-way path on to UTF-8, through one pair of
 * lookup tables filled from iconv. The first conversion, or an earlier PrepareGbk, builds the
 * tables; afterwards they are only read. Decoding walks the bytes and takes an ASCII byte, a known
 * pair or, failing both, a single byte marked as undecodable. GbkCutLength steps through the bytes
 * by the same rule, so its cuts fall where decoding sees a boundary.
 */
#include "Gbk.h"

#include <array>
#include <iconv.h>

namespace mm {

namespace {

// Undecodable bytes are kept as U+F700 + byte: a private range that GBK itself never uses.
constexpr char16_t kPreservedBase = 0xF700;
constexpr char16_t kReplacement = 0xFFFD;

// Every GBK character decoded once; a pair is only taken when encoding its character gives the
// same two bytes back, so decoding and encoding are exact inverses.
class GbkTables {
public:
    // If iconv offers no such converter, both tables stay zero: bytes from 0x80 up then count as
    // undecodable, and characters outside ASCII and the preserved range encode as "?".
    GbkTables() {
        iconv_t decoder = iconv_open("UTF-16LE", "GBK");
        if (decoder == reinterpret_cast<iconv_t>(-1))
            return;
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                char out[8] = {};
                char* inPtr = in;
                char* outPtr = out;
                size_t inLeft = 2;
                size_t outLeft = sizeof out;
                // Resets the converter, so that a pair that failed leaves no state behind for the
                // next one.
                iconv(decoder, nullptr, nullptr, nullptr, nullptr);
                // Two bytes of output are one UTF-16 unit. Anything longer could not be held in a
                // single table entry.
                if (iconv(decoder, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
                    sizeof out - outLeft != 2)
                    continue;
                const char16_t ch = static_cast<char16_t>(
                    static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
                if (ch >= 0xD800 && ch <= 0xDFFF)
                    continue;
                // Lead bytes start at 0x81, so no pair is 0, which marks a character without one.
                uint16_t& pair = encode_[ch];
                // The first pair in ascending order wins. A later pair for the same character
                // stays undecodable, as it would otherwise come back as different bytes.
                if (pair == 0) {
                    pair = static_cast<uint16_t>(lead << 8 | trail);
                    decode_[Index(lead, trail)] = ch;
                }
            }
        }
        iconv_close(decoder);
    }

    // Returns 0 for no character. The range check has to precede Index, whose unsigned subtraction
    // would wrap for smaller bytes.
    char16_t Decode(unsigned lead, unsigned trail) const {
        if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE)
            return 0;
        return decode_[Index(lead, trail)];
    }

    int Encode(char16_t ch) const {
        const uint16_t pair = encode_[ch];
        return pair == 0 ? -1 : pair;
    }

private:
    // Each lead byte owns a row of 191 trails, 0x40 to 0xFE: 0x81 0x40 is entry 0, and 0x82 0x41
    // is 1 * 191 + 1 = 192.
    static size_t Index(unsigned lead, unsigned trail) {
        return (lead - 0x81) * 191 + (trail - 0x40);
    }

    std::array<char16_t, 126 * 191> decode_{};
    std::array<uint16_t, 0x10000> encode_{}; // by character: a flat table builds fastest
};

// A local static is built once, even when several threads make the first call together.
const GbkTables& Tables() {
    static const GbkTables tables;
    return tables;
}

} // namespace

void PrepareGbk() {
    Tables();
}

std::u16string Utf16FromGbk(std::string_view bytes, Undecodable mode) {
    const GbkTables& tables = Tables();
    std::u16string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            text.push_back(b);
            continue;
        }
        if (i + 1 < bytes.size()) {
            if (char16_t ch = tables.Decode(b, static_cast<unsigned char>(bytes[i + 1]))) {
                text.push_back(ch);
                ++i;
                continue;
            }
        }
        // Gives up this one byte only; the next is examined afresh, so an ASCII letter after a
        // stray lead byte survives unless the two form a pair. A lead byte at the very end also
        // lands here.
        text.push_back(mode == Undecodable::Preserve ? static_cast<char16_t>(kPreservedBase + b)
                                                     : kReplacement);
    }
    return text;
}

size_t GbkCutLength(std::string_view bytes, size_t capacity) {
    if (bytes.size() <= capacity)
        return bytes.size();
    const GbkTables& tables = Tables();
    size_t end = 0;
    while (end < capacity) {
        const unsigned char b = static_cast<unsigned char>(bytes[end]);
        const bool pair = b >= 0x80 && end + 1 < bytes.size() &&
                          tables.Decode(b, static_cast<unsigned char>(bytes[end + 1])) != 0;
        const size_t width = pair ? 2 : 1;
        // A pair that would straddle the limit is left out whole: an ASCII byte and two pairs, cut
        // to 4, give 3.
        if (end + width > capacity)
            break;
        end += width;
    }
    return end;
}

std::string GbkFromUtf16(std::u16string_view text) {
    const GbkTables& tables = Tables();
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t ch : text) {
        if (ch < 0x80) {
            // Preserved bytes are recognised before the table is asked: U+F781 becomes the byte
            // 0x81 again.
            bytes.push_back(static_cast<char>(ch));
        } else if (ch >= kPreservedBase + 0x80 && ch <= kPreservedBase + 0xFF) {
            bytes.push_back(static_cast<char>(ch - kPreservedBase));
        } else if (const int pair = tables.Encode(ch); pair >= 0) {
            bytes.push_back(static_cast<char>(pair >> 8));
            bytes.push_back(static_cast<char>(pair & 0xFF));
        } else {
            bytes.push_back('?');
        }
    }
    return bytes;
}

std::string Utf8FromGbk(std::string_view bytes) {
    std::string utf8;
    const std::u16string text = Utf16FromGbk(bytes, Undecodable::Replace);
    utf8.reserve(text.size());
    // No unit here is half of a surrogate pair, since the tables leave those out, so each one
    // encodes alone in at most three bytes. U+FFFD gives EF BF BD.
    for (char16_t ch : text) {
        if (ch < 0x80) {
            utf8.push_back(static_cast<char>(ch));
        } else if (ch < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (ch >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xE0 | (ch >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        }
    }
    return utf8;
}

} // namespace mm
