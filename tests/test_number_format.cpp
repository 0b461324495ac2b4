// The number text format: written as the window, files and grids show numbers, read back strictly.

#include "number_format.h"

#include <QtTest>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace velmora;

// Checks writing, strict reading, rounding and flooring of numbers against literal texts and
// values, and compares the portable conversion code with <charconv>. Qt Test runs each private
// slot as a test, and a slot whose name ends in _data first fills the table from which its
// namesake fetches one row per run. Texts are held as QString for readable failures and cross to
// the tested functions as std::string, the separator as a plain char. The slots share no state, so
// they can run alone or in any order.
class NumberFormatTest : public QObject {
    Q_OBJECT
  private slots:
    // The rows pin the choice of notation at 15 significant digits: fixed from 0.00001 up to
    // 999999999999999, E notation outside that range. Each cell must have exactly its column's
    // type, which is why the separator is wrapped in QChar; a string literal is stored as QString.
    void writes_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole number") << 106.0 << QChar('.') << "106";
        QTest::newRow("zero") << 0.0 << QChar('.') << "0";
        QTest::newRow("negative zero") << -0.0 << QChar('.') << "0";
        QTest::newRow("fraction") << 0.05 << QChar('.') << "0.05";
        QTest::newRow("comma separator") << 0.3 << QChar(',') << "0,3";
        QTest::newRow("negative") << -64.5754703236555 << QChar('.') << "-64.5754703236555";
        QTest::newRow("fifteen digits") << 9.77431276779317 << QChar('.') << "9.77431276779317";
        QTest::newRow("rounded to fifteen") << 2.0 / 3 << QChar('.') << "0.666666666666667";
        QTest::newRow("no trailing zeros") << 29.9999999999993 << QChar('.') << "29.9999999999993";
        QTest::newRow("smallest fixed") << 0.00001 << QChar('.') << "0.00001";
        QTest::newRow("below fixed") << 0.000001 << QChar('.') << "1E-6";
        QTest::newRow("small with digits") << 0.0000025 << QChar(',') << "2,5E-6";
        QTest::newRow("largest fixed") << 999999999999999.0 << QChar('.') << "999999999999999";
        QTest::newRow("E from 1E15") << 1e15 << QChar('.') << "1E15";
        QTest::newRow("large") << 2.5e20 << QChar('.') << "2.5E20";
        // The choice of notation has to follow the rounding. The value is below 1E15, but its 15
        // digits round up to 1.00000000000000E15, so it belongs to the E range.
        QTest::newRow("rounds up into E") << 999999999999999.9 << QChar('.') << "1E15";
        // Rounded to 15 digits the largest double would read back as beyond the range.
        QTest::newRow("largest double")
            << 1.7976931348623157e308 << QChar('.') << "1.79769313486231E308";
    }
    void writes() {
        QFETCH(double, value);
        QFETCH(QChar, separator);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(formatNumber(value, separator.toLatin1())), text);
    }

    // The locale's decimal point becomes the separator only when it can be typed and stored as
    // one plain character.
    void separatorFromTheLocalePoint_data() {
        QTest::addColumn<QString>("localePoint");
        QTest::addColumn<QChar>("separator");
        QTest::newRow("point") << "." << QChar('.');
        QTest::newRow("comma") << "," << QChar(',');
        QTest::newRow("apostrophe") << "'" << QChar('\'');
        // The locale's point arrives as UTF-8, so U+066B is two bytes. U+00B7 in the next row is a
        // single byte in Latin-1 but also two in UTF-8, so both fall back to the point.
        QTest::newRow("arabic decimal separator") << QString(QChar(0x066B)) << QChar('.');
        QTest::newRow("one byte beyond ASCII") << QString(QChar(0xB7)) << QChar('.');
        QTest::newRow("two characters") << ".," << QChar('.');
        QTest::newRow("empty") << "" << QChar('.');
        QTest::newRow("blank") << " " << QChar('.');
        QTest::newRow("tab") << "\t" << QChar('.');
        // A single ASCII byte, yet a control character: being one byte long is not enough to be
        // accepted.
        QTest::newRow("delete") << QString(QChar(0x7F)) << QChar('.');
    }
    void separatorFromTheLocalePoint() {
        QFETCH(QString, localePoint);
        QFETCH(QChar, separator);
        QCOMPARE(QChar(decimalSeparatorOf(localePoint.toStdString())), separator);
    }

    // In rows where isNumber is false the value is only a filler that reads() does not compare.
    void reads_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "106" << QChar('.') << true << 106.0;
        QTest::newRow("fraction") << "18.7" << QChar('.') << true << 18.7;
        QTest::newRow("comma where comma") << "0,5" << QChar(',') << true << 0.5;
        // The separator is exact in both directions: a comma is not accepted in place of a point,
        // nor a point in place of a comma.
        QTest::newRow("comma where point") << "0,5" << QChar('.') << false << 0.0;
        QTest::newRow("point where comma") << "0.5" << QChar(',') << false << 0.0;
        QTest::newRow("exponent") << "2.5E20" << QChar('.') << true << 2.5e20;
        QTest::newRow("negative exponent") << "1e-6" << QChar('.') << true << 1e-6;
        QTest::newRow("signs") << "-3" << QChar('.') << true << -3.0;
        QTest::newRow("plus sign") << "+3" << QChar('.') << true << 3.0;
        QTest::newRow("blanks around") << " 12 " << QChar('.') << true << 12.0;
        QTest::newRow("leading separator") << ".5" << QChar('.') << true << 0.5;
        QTest::newRow("trailing separator") << "5." << QChar('.') << true << 5.0;
        QTest::newRow("empty") << "" << QChar('.') << false << 0.0;
        QTest::newRow("lone separator") << "." << QChar('.') << false << 0.0;
        QTest::newRow("lone sign") << "-" << QChar('.') << false << 0.0;
        QTest::newRow("two separators") << "1.2.3" << QChar('.') << false << 0.0;
        QTest::newRow("trailing junk") << "12abc" << QChar('.') << false << 0.0;
        QTest::newRow("letters") << "abc" << QChar('.') << false << 0.0;
        // std::from_chars takes nan and inf, in any letter case, as values. Here they count as
        // text that is not a number.
        QTest::newRow("nan") << "nan" << QChar('.') << false << 0.0;
        QTest::newRow("inf") << "inf" << QChar('.') << false << 0.0;
        QTest::newRow("INF as written") << "INF" << QChar('.') << false << 0.0;
        QTest::newRow("beyond double") << "1e999" << QChar('.') << false << 0.0;
        // The whole text has to be a number. A reader that stops at the first unusable character
        // would give 1 for "1e", 0 for "0x10" and 1 for "1,000".
        QTest::newRow("exponent without digits") << "1e" << QChar('.') << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << QChar('.') << false << 0.0;
        QTest::newRow("thousands") << "1,000" << QChar('.') << false << 0.0;
        // A 1 followed by 400 zeros is 1e400, above the largest double of about 1.8e308, so the
        // range has to be enforced without an exponent in the text as well.
        QTest::newRow("beyond double without exponent")
            << "1" + QString(400, '0') << QChar('.') << false << 0.0;
        // Too small for a double, in either form: zero.
        QTest::newRow("underflow by exponent") << "5e-10000" << QChar('.') << true << 0.0;
        // Ten thousand zeros before the 5 make 5e-10001. Underflow still counts as a number,
        // unlike overflow, which gives no value.
        QTest::newRow("underflow by digits")
            << "0." + QString(10000, '0') + "5" << QChar('.') << true << 0.0;
        QTest::newRow("underflow by both") << "0,0005E-400" << QChar(',') << true << 0.0;
        QTest::newRow("negative underflow") << "-1e-400" << QChar('.') << true << -0.0;
        QTest::newRow("huge exponent, tiny digits")
            << "0." + QString(500, '0') + "1e200" << QChar('.') << true << 0.0;
        QTest::newRow("largest written")
            << "1.79769313486231E308" << QChar('.') << true << 1.79769313486231e308;
    }
    void reads() {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const auto read = parseNumber(text.toStdString(), separator.toLatin1());
        // A failed QCOMPARE returns from the slot, so the dereference below is reached only when a
        // value is present.
        QCOMPARE(read.has_value(), isNumber);
        if (isNumber) QCOMPARE(*read, value);
        // The fallback 42.0 is not the value of any row, so it cannot be mistaken for a number
        // that was read.
        QCOMPARE(parseNumberOr(text.toStdString(), 42.0, separator.toLatin1()),
                 isNumber ? value : 42.0);
    }

    // Whatever is written reads back as the same double when 15 digits hold it.
    void roundTrips() {
        for (double value : {106.0, 0.05, 0.3, -250.0, 1e-6, 2.5e20, 18.7, 0.001})
            for (char separator : {'.', ','})
                QCOMPARE(*parseNumber(formatNumber(value, separator), separator), value);
    }

    void extremesReadBack_data() {
        QTest::addColumn<double>("value");
        QTest::newRow("largest double") << std::numeric_limits<double>::max();
        // numeric_limits<double>::min() is the smallest positive normal value, so the most
        // negative double is written as minus max().
        QTest::newRow("most negative double") << -std::numeric_limits<double>::max();
        // Its 15 digits round down to 1.79769313486231E308 by the ordinary rule, whereas the
        // largest double would round up to ...232E308, which no double can hold.
        QTest::newRow("just below the largest") << 1.797693134862314e308;
        QTest::newRow("smallest normal") << std::numeric_limits<double>::min();
        QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min();
    }
    // What the program writes it can read: the text of any finite double reads back as a
    // double within the 15 digits written.
    void extremesReadBack() {
        QFETCH(double, value);
        for (char separator : {'.', ','}) {
            const std::string text = formatNumber(value, separator);
            const auto read = parseNumber(text, separator);
            QVERIFY2(read.has_value(), text.c_str());
            // The bound leaves room for the largest double, written as ...231 instead of ...23157,
            // a relative error of about 3.2e-15. For the smallest subnormal the product underflows
            // to 0, so that value must come back exactly.
            QVERIFY2(std::fabs(*read - value) <= 1e-14 * std::fabs(value), text.c_str());
        }
    }

    // A fraction is refused rather than cut to 1, and 2147483648, one more than the largest 32-bit
    // int, gives no value rather than wrapping or clamping.
    void integers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isInteger");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "195" << true << 195;
        QTest::newRow("negative") << "-250" << true << -250;
        QTest::newRow("blanks") << " 7 " << true << 7;
        QTest::newRow("fraction") << "1.5" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("beyond 32 bits") << "2147483648" << false << 0;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        QTest::newRow("junk") << "12x" << false << 0;
        QTest::newRow("two signs") << "+-5" << false << 0;
        QTest::newRow("lone plus") << "+" << false << 0;
    }
    void integers() {
        QFETCH(QString, text);
        QFETCH(bool, isInteger);
        QFETCH(int, value);
        const auto read = parseInteger(text.toStdString());
        QCOMPARE(read.has_value(), isInteger);
        if (isInteger) QCOMPARE(*read, value);
    }

    // Apart from 106, the values are exact in binary and lie exactly halfway, so they are true
    // ties. 0.125 to 2 decimals is 12.5 hundredths and goes to the even 12; rounding halves away
    // from zero would give 0.13, -0.3 and 3 for the first two ties and 2.5.
    void roundsHalvesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.125 to 2") << 0.125 << 2 << "0.12";
        QTest::newRow("-0.25 to 1") << -0.25 << 1 << "-0.2";
        QTest::newRow("whole") << 106.0 << 2 << "106";
        QTest::newRow("2.5 to 0") << 2.5 << 0 << "2";
        QTest::newRow("3.5 to 0") << 3.5 << 0 << "4";
    }
    void roundsHalvesToEven() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(formatNumber(roundToDecimals(value, decimals))), text);
    }

    // The portable path (for a standard library without <charconv> for doubles) writes the very
    // text <charconv> writes and reads every shortest text back to the same double: over the
    // awkward values (powers of two, where the rounding interval is lopsided; the switch between
    // fixed and E notation; subnormals; the extremes) and a spread of bit patterns.
    void portablePathMatchesCharconv() {
        std::vector<double> values = {0.1,
                                      1.0 / 3,
                                      1e-7,
                                      1e20,
                                      1e6,
                                      123456.0,
                                      1e-5,
                                      0.001,
                                      5e-324,
                                      2.2250738585072014e-308,
                                      1.7976931348623157e308,
                                      -64.5754703236555,
                                      29.9999999999993,
                                      9007199254740993.0};
        // 2^-1074 is the smallest subnormal. ldexp gives these powers exactly, and steps of 7
        // reach 2^1019.
        for (int power = -1074; power <= 1023; power += 7)
            values.push_back(std::ldexp(1.0, power));
        // The fixed start makes the sequence the same on every run, so a failure can be repeated.
        // Unsigned arithmetic wraps by definition, which the additions and multiplications rely
        // on.
        std::uint64_t state = 0x9E3779B97F4A7C15ULL;
        for (int i = 0; i < 20000; ++i) {
            state += 0x9E3779B97F4A7C15ULL;
            std::uint64_t bits = state;
            bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9ULL;
            bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBULL;
            bits ^= bits >> 31;
            const double value = std::bit_cast<double>(bits);
            // A pattern whose exponent bits are all ones is an infinity or a NaN and is left out,
            // since the comparisons below are for finite values.
            if (std::isfinite(value)) values.push_back(value);
            // Gives 0 to 99999.999 with at most three decimals, such as 12345678 becoming
            // 12345.678. The cast must come before the division, or integer division would drop
            // the decimals.
            values.push_back(static_cast<double>(bits % 100000000) / 1000); // values as typed
        }
        for (double value : values) {
            const std::string shortest = formatShortest(value);
            QCOMPARE(QString::fromStdString(portableShortestText(value)),
                     QString::fromStdString(shortest));
            char buffer[64];
            // Precision 14 means one digit before the point and 14 after, 15 in all. The longest
            // such text, with sign and three-digit exponent, has 22 characters, so 64 suffice;
            // to_chars adds no terminating null, hence the string is built from both pointers.
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                           std::chars_format::scientific, 14)
                                 .ptr;
            QCOMPARE(QString::fromStdString(portableScientificText(value, 14)),
                     QString::fromStdString(std::string(buffer, end)));
            double read = 0;
            QCOMPARE(portableReadDouble(shortest, read), std::errc());
            // QCOMPARE allows doubles a small tolerance. Comparing the bits demands the identical
            // double, down to the last digit and the sign of zero.
            QCOMPARE(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(value));
        }
        double read = 0;
        // Too large and too small share one error code, so a caller that wants zero for underflow
        // but no value for overflow must tell them apart itself.
        QCOMPARE(portableReadDouble("1e999", read), std::errc::result_out_of_range);
        QCOMPARE(portableReadDouble("1e-999", read), std::errc::result_out_of_range);
        // Unlike std::from_chars, which would read 12 and stop at the x, the portable reader
        // rejects the whole text.
        QCOMPARE(portableReadDouble("12x", read), std::errc::invalid_argument);
    }

    // Flooring goes toward minus infinity, so -0.5 gives -1 where a cast would give 0. Converting
    // an out-of-range double or a NaN to int is undefined in C++, so the results for those inputs
    // are fixed here: the nearest int limit, and 0 for NaN.
    void floorsToInt() {
        QCOMPARE(floorToInt(-0.5), -1);
        QCOMPARE(floorToInt(18.7), 18);
        QCOMPARE(floorToInt(1e300), std::numeric_limits<int>::max());
        QCOMPARE(floorToInt(-1e300), std::numeric_limits<int>::min());
        QCOMPARE(floorToInt(std::nan("")), 0);
    }
};

// The slots need no event loop or application object, so this main creates none.
QTEST_APPLESS_MAIN(NumberFormatTest)
#include "test_number_format.moc"
