// The print run: its data errors, its stops, the paper lines, a failed write and a failed matrix,
// the job file's mode, folder and removal, and the driver's start.
#include "tests/printing/printfixture.h"

#include "core/errorlist.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "dbf/dbftable.h"
#include "dbf/tableslots.h"
#include "printing/oxprinters.h"
#include "printing/printrun.h"
#include "shell/temptextfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace karvo::test {
namespace {

using printing::PrintRun;
using Outcome = PrintRun::Outcome;
using Records = QList<std::pair<QString, QString>>;

// The number 1 as the messages write it, right-aligned in ten characters.
const QString N = QStringLiteral("         1");

// Starts each test with a request that runs to the end on the golden report, so a test changes
// just what it is about. After runOnce(), jobFile holds the path of the last run's job.
class PrintRunTest : public PrintFixture {
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        installGoldenReport();
        installTable(goldenFile(QStringLiteral("statement.tsv")), QStringLiteral("Statements/golden.dbf"));
        request.source = folder.file(QStringLiteral("Statements/golden.dbf"));
        request.printMain = true;
        request.printAnalysis = true;
        request.printer = QStringLiteral("Karvo PDF");
        request.report = QStringLiteral("mini");
        request.mainCaption = QStringLiteral("Karvo");
    }
    void TearDown() override
    {
        // The slot limit is shared by the whole process, so the held table is closed and the limit
        // put back before the next test opens its tables.
        held.close();
        dbf::TableSlots::setSlotLimit(dbf::TableSlots::defaultLimit);
        PrintFixture::TearDown();
    }

    Outcome runOnce()
    {
        PrintRun run(services, *printers);
        const Outcome outcome = run.run(request, matrix);
        // The path is copied out because run ends with this function. What the tests then find on
        // the disk is what remains after its destruction.
        jobFile = run.jobFile();
        return outcome;
    }
    // A catalogue whose one page is the given table and type.
    void onePageReport(const QString &type, const QString &table = QStringLiteral("errpage"))
    {
        // The keys begin with the request's report name, mini: minireportpages counts the pages,
        // minipage1name names the table below Kvoforms and minipage1type gives its type.
        writeTable(QStringLiteral("Kvoforms/reports.dbf"),
                   {{"images", "\\Kvoforms"}, {"minireportpages", "1"}, {"minipage1name", table},
                    {"minipage1type", type}, {"minimenus", "\\Kvoforms\\minimenus.dbf"}, {"minimatrix", "minimatrix"}});
    }
    // A pool of one slot, held by an open table.
    void useUpSlots()
    {
        // With a limit of 1 the one open table leaves no slot for the run, which is what the
        // second assertion makes sure of.
        dbf::TableSlots::setSlotLimit(1);
        ASSERT_EQ(held.open(folder.file(QStringLiteral("Inis/karvo.dbf"))), dbf::Status::Ok);
        ASSERT_FALSE(dbf::TableSlots::isSlotFree());
    }
    QStringList jobFolderFiles() const
    {
        // Lists files and not folders: an empty karvo-print-* folder left behind does not count as
        // a leftover.
        QStringList files;
        for (const QFileInfo &dir : QDir(tmp.path()).entryInfoList({QStringLiteral("karvo-print-*")}, QDir::Dirs))
            files += QDir(dir.filePath()).entryList(QDir::Files);
        return files;
    }

    // Held by pointer so that a test can put a list with other printers in its place; by default
    // it has Karvo PDF alone.
    std::unique_ptr<printing::oxPrinters> printers =
        std::make_unique<printing::oxPrinters>(printing::FixedPrinterSource());
    dbf::DbfTable held; // a table kept open to use up a small pool of slots
    printing::ValueMatrix matrix;
    printing::PrintRequest request;
    QString jobFile;
};

TEST_F(PrintRunTest, TheJobFileIsPrivateAndStaysForTheDriver)
{
    ASSERT_EQ(runOnce(), Outcome::DriverStarted);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(jobFile).constData(), &st), 0);
    // The mask keeps the permission bits and drops the file type: 0600 lets the owner alone read
    // and write, and the folder's 0700 keeps other users from reaching the file at all.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(jobFile).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(QFileInfo(jobFile).fileName().startsWith(QStringLiteral("kvo")));
}

