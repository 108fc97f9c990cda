// The value matrix: print formats, number pictures, menu nouns and the matrix step's rows.
#include "tests/printing/printfixture.h"

#include "core/errorlist.h"
#include "printing/printcompmatrix.h"
#include "printing/printformat.h"
#include "printing/valuematrix.h"

namespace karvo::test {
namespace {

using printing::formatValue;

// Checks formatValue alone against a table of formats, then follows the matrix step from stored
// tables to finished rows. The MatrixStep tests write small key/value tables, run PrintCompMatrix
// on them, and read the rows from matrix and the reports from services. Both outlive a run, so
// services is replaced before each further run; otherwise earlier errors and messages would be
// counted again.
TEST(PrintFormats, EachFormatLetter)
{
    // A value found here is printed instead of being read as a number. The match ignores case and
    // keeps the value's own spelling: n/a stays n/a, while the unlisted abc becomes 0.00.
    const QStringList nouns{QStringLiteral("POC"), QStringLiteral("N/A"), QStringLiteral("WAIVED")};
    struct Case {
        const char *format;
        QString value;
        QString text;
        // Set here for the m format alone, which doubles a slash and turns CR into /m and LF into
        // /j; the doubling keeps a slash of the value from passing for an escape.
        bool encoded;
    };
    // A minus counts only ahead of the first digit, so 1-800 is 1800; of several points the last
    // is the decimal one, so 1.2.3 is 12.3. Halves round away from zero in decimal: 1.005 gives
    // 1.01 although its binary double lies just below. With @Z a result that rounds to zero prints
    // as nothing, so 0.004 is empty but -0.005 is -0.01. A number too long for its picture is
    // still printed whole.
    const Case cases[] = {
        {"n999,999,999.99", QStringLiteral("$1,250.00"), QStringLiteral("1,250.00"), false},
        // A credit keeps its sign.
        {"n999,999,999.99", QStringLiteral("-1,250.00"), QStringLiteral("-1,250.00"), false},
        {"n999,999,999.99", QStringLiteral("$ -75"), QStringLiteral("-75.00"), false},
        {"n999,999,999.99", QStringLiteral("1-800"), QStringLiteral("1,800.00"), false},
        {"n999,999,999.99", QStringLiteral("-0.001"), QStringLiteral("0.00"), false},
        {"n999,999,999.99", QString(), QStringLiteral("0.00"), false},
        {"n999,999,999.99", QStringLiteral("abc"), QStringLiteral("0.00"), false},
        {"n999,999,999.99", QStringLiteral("1.2.3"), QStringLiteral("12.30"), false},
        {"n999,999,999.99", QStringLiteral("2.675"), QStringLiteral("2.68"), false},
        {"n999,999,999.99", QStringLiteral("1.005"), QStringLiteral("1.01"), false},
        {"n999,999,999.99", QStringLiteral("999.995"), QStringLiteral("1,000.00"), false},
        {"n999,999,999.99", QStringLiteral("12345678901.5"), QStringLiteral("12,345,678,901.50"), false},
        {"n999,999,999.99", QStringLiteral("n/a"), QStringLiteral("n/a"), false},
        {"n999,999,999.99", QStringLiteral("POC"), QStringLiteral("POC"), false},
        {"n$9,999", QStringLiteral("1234.5"), QStringLiteral("$1,235"), false},
        {"n99.9%", QStringLiteral("7.25"), QStringLiteral("7.3%"), false},
        {"n@Z 999,999.99", QString(), QString(), false},
        {"n@Z 999,999.99", QStringLiteral("0.004"), QString(), false},
        {"n@Z 999,999.99", QStringLiteral("-0.005"), QStringLiteral("-0.01"), false},
        {"n@Z 999,999.99", QStringLiteral("12"), QStringLiteral("12.00"), false},
        {"n", QStringLiteral("0012.50"), QStringLiteral("12.50"), false},
        {"m", QStringLiteral("a/b\r\nc"), QStringLiteral("a//b/m/jc"), true},
        {"s", QStringLiteral("  x y  "), QStringLiteral("x y"), false},
        {"c", QStringLiteral(" T"), QStringLiteral(" T"), false},
        {"d", QStringLiteral("07/04/2025 "), QStringLiteral("07/04/2025 "), false},
        {"z", QStringLiteral(" v "), QStringLiteral(" v "), false},
        {"", QStringLiteral(" v "), QStringLiteral(" v "), false},
        {"N999.99", QStringLiteral("5"), QStringLiteral("5"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.value.toStdString());
        const printing::PrintText t = formatValue(QLatin1String(c.format), c.value, nouns);
        EXPECT_EQ(t.text, c.text);
        EXPECT_EQ(t.encoded, c.encoded);
    }
}

class MatrixStep : public PrintFixture {
protected:
    // Only the value source varies. The backslash paths resolve inside the fixture's folder, so
    // m.dbf must be written there before a run can succeed.
    bool runStep(const QString &source)
    {
        return printing::PrintCompMatrix::run(matrix, QStringLiteral("\\Kvoforms\\m.dbf"), source,
                                              QStringLiteral("\\Kvoforms\\menus.dbf"), services);
    }
    printing::ValueMatrix matrix;
};

TEST_F(MatrixStep, MenuNounsComeFromEveryListedTableOnce)
{
    writeTable(QStringLiteral("Kvoforms/menus.dbf"),
               {{"nummenus", "3"}, {"menu1", "\\Inis\\Menu001.dbf"}, {"menu2", "\\Kvoforms\\more.dbf"},
                {"menu3", "\\Kvoforms\\gone.dbf"}});
    writeTable(QStringLiteral("Kvoforms/more.dbf"),
               {{"numbars", "4"}, {"bar1", " noun-tbd "}, {"bar2", "NOUN-POC"}, {"bar3", "FOOTER-Cancel"}, {"bar4", "Seller"}});
    // Nouns keep the order in which they are first met. The bar " noun-tbd " gives TBD, as case
    // and outer blanks do not matter; POC is already there from Menu001.dbf; bars without the
    // NOUN- prefix add nothing, and neither does the unwritten gone.dbf.
    EXPECT_EQ(printing::collectMenuNouns(QStringLiteral("\\Kvoforms\\menus.dbf")),
              (QStringList{"POC", "N/A", "WAIVED", "TBD"}));
    EXPECT_EQ(printing::collectMenuNouns(QString()), QStringList());
}

TEST_F(MatrixStep, RowsTakeTheirValuesAndFormats)
{
    writeTable(QStringLiteral("Kvoforms/menus.dbf"), {{"nummenus", "1"}, {"menu1", "\\Inis\\Menu001.dbf"}});
    writeTable(QStringLiteral("Kvoforms/m.dbf"),
               {{"numfields", "4"}, {"field1name", " line101 "}, {"field1format", "n999,999.99"}, {"field2name", "line999"},
                {"field2format", "s"}, {"field3name", "line102"}, {"field4name", "line103"}, {"field4format", "n999.99"}});
    writeTable(QStringLiteral("Statements/s.dbf"),
               {{"line101", "  1250"}, {"line102", " kept as read "}, {"line103", "waived"}});

    ASSERT_TRUE(runStep(folder.file(QStringLiteral("Statements/s.dbf"))));
    ASSERT_EQ(matrix.rows().size(), 4);
    EXPECT_EQ(matrix.rows()[0].name, QStringLiteral("line101"));
    EXPECT_EQ(matrix.rows()[0].text, QStringLiteral("1,250.00"));
    EXPECT_EQ(matrix.rows()[1].text, QString()); // a key the file lacks: empty, no error
    EXPECT_EQ(matrix.rows()[2].text, QStringLiteral("kept as read"));
    EXPECT_EQ(matrix.rows()[3].text, QStringLiteral("waived"));
    EXPECT_EQ(services.errors, QList<int>());
    // Field 3 has no format: that is reported by field number, counted from 1, but the step still
    // succeeds and records no error.
    EXPECT_EQ(services.messages, QStringList{QStringLiteral("Print Computational Matrix - Error 1 on format          3")});

    // From an open window, by its caption.
    services = RecordingServices();
    services.windows.insert(QStringLiteral("Untitled"), {{QStringLiteral("line101"), QStringLiteral("-5")}});
    // The FORM: prefix takes the values from a window instead of a file, ignoring blanks round the
    // caption.
    ASSERT_TRUE(runStep(QStringLiteral("FORM:   Untitled  ")));
    EXPECT_EQ(matrix.rows()[0].text, QStringLiteral("-5.00"));
    // The window has no line102, so the text of the earlier run must be gone from this row.
    EXPECT_EQ(matrix.rows()[2].text, QString());

    services = RecordingServices();
    EXPECT_FALSE(runStep(QStringLiteral("   ")));
    EXPECT_EQ(services.errors, QList<int>{errors::PRINTER_NO_PARAMETER});
    services = RecordingServices();
    // A table argument that is not a string fails with the same error as a path that does not
    // exist.
    EXPECT_FALSE(printing::PrintCompMatrix::run(matrix, QVariant(12), QStringLiteral("FORM: Untitled"), QString(), services));
    EXPECT_EQ(services.errors, QList<int>{errors::FILE_NOT_FOUND_ERROR});
    services = RecordingServices();
    EXPECT_FALSE(printing::PrintCompMatrix::run(matrix, QStringLiteral("\\Kvoforms\\none.dbf"),
                                                QStringLiteral("FORM: Untitled"), QString(), services));
    EXPECT_EQ(services.errors, QList<int>{errors::FILE_NOT_FOUND_ERROR});
    EXPECT_EQ(services.messages, QStringList{folder.file(QStringLiteral("Kvoforms/none.dbf"))});
}

} // namespace
} // namespace karvo::test
