// The printer setting texts.
#include "printing/oxprinterglobalcode.h"

#include "classes/conversions.h"
#include "oxlib/oxconstants.h"

#include <cmath>

namespace karvo::printing {

namespace {

// Puts a printer setting's number and value into an English text. printerpropertydescription takes
// its input from two arguments or from the realproperty and realpropertynumber properties, checks
// it and then calls describe. Numbers 1 to 13 go on to describeNumber, which uses name tables and
// formatted numbers, while 14 to 16 put a label before the text. describe is static and does not
// check the kind of the value, so a direct caller gets whatever the conversion yields.
const QString unknown = QStringLiteral("Unknown Property Or Value");

// A number as a ten-character right-aligned whole number, halves away from zero.
QString whole10(double value)
{
    // The padding never cuts: 600 gets seven blanks in front, while a number longer than ten
    // characters is written in full and makes the sentence longer.
    return QString::number(static_cast<long long>(std::llround(value))).rightJustified(10, QLatin1Char(' '));
}

QString paperSizeName(int code)
{
    // The position is the paper code minus one, so code 9 reads names[8], "A4, 210 x 297 mm".
    // Inserting or removing an entry would shift the names of all later codes.
    static const char *const names[41] = {
        "Letter, 8 1/2 x 11 in", "Letter Small, 8 1/2 x 11 in", "Tabloid, 11 x 17 in", "Ledger, 17 x 11 in",
        "Legal, 8 1/2 x 14 in", "Statement, 5 1/2 x 8 1/2 in", "Executive, 7 1/4 x 10 1/2 in", "A3, 297 x 420 mm",
        "A4, 210 x 297 mm", "A4, Small 210 x 297 mm", "A5, 148 x 210 mm", "B4, 250 x 354 mm", "B5, 182 x 257 mm",
        "Folio, 8 1/2 x 13 in", "Quarto, 215 x 275 mm", "10 x 14 in", "11 x 17 in", "Note, 8 1/2 x 11 in",
        "Envelope #9, 3 7/8 x 8 7/8 in", "Envelope #10, 4 1/8 x 9 1/2 in", "Envelope #11, 4 1/2 x 10 3/8 in",
        "Envelope #12, 4 1/2 x 11 in", "Envelope #14, 5 x 11 1/2 in", "C size sheet", "D size sheet",
        "E size sheet", "Envelope DL, 110 x 220 mm", "Envelope C5, 162 x 229 mm", "Envelope C3, 324 x 458 mm",
        "Envelope C4, 229 x 324 mm", "Envelope C6, 114 x 162 mm", "Envelope C65, 114 x 229 mm",
        "Envelope B4, 250 x 353 mm", "Envelope B5, 176 x 250 mm", "Envelope B6, 176 x 125 mm",
        "Envelope, 110 x 230 mm", "Envelope Monarch, 3 7/8 x 7.5 in", "6 3/4 Envelope, 3 5/8 x 6 1/2 in",
        "US Std Fanfold, 14 7/8 x 11 in", "German Std Fanfold, 8 1/2 x 12 in",
        "German Legal Fanfold, 8 1/2 x 13 in",
    };
    return code >= 1 && code <= 41 ? QString::fromLatin1(names[code - 1]) : QStringLiteral("Information not available");
}

QString paperSourceName(double v)
{
    // The two null entries hold the places of codes 12 and 13, so that "Cassette" stays at 14.
    // Both codes get the default text, as does 15.
    static const char *const names[14] = {
        "Upper bin", "Lower bin", "Middle bin", "Manual feed", "Envelope bin", "Manual feed envelope",
        "Automatic feed", "Tractor feed", "Small format", "Large format", "Large capacity", nullptr, nullptr,
        "Cassette",
    };
    for (int code = 1; code <= 14; ++code) {
        if (v == code && names[code - 1])
            return QString::fromLatin1(names[code - 1]);
    }
    return QStringLiteral("Default input bin (automatically select)");
}

// The text for a value among a few named ones, else the fallback.
QString named(double v, std::initializer_list<std::pair<int, const char *>> rows, const QString &otherwise)
{
    // Values are compared exactly, with no rounding: 1.5 matches neither 1 nor 2 and gets the
    // fallback text.
    for (const auto &[value, text] : rows) {
        if (v == value)
            return QString::fromLatin1(text);
    }
    return otherwise;
}

QString describeNumber(int number, double v)
{
    switch (number) {
    case 1: return named(v, {{1, "Portrait"}, {2, "Landscape"}}, QStringLiteral("Information not available"));
    // A fractional size is sent on as 0, which has no name. The cast alone would cut 9.5 to 9 and
    // report A4.
    case 2: return v == std::floor(v) ? paperSizeName(static_cast<int>(v)) : paperSizeName(0);
    // Length and width are turned into millimeters by a factor of 0.1: a stored 2970 prints as
    // 297.
    case 3: return QStringLiteral("Paper length: ") + whole10(v * 0.1) + QStringLiteral(" millimeters");
    case 4: return QStringLiteral("Paper width: ") + whole10(v * 0.1) + QStringLiteral(" millimeters");
    case 5: return QStringLiteral("Print scale: ") + whole10(v);
    case 6: return QStringLiteral("Print copies: ") + whole10(v);
    case 7: return paperSourceName(v);
    case 8:
        // A positive quality is a resolution and prints as a number. Zero and negative values go
        // to the named levels, where -2 gives "Medium" and an unlisted value has its own fallback
        // text.
        if (v > 0)
            return QStringLiteral("Print resolution: ") + whole10(v) + QStringLiteral(" DPI");
        return named(v, {{-4, "Draft"}, {-3, "Low"}, {-2, "Medium"}, {-1, "High"}},
                     QStringLiteral("Unknown print resolution"));
    case 9: return named(v, {{1, "Monochrome"}, {2, "Color"}}, unknown);
    case 10: return named(v, {{1, "Simplex printing"}, {2, "Vertical duplex"}, {3, "Horizontal duplex"}}, unknown);
    case 11: return QStringLiteral("Y resolution: ") + whole10(v) + QStringLiteral(" DPI");
    case 12:
        return named(v, {{1, "Print as bitmapped graphics"}, {2, "Download as soft fonts"}, {3, "Substitute device fonts"}},
                     unknown);
    case 13: return named(v, {{0, "No collation"}, {1, "Collated"}}, unknown);
    default: return unknown;
    }
}

} // namespace

oxprinterglobalcode::oxprinterglobalcode(QObject *parent) : codebase(parent)
{
    setObjectName(QStringLiteral("Oxprinterglobalcode1"));
    setOxclass(QStringLiteral("oxcode.oxprinterglobalcode"));
    setErrorLine(QStringLiteral("Printer Global Code"));
}

QString oxprinterglobalcode::describe(int number, const QVariant &value)
{
    if (number >= 1 && number <= 13)
        return describeNumber(number, value.toDouble());
    switch (number) {
    case 14: return QStringLiteral("Printer port: ") + value.toString();
    case 15: return QStringLiteral("Printer comment: ") + value.toString();
    case 16: return QStringLiteral("Printer location: ") + value.toString();
    default: return unknown;
    }
}

void oxprinterglobalcode::printerpropertydescription(const QVariantList &args)
{
    setLasterrorcode(ox::PRINTERS_ERROR_NO_ERROR);
    // Value and number come from the same place: both from the arguments or both from the
    // properties. A single argument is ignored.
    const QVariant value = args.size() == 2 ? args.at(0) : m_realproperty;
    const QVariant numberValue = args.size() == 2 ? args.at(1) : m_realpropertynumber;
    // A number that is not numeric becomes 0, which the range test below refuses.
    const double n = isNumberValue(numberValue) ? numberValue.toDouble() : 0;
    const bool wholeNumber = n == std::floor(n);
    const int number = static_cast<int>(n);
    // Settings up to 13 need a number and the later ones a text. This keeps a text such as "abc"
    // from being converted to 0 and described as a real value.
    const bool kindFits = number <= 13 ? isNumberValue(value) : isTextValue(value);
    if (!wholeNumber || number < 1 || number > 16 || !kindFits) {
        // Returning here keeps the previous description, so a caller must look at lasterrorcode
        // before using the text.
        setLasterrorcode(ox::PRINTERS_ERROR_INVALID_REAL_SETTINGS);
        return;
    }
    m_realpropertydescription = describe(number, value);
}

} // namespace karvo::printing