// Gives the records of a page table with one complete field of the type, which changed() then
// spoils in one place. A checkbox has a position and size per value, here two, where the other
// types have one for the field.
Records fieldRecords(const QString &type)
{
    Records r{{"numfields", "1"}, {"field1type", type}};
    if (type == QLatin1String("checkbox")) {
        r += Records{{"field1name", "Line1"},       {"field1values", "2"},         {"field1value1top", "50"},
                     {"field1value1left", "310"},   {"field1value1height", "7"},   {"field1value1width", "7"},
                     {"field1value2top", "50"},     {"field1value2left", "360"},   {"field1value2height", "7"},
                     {"field1value2width", "7"},    {"field1extra", "weight=0.5"}};
    } else {
        r += Records{{"field1name", type == QLatin1String("multilineeditbox") ? "lineD" : "line101"},
                     {"field1height", "12"}, {"field1width", "72"}, {"field1top", "100"}, {"field1left", "234"},
                     {"field1extra", "right"}};
    }
    return r;
}

// Returns a copy with one key altered: no value removes the record, a value replaces it or, if the
// key is absent, is appended. It works on the first match and returns at once, so the index is not
// used after removeAt() has shifted the records.
Records changed(Records records, const QString &key, const std::optional<QString> &value)
{
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records[i].first != key)
            continue;
        if (value)
            records[i].second = *value;
        else
            records.removeAt(i);
        return records;
    }
    if (value)
        records.append({key, *value});
    return records;
}

TEST_F(PrintRunTest, DataErrorsAreShownCountedAndStopTheDriver)
{
    struct Case {
        const char *type;
        const char *key;
        std::optional<QString> value; // nullopt: the key is removed
        QStringList messages;
    };
    // An empty height gives Error 2 alone, a missing one Error 1 and then Error 2, while a missing
    // extra gives Error 1 alone. The space before the number differs between the messages and
    // belongs to the expected text. In the last row the line break would put an endjob line of its
    // own into the job; the line is left out, and the message shows CR and LF as two spaces.
    const Case cases[] = {
        {"singlelineeditbox", "field1height", QString(), {"Error 2 on single:height" + N}},
        {"singlelineeditbox", "field1height", std::nullopt, {"Error 1 on single:height " + N, "Error 2 on single:height" + N}},
        {"clabel", "field1width", QString(), {"Error 2 on single:width" + N}},
        {"comment", "field1extra", std::nullopt, {"Error 1 on single:Extras" + N}},
        {"multilineeditbox", "field1extra", QString(), {"Error 2 on multi:Extras" + N}},
        {"multilineeditbox", "field1height", std::nullopt, {"Error 1 on multi:height " + N, "Error 2 on multi:height" + N}},
        {"multilineeditbox", "field1left", QString(), {"Error 2 on multi:left" + N}},
        {"checkbox", "field1values", std::nullopt, {"Error 1 on checkbox:values" + N, "Error 2 on checkbox:values" + N}},
        {"checkbox", "field1extra", QString(), {"Error 2 on checkbox:Extras" + N}},
        {"checkbox", "field1value2left", QString(), {"Error 2 on checkbox:Value:Left" + N}},
        {"checkbox", "field1value1width", std::nullopt,
         {"Error 1 on checkbox:Value:Width" + N, "Error 2 on checkbox:Value:Width" + N}},
        {"singlelineeditbox", "field1type", std::nullopt, {"Error 2 finding type " + N, "Error 1 on Values:Type in " + N}},
        {"singlelineeditbox", "field1name", QStringLiteral("nosuchfield"),
         {"Error on getting formatted value " + N + " for value of nosuchfield"}},
        {"singlelineeditbox", "field1top", QStringLiteral("1\r\nendjob"),
         {"A line of the print job holds a line break and is left out: fieldCoordY = 1  endjob"}},
    };
    onePageReport(QStringLiteral("ocx"));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.key);
        writeTable(QStringLiteral("Kvoforms/errpage.dbf"),
                   changed(fieldRecords(QLatin1String(c.type)), QLatin1String(c.key), c.value));
        services = RecordingServices();
        EXPECT_EQ(runOnce(), Outcome::DataErrors);
        QStringList expected = c.messages;
        // The run closes with a box that gives the number of errors, so the expected count is that
        // of the messages before it.
        expected.append(PrintRun::dataErrorsText(static_cast<int>(c.messages.size())));
        EXPECT_EQ(services.messages, expected);
        EXPECT_TRUE(services.starts.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(jobFile));
    }
    EXPECT_TRUE(jobFolderFiles().isEmpty());

    // Three errors: the box names the count in ten characters.
    writeTable(QStringLiteral("Kvoforms/errpage.dbf"),
               changed(changed(fieldRecords(QStringLiteral("hline")), QStringLiteral("field1height"), std::nullopt),
                       QStringLiteral("field1extra"), std::nullopt));
    services = RecordingServices();
    EXPECT_EQ(runOnce(), Outcome::DataErrors);
    // The missing height gives two messages and the missing extra one, which makes 3.
    EXPECT_EQ(services.messages.last(), QStringLiteral("Data Errors          3"));

    // A guide table naming a field the matrix does not have.
    onePageReport(QStringLiteral("opocx"), QStringLiteral("minioppage"));
    // The page table's name plus guide gives this table's name. lineE draws no message, so nosuch
    // alone is counted.
    writeTable(QStringLiteral("Kvoforms/minioppageguide.dbf"), {{"field1", "nosuch"}, {"field2", "lineE"}});
    services = RecordingServices();
    EXPECT_EQ(runOnce(), Outcome::DataErrors);
    EXPECT_EQ(services.messages,
              (QStringList{"Error on getting formatted value " + N + " for value of field1-nosuch",
                           PrintRun::dataErrorsText(1)}));
}

