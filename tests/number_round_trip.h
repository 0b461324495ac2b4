#pragma once
// The round-trip properties of the number format, shared by the fuzz target and the corpus
// replay. Any bytes are read as text with both decimal separators; the first eight bytes are also
// taken as the bits of a double and of a 64-bit integer, and the ninth as a number of decimals.
//
// What the program writes it must read: a finite double written with either separator reads back,
// and that value writes the same text again and reads back to itself. A text that reads as a
// number reads as the same number written again.

#include "number_format.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace velmora::testing {

// Empty when the double survives format-then-parse with the separator, else what broke.
inline std::string numberWriteReadFailure(double value, char separator) {
    const std::string text = formatNumber(value, separator);
    const auto read = parseNumber(text, separator);
    if (!std::isfinite(value)) {
        if (read) return "\"" + text + "\" (not finite) reads as a number";
        return {};
    }
    if (!read) return "\"" + text + "\" is written but does not read back";
    // Fifteen significant digits: the value read is the written decimal, within its last digit.
    // (Negative zero is written "0" and reads back as zero.)
    const double tolerance = std::fabs(value) * 1e-14;
    if (!(std::fabs(*read - value) <= tolerance)) return "\"" + text + "\" reads as another value";
    const std::string again = formatNumber(*read, separator);
    if (again != text) return "\"" + text + "\" reads back and writes as \"" + again + "\"";
    const auto reread = parseNumber(again, separator);
    if (!reread || std::bit_cast<std::uint64_t>(*reread) != std::bit_cast<std::uint64_t>(*read))
        return "\"" + text + "\" does not read back to the same double a second time";
    return {};
}

// Empty when a text that reads as a number (or an integer) reads back the same, else what broke.
inline std::string numberTextFailure(std::string_view text, char separator) {
    const auto number = parseNumber(text, separator);
    if (number) {
        if (!std::isfinite(*number)) return "a text reads as a number that is not finite";
        if (const std::string failure = numberWriteReadFailure(*number, separator);
            !failure.empty())
            return failure;
    }
    if (parseNumberOr(text, 0.5, separator) != (number ? *number : 0.5))
        return "the lenient reading disagrees with the strict one";

    const auto integer = parseInteger(text);
    if (integer) {
        if (parseInteger(formatInteger(*integer)) != integer)
            return "an integer read does not write and read back";
        // Every integer text is a number text too, with either separator.
        if (parseNumber(text, separator) != static_cast<double>(*integer))
            return "an integer text does not read as the same number";
    }
    if (parseIntegerOr(text, -7) != (integer ? *integer : -7))
        return "the lenient integer reading disagrees with the strict one";
    return {};
}

inline std::string numberRoundTripFailure(std::string_view bytes) {
    for (const char separator : {'.', ','})
        if (std::string failure = numberTextFailure(bytes, separator); !failure.empty())
            return failure + " (separator '" + separator + "')";
    if (bytes.size() < 8) return {};

    std::uint64_t bits = 0;
    std::memcpy(&bits, bytes.data(), sizeof bits);
    const double value = std::bit_cast<double>(bits);
    for (const char separator : {'.', ','})
        if (std::string failure = numberWriteReadFailure(value, separator); !failure.empty())
            return failure + " (separator '" + separator + "')";

    const auto whole = static_cast<long long>(bits);
    const auto wholeRead = parseInteger(formatInteger(whole));
    const bool fitsInt =
        whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max();
    if (fitsInt != wholeRead.has_value() || (wholeRead && *wholeRead != whole))
        return "the integer " + formatInteger(whole) + " does not read back as itself";

    const int floored = floorToInt(value);
    if (std::isnan(value)) {
        if (floored != 0) return "the floor of NaN is not 0";
    } else if (std::floor(value) >= std::numeric_limits<int>::min() &&
               std::floor(value) <= std::numeric_limits<int>::max()) {
        if (floored != std::floor(value)) return "the floor of an int-sized value is wrong";
    } else if (floored !=
               (value < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max())) {
        return "the floor of a huge value is not limited to the int range";
    }

    if (bytes.size() > 8 && std::isfinite(value)) {
        const int decimals = static_cast<signed char>(bytes[8]) % 16;
        const double rounded = roundToDecimals(value, decimals);
        // Rounding moves a value by at most half a unit of the last decimal kept.
        const double unit = std::pow(10.0, -decimals);
        if (std::isfinite(rounded) && std::fabs(value) < 1e300 &&
            !(std::fabs(rounded - value) <= unit / 2 * (1 + 1e-9) + std::fabs(value) * 1e-15))
            return "rounding to " + std::to_string(decimals) + " decimals moves the value too far";
    }
    return {};
}

} // namespace velmora::testing
