// Whole driver runs on job files written by the test: the damaged-jobs table, the job file's
// fate, the PDF's name, pages, positions and marks, the log lines and the printer hand-over.
#include "printdriver/driverrun.h"
#include "printdriver/printersink.h"

#include "tests/printdriver/jobtext.h"
#include "tests/printdriver/pdfprobe.h"
#include "tests/statement/qtprinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using karvo::printdriver::DriverArguments;
using karvo::printdriver::DriverRun;
using karvo::printdriver::PrinterSink;
using karvo::test::JobText;
using karvo::test::PdfProbe;

class RecordingSink : public PrinterSink {
public:
    Result print(const QString &printer, const QString &pdfFile, const QString &title, const Options &options) override
    {
        // The call is noted before the answer is given, so a refused hand-over is recorded as
        // well.
        calls.append({printer, pdfFile, title, options});
        return answer;
    }

    struct Call {
        QString printer, pdfFile, title;
        Options options;
    };
    QList<Call> calls;
    // With true the text is the job number that the log quotes, as in "as job 42"; with false it
    // is the reason for the refusal. A test may change it between two runs.
    Result answer{true, QStringLiteral("42")};
};

class DriverRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The blanks in both folder names make each run cope with paths that contain them.
        work = QDir::cleanPath(dir.path()) + QStringLiteral("/start folder");
        jobs = QDir::cleanPath(dir.path()) + QStringLiteral("/private jobs");
        ASSERT_TRUE(QDir().mkpath(work));
        ASSERT_TRUE(QDir().mkpath(jobs));
    }

    QString jobPath(const QString &name = QStringLiteral("kvo1.txt")) const { return jobs + QLatin1Char('/') + name; }

    int runJob(const QByteArray &bytes, const QString &title = QStringLiteral("Smith.dbf"),
               const QString &name = QStringLiteral("kvo1.txt"))
    {
        QFile file(jobPath(name));
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the bytes to disk before the driver opens the same file. The file was
        // opened without text mode, so the line ends reach the driver just as the test gave them.
        file.close();
        return runFile(jobPath(name), title);
    }

    int runFile(const QString &path, const QString &title = QStringLiteral("Smith.dbf"))
    {
        // The clock always answers `now`, so two runs with the same title want the same PDF name;
        // the tests for numbered names rest on that.
        DriverRun run({work, [this] { return now; }, &sink});
        DriverArguments arguments;
        arguments.jobFile = path;
        arguments.caption = QStringLiteral("Karvo");
        arguments.title = title;
        return run.run(arguments);
    }

    QStringList pdfs() const
    {
        // Sorted by name, not by age: last() is the newest PDF just where the titles were chosen
        // to sort in the order of the runs.
        return QDir(work + QStringLiteral("/Printed")).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    QString pdf(const QString &name) const { return work + QStringLiteral("/Printed/") + name; }

    QStringList logLines() const
    {
        QFile file(work + QStringLiteral("/Printed/printdriver.log"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The line end that closes the log would otherwise give an empty last entry and upset the
        // counts of lines.
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The log lines of one event, as "text" fields.
    QStringList logged(const QString &event) const
    {
        QStringList texts;
        for (const QString &line : logLines()) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            // A log line has four fields parted by tabs: the job file first, the event third and
            // the text fourth. A line with another number of fields is passed over here, so a
            // malformed line shows up as a missing event.
            if (fields.size() == 4 && fields[2] == event)
                texts << fields[3];
        }
        return texts;
    }

    QTemporaryDir dir;
    QString work;
    QString jobs;
    // Appears in PDF names as 20240305-140709.
    QDateTime now{QDate(2024, 3, 5), QTime(14, 7, 9)};
    RecordingSink sink;
};

// The smallest job that prints a caption and a filled field; the damaged jobs are made from it or
// set beside it.
JobText onePage()
{
    JobText text;
    text.header()
        .page(1)
        .field(QStringLiteral("101. Contract sales price"), QStringLiteral("comment"), QRectF(40, 100, 200, 12))
        .field(QStringLiteral("line101"), QStringLiteral("singlelineeditbox"), QRectF(300, 100, 80, 12), QStringLiteral("right"))
        .value(QStringLiteral("line101"), QStringLiteral("250,000.00"))
        .endPage()
        .endJob();
    return text;
}

// Each row damages a job in one way and states the exit code, whether a PDF appears, which log
// line explains it and whether the job file is gone. Faults within a page cost a note and still
// print; faults in the job's frame cost the PDF.
TEST_F(DriverRunTest, DamagedJobs)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        int exitCode;
        bool pdfMade;
        const char *event; // the log line that says it
        const char *text;
        bool jobFileGone;
    };
    QByteArray cut = onePage().bytes();
    // Leaves everything before the first "fieldAdd" plus four bytes: with 500 bytes and the word
    // at 200, 296 are chopped and 204 stay, so the text ends in "fiel".
    cut.chop(cut.size() - cut.indexOf("fieldAdd") - 4); // ends inside a field block, in the middle of a line
    JobText noPrint;
    // The bare "endpage" line takes the place of endPage(), so the page closes without the
    // "printpage" that the driver asks for.
    noPrint.header().page(1).field(QStringLiteral("x"), QStringLiteral("comment"), QRectF(10, 10, 50, 10)).line(QStringLiteral("endpage")).endJob();
    JobText unknown = onePage();
    QStringList unknownLines = unknown.lines();
    unknownLines.insert(9, QStringLiteral("frobnicate=1"));
    JobText unknownJob;
    for (const QString &line : unknownLines.mid(1))
        unknownJob.line(line);
    JobText pastPage;
    pastPage.header()
        .page(1)
        .field(QStringLiteral("line101"), QStringLiteral("singlelineeditbox"), QRectF(560, 100, 80, 12))
        .value(QStringLiteral("line101"), QStringLiteral("1,000.00"))
        .endPage()
        .endJob();

    // A file that is not recognised as a print job is left where it is, since it may belong to
    // someone else; a recognised job is removed even when it gives no PDF.
    const Case cases[] = {
        {"complete", onePage().bytes(), 0, true, "pdf", "/Printed/Smith.dbf-20240305-140709", true},
        {"cut short", cut, 1, false, "nopdf", "cut short: it has no \"endjob\"", true},
        {"no printpage", noPrint.bytes(), 1, false, "nopdf", "no \"printpage\"", true},
        {"unknown command", unknownJob.bytes(), 0, true, "note", "line 10: unknown command \"frobnicate=1\" skipped", true},
        {"field past the page", pastPage.bytes(), 0, true, "note", "field \"line101\": runs past the page: clipped", true},
        {"not a job", "Dear agent,\r\nstartjob\r\nendjob\r\n", 1, false, "nopdf", "not a print job", false},
        {"empty file", "", 1, false, "nopdf", "not a print job", false},
    };
    int count = 0;
    for (const Case &c : cases) {
        // The cases share one log and one Printed folder. A file name of its own lets each case
        // pick out its lines, and the PDFs are counted against the number before the run.
        const QString name = QStringLiteral("kvo%1.txt").arg(++count);
        const QStringList before = pdfs();
        EXPECT_EQ(runJob(c.bytes, QStringLiteral("Smith.dbf"), name), c.exitCode) << c.what;
        EXPECT_EQ(pdfs().size(), before.size() + (c.pdfMade ? 1 : 0)) << c.what;
        EXPECT_EQ(!QFile::exists(jobPath(name)), c.jobFileGone) << c.what;

        // Every line of this job begins with its job file's name; the last says pdf or nopdf.
        QStringList mine;
        for (const QString &line : logLines()) {
            if (line.startsWith(jobPath(name) + QLatin1Char('\t')))
                mine << line;
        }
        // Must be fatal: mine.last() below needs at least one line.
        ASSERT_FALSE(mine.isEmpty()) << c.what;
        // A search through all the lines, because a note comes before the closing "pdf" line and
        // so is not the last.
        const bool said = std::any_of(mine.begin(), mine.end(), [&](const QString &line) {
            const QStringList f = line.split(QLatin1Char('\t'));
            return f.size() == 4 && f[2] == QLatin1String(c.event) && f[3].contains(QString::fromUtf8(c.text));
        });
        EXPECT_TRUE(said) << c.what << "\n" << mine.join(QLatin1Char('\n')).toStdString();
        // value(2) gives an empty string when a line has too few fields, so a malformed line fails
        // the comparison instead of reading past the list.
        EXPECT_EQ(mine.last().split(QLatin1Char('\t')).value(2), QLatin1String(c.pdfMade ? "pdf" : "nopdf")) << c.what;
    }
}

