#include "number_format.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace velmora {

namespace {

// The blanks a number may stand between.
constexpr std::string_view kNumberBlanks = " \t";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reading a number into its normal form ([-]digits[.digits][e[-]digits]) from text[i] on: an
// optional sign, of which only a "-" is kept.
void copySign(std::string_view text, std::size_t& i, std::string& normal) {
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') normal += '-';
        ++i;
    }
}

// The digits from text[i] on; how many there were.
int copyDigits(std::string_view text, std::size_t& i, std::string& normal) {
    int count = 0;
    while (i < text.size() && isDigit(text[i]))
        normal += text[i++], ++count;
    return count;
}

// The largest magnitude whose 15-digit text still reads back as a double: the largest double
// itself rounds up to 1.79769313486232E308, which is beyond the range.
constexpr double kLargestWritable = 1.79769313486231e308;

// For a number that does not fit a double (normal: [-]digits[.digits][e[-]digits]): whether it
// is too small for one rather than too large, by the power of ten of its first significant digit.
bool isUnderflow(std::string_view normal) {
    const auto e = normal.find('e');
    std::string_view mantissa = normal.substr(0, e);
    if (!mantissa.empty() && mantissa.front() == '-') mantissa.remove_prefix(1);
    const auto point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    long long power = 0;
    if (const auto first = whole.find_first_not_of('0'); first != std::string_view::npos) {
        power = static_cast<long long>(whole.size() - first) - 1;
    } else {
        const auto firstFraction = fraction.find_first_not_of('0');
        if (firstFraction == std::string_view::npos) return true; // zero
        power = -static_cast<long long>(firstFraction) - 1;
    }
    if (e != std::string_view::npos) {
        std::string_view exponentText = normal.substr(e + 1);
        const bool negative = !exponentText.empty() && exponentText.front() == '-';
        if (negative) exponentText.remove_prefix(1);
        long long exponent = 0;
        for (char c : exponentText) // saturates far beyond any double
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000'000LL);
        power += negative ? -exponent : exponent;
    }
    return power < 0;
}

// Scientific text with `decimals` digits after the point, rounded once: d.ddde[+-]xx.
std::string scientificText(double value, int decimals) {
#ifdef VELMORA_HAS_DOUBLE_CHARCONV
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, decimals);
    return std::string(buffer, result.ptr);
#else
    return portableScientificText(value, decimals);
#endif
}

// Reads a number in normal form ([-]digits[.digits][e[-]digits]) as from_chars does: the
// nearest double, or result_out_of_range where it does not fit one.
std::errc readDouble(const std::string& normal, double& value) {
#ifdef VELMORA_HAS_DOUBLE_CHARCONV
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (result.ec == std::errc() && result.ptr != normal.data() + normal.size())
        return std::errc::invalid_argument;
    return result.ec;
#else
    return portableReadDouble(normal, value);
#endif
}

} // namespace

std::string portableScientificText(double value, int decimals) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*e", decimals, value);
    return std::string(buffer, static_cast<std::size_t>(std::max(length, 0)));
}

namespace {

// The significant digits of a decimal number and the power of ten of the first one.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// Whether digits × 10^(exponent - digits + 1) reads back as `value`.
bool readsBackAs(const DecimalDigits& decimal, double value) {
    const std::string text =
        decimal.digits + "e" +
        std::to_string(decimal.exponent - static_cast<int>(decimal.digits.size()) + 1);
    return std::strtod(text.c_str(), nullptr) == value;
}

// The fewest significant digits that read back to `value` (positive and finite), the nearest
// such when there are several. The correctly rounded digits of each length are tried first, then
// their neighbours one unit in the last place away: near a power of two the rounding interval is
// lopsided, so a neighbour may read back where the rounded digits do not.
DecimalDigits shortestDigits(double value) {
    for (int decimals = 0;; ++decimals) {
        const std::string scientific = portableScientificText(value, decimals);
        const auto e = scientific.find('e');
        std::string digits;
        for (char c : scientific.substr(0, e))
            if (isDigit(c)) digits += c;
        const int exponent = parseIntegerOr(std::string_view(scientific).substr(e + 1), 0);
        const DecimalDigits rounded{digits, exponent};
        if (decimals >= 16 || readsBackAs(rounded, value)) return rounded;
        const unsigned long long whole = std::stoull(digits);
        std::optional<DecimalDigits> best;
        long double bestDistance = 0;
        for (const unsigned long long neighbour : {whole - 1, whole + 1}) {
            std::string neighbourDigits = std::to_string(neighbour);
            const int neighbourExponent = exponent + static_cast<int>(neighbourDigits.size()) -
                                          static_cast<int>(digits.size());
            while (neighbourDigits.size() > 1 && neighbourDigits.back() == '0')
                neighbourDigits.pop_back();
            const DecimalDigits candidate{neighbourDigits, neighbourExponent};
            if (neighbour == 0 || !readsBackAs(candidate, value)) continue;
            const std::string text =
                candidate.digits + "e" +
                std::to_string(candidate.exponent - static_cast<int>(candidate.digits.size()) + 1);
            const long double distance =
                std::fabs(std::strtold(text.c_str(), nullptr) - static_cast<long double>(value));
            if (!best || distance < bestDistance) best = candidate, bestDistance = distance;
        }
        if (best) return *best;
    }
}

} // namespace

