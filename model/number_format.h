#pragma once
// Numbers as text, the way the program shows and stores them. Locale-free: the decimal separator
// is always passed in (the window passes the locale's, files written where it is "." get ".").

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <version>

// Where the standard library converts doubles with <charconv> (not every one does: the one the
// web edition is compiled with has only the integer conversions), numbers are written and read
// with it; elsewhere with the portable path below, which writes the same text.
#if defined(__cpp_lib_to_chars)
#define VELMORA_HAS_DOUBLE_CHARCONV 1
#endif

namespace velmora {

// The general number format: at most 15 significant digits, no trailing zeros, no separator for
// whole numbers, "-" for negatives, E notation (1E-6, 2.5E20) only for magnitudes below 0.00001
// or from 1E15 on. Not-a-number and infinities are written "NAN", "INF" and "-INF". Whatever
// finite value is written reads back: the largest magnitudes, which would round up beyond the
// double range, are written as 1.79769313486231E308.
std::string formatNumber(double value, char separator = '.');

// The shortest text that reads back to exactly the same double, always with ".", for files other
// programs read (CSV, JSON): 0.1 stays 0.1, 1/3 gets its 16 or 17 digits, 1e-07 and 1e+20 keep
// their exponent. Not-a-number and infinities are written "nan", "inf" and "-inf".
std::string formatShortest(double value);

// The separator to write and read numbers with, from the locale's decimal point as UTF-8 text:
// the locale's own when it is one printable ASCII character other than the blank, otherwise "."
// (a blank, a control character or a point outside ASCII could not be typed or kept in a file).
char decimalSeparatorOf(std::string_view localePoint);

// Whole numbers (bins, rows, positions) as plain decimal integers.
std::string formatInteger(long long value);

// The text without any of the given blank characters at either end.
std::string_view trimmed(std::string_view text, std::string_view blanks);

// Strict reading of a real number in the general format with the given separator: optional
// blanks around, optional sign, digits with at most one separator, optional exponent. Anything
// else, "nan", "inf" and values beyond the double range give nothing; a value too small for a
// double, however it is written, reads as zero with its sign.
std::optional<double> parseNumber(std::string_view text, char separator = '.');

// Strict reading of a 32-bit signed decimal integer (optional blanks and sign).
std::optional<int> parseInteger(std::string_view text);

// Whether a double is a whole number that an int holds (an integer parameter's value).
bool isWholeInt(double value);

// Lenient forms: the fallback where the text is not a number.
double parseNumberOr(std::string_view text, double fallback, char separator = '.');
int parseIntegerOr(std::string_view text, int fallback);

// The portable path, without <charconv> for doubles (tests hold it to the <charconv> one): the
// scientific text with `decimals` digits after the point (d.ddde[+-]xx), the shortest text that
// reads back, and the reading of a number in normal form ([-]digits[.digits][e[-]digits]).
std::string portableScientificText(double value, int decimals);
std::string portableShortestText(double value);
std::errc portableReadDouble(const std::string& normal, double& value);

// Rounds to n decimals with halves to the even neighbour (plot labels).
double roundToDecimals(double value, int decimals);

// The floor of a double as a 32-bit integer, limited to the int range (NaN gives 0).
int floorToInt(double value);

} // namespace velmora
