// Stored value text and number-base conversions, run under a decimal-comma locale.
#include "classes/conversions.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <clocale>
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "tests/classes/testlocale.h"

using namespace karvo;
using namespace karvo::convcode;

TEST(StoredValueText, LocaleReallyHasDecimalComma)
{
    // Guards the other tests: they only prove something when the locale would corrupt printf.
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    // Qt's locale and the C locale are set separately. The Qt check above must hold in either
    // case, while the printf part is skipped on a machine that offers no suitable C locale.
    if (!karvo::test::decimalCommaActive)
        GTEST_SKIP() << "no decimal-comma C locale could be set";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    EXPECT_STREQ(buf, "1,5");
}

TEST(StoredValueText, DataToString)
{
    struct Case {
        QVariant value;
        const char *text;
    };
    // Numbers are cut to at most 15 decimals and 15 significant digits, then lose their trailing
    // zeros. So 2/3 ends in 7, 4e-16 rounds down to "0", 6e-16 rounds up to the last decimal, and
    // 123456789012345.67 becomes a whole number ending in 346. A date with a time part gives an
    // empty text, just as an invalid date does.
    const Case cases[] = {
        {true, "T"},
        {false, "F"},
        {12.50, "12.5"},
        {100.0, "100"},
        {100, "100"},
        {0.0, "0"},
        {-0.25, "-0.25"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {1234.56, "1234.56"},         // two decimals stay two: digits past 15 are zeros
        {0.1 + 0.2, "0.3"},
        {-1e-17, "0"},                // rounds to nothing: no "-0"
        {1e-15, "0.000000000000001"},
        {4e-16, "0"},
        {6e-16, "0.000000000000001"},
        {123456789012345.67, "123456789012346"},
        {1e20, "100000000000000000000"},
        {-999999999999999.0, "-999999999999999"},
        {qint64(-42), "-42"},
        {QDate(2025, 7, 4), "07/04/2025"},
        {QDate(1999, 12, 31), "12/31/1999"},
        {QDate(), ""},
        {QDateTime(QDate(2025, 7, 4), QTime(1, 2)), ""},
        {QVariant(), ""},
        {QStringLiteral("  abc "), "  abc "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dataToString(c.value), QString::fromUtf8(c.text)) << c.value.toString().toStdString();
}

TEST(StoredValueText, DateFormIgnoresDisplaySettings)
{
    // The default QLocale is shared by the whole process. It is saved here and put back at the
    // end, because the other tests count on the decimal comma.
    const QLocale before = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));  // dd/mm/yy display
    // 9 March tells the two orders apart: month first gives 03/09, the British display order would
    // give 09/03.
    EXPECT_EQ(dataToString(QDate(2024, 3, 9)), QStringLiteral("03/09/2024"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("en_GB"));  // left as the program had it
    QLocale::setDefault(before);
}

TEST(StoredValueText, StringToData)
{
    struct Case {
        const char *text;
        const char *type;
        QVariant expected;
    };
    // For L only a capital T counts, with trailing spaces ignored but a leading space not. For N
    // the longest leading part that reads as a number is used, so "1,250.00" stops at the comma
    // and gives 1, and "2e" gives 2. For D the order is month, day, year; year 25 becomes 2025 and
    // 69 becomes 1969, and an impossible day gives a null date. An unknown type letter returns the
    // text unchanged.
    const Case cases[] = {
        {"T", "L", true},
        {"T  ", "L", true},
        {"F", "L", false},
        {"t", "L", false},
        {"True", "L", false},
        {" T", "L", false},
        {"12.5", "N", 12.5},
        {"12.5", "F", 12.5},
        {"", "N", 0.0},
        {"   -3.25xyz", "N", -3.25},
        {"1,250.00", "N", 1.0},
        {"12,5", "N", 12.0},   // a decimal comma is not read
        {".5", "N", 0.5},
        {"5.", "N", 5.0},
        {"+7", "N", 7.0},
        {"1e3", "N", 1000.0},
        {"2e", "N", 2.0},
        {"abc", "N", 0.0},
        {"-", "N", 0.0},
        {"0.333333333333333", "N", 0.333333333333333},
        {"07/04/2025", "D", QDate(2025, 7, 4)},
        {" 7/4/2025 ", "D", QDate(2025, 7, 4)},
        {"07/04/25", "D", QDate(2025, 7, 4)},
        {"07/04/69", "D", QDate(1969, 7, 4)},
        {"02/29/2004", "D", QDate(2004, 2, 29)},
        {"02/30/2004", "D", QDate()},
        {"2025-07-04", "D", QDate()},
        {"", "D", QDate()},
        {"abc", "C", QStringLiteral("abc")},
        {" abc ", "M", QStringLiteral(" abc ")},
        {"x", "Q", QStringLiteral("x")},
    };
    for (const Case &c : cases) {
        const QVariant got = stringToData(QString::fromUtf8(c.text), QString::fromUtf8(c.type));
        // The type is compared separately because QVariant equality converts between numeric
        // types: an int 12 would equal a double 12.0 and hide a wrong result type.
        EXPECT_EQ(got.metaType(), c.expected.metaType()) << c.text << " as " << c.type;
        EXPECT_EQ(got, c.expected) << c.text << " as " << c.type;
    }
}

TEST(StoredValueText, NumbersRoundTrip)
{
    // The list mixes plain amounts with extremes. 1e20 and -1e300 must be written without an
    // exponent problem on reading back, and 5e-324, the smallest positive double, is far below the
    // last stored decimal.
    const double values[] = {0.1, 12.5, -0.25, 1.0 / 3.0, 1234.56, 9.99, 1e-10, 98765.4321,
                             123456789.123456, 1e20, -1e300, 5e-324};
    for (double v : values) {
        const QString text = numberToStoredText(v);
        const double back = readNumber(text);
        // Large values are held to a relative error and tiny ones to an absolute one. For 1234.56
        // the limit is about 1.2e-11; for 1e-10 the relative part would be 1e-24, so the floor of
        // 1e-15, one unit of the last stored decimal, applies.
        const double tolerance = std::max(std::fabs(v) * 1e-14, 1e-15);
        EXPECT_NEAR(back, v, tolerance) << text.toStdString();
        // Writing the value that was read back must give the same text, so a value does not drift
        // when it is loaded and saved repeatedly.
        EXPECT_EQ(numberToStoredText(back), text);
        EXPECT_FALSE(text.contains(QLatin1Char(',')));
    }
}

TEST(StoredValueText, Normalisers)
{
    // A value that counts as empty gives way to the default in the second argument: zero, blank
    // text, false, a null date or an invalid variant. Other values are turned into stored text and
    // read as a number, which is how "12.25abc" gives 12.25.
    EXPECT_EQ(setNumericProperty(0, 1), 1.0);
    EXPECT_EQ(setNumericProperty(0.0, 1), 1.0);
    EXPECT_EQ(setNumericProperty(QStringLiteral("  "), 3), 3.0);
    EXPECT_EQ(setNumericProperty(false, 2), 2.0);
    EXPECT_EQ(setNumericProperty(QDate(), 4), 4.0);
    EXPECT_EQ(setNumericProperty(QVariant(), 5), 5.0);
    EXPECT_EQ(setNumericProperty(7.5, 1), 7.5);
    EXPECT_EQ(setNumericProperty(QStringLiteral("12.25abc"), 1), 12.25);
    EXPECT_EQ(setNumericProperty(true, 1), 0.0);                  // "T" reads as no number
    EXPECT_EQ(setNumericProperty(QDate(2025, 7, 4), 1), 7.0);     // a date reads as its month

    // Blank text and the number 0 take the default here too, and other numbers become their stored
    // text. Text that has content keeps its surrounding spaces.
    EXPECT_EQ(setCharacterProperty(QStringLiteral(""), QStringLiteral("1")), QVariant(QStringLiteral("1")));
    EXPECT_EQ(setCharacterProperty(QStringLiteral("   "), QStringLiteral("1")), QVariant(QStringLiteral("1")));
    EXPECT_EQ(setCharacterProperty(6, QString()), QVariant(QStringLiteral("6")));
    EXPECT_EQ(setCharacterProperty(0, QStringLiteral("d")), QVariant(QStringLiteral("d")));
    EXPECT_EQ(setCharacterProperty(2.5, QString()), QVariant(QStringLiteral("2.5")));
    EXPECT_EQ(setCharacterProperty(QStringLiteral(" x "), QString()), QVariant(QStringLiteral(" x ")));
    // False is the exception to the empty rule: it is returned as a boolean, neither replaced by
    // the default "1" nor turned into "F". The type is checked as well, so a text result could not
    // pass.
    const QVariant f = setCharacterProperty(false, QStringLiteral("1"));
    EXPECT_EQ(f.metaType().id(), QMetaType::Bool);
    EXPECT_EQ(f, QVariant(false));
}

TEST(NumberBase, Convertbase)
{
    const QString hex = QStringLiteral("0123456789ABCDEF");
    struct Case {
        QVariantList args;
        QVariant result;
        int code;
    };
    // The type of the first argument picks the direction: a number becomes digits, a text becomes
    // a number. The base is the length of the digit string, so "01" means base 2 and 5 gives
    // "101". A refused argument returns an empty text, whereas an unknown digit returns 0.0 with
    // the range error. With "ABA" the base is 3 and A takes its first position, so "AB" is 0 * 3 +
    // 1 = 1; the last position would give 2 * 3 + 1 = 7.
    const Case cases[] = {
        {{26, hex}, QStringLiteral("1A"), OXBASE_ERROR_NO_ERROR},
        {{26.9, hex}, QStringLiteral("1A"), OXBASE_ERROR_NO_ERROR},
        {{QStringLiteral("1A"), hex}, 26.0, OXBASE_ERROR_NO_ERROR},
        {{0, hex}, QStringLiteral("0"), OXBASE_ERROR_NO_ERROR},
        {{QString(), hex}, 0.0, OXBASE_ERROR_NO_ERROR},
        {{QStringLiteral("1G"), hex}, 0.0, OXBASE_ERROR_CONVERT_RANGE_ERROR},
        {{QStringLiteral("1a"), hex}, 0.0, OXBASE_ERROR_CONVERT_RANGE_ERROR},  // case-sensitive
        {{-1, hex}, QString(), OXBASE_ERROR_PARAMETER_ERROR},
        {{26}, QString(), OXBASE_ERROR_PARAMETER_ERROR},
        {{true, hex}, QString(), OXBASE_ERROR_PARAMETER_ERROR},
        {{26, QString()}, QString(), OXBASE_ERROR_PARAMETER_ERROR},
        {{26, 16}, QString(), OXBASE_ERROR_PARAMETER_ERROR},
        {{26, hex, QStringLiteral("4")}, QString(), OXBASE_ERROR_PARAMETER_ERROR},
        {{26, hex, 4}, QStringLiteral("1A"), OXBASE_ERROR_NO_ERROR},
        {{5, QStringLiteral("01")}, QStringLiteral("101"), OXBASE_ERROR_NO_ERROR},
        {{QStringLiteral("101"), QStringLiteral("01")}, 5.0, OXBASE_ERROR_NO_ERROR},
        {{5, QStringLiteral("x")}, QString(), OXBASE_ERROR_PARAMETER_ERROR},      // base 1
        {{QStringLiteral("xx"), QStringLiteral("x")}, QString(), OXBASE_ERROR_PARAMETER_ERROR},
        {{0, QStringLiteral("x")}, QString(), OXBASE_ERROR_PARAMETER_ERROR},
        {{4294967295.0, hex}, QStringLiteral("FFFFFFFF"), OXBASE_ERROR_NO_ERROR},
        {{QStringLiteral("FFFFFFFF"), hex}, 4294967295.0, OXBASE_ERROR_NO_ERROR},
        {{QStringLiteral("AB"), QStringLiteral("ABA")}, 1.0, OXBASE_ERROR_NO_ERROR},  // first occurrence
    };
    for (const Case &c : cases) {
        // Starting at -1 makes a call that never writes its code show up as a mismatch.
        int code = -1;
        const QVariant got = convertbase(c.args, &code);
        EXPECT_EQ(code, c.code) << c.args.value(0).toString().toStdString();
        EXPECT_EQ(got.metaType(), c.result.metaType()) << c.args.value(0).toString().toStdString();
        EXPECT_EQ(got, c.result) << c.args.value(0).toString().toStdString();
    }
}

TEST(NumberBase, HexForms)
{
    struct Case {
        QVariantList args;
        const char *text;
        int code;
    };
    // Giving a width changes which family the code comes from. For -5 alone the OXBASE code and
    // the empty text pass straight through; with a width the same failure becomes "00" with the
    // internal warning. The width is a minimum: 26 is padded to "001A", while 0x1234 keeps its
    // four digits at width 2.
    const Case cases[] = {
        {{26, 4}, "001A", CODEBASE_ERROR_NO_ERROR},
        {{26}, "1A", OXBASE_ERROR_NO_ERROR},
        {{}, "00", CODEBASE_ERROR_PARAMETER_ERROR},
        {{-5}, "", OXBASE_ERROR_PARAMETER_ERROR},           // without a width the inner code stays
        {{-5, 4}, "00", CODEBASE_WARNING_INTERNAL_WARNING},
        {{26, QStringLiteral("4")}, "00", CODEBASE_WARNING_INTERNAL_WARNING},
        {{0x1234, 2}, "1234", CODEBASE_ERROR_NO_ERROR},     // a narrow width cuts nothing
        {{255, 0}, "FF", CODEBASE_ERROR_NO_ERROR},
    };
    for (const Case &c : cases) {
        int code = -1;
        EXPECT_EQ(num2hex(c.args, &code), QString::fromUtf8(c.text));
        EXPECT_EQ(code, c.code) << c.text;
    }
    int code = -1;
    // Lower-case digits are accepted here, although convertbase refuses "1a" with the same
    // upper-case digit string.
    EXPECT_EQ(hex2num(QStringLiteral("1a"), &code), 26.0);
    EXPECT_EQ(code, 0);
    // ff00 is 255 * 256 = 65280.
    EXPECT_EQ(hex2num(QStringLiteral("ff00"), &code), 65280.0);
    EXPECT_EQ(hex2num(QStringLiteral("1g"), &code), 0.0);
    // An unknown digit keeps the OXBASE code of the inner conversion. An argument that is not
    // text, as in the next call, gets a CODEBASE code instead.
    EXPECT_EQ(code, OXBASE_ERROR_CONVERT_RANGE_ERROR);
    EXPECT_EQ(hex2num(12, &code), 0.0);
    EXPECT_EQ(code, CODEBASE_ERROR_PARAMETER_ERROR);
}

TEST(NumberBase, Str2array)
{
    EXPECT_EQ(str2array(QStringLiteral("text/html,text/plain,*/*"), QStringLiteral(",")),
              (QStringList{QStringLiteral("text/html"), QStringLiteral("text/plain"), QStringLiteral("*/*")}));
    EXPECT_EQ(str2array(QStringLiteral("one"), QStringLiteral(",")), QStringList{QStringLiteral("one")});
    // A separator at the end yields a last, empty piece, so the number of pieces is the number of
    // separators plus one.
    EXPECT_EQ(str2array(QStringLiteral("a,"), QStringLiteral(",")), (QStringList{QStringLiteral("a"), QString()}));
    // A separator of several characters is matched as a whole. Splitting at each colon would leave
    // an empty piece between a and b.
    EXPECT_EQ(str2array(QStringLiteral("a::b"), QStringLiteral("::")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}