std::string portableShortestText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    const DecimalDigits decimal = shortestDigits(std::fabs(value));
    const std::string& digits = decimal.digits;
    const int exponent = decimal.exponent;
    // Scientific as printf writes it (at least two exponent digits), and the same digits in fixed
    // notation; the shorter of the two is written, fixed on a tie.
    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    scientific += exponentText;
    std::string fixed;
    if (exponent < 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (digits.size() <= static_cast<std::size_t>(exponent) + 1) {
        // A whole number is written with all its digits, as printf's %.0f has them.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        fixed = whole;
    } else {
        fixed = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::errc portableReadDouble(const std::string& normal, double& value) {
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(normal.c_str(), &end);
    if (end != normal.c_str() + normal.size()) return std::errc::invalid_argument;
    // strtod also says ERANGE for a subnormal result it could represent; only a result that is
    // zero or infinite did not fit.
    if (errno == ERANGE && (read == 0 || std::isinf(read))) return std::errc::result_out_of_range;
    value = read;
    return std::errc();
}

std::string_view trimmed(std::string_view text, std::string_view blanks) {
    while (!text.empty() && blanks.find(text.front()) != std::string_view::npos)
        text.remove_prefix(1);
    while (!text.empty() && blanks.find(text.back()) != std::string_view::npos)
        text.remove_suffix(1);
    return text;
}

std::string formatNumber(double value, char separator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";
    if (std::fabs(value) > kLargestWritable) value = std::copysign(kLargestWritable, value);

    // 15 significant digits, rounded once: d.dddddddddddddde[+-]xx
    const std::string scientific = scientificText(value, 14);
    std::string_view text = scientific;
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    const auto ePosition = text.find('e');
    std::string digits;
    for (char c : text.substr(0, ePosition))
        if (isDigit(c)) digits += c;
    int exponent = 0;
    std::string_view exponentText = text.substr(ePosition + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    exponent = parseIntegerOr(exponentText, 0);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent < -5 || exponent >= 15) {
        out += digits.front();
        if (digits.size() > 1) {
            out += separator;
            out.append(digits, 1);
        }
        out += 'E';
        out += std::to_string(exponent);
        return out;
    }
    if (exponent < 0) {
        out += '0';
        out += separator;
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
    } else {
        out.append(digits, 0, integerDigits);
        out += separator;
        out.append(digits, integerDigits);
    }
    return out;
}

std::string formatShortest(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
#ifdef VELMORA_HAS_DOUBLE_CHARCONV
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    return portableShortestText(value);
#endif
}

std::string formatInteger(long long value) {
    return std::to_string(value);
}

std::optional<double> parseNumber(std::string_view text, char separator) {
    text = trimmed(text, kNumberBlanks);
    std::string normal;
    normal.reserve(text.size());
    std::size_t i = 0;
    copySign(text, i, normal);
    int mantissaDigits = copyDigits(text, i, normal);
    if (i < text.size() && text[i] == separator) {
        normal += '.';
        ++i;
        mantissaDigits += copyDigits(text, i, normal);
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normal += 'e';
        ++i;
        copySign(text, i, normal);
        if (copyDigits(text, i, normal) == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    double value = 0;
    const std::errc error = readDouble(normal, value);
    if (error == std::errc::result_out_of_range) {
        // One rule for every way of writing a value too small for a double (5E-400, or 0.000...05
        // with four hundred zeros): it reads as zero. A value too large is not a number.
        if (isUnderflow(normal)) return normal.front() == '-' ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool isWholeInt(double value) {
    return value == std::floor(value) && value >= std::numeric_limits<int>::min() &&
           value <= std::numeric_limits<int>::max();
}

std::optional<int> parseInteger(std::string_view text) {
    text = trimmed(text, kNumberBlanks);
    // One sign at most: from_chars takes a "-" but no "+", so a "+" is dropped first, and a "-"
    // after it would be a second sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty() || (text.front() == '-' && text.size() == 1)) return std::nullopt;
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

char decimalSeparatorOf(std::string_view localePoint) {
    if (localePoint.size() == 1 && localePoint[0] > ' ' && localePoint[0] < 127)
        return localePoint[0];
    return '.';
}

double parseNumberOr(std::string_view text, double fallback, char separator) {
    return parseNumber(text, separator).value_or(fallback);
}

int parseIntegerOr(std::string_view text, int fallback) {
    return parseInteger(text).value_or(fallback);
}

double roundToDecimals(double value, int decimals) {
    const double unit = std::pow(10.0, -decimals);
    return std::nearbyint(value / unit) * unit;
}

int floorToInt(double value) {
    if (std::isnan(value)) return 0;
    const double floored = std::floor(value);
    if (floored <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (floored >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(floored);
}

} // namespace velmora
