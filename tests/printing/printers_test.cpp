// The printer list: CUPS destinations mapped to the printer family's settings, the "Karvo PDF"
// entry, the setting checks, the list's queries and the setting texts.
#include "printing/cupsprintersource.h"
#include "printing/oxoneprinter.h"
#include "printing/oxprinterglobalcode.h"
#include "printing/oxprinters.h"

#include "oxlib/oxconstants.h"

#include <cups/cups.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in QString's own
// namespace, the global one. Without it a failed comparison would print the text as a list of
// characters.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace karvo::printing {
namespace {

struct FakeDest {
    const char *name;
    const char *instance;
    std::vector<std::pair<const char *, const char *>> options;
};

// A CUPS source over destinations built in memory, as the CUPS server would hand them over.
CupsPrinterSource fakeCups(std::vector<FakeDest> fakes)
{
    // The list is captured by value because the function is called after fakeCups() has returned
    // and its parameter is gone.
    return CupsPrinterSource([fakes](cups_dest_t **dests) {
        int count = 0;
        *dests = nullptr;
        for (const FakeDest &f : fakes) {
            // cupsAddDest() returns the new length, may move the array and inserts in sorted
            // order, so neither an old pointer nor the last index is sure to reach the new entry.
            // It is looked up again by name and instance.
            count = cupsAddDest(f.name, f.instance, count, dests);
            cups_dest_t *d = cupsGetDest(f.name, f.instance, count, *dests);
            for (const auto &[key, value] : f.options)
                d->num_options = cupsAddOption(key, value, d->num_options, &d->options);
        }
        return count;
    });
}

// The texts are the answers expected from printerpropertyasstring(). An empty one matches an empty
// and a null answer alike, since QString compares the two as equal.
struct MappingCase {
    const char *name;
    QString port, driver, comment, location, paperSize, paperSource, orientation, copies;
};

// Feeds raw CUPS options in and compares the numbers that come out. Old_PPD uses the PPD names
// instead of the IPP ones: PageSize Legal gives 5, InputSlot Lower gives 2 and landscape true
// gives orientation 2. Its copies of 0 is not taken over and reads as 1.
TEST(PrinterList, CupsDestinationsMapToNamesPortsDriversAndSettings)
{
    // cupsAddDest keeps its list sorted by name; the printers come in that order.
    const CupsPrinterSource cups = fakeCups({
        {"A4_Upper", nullptr, {{"media", "A4,Upper"}}},
        {"Bare", "draft", {}},
        {"Card", nullptr, {{"media", "custom_card_100x150mm"}, {"media-source", "tray-3"}}},
        {"Karvo PDF", nullptr, {{"printer-info", "an impostor"}}},
        {"Legal_Manual", nullptr,
         {{"media", "na_legal_8.5x14in"}, {"media-source", "manual"}, {"orientation-requested", "4"},
          {"printer-info", "Closing room"}}},
        {"Office_Laser", nullptr,
         {{"device-uri", "ipp://10.0.0.5/ipp/print"}, {"printer-make-and-model", "HP LaserJet 4250 Postscript"},
          {"printer-info", "Front office"}, {"printer-location", "Room 2"}, {"media", "na_letter_8.5x11in"},
          {"media-source", "auto"}, {"orientation-requested", "3"}, {"copies", "2"}}},
        {"Old_PPD", nullptr,
         {{"PageSize", "Legal"}, {"InputSlot", "Lower"}, {"landscape", "true"}, {"copies", "0"},
          {"printer-uri-supported", "ipp://localhost/printers/Old_PPD"}}},
        {"Photo_A6", nullptr, {{"media", "iso_a6_105x148mm"}, {"orientation-requested", "6"}}},
        {"Tabloid", nullptr, {{"media", "na_ledger_11x17in"}, {"media-source", "large-capacity"}}},
    });
    oxPrinters printers(cups);
    QStringList names;
    printers.printernamearray(names);
    // A destination's instance comes with its base destination; our entry is last, the
    // impostor of its name is left out.
    EXPECT_EQ(names, (QStringList{"A4_Upper", "Bare", "Bare/draft", "Card", "Legal_Manual", "Office_Laser", "Old_PPD",
                                  "Photo_A6", "Tabloid", "Karvo PDF"}));

    // Legal_Manual traces the IPP names: na_legal_8.5x14in gives paper 5, media-source manual
    // gives source 4, orientation-requested 4 (landscape) gives 2, and the absent copies gives 1.
    // Orientation 6 of Photo_A6 is reverse portrait and gives 1.
    const MappingCase cases[] = {
        {"A4_Upper", "", "", "", "", "9", "1", "1", "1"},
        {"Bare/draft", "", "", "", "", "1", "7", "1", "1"},
        // A size of the printer's own is no standard size: not available ("" as text).
        {"Card", "", "", "", "", "", "15", "1", "1"},
        {"Legal_Manual", "", "", "Closing room", "", "5", "4", "2", "1"},
        {"Office_Laser", "ipp://10.0.0.5/ipp/print", "HP LaserJet 4250 Postscript", "Front office", "Room 2", "1",
         "7", "1", "2"},
        {"Old_PPD", "ipp://localhost/printers/Old_PPD", "", "", "", "5", "2", "2", "1"},
        {"Photo_A6", "", "", "", "", "", "7", "1", "1"},
        {"Tabloid", "", "", "", "", "3", "11", "1", "1"},
        {"Karvo PDF", "Printed/", "KarvoPrintDriver", "Saves each printout as a PDF file in the Printed folder", "",
         "1", "7", "1", "1"},
    };
    for (const MappingCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        auto ask = [&](const char *word) { return printers.printerpropertyasstring(name, QString::fromLatin1(word)); };
        EXPECT_EQ(ask("PORT"), c.port);
        EXPECT_EQ(ask("DRIVER"), c.driver);
        EXPECT_EQ(ask("printercomment"), c.comment);
        EXPECT_EQ(ask("location"), c.location);
        EXPECT_EQ(ask("papersize"), c.paperSize);
        EXPECT_EQ(ask("PAPERSOURCE"), c.paperSource);
        EXPECT_EQ(ask("Orientation"), c.orientation);
        EXPECT_EQ(ask("copies"), c.copies);
    }
    // The size of its own keeps its dimensions, in tenths of a millimetre.
    const PlatformPrinter card = cups.printers().at(3);
    // Index 3 counts Bare/draft as an entry: A4_Upper is 0, Bare 1 and Bare/draft 2. The name is
    // asserted first, because the values below would mean nothing for another printer.
    ASSERT_EQ(card.name, QStringLiteral("Card"));
    // custom_card_100x150mm becomes 256, a number beyond the standard sizes, with length 150 mm as
    // 1500 and width 100 mm as 1000.
    EXPECT_EQ(card.setting(2).toInt(), 256);
    EXPECT_EQ(card.setting(3).toInt(), 1500);
    EXPECT_EQ(card.setting(4).toInt(), 1000);
}

TEST(PrinterList, NoPrintersLeavesKarvoPdfAsTheOnlyEntry)
{
    for (const bool viaCups : {false, true}) {
        SCOPED_TRACE(viaCups);
        const FixedPrinterSource none;
        const CupsPrinterSource noServer([](cups_dest_t **dests) {
            *dests = nullptr;
            return 0;
        });
        // The cast gives both branches the common type const PrinterSource &, so the expression
        // refers to one of the two sources and copies neither.
        oxPrinters printers(viaCups ? static_cast<const PrinterSource &>(noServer) : none);
        EXPECT_EQ(printers.numPrinters(), 1);
        EXPECT_EQ(printers.printernamestring(), QStringLiteral("Karvo PDF"));
        EXPECT_EQ(printers.lasterrorcode(), 0);
        EXPECT_EQ(printers.printerproperty(QStringLiteral("Karvo PDF"), QStringLiteral("PAGESIZE")).toInt(), 1);
        EXPECT_EQ(printers.printerproperty(QStringLiteral("Karvo PDF"), QStringLiteral("PAGESOURCE")).toInt(), 7);
        EXPECT_EQ(printers.printerproperty(QStringLiteral("Karvo PDF"), QStringLiteral("PAPERORIENTATION")).toInt(), 1);
        EXPECT_EQ(printers.lasterrorcode(), 0);
    }
}

TEST(PrinterList, TheDefaultSourceCanBeReplaced)
{
    PrinterSource::setDefaultFactory([] {
        PlatformPrinter p;
        p.name = QStringLiteral("Fake");
        return std::make_unique<FixedPrinterSource>(PrinterList{p});
    });
    oxPrinters printers;
    // Taken back straight after the construction, so that the factory does not reach the tests
    // that follow. The list keeps what it has read: the names below still hold Fake.
    PrinterSource::setDefaultFactory({});
    EXPECT_EQ(printers.printernamestring(), QStringLiteral("Fake,Karvo PDF"));
    EXPECT_EQ(printers.objectName(), QStringLiteral("Oxprinters1"));
}

// Builds a printer from setting numbers and values; a setting that is not passed stays unset. By
// the texts in the last test, 1 is the orientation, 2 the paper size, 3 and 4 the paper length and
// width, and 7 the paper source.
PlatformPrinter printer(const QString &name, std::initializer_list<std::pair<int, QVariant>> settings)
{
    PlatformPrinter p;
    p.name = name;
    p.port = QStringLiteral("usb://X");
    for (const auto &[n, v] : settings)
        p.setSetting(n, v);
    return p;
}

// Fills settings 1 to 13 with values that differ from the defaults where a test has to tell them
// apart: source 4, for example, is not the default 15.
PlatformPrinter fullPrinter(const QString &name)
{
    return printer(name, {{1, 1}, {2, 9}, {3, 2970}, {4, 2100}, {5, 100}, {6, 3}, {7, 4}, {8, -1}, {9, 2}, {10, 2},
                          {11, 600}, {12, 3}, {13, 1}});
}

TEST(PrinterList, QueriesAnswerZeroWithTheirCodes)
{
    const FixedPrinterSource source({fullPrinter(QStringLiteral("Laser")), printer(QStringLiteral("Twin"), {{1, 1}, {2, 1}})});
    oxPrinters printers(source);
    struct Case {
        QVariant name, word;
        int value;
        int code;
    };
    // An unknown printer and an unknown word share one code; an empty name or a word that is no
    // text is a wrong parameter instead. The printer's name is compared with its letter case, so
    // laser does not find Laser.
    const Case cases[] = {
        {QStringLiteral("Laser"), QStringLiteral("PAGESIZE"), 9, 0},
        {QStringLiteral("Laser"), QStringLiteral("PAGESOURCE"), 4, 0},
        {QStringLiteral("Laser"), QStringLiteral("copies"), 3, 0},
        {QStringLiteral("Laser"), QStringLiteral("DRV"), 0, ox::PRINTERS_ERROR_PROPERTY_NAME_NOT_FOUND},
        {QStringLiteral("laser"), QStringLiteral("PAGESIZE"), 0, ox::PRINTERS_ERROR_PROPERTY_NAME_NOT_FOUND},
        {QStringLiteral("Nobody"), QStringLiteral("PAGESIZE"), 0, ox::PRINTERS_ERROR_PROPERTY_NAME_NOT_FOUND},
        {QString(), QStringLiteral("PAGESIZE"), 0, ox::PRINTERS_ERROR_PARAMETER_INCORRECT},
        {QStringLiteral("Laser"), 7, 0, ox::PRINTERS_ERROR_PARAMETER_INCORRECT},
        {QStringLiteral("Twin"), QStringLiteral("papersize"), 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toString().toStdString() + " " + c.word.toString().toStdString());
        EXPECT_EQ(printers.printerproperty(c.name, c.word).toInt(), c.value);
        // Each query sets the code anew: the last row expects 0 right after a row that failed. It
        // has to be read before the next query.
        EXPECT_EQ(printers.lasterrorcode(), c.code);
    }
    EXPECT_EQ(printers.printerpropertyasstring(QStringLiteral("Laser"), QStringLiteral("DRV")), QString());
    EXPECT_EQ(printers.printerpropertyasstring(QStringLiteral("Laser"), QStringLiteral("PORT")), QStringLiteral("usb://X"));
    EXPECT_EQ(printers.printernamestring(), QStringLiteral("Laser,Twin,Karvo PDF"));
}

TEST(PrinterList, ReadingGoesOnPastAStandardPaperSizeAndStopsAtARefusedValue)
{
    const FixedPrinterSource source({
        fullPrinter(QStringLiteral("A4")),
        // A size of its own whose width is refused: the reading stops, later settings keep defaults.
        printer(QStringLiteral("Own"), {{1, 1}, {2, 300}, {3, 100}, {4, 0}, {6, 5}, {7, 4}}),
        // Landscape is kept.
        printer(QStringLiteral("Wide"), {{1, 2}, {2, 1}, {5, 100}, {6, 1}, {7, 1}}),
    });
    oxPrinters printers(source);
    const QList<oxoneprinter *> &list = printers.printerscollection();
    ASSERT_EQ(list.size(), 4);

    oxoneprinter *a4 = list.at(0);
    EXPECT_EQ(a4->lasterrorcode(), 0);
    EXPECT_EQ(a4->setting(7).toInt(), 4);
    EXPECT_EQ(a4->setting(13).toInt(), 1);
    EXPECT_EQ(a4->setting(3).toInt(), 0); // never read for a standard size
    EXPECT_EQ(a4->lasterrorcode(), ox::PRINTERS_WARNING_PROPERTY_ERROR);

    oxoneprinter *own = list.at(1);
    // Read again so that the code checked next belongs to a reading. Size 300 is not standard, so
    // the dimensions are read: length 100 is taken, width 0 is refused and the reading ends.
    // Settings 6 and 7 are not reached, which leaves 1 and 15 instead of 5 and 4.
    own->getprinterinfo();
    EXPECT_EQ(own->lasterrorcode(), ox::PRINTERS_WARNING_PROPERTY_ERROR);
    EXPECT_EQ(own->setting(3).toInt(), 100);
    EXPECT_EQ(own->setting(6).toInt(), 1);
    EXPECT_EQ(own->setting(7).toInt(), 15);
    EXPECT_EQ(printers.printerproperty(QStringLiteral("Own"), QStringLiteral("papersize")).toInt(), 0);

    EXPECT_EQ(printers.printerproperty(QStringLiteral("Wide"), QStringLiteral("ORIENTATION")).toInt(), 2);
    EXPECT_EQ(printers.printerproperty(QStringLiteral("Wide"), QStringLiteral("PAPERSOURCE")).toInt(), 1);
}

TEST(PrinterList, SettingChecksOnAssignmentAndOnReading)
{
    oxPrinters printers{FixedPrinterSource({fullPrinter(QStringLiteral("P"))})};
    // accepted tells whether setSetting() leaves code 0, while read and readCode are what
    // setting() then answers. The two checks differ: paper size 300 may be assigned, but reads as
    // 0 with the warning.
    struct Case {
        int setting;
        QVariant assigned;
        bool accepted;
        QVariant read;
        int readCode;
    };
    // A refused value leaves the one read from P, as in {1, 3}, which still reads 1. Setting 11
    // takes -1 and returns it, but with the warning, whereas setting 10 takes 3 and answers 1 in
    // its place.
    const Case cases[] = {
        {1, 2, true, 2, 0},
        {1, 3, false, 1, 0},
        {2, 300, true, 0, ox::PRINTERS_WARNING_PROPERTY_ERROR},
        {2, -1, true, 0, ox::PRINTERS_WARNING_PROPERTY_ERROR},
        {2, 41, true, 41, 0},
        {6, QStringLiteral("2"), false, 3, 0},
        {6, 0, false, 3, 0},
        {7, 16, false, 4, 0},
        {8, 0, false, -1, 0},
        {8, -5, false, -1, 0},
        {8, 600, true, 600, 0},
        {10, 3, true, 1, ox::PRINTERS_WARNING_PROPERTY_ERROR},
        {11, -1, true, -1, ox::PRINTERS_WARNING_PROPERTY_ERROR},
        {13, 2, false, 1, 0},
        {14, 42, true, 42, 0},
        {15, QString(), false, QString(), ox::PRINTERS_WARNING_PROPERTY_ERROR},
        {16, QStringLiteral("Desk"), true, QStringLiteral("Desk"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        oxoneprinter *p = printers.printerscollection().first();
        // Brings back P's own values before each row; without it the accepted 2 of the first row
        // would still stand when the second expects 1.
        p->getprinterinfo();
        p->setSetting(c.setting, c.assigned);
        // The code is checked here and again after the reading, because setSetting() and setting()
        // each write it.
        EXPECT_EQ(p->lasterrorcode(), c.accepted || c.setting == 14 ? 0 : ox::PRINTERS_WARNING_PROPERTY_ERROR);
        EXPECT_EQ(p->setting(c.setting), c.read);
        EXPECT_EQ(p->lasterrorcode(), c.readCode);
    }
}

TEST(PrinterList, NameChecksAndTheQueryOfOnePrinter)
{
    const auto installed = std::make_shared<const PrinterList>(PrinterList{printer(QStringLiteral("Laser"), {})});
    oxoneprinter p(installed);
    // An empty or non-text name counts as not set, and a text is then looked for among the
    // installed printers. Here LASER matches Laser, unlike in the list's queries, which heed the
    // letter case.
    p.setPtr_name(QString());
    EXPECT_EQ(p.lasterrorcode(), ox::PRINTERS_NAME_NOT_SET);
    p.setPtr_name(5);
    EXPECT_EQ(p.lasterrorcode(), ox::PRINTERS_NAME_NOT_SET);
    p.setPtr_name(QStringLiteral("LASER"));
    EXPECT_EQ(p.lasterrorcode(), 0);
    p.setPtr_name(QStringLiteral("Gone"));
    EXPECT_EQ(p.lasterrorcode(), ox::PRINTERS_PRINTER_NOT_FOUND_IN_LIST);
    // A name that is not found is still stored, with the code as the sign of it; with an empty
    // list, as below, it is not stored.
    EXPECT_EQ(p.ptr_name().toString(), QStringLiteral("Gone"));
    p.getprinterinfo(); // not installed: the defaults
    EXPECT_EQ(p.setting(7).toInt(), 15);

    oxoneprinter none(std::make_shared<const PrinterList>());
    none.setPtr_name(QStringLiteral("Laser"));
    EXPECT_EQ(none.lasterrorcode(), ox::PRINTERS_NO_PRINTERS_FOUND);
    EXPECT_EQ(none.ptr_name().toString(), QString());
    EXPECT_EQ(none.lasterrorcode(), ox::PRINTERS_WARNING_PROPERTY_ERROR);

    // The query fills the realproperty group, with the value's description.
    oxPrinters printers{FixedPrinterSource({fullPrinter(QStringLiteral("Laser"))})};
    oxoneprinter *laser = printers.printerscollection().first();
    laser->printerproperty(QStringLiteral("PAGESIZE"));
    EXPECT_EQ(laser->realpropertynumber(), 2);
    EXPECT_EQ(laser->realpropertyname(), QStringLiteral("papersize"));
    EXPECT_EQ(laser->realpropertystring(), QStringLiteral("9"));
    EXPECT_EQ(laser->realpropertyasdescription(), QStringLiteral("A4, 210 x 297 mm"));
    laser->printerproperty(QStringLiteral("PORT"));
    EXPECT_EQ(laser->realpropertyasdescription(), QStringLiteral("Printer port: usb://X"));
    laser->printerproperty(QStringLiteral("DRV"));
    // A failed query puts the number back to 0, so the group does not go on naming the setting of
    // the query before.
    EXPECT_EQ(laser->realpropertynumber(), 0);
    EXPECT_EQ(laser->lasterrorcode(), ox::PRINTERS_ERROR_PROPERTY_NAME_NOT_FOUND);
}

TEST(PrinterSettingTexts, DescribeEachSetting)
{
    // Numbers are right-aligned in ten characters: seven spaces and three digits.
    const QString seven(7, QLatin1Char(' '));
    struct Case {
        QVariant value;
        int number;
        QString text;
    };
    // Lengths come in tenths of a millimetre and are rounded: 2794 is 279.4 and gives 279, 2159 is
    // 215.9 and gives 216. A number outside a known setting's values still succeeds with code 0
    // and a text such as Unknown Property Or Value.
    const Case cases[] = {
        {1, 1, QStringLiteral("Portrait")},
        {2, 1, QStringLiteral("Landscape")},
        {0, 1, QStringLiteral("Information not available")},
        {5, 2, QStringLiteral("Legal, 8 1/2 x 14 in")},
        {41, 2, QStringLiteral("German Legal Fanfold, 8 1/2 x 13 in")},
        {42, 2, QStringLiteral("Information not available")},
        {2794, 3, QStringLiteral("Paper length: ") + seven + QStringLiteral("279 millimeters")},
        {2159, 4, QStringLiteral("Paper width: ") + seven + QStringLiteral("216 millimeters")},
        {100, 5, QStringLiteral("Print scale: ") + seven + QStringLiteral("100")},
        {7, 7, QStringLiteral("Automatic feed")},
        {14, 7, QStringLiteral("Cassette")},
        {12, 7, QStringLiteral("Default input bin (automatically select)")},
        {13, 7, QStringLiteral("Default input bin (automatically select)")},
        {15, 7, QStringLiteral("Default input bin (automatically select)")},
        {-4, 8, QStringLiteral("Draft")},
        {0, 8, QStringLiteral("Unknown print resolution")},
        {600, 8, QStringLiteral("Print resolution: ") + seven + QStringLiteral("600 DPI")},
        {3, 9, QStringLiteral("Unknown Property Or Value")},
        {0, 10, QStringLiteral("Unknown Property Or Value")},
        {3, 10, QStringLiteral("Horizontal duplex")},
        {4, 12, QStringLiteral("Unknown Property Or Value")},
        {2, 13, QStringLiteral("Unknown Property Or Value")},
        {1, 13, QStringLiteral("Collated")},
        {QStringLiteral("lpt1"), 14, QStringLiteral("Printer port: lpt1")},
        {QStringLiteral("Desk"), 16, QStringLiteral("Printer location: Desk")},
    };
    // One object serves the whole table, so its last row, Desk, is the description that the
    // refusals below must leave in place. A row added after it changes their expected text.
    oxprinterglobalcode code;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        code.printerpropertydescription(c.value, c.number);
        EXPECT_EQ(code.lasterrorcode(), 0);
        EXPECT_EQ(code.realpropertydescription(), c.text);
    }
    // Refusals keep the last description.
    for (const auto &[value, number] : {std::pair<QVariant, QVariant>{1, 17}, {1, 0}, {QStringLiteral("x"), 3},
                                        {5, 15}, {1, QStringLiteral("1")}}) {
        // The five refusals are: setting numbers 17 and 0 outside 1 to 16, a text for the numeric
        // setting 3, a number for the text setting 15, and a setting number given as text.
        code.printerpropertydescription(value, number);
        EXPECT_EQ(code.lasterrorcode(), ox::PRINTERS_ERROR_INVALID_REAL_SETTINGS);
        EXPECT_EQ(code.realpropertydescription(), QStringLiteral("Printer location: Desk"));
    }
    // Without two arguments the stored value and number are used.
    code.setProperty("realproperty", 2);
    code.setProperty("realpropertynumber", 1);
    code.printerpropertydescription();
    EXPECT_EQ(code.realpropertydescription(), QStringLiteral("Landscape"));
}

} // namespace
} // namespace karvo::printing