TEST_F(PrintRunTest, StopsShowTheirNumberedErrorsAndLeaveNoJobFile)
{
    struct Case {
        const char *what;
        std::function<void()> arrange;
        Outcome outcome;
        int error;
    };
    const Case cases[] = {
        {"no data source", [&] { request.source = QStringLiteral("(none)"); }, Outcome::NoSource, errors::SELECT_FILE},
        {"no temporary folder",
         [&] { qputenv("TMPDIR", QFile::encodeName(tmp.path() + QStringLiteral("/missing"))); }, Outcome::NoJobFile,
         errors::PRINT_NO_TEMP_FILE},
        {"a page type in other letters", [&] { onePageReport(QStringLiteral("OCX"), QStringLiteral("minipage1")); },
         Outcome::StyleNotKnown, errors::REPORT_STYLE_NOT_KNOWN},
        {"an empty page type", [&] { onePageReport(QString(), QStringLiteral("minipage1")); }, Outcome::StyleNotKnown,
         errors::REPORT_STYLE_NOT_KNOWN},
        {"a missing page table", [&] { onePageReport(QStringLiteral("ocx"), QStringLiteral("gone")); },
         Outcome::TableMissing, errors::FILE_NOT_FOUND_ERROR},
        {"no table slot for the page",
         [&] {
             // The slots are used up from inside the run, when this status appears. Taken before
             // the run, they would already be missing for the tables it opens first, and another
             // stop could come instead.
             services.onStatus = [&](const QString &text) {
                 if (text == QLatin1String("Setting Up Page 1"))
                     useUpSlots();
             };
         },
         Outcome::OutOfTableSpace, errors::OUT_OF_TABLE_SPACE},
        {"no table slot for the matrix",
         [&] {
             services.onStatus = [&](const QString &text) {
                 if (text == QLatin1String("Computational Matrix"))
                     useUpSlots();
             };
         },
         Outcome::MatrixFailed, errors::OUT_OF_TABLE_SPACE},
        {"a missing statement file", [&] { request.source = folder.file(QStringLiteral("Statements/gone.dbf")); },
         Outcome::MatrixFailed, errors::PRINTER_NO_FILE},
        {"a statement window that has gone", [&] { request.source = QStringLiteral("FORM: Untitled"); },
         Outcome::MatrixFailed, errors::PRINTER_NO_FORM},
        {"a file that is no statement",
         [&] {
             QFile junk(folder.file(QStringLiteral("Statements/junk.dbf")));
             junk.open(QIODevice::WriteOnly);
             junk.write("not a table");
             junk.close();
             request.source = junk.fileName();
         },
         Outcome::MatrixFailed, errors::PRINTER_FILE_UNREADABLE},
        {"a matrix table without names",
         [&] { writeTable(QStringLiteral("Kvoforms/minimatrix.dbf"), {{"numfields", "2"}, {"field1name", "line101"}}); },
         Outcome::MatrixFailed, errors::PRINT_DATA_ERRORS_MATRIX},
        {"an empty matrix table", [&] { writeTable(QStringLiteral("Kvoforms/minimatrix.dbf"), {{"numfields", "0"}}); },
         Outcome::MatrixFailed, errors::PRINTER_NO_DATA},
        {"no matrix table", [&] { QFile::remove(folder.file(QStringLiteral("Kvoforms/minimatrix.dbf"))); },
         Outcome::MatrixFailed, errors::FILE_NOT_FOUND_ERROR},
        {"no driver",
         [&] {
             // Neither the file beside the program nor the stored driver name leads to a driver
             // now, so no start is tried and services.starts stays empty.
             QFile::remove(folder.file(QStringLiteral("KarvoPrintDriver")));
             globals().currentPrintDriver = QStringLiteral("{Not Found}");
         },
         Outcome::NoDriver, errors::PRINT_DRIVER_NOT_STARTED},
        {"a driver that does not start", [&] { services.driverStarts = false; }, Outcome::NoDriver,
         errors::PRINT_DRIVER_NOT_STARTED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets the fixture anew by hand. The pairs stay balanced: the first TearDown()
        // answers GoogleTest's SetUp(), and the last SetUp() is answered by its TearDown(). The
        // folder itself stays, and the report tables a case removed or rewrote are installed
        // again.
        TearDown();
        SetUp();
        c.arrange();
        EXPECT_EQ(runOnce(), c.outcome);
        held.close();
        dbf::TableSlots::setSlotLimit(dbf::TableSlots::defaultLimit);
        EXPECT_EQ(services.errors, QList<int>{c.error});
        // Only a driver that is there is tried.
        EXPECT_EQ(services.starts.size(), services.driverStarts ? 0 : 1);
        // The path is empty when a run stops before it has made a job file; otherwise the file
        // must be gone.
        EXPECT_TRUE(jobFile.isEmpty() || !QFileInfo::exists(jobFile));
        EXPECT_TRUE(jobFolderFiles().isEmpty()) << jobFolderFiles().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(services.statuses.contains(QStringLiteral("Done processing ") + request.source));
    }
}

TEST_F(PrintRunTest, AFullDiskStopsTheRunAndSaysWhy)
{
    int lines = 0;
    setTempFileWrite([&lines](int fd, QByteArrayView bytes) {
        // The first 40 writes succeed and the 41st fails, so the run stops with a partly written
        // file, which it has to remove.
        if (++lines > 40)
            return false; // no room left on the device
        // A short write counts as a failure as well, because the rest of the bytes would be
        // missing from the job.
        return ::write(fd, bytes.data(), static_cast<size_t>(bytes.size())) == bytes.size();
    });
    EXPECT_EQ(runOnce(), Outcome::WriteFailed);
    EXPECT_EQ(services.messages, QStringList{PrintRun::flushErrorText(tempfile::WriteFailed)});
    EXPECT_EQ(services.messages.first(),
              QStringLiteral("Error Flushing Temporary Print Queue: \rReturn Error Code : -4"));
    EXPECT_TRUE(services.starts.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(jobFile));
}

TEST_F(PrintRunTest, LongJobsAndJobsWithoutPages)
{
    // Both boxes off: the header, each page's three lines and "endjob".
    request.printMain = false;
    request.printAnalysis = false;
    ASSERT_EQ(runOnce(), Outcome::DriverStarted);
    const QString bare = QStringLiteral(
        "startjob\r\nprintername=Karvo PDF\r\nmyfontname=Times New Roman\r\nmyfontsize=10\r\npapersize=1\r\n"
        "papersource=7\r\npageorientation=1\r\nnewpage\r\npage=1\r\npagetype=ocx\r\nnewpage\r\npage=2\r\n"
        "pagetype=opocx\r\nnewpage\r\npage=3\r\npagetype=wex\r\nendjob\r\n");
    EXPECT_EQ(jobText(jobFile), bare);

    // No pages at all.
    writeTable(QStringLiteral("Kvoforms/reports.dbf"), {{"minimatrix", "minimatrix"}});
    ASSERT_EQ(runOnce(), Outcome::DriverStarted);
    // Without pages the job is the part before the first newpage, the seven header lines, and
    // endjob.
    EXPECT_EQ(jobText(jobFile), bare.left(bare.indexOf(QStringLiteral("newpage"))) + QStringLiteral("endjob\r\n"));

    // A page of 400 fields: well over a thousand lines, each once and in order.
    Records page{{"numfields", "400"}};
    // Each field gets its own number as top, so the coordinate lines below show a lost, doubled or
    // swapped field.
    for (int i = 1; i <= 400; ++i) {
        const QString f = QStringLiteral("field%1").arg(i);
        page += Records{{f + "name", QStringLiteral("line%1").arg(i)}, {f + "type", "comment"}, {f + "height", "9"},
                        {f + "width", "50"}, {f + "top", QString::number(i)}, {f + "left", "40"}, {f + "extra", ""}};
    }
    writeTable(QStringLiteral("Kvoforms/big.dbf"), page);
    onePageReport(QStringLiteral("ocx"), QStringLiteral("big"));
    request.printMain = true;
    ASSERT_EQ(runOnce(), Outcome::DriverStarted);
    const QStringList lines = jobText(jobFile).split(QStringLiteral("\r\n"));
    // Seven header lines, three for the page, two before and two after the fields, nine for each
    // field, endjob and the empty piece after the last line break: 7 + 3 + 2 + 3600 + 2 + 1 + 1 =
    // 3616.
    EXPECT_EQ(lines.size(), 7 + 3 + 2 + 400 * 9 + 2 + 1 + 1); // the last "line" is after the final CR LF
    // The fields begin at index 12, which is 7 + 3 + 2, and the coordinate is the sixth of a
    // field's nine lines: field 2 has it at 12 + 9 + 5 = 26.
    for (int i = 1; i <= 400; ++i)
        ASSERT_EQ(lines.at(12 + (i - 1) * 9 + 5), QStringLiteral("fieldCoordY = %1").arg(i));
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("endjob"));
}

