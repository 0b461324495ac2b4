/*
 * Turns a file's raw bytes into UTF-8 text with LF line ends, or into nothing when they are not
 * text. decodeText looks at the leading bytes first: a UTF-16 mark sends the rest to decodeUtf16,
 * which builds UTF-8 through appendUtf8, and anything else must pass isUtf8 unchanged. Both ways
 * then meet in the same NUL check, mark removal and line end conversion.
 */
#include "text_decoding.h"

#include <cstdint>

namespace velmora {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

// Plain char may be signed, so without the cast a byte from 0x80 up could turn negative and spoil
// the comparisons and shifts.
unsigned char byteAt(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

// Well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
bool isUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = byteAt(bytes, i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int following = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the first continuation byte
        // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
        if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            // The first continuation byte alone settles these limits: after 0xE0 a byte below 0xA0
            // would be overlong, and after 0xED one above 0x9F would be a surrogate. Likewise 0xF0
            // needs at least 0x90, and 0xF4 at most 0x8F to stay within U+10FFFF.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (bytes.size() - i <= static_cast<std::size_t>(following)) return false; // cut short
        for (int k = 1; k <= following; ++k) {
            const unsigned char next = byteAt(bytes, i + static_cast<std::size_t>(k));
            if (k == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF)) return false;
        }
        i += static_cast<std::size_t>(following) + 1;
    }
    return true;
}

void appendUtf8(std::string& text, std::uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Expects the bytes after the mark. A low surrogate met first, or a high one without a low one
// behind it, fails the whole text.
std::optional<std::string> decodeUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    const auto unitAt = [&](std::size_t i) -> std::uint32_t {
        const std::uint32_t first = byteAt(bytes, i), second = byteAt(bytes, i + 1);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        std::uint32_t code = unitAt(i);
        if (code >= 0xDC00 && code <= 0xDFFF) return std::nullopt;
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (i + 3 >= bytes.size()) return std::nullopt;
            const std::uint32_t low = unitAt(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The extra step of i then passes over the second unit.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        appendUtf8(text, code);
    }
    return text;
}

// The CR of a CR LF pair is dropped and its LF copied on the next turn, so "a\r\r\nb" becomes
// "a\n\nb".
std::string withLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else if (i + 1 == text.size() || text[i + 1] != '\n') {
            out += '\n'; // a lone CR ends a line too (old Mac editors)
        }
    }
    return out;
}

} // namespace

std::optional<std::string> decodeText(std::string_view bytes) {
    std::optional<std::string> text;
    // Neither 0xFF nor 0xFE can occur in well-formed UTF-8, so these tests take no valid UTF-8
    // file away from the last branch.
    if (bytes.substr(0, kUtf16LittleMark.size()) == kUtf16LittleMark)
        text = decodeUtf16(bytes.substr(kUtf16LittleMark.size()), false);
    else if (bytes.substr(0, kUtf16BigMark.size()) == kUtf16BigMark)
        text = decodeUtf16(bytes.substr(kUtf16BigMark.size()), true);
    else if (isUtf8(bytes))
        text = std::string(bytes);
    // The NUL search has to follow decoding, since ASCII characters in UTF-16 have a zero byte
    // each. UTF-16 ASCII text without a mark passes isUtf8 and is refused here.
    if (!text || text->find('\0') != std::string::npos) return std::nullopt;
    std::string_view body = *text;
    if (body.substr(0, kUtf8Mark.size()) == kUtf8Mark) body.remove_prefix(kUtf8Mark.size());
    return withLineFeeds(body);
}

} // namespace velmora