TEST_F(DriverRunTest, AMissingJobFileIsLogged)
{
    EXPECT_EQ(runFile(jobPath(QStringLiteral("gone.txt"))), DriverRun::NoPdf);
    // Comparing the whole list also proves that the failure was logged once.
    EXPECT_EQ(logged(QStringLiteral("nopdf")), QStringList{QStringLiteral("the job file does not exist")});
    // Arguments without a job file are refused as a bad command line, apart from a job file that
    // is named but missing.
    EXPECT_EQ(DriverRun({work, [this] { return now; }, &sink}).run({}), DriverRun::BadCommandLine);
}

TEST_F(DriverRunTest, PrintsFieldsWhereTheJobPutsThem)
{
    // Field boxes are given as left, top, width and height in points from the page's top left
    // corner. The field "empty" gets no value on purpose, and the line end inside lineD must start
    // a second line in its box.
    JobText text;
    text.header()
        .page(1)
        .field(QStringLiteral("101. Contract sales price"), QStringLiteral("comment"), QRectF(40, 100, 200, 12))
        .field(QStringLiteral("line101"), QStringLiteral("singlelineeditbox"), QRectF(300, 100, 80, 12), QStringLiteral("right"))
        .field(QStringLiteral("lineD"), QStringLiteral("multilineeditbox"), QRectF(40, 150, 170, 48), QStringLiteral("top"))
        .field(QStringLiteral("empty"), QStringLiteral("singlelineeditbox"), QRectF(40, 300, 100, 12))
        .value(QStringLiteral("line101"), QStringLiteral("250,000.00"))
        .value(QStringLiteral("lineD"), QStringLiteral("John Smith\r\n12 Elm/Oak St"))
        .endPage()
        .page(2)
        .field(QStringLiteral("line1400"), QStringLiteral("clabel"), QRectF(440, 600, 70, 12), QStringLiteral("right"))
        .value(QStringLiteral("line1400"), QStringLiteral("9,876.54"))
        .endPage()
        .endJob();
    ASSERT_EQ(runJob(text.bytes()), DriverRun::PdfMade);
    ASSERT_EQ(pdfs(), QStringList{QStringLiteral("Smith.dbf-20240305-140709.pdf")});
    EXPECT_EQ(logged(QStringLiteral("pdf")), QStringList{pdf(pdfs().first())});

    const PdfProbe probe = PdfProbe::read(pdf(pdfs().first()));
    ASSERT_TRUE(probe.ok);
    ASSERT_EQ(probe.pages.size(), 2);
    // 612 by 792 points is US Letter at 72 points to the inch.
    EXPECT_EQ(probe.pages[0], QSizeF(612, 792));

    const auto *amount = probe.find(QStringLiteral("250,000.00"));
    ASSERT_NE(amount, nullptr);
    // The box ends at 300 + 80 = 380 and the text stops 1.5 points short of that, at 378.5. The
    // same inset on the left puts text from a box at 40 to 41.5.
    EXPECT_NEAR(amount->box.right(), 378.5, 1); // right-aligned in its box, off its side
    // The box spans 100 to 112 from top to bottom; the bounds allow one point on either side.
    EXPECT_GT(amount->box.top(), 99);
    EXPECT_LT(amount->box.bottom(), 113);
    const auto *caption = probe.find(QStringLiteral("101."));
    ASSERT_NE(caption, nullptr);
    EXPECT_NEAR(caption->box.left(), 41.5, 1);

    const auto *name = probe.find(QStringLiteral("John"));
    const auto *street = probe.find(QStringLiteral("Elm/Oak"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(street, nullptr);
    EXPECT_NEAR(name->box.left(), 41.5, 1);
    // Measured between the tops of the two words, so it checks the line spacing wherever the text
    // block starts.
    EXPECT_NEAR(street->box.top() - name->box.top(), 11.5, 2); // the next line
    EXPECT_GE(name->box.top(), 149.5); // at the top of its box

    const auto *total = probe.find(QStringLiteral("9,876.54"), 2);
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(total->box.right(), 508.5, 1);
    // The second argument is the page: a value set on page 2 must not turn up on page 1.
    EXPECT_EQ(probe.find(QStringLiteral("9,876.54"), 1), nullptr);
}

TEST_F(DriverRunTest, CheckBoxesAndRulesAreDrawn)
{
    JobText text;
    text.header()
        .page(1)
        .checkBox(QStringLiteral("loanType"), {QRectF(100, 100, 10, 10), QRectF(150, 100, 10, 10), QRectF(200, 100, 10, 10)})
        .field(QStringLiteral("rule"), QStringLiteral("hline"), QRectF(36, 300, 540, 0), QStringLiteral("weight=2"))
        .value(QStringLiteral("loanType"), QStringLiteral("2"))
        .endPage()
        .endJob();
    ASSERT_EQ(runJob(text.bytes()), DriverRun::PdfMade);
    const QImage page = karvo::test::pdfPageImage(pdf(pdfs().first()), 1);
    ASSERT_FALSE(page.isNull());
    // One pixel to the point, which lets the rectangles below use the job's own coordinates.
    ASSERT_EQ(page.size(), QSize(612, 792));
    // Every box has its frame; only the chosen one has its cross.
    for (const int left : {100, 150, 200})
        EXPECT_LT(karvo::test::darkest(page, QRectF(left - 1, 99, 2, 12)), 128) << left;
    EXPECT_GT(karvo::test::darkest(page, QRectF(104, 104, 2, 2)), 200);
    EXPECT_LT(karvo::test::darkest(page, QRectF(154, 104, 2, 2)), 128);
    EXPECT_GT(karvo::test::darkest(page, QRectF(204, 104, 2, 2)), 200);
    // The rule lies at 300 with a weight of 2, so 299 to 301 is dark; ten points lower the page
    // must be blank again.
    EXPECT_LT(karvo::test::darkest(page, QRectF(300, 299, 2, 2)), 128);
    EXPECT_GT(karvo::test::darkest(page, QRectF(300, 310, 2, 2)), 200);
}

TEST_F(DriverRunTest, BackgroundPictureWhenItCanBeRead)
{
    ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/Images")));
    QImage picture(612, 792, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The painter is a temporary and ends with this statement, so the picture is no longer being
    // painted on when it is saved. Black covers the top left quarter, which shows both that the
    // picture is drawn and that it lies the right way round.
    QPainter(&picture).fillRect(QRect(0, 0, 306, 396), Qt::black);
    ASSERT_TRUE(picture.save(work + QStringLiteral("/Images/page1.png")));

    JobText text;
    // The print run writes cwd, the images folder and the name; letter case may differ.
    text.header().page(1, QStringLiteral("ocx"), work + QStringLiteral("\\images\\PAGE1.png")).endPage();
    // Page 1 names the picture with backslashes and other letter case and must still find it. Page
    // 2 names a file that does not exist, and page 3 gives the folder with no file name, which
    // means no picture.
    text.page(2, QStringLiteral("ocx"), work + QStringLiteral("\\Images\\missing.png")).endPage();
    text.page(3, QStringLiteral("ocx"), work + QStringLiteral("\\Images\\")).endPage().endJob();
    ASSERT_EQ(runJob(text.bytes()), DriverRun::PdfMade);

    const QString file = pdf(pdfs().first());
    const QImage first = karvo::test::pdfPageImage(file, 1);
    EXPECT_LT(karvo::test::darkest(first, QRectF(100, 100, 2, 2)), 30);
    EXPECT_GT(karvo::test::darkest(first, QRectF(400, 500, 2, 2)), 220);
    // The missing picture leaves its page blank where page 1 is black, and the job still counts as
    // printed.
    EXPECT_GT(karvo::test::darkest(karvo::test::pdfPageImage(file, 2), QRectF(100, 100, 2, 2)), 220);
    const QStringList notes = logged(QStringLiteral("note"));
    ASSERT_EQ(notes.size(), 1) << notes.join(QLatin1Char('\n')).toStdString(); // a page without a picture is no fault
    EXPECT_TRUE(notes.first().contains(QStringLiteral("page 2: background picture")));
}

TEST_F(DriverRunTest, AnalysisPageCarriesItsHeadingAndTitle)
{
    JobText text;
    // The page holds no fields, so the text found below comes from the driver itself: a heading
    // followed by the title from the command line, ending included.
    text.header().page(1, QStringLiteral("wex")).endPage().endJob();
    ASSERT_EQ(runJob(text.bytes(), QStringLiteral("Jones closing.dbf")), DriverRun::PdfMade);
    const PdfProbe probe = PdfProbe::read(pdf(pdfs().first()));
    ASSERT_EQ(probe.pages.size(), 1);
    EXPECT_EQ(probe.pageText(1), QStringLiteral("Analysis Jones closing.dbf"));
}

TEST_F(DriverRunTest, TextThatDoesNotFitShrinksThenIsCut)
{
    JobText text;
    text.header()
        .page(1)
        .field(QStringLiteral("snug"), QStringLiteral("singlelineeditbox"), QRectF(40, 100, 60, 12))
        .field(QStringLiteral("long"), QStringLiteral("singlelineeditbox"), QRectF(40, 200, 60, 12))
        .value(QStringLiteral("snug"), QStringLiteral("1,234,567.89"))
        .value(QStringLiteral("long"), QStringLiteral("A name far too long for the box it was given"))
        .endPage()
        .endJob();
    ASSERT_EQ(runJob(text.bytes()), DriverRun::PdfMade);
    const PdfProbe probe = PdfProbe::read(pdf(pdfs().first()));
    const auto *snug = probe.find(QStringLiteral("1,234,567.89"));
    ASSERT_NE(snug, nullptr);
    // The box ends at 100, and the amount must stay inside it while still being found whole, so it
    // was made smaller and not cut.
    EXPECT_LE(snug->box.right(), 99);
    const QStringList notes = logged(QStringLiteral("note"));
    // One note for two tight fields: shrinking is silent, and cutting is reported because text is
    // lost.
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.first().contains(QStringLiteral("field \"long\": the text does not fit its box: cut")));
}

TEST_F(DriverRunTest, PaperFromTheJobCodes)
{
    struct Case {
        const char *size, *orientation;
        QSizeF points;
    };
    // Size code "5" is the 612 by 1008 page. Orientation "2" turns the page on its side, while "0"
    // and "1" leave it upright.
    const Case cases[] = {{"0", "0", {612, 792}}, {"5", "1", {612, 1008}}, {"1", "2", {792, 612}}};
    int count = 0;
    for (const Case &c : cases) {
        JobText text;
        text.header(QStringLiteral("Karvo PDF"), QString::fromUtf8(c.size), QStringLiteral("0"), QString::fromUtf8(c.orientation));
        // The box runs from 700 to 760 across, so it fits on the turned page, 792 wide, and lies
        // wholly off the upright ones, 612 wide.
        text.page(1).field(QStringLiteral("corner"), QStringLiteral("comment"), QRectF(700, 560, 60, 12)).endPage().endJob();
        ASSERT_EQ(runJob(text.bytes(), QStringLiteral("paper%1").arg(++count)), DriverRun::PdfMade);
        // The titles paper1, paper2 and paper3 sort in the order of the runs, so the last name is
        // the PDF just made.
        const PdfProbe probe = PdfProbe::read(pdf(pdfs().last()));
        ASSERT_EQ(probe.pages.size(), 1);
        EXPECT_NEAR(probe.pages.first().width(), c.points.width(), 0.5) << c.size << "/" << c.orientation;
        EXPECT_NEAR(probe.pages.first().height(), c.points.height(), 0.5) << c.size << "/" << c.orientation;
        // Positions count from the top-left of the page as it is turned.
        EXPECT_EQ(probe.find(QStringLiteral("corner")) != nullptr, c.points.width() > 760) << c.orientation;
    }
    EXPECT_TRUE(sink.calls.isEmpty()); // "Karvo PDF" is the PDF alone
}

TEST_F(DriverRunTest, NamesTakenGetANumberAndTitlesBecomeFileNames)
{
    // The clock stands still, so the second and third runs find the name taken and get -2 and -3;
    // no earlier PDF is overwritten.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(runJob(onePage().bytes(), QStringLiteral("Smith.dbf")), DriverRun::PdfMade);
    // A title that would climb out of the folder if used as a path: the leading dots go and the
    // three separators become underscores, which gives "_a_b_c".
    ASSERT_EQ(runJob(onePage().bytes(), QStringLiteral("../a/b\\c")), DriverRun::PdfMade);
    // With no title the name begins with "Karvo", the same word as the caption that runFile()
    // passes.
    ASSERT_EQ(runJob(onePage().bytes(), QString()), DriverRun::PdfMade);
    QStringList names = pdfs();
    // Sorting again by character code fixes the order for the comparison: "-" comes before ".", so
    // the numbered names stand ahead of the plain one.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Karvo-20240305-140709.pdf"), QStringLiteral("Smith.dbf-20240305-140709-2.pdf"),
                                  QStringLiteral("Smith.dbf-20240305-140709-3.pdf"), QStringLiteral("Smith.dbf-20240305-140709.pdf"),
                                  QStringLiteral("_a_b_c-20240305-140709.pdf")}));
    // No folder below Printed proves that no separator in a title was taken as part of a path.
    EXPECT_EQ(QDir(work + QStringLiteral("/Printed")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(DriverRunTest, APrinterGetsThePdfWithTheJobsPaper)
{
    JobText text;
    // After the printer come the size, the paper source and the orientation: "5" must reach the
    // printer as legal paper and "4" as the manual feed.
    text.header(QStringLiteral("Office Laser"), QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("0"));
    text.page(1).field(QStringLiteral("x"), QStringLiteral("comment"), QRectF(10, 10, 50, 10)).endPage().endJob();
    ASSERT_EQ(runJob(text.bytes(), QStringLiteral("Smith.dbf")), DriverRun::PdfMade);
    ASSERT_EQ(sink.calls.size(), 1);
    EXPECT_EQ(sink.calls[0].printer, QStringLiteral("Office Laser"));
    EXPECT_EQ(sink.calls[0].pdfFile, pdf(QStringLiteral("Smith.dbf-20240305-140709.pdf")));
    EXPECT_EQ(sink.calls[0].title, QStringLiteral("Smith.dbf"));
    // The full set of options is compared, so an extra one sent to the printer fails the test too.
    EXPECT_EQ(sink.calls[0].options, (PrinterSink::Options{{QStringLiteral("media"), QStringLiteral("na_legal_8.5x14in")},
                                                           {QStringLiteral("media-source"), QStringLiteral("manual")}}));
    EXPECT_EQ(logged(QStringLiteral("printer")), QStringList{QStringLiteral("sent to \"Office Laser\" as job 42")});

    // A refusal is logged; the PDF stays made.
    sink.answer = {false, QStringLiteral("the printer is stopped")};
    ASSERT_EQ(runJob(text.bytes(), QStringLiteral("Smith.dbf")), DriverRun::PdfMade);
    // The log still holds the line of the first run, so the refusal is looked for in the last one.
    EXPECT_EQ(logged(QStringLiteral("printer")).last(), QStringLiteral("not sent to \"Office Laser\": the printer is stopped"));
    // The second PDF took a number after its name and is kept although the printer refused it.
    EXPECT_EQ(pdfs().size(), 2);
}

TEST_F(DriverRunTest, PrintsThePrintRunsGoldenJob)
{
    // The job file the print run's own test expects it to write.
    QFile golden(QStringLiteral(KARVO_SOURCE_DIR "/tests/printing/data/golden/job.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    QByteArray bytes = golden.readAll();
    // The golden file holds a placeholder where the print run writes its folder; it is filled in
    // before the driver sees the job, so the paths in it lead into this test's tree.
    bytes.replace("<cwd>", work.toUtf8());
    ASSERT_EQ(runJob(bytes, QStringLiteral("golden.dbf")), DriverRun::PdfMade);

    const PdfProbe probe = PdfProbe::read(pdf(pdfs().first()));
    ASSERT_EQ(probe.pages.size(), 3);
    const auto *amount = probe.find(QStringLiteral("-1,250.51"));
    ASSERT_NE(amount, nullptr);
    // The field starts at 234 and is 72 wide; less the inset of 1.5 the amount ends at 304.5.
    EXPECT_NEAR(amount->box.right(), 234 + 72 - 1.5, 1);
    EXPECT_NE(probe.find(QStringLiteral("Jane")), nullptr);
    EXPECT_NE(probe.find(QStringLiteral("Apt")), nullptr);
    EXPECT_NE(probe.find(QStringLiteral("07/04/2025")), nullptr);
    EXPECT_NE(probe.find(QStringLiteral("Seal"), 2), nullptr);
    EXPECT_EQ(probe.pageText(3), QStringLiteral("Analysis golden.dbf"));

    const QString notes = logged(QStringLiteral("note")).join(QLatin1Char('\n'));
    // Ties the two programs together: a command that the golden job uses and the driver does not
    // know would show up here.
    EXPECT_FALSE(notes.contains(QStringLiteral("unknown command"))) << notes.toStdString();
    // Notes are expected from this job: these two show that a test field and a value for a field
    // not on its page are reported without stopping the PDF.
    EXPECT_TRUE(notes.contains(QStringLiteral("field \"Test9\": a test field"))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(QStringLiteral("no field \"lineE\" on page 2"))) << notes.toStdString();
}

TEST_F(DriverRunTest, LogLinesStayOneLineEach)
{
    // A job file name and notes with tabs or line ends cannot split a log line.
    JobText text;
    text.header().page(1).line(QStringLiteral("bad\tcommand")).endPage().endJob();
    // The tab is in the name of the file on disk as well, so the driver must open the true name
    // and yet write a form of it to the log that adds no field.
    ASSERT_EQ(runJob(text.bytes(), QStringLiteral("t"), QStringLiteral("odd\tname.txt")), DriverRun::PdfMade);
    for (const QString &line : logLines())
        EXPECT_EQ(line.split(QLatin1Char('\t')).size(), 4) << line.toStdString();
    // A line end let through would raise this count, even if the pieces happened to have four
    // fields each.
    EXPECT_EQ(logLines().size(), 2); // the note and the pdf line
}

} // namespace