TEST_F(PrintRunTest, PaperLinesFollowTheStoredSettingsAndThePrinter)
{
    const QString settings = folder.file(QStringLiteral("Inis/karvo.dbf"));
    printing::PlatformPrinter own;
    own.name = QStringLiteral("Own");
    // Fills each setting first, so that a reading meets no gap besides the two values changed
    // below.
    for (int n = 1; n <= 13; ++n)
        own.setSetting(n, 1);
    own.setSetting(2, 300); // a paper of its own: not available
    own.setSetting(7, 0);   // no paper source: refused, so the default stays
    printers = std::make_unique<printing::oxPrinters>(printing::FixedPrinterSource({own}));
    struct Case {
        const char *printer;
        const char *size, *source, *orientation;
        QString expected;
    };
    // The stored numbers may be padded with spaces, and an empty one becomes 0. For Own the stored
    // paper size 1 gives 0, because that printer's paper is not available. Gone is not in the
    // list, and its three lines are 0 although 1, 7 and 1 are stored.
    const Case cases[] = {
        {"Karvo PDF", "         9", "         4", "         2", "papersize=9\r\npapersource=4\r\npageorientation=2\r\n"},
        {"Karvo PDF", "0", "", "1", "papersize=0\r\npapersource=0\r\npageorientation=1\r\n"},
        {"Own", "         1", "         7", "         1", "papersize=0\r\npapersource=7\r\npageorientation=1\r\n"},
        {"Gone", "1", "7", "1", "papersize=0\r\npapersource=0\r\npageorientation=0\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printer);
        // The run takes the paper settings from this table, so they are written before it; the
        // assertions stop the test if one cannot be stored.
        ASSERT_TRUE(writeCFG(settings, QStringLiteral("currentPaperSize"), QLatin1String(c.size)));
        ASSERT_TRUE(writeCFG(settings, QStringLiteral("currentPaperSource"), QLatin1String(c.source)));
        ASSERT_TRUE(writeCFG(settings, QStringLiteral("currentPageOrientation"), QLatin1String(c.orientation)));
        request.printer = QLatin1String(c.printer);
        ASSERT_EQ(runOnce(), Outcome::DriverStarted);
        const QString text = jobText(jobFile);
        EXPECT_EQ(text.mid(text.indexOf(QStringLiteral("papersize=")), c.expected.size()), c.expected);
    }
}

} // namespace
} // namespace karvo::test
