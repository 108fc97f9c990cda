// The job language as the reader takes it: exact prefixes, untrimmed values, decoding, the
// field blocks and values, and what a damaged job leaves.
#include "printdriver/job/jobreader.h"
#include "printdriver/job/jobvalue.h"

#include "tests/printdriver/jobtext.h"
#include "tests/statement/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using karvo::printjob::decodeJobValue;
using karvo::printjob::encodeJobValue;
using karvo::printjob::JobReader;
using karvo::printjob::PrintJob;
using karvo::test::JobText;

bool hasNote(const PrintJob &job, int line, const QString &part)
{
    for (const auto &note : job.notes) {
        if ((line == 0 || note.line == line) && note.text.contains(part))
            return true;
    }
    return false;
}

TEST(JobValue, DecodesTheMultiLineEncoding)
{
    struct Case {
        const char *encoded;
        const char *decoded;
    };
    // Pairs are taken from the left: in "///m" the first two slashes give one "/", and the "/m"
    // that remains gives the carriage return. A slash with no partner, at the end or before
    // another character, stays as it is.
    const Case cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"a//b", "a/b"},
        {"line 1/m/jline 2", "line 1\r\nline 2"},
        {"only/jfeed", "only\nfeed"},
        {"////", "//"},
        {"///m", "/\r"},
        {"/x stays", "/x stays"},
        {"ends in/", "ends in/"},
        {"/", "/"},
        {"1/2/j3", "1/2\n3"}, // a lone slash before another letter is kept
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeJobValue(QString::fromUtf8(c.encoded)), QString::fromUtf8(c.decoded)) << c.encoded;
}

TEST(JobValue, EncodingRoundTrips)
{
    // The sample "//m/j" looks like escapes but is plain text. It comes back only if its own
    // slashes are escaped: "////m//j" decodes to "//m/j", while the text passed on unchanged would
    // decode to "/m" and a line feed.
    for (const char *plain : {"", "a/b", "x\r\ny", "//m/j", "/", "end\n"}) {
        const QString text = QString::fromUtf8(plain);
        const QString encoded = encodeJobValue(text);
        // The job is read line by line, so a raw break inside a value would cut it in two and
        // leave the rest to be read as a command.
        EXPECT_FALSE(encoded.contains(QLatin1Char('\r')) || encoded.contains(QLatin1Char('\n'))) << plain;
        EXPECT_EQ(decodeJobValue(encoded), text) << plain;
    }
}

TEST(JobValue, ReadsNumbersWithoutTheLocale)
{
    double out = 0;
    EXPECT_TRUE(karvo::printjob::parseJobNumber(QStringLiteral(" 10.5 "), out));
    EXPECT_DOUBLE_EQ(out, 10.5);
    EXPECT_TRUE(karvo::printjob::parseJobNumber(QStringLiteral("-3"), out));
    EXPECT_DOUBLE_EQ(out, -3);
    for (const char *bad : {"", "10,5", "1e3", "abc", "inf", "nan", "12pt", "+-1"})
        EXPECT_FALSE(karvo::printjob::parseJobNumber(QString::fromUtf8(bad), out)) << bad;
}

TEST(JobReader, ReadsTheHeaderValuesAsTheyStand)
{
    const PrintJob job = JobReader::readLines({"startjob", "printername=Office = Laser ", "myfontname=Courier New",
                                               "myfontsize=12", "papersize=5", "papersource=4", "pageorientation=2",
                                               "endjob"});
    EXPECT_TRUE(job.started);
    EXPECT_TRUE(job.ended);
    // The value is everything after the first equals sign, so the second one and the trailing
    // space both belong to the printer name.
    EXPECT_EQ(job.settings.printerName, QStringLiteral("Office = Laser "));
    EXPECT_EQ(job.settings.fontName, QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(job.settings.fontSize, 12);
    EXPECT_EQ(job.settings.paperSize, 5);
    EXPECT_EQ(job.settings.paperSource, 4);
    EXPECT_EQ(job.settings.orientation, 2);
    EXPECT_TRUE(job.notes.isEmpty());
    EXPECT_TRUE(job.sheets.isEmpty());
}

TEST(JobReader, BadHeaderValuesKeepTheDefaultsWithANote)
{
    const PrintJob job = JobReader::readLines(
        {"startjob", "myfontname= ", "myfontsize=huge", "papersize=A4", "papersource=-1", "endjob"});
    EXPECT_EQ(job.settings.fontName, QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(job.settings.fontSize, 10);
    EXPECT_EQ(job.settings.paperSize, 0);
    EXPECT_EQ(job.settings.paperSource, 0);
    EXPECT_TRUE(hasNote(job, 2, QStringLiteral("font name")));
    EXPECT_TRUE(hasNote(job, 3, QStringLiteral("\"huge\"")));
    EXPECT_TRUE(hasNote(job, 4, QStringLiteral("\"A4\"")));
    EXPECT_TRUE(hasNote(job, 5, QStringLiteral("\"-1\"")));
}

TEST(JobReader, BuildsFieldsAndSetsTheirValues)
{
    JobText text;
    text.header()
        .page(1, QStringLiteral("ocx"), QStringLiteral("/app\\Images\\page1.png"))
        .field(QStringLiteral("line101"), QStringLiteral("singlelineeditbox"), QRectF(300, 100, 80, 12), QStringLiteral(" right"))
        .field(QStringLiteral("lineD"), QStringLiteral("multilineeditbox"), QRectF(40, 150, 170, 48), QStringLiteral("3"))
        .checkBox(QStringLiteral("loanType"), {QRectF(300, 40, 8, 8), QRectF(340, 40, 8, 8)})
        .value(QStringLiteral("line101"), QStringLiteral("250,000.00"))
        .value(QStringLiteral("lineD"), QStringLiteral("John Smith\r\n12 Elm St / Apt 3"))
        .value(QStringLiteral("loanType"), QStringLiteral("2"))
        .endPage()
        .endJob();
    // Going through bytes() and read() covers the Windows-1252 and CR LF layer too, which the
    // tests on readLines() skip.
    const PrintJob job = JobReader::read(text.bytes());
    ASSERT_TRUE(job.ended);
    ASSERT_EQ(job.sheets.size(), 1);
    const auto &page = job.sheets.first();
    EXPECT_EQ(page.number, QStringLiteral("1"));
    EXPECT_EQ(page.type, QStringLiteral("ocx"));
    EXPECT_EQ(page.backgroundImage, QStringLiteral("/app\\Images\\page1.png"));
    EXPECT_TRUE(page.ended);
    // Two plain fields, the check box's own block and its two boxes make 2 + 1 + 2 = 5. This is an
    // ASSERT because the indexes below would run past a shorter list.
    ASSERT_EQ(page.fields.size(), 5);

    const auto &amount = page.fields[0];
    EXPECT_EQ(amount.name, QStringLiteral("line101"));
    EXPECT_EQ(amount.type, QStringLiteral("singlelineeditbox"));
    // Positions and sizes are kept as the text of the job line, so 12.0 has to arrive as "12" and
    // not "12.0".
    EXPECT_EQ(amount.height, QStringLiteral("12"));
    EXPECT_EQ(amount.width, QStringLiteral("80"));
    EXPECT_EQ(amount.top, QStringLiteral("100"));
    EXPECT_EQ(amount.left, QStringLiteral("300"));
    EXPECT_EQ(amount.extra, QStringLiteral(" right")); // untrimmed
    EXPECT_EQ(amount.value, QStringLiteral("250,000.00"));
    EXPECT_TRUE(amount.hasValue);

    // The line break and the slash both survive because JobText::value() encodes them and the
    // reader decodes them again.
    EXPECT_EQ(page.fields[1].value, QStringLiteral("John Smith\r\n12 Elm St / Apt 3"));
    EXPECT_EQ(page.fields[2].type, QStringLiteral("checkbox"));
    EXPECT_EQ(page.fields[2].value, QStringLiteral("2"));
    // The two equal texts have different sources: the value "2" was set by "fieldSetValue", while
    // the extra "2" is the number of boxes that checkBox() wrote.
    EXPECT_EQ(page.fields[2].extra, QStringLiteral("2"));
    EXPECT_EQ(page.fields[3].name, QStringLiteral("loanTypevalue1"));
    EXPECT_EQ(page.fields[4].type, QStringLiteral("checkboxvalue"));
    // A value goes to fields whose whole name matches, so setting "loanType" leaves
    // "loanTypevalue1" and "loanTypevalue2" without one.
    EXPECT_FALSE(page.fields[4].hasValue);
    // The streamed part is evaluated only when the check fails, so first() is not called on an
    // empty list.
    EXPECT_TRUE(job.notes.isEmpty()) << job.notes.first().text.toStdString();
}

TEST(JobReader, ValuesFindTheirFieldOrSayWhy)
{
    const PrintJob job = JobReader::readLines({
        "startjob", "newpage", "page=1", "pagetype=ocx", "fieldclear",
        "fieldName = a", "fieldType = clabel", "fieldAdd",   // 6-8
        "fieldName = a", "fieldType = comment", "fieldAdd",  // 9-11: a second field named a
        "fieldName = a", "fieldValue = ", "fieldSetValue",   // 12-14: both "a" get the empty value
        "fieldName = nosuch", "fieldValue = x", "fieldSetValue", // 15-17
        "fieldName = a", "fieldSetValue",                    // 18-19: no value given
        "fieldName = b", "fieldAdd",                         // 20-21: no type
        "endpage", "printpage", "endjob"});
    ASSERT_EQ(job.sheets.size(), 1);
    const auto &fields = job.sheets.first().fields;
    ASSERT_EQ(fields.size(), 2);
    for (const auto &field : fields) {
        // hasValue tells a field set to empty text from one that was never set; the value alone
        // looks the same in both cases.
        EXPECT_TRUE(field.hasValue);
        EXPECT_TRUE(field.value.isEmpty());
    }
    // A note carries the line of the command that could not be carried out, here "fieldSetValue"
    // on 17, not the line that gave the name.
    EXPECT_TRUE(hasNote(job, 17, QStringLiteral("no field \"nosuch\"")));
    EXPECT_TRUE(hasNote(job, 19, QStringLiteral("without a value")));
    EXPECT_TRUE(hasNote(job, 21, QStringLiteral("no type")));
    // Exactly three notes also means that the second field named "a" and the empty value are
    // accepted silently.
    EXPECT_EQ(job.notes.size(), 3);
}

TEST(JobReader, FieldClearEmptiesThePage)
{
    const PrintJob job = JobReader::readLines({"startjob", "newpage", "page=1", "pagetype=ocx",
                                               "fieldName = old", "fieldType = comment", "fieldAdd",
                                               "backgroundImage=old.png", "fieldclear", "backgroundImage=new.png",
                                               "fieldName = new", "fieldType = comment", "fieldAdd",
                                               "endpage", "printpage", "endjob"});
    ASSERT_EQ(job.sheets.size(), 1);
    // Both blocks are complete, so the count would be 2 if "fieldclear" did not drop the fields
    // added before it.
    ASSERT_EQ(job.sheets.first().fields.size(), 1);
    EXPECT_EQ(job.sheets.first().fields.first().name, QStringLiteral("new"));
    EXPECT_EQ(job.sheets.first().backgroundImage, QStringLiteral("new.png"));
}

TEST(JobReader, PassesOverWhatItCannotUse)
{
    struct Case {
        QStringList lines;
        int line;
        const char *note;
    };
    // Commands match in exact case and length, so "Endjob" and "endjob " are unknown and the real
    // "endjob" after them closes the job. Commands that are known but come at the wrong point get
    // a note of their own kind instead.
    const Case cases[] = {
        {{"startjob", "frobnicate", "endjob"}, 2, "unknown command \"frobnicate\""},
        {{"startjob", "fieldName =x", "endjob"}, 2, "unknown command \"fieldName =x\""}, // prefixes are exact
        {{"startjob", "Endjob", "endjob"}, 2, "unknown command \"Endjob\""},
        {{"startjob", "endjob ", "endjob"}, 2, "unknown command"},
        {{"startjob", "fieldAdd", "endjob"}, 2, "outside a page"},
        {{"startjob", "page=1", "endjob"}, 2, "outside a page"},
        {{"startjob", "startjob", "endjob"}, 2, "second \"startjob\""},
        {{"startjob", "endjob", "newpage"}, 3, "after \"endjob\""},
        {{"startjob", "newpage", "page=3", "printpage", "endjob"}, 4, "without \"endpage\""},
    };
    for (const Case &c : cases) {
        const PrintJob job = JobReader::readLines(c.lines);
        // A line that cannot be used never stops the reading. Even in the case with "newpage"
        // after "endjob", the job stays ended.
        EXPECT_TRUE(job.ended) << c.lines.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(hasNote(job, c.line, QString::fromUtf8(c.note))) << c.lines.join(QLatin1Char('|')).toStdString();
    }
}

TEST(JobReader, DamagedJobsLeaveNoSheetOrNoEnd)
{
    JobText full;
    full.header().page(1).field(QStringLiteral("x"), QStringLiteral("comment"), QRectF(10, 10, 50, 10)).endPage().endJob();
    QStringList cut = full.lines();
    // The four lines removed are "fieldAdd", "endpage", "printpage" and "endjob", so the text
    // breaks off after "fieldExtraValue = ".
    cut.erase(cut.end() - 4, cut.end()); // stops inside the field block
    const PrintJob cutJob = JobReader::readLines(cut);
    EXPECT_TRUE(cutJob.started);
    EXPECT_FALSE(cutJob.ended);
    // The page was opened but never printed, and only a printed page becomes a sheet.
    EXPECT_TRUE(cutJob.sheets.isEmpty());

    QStringList noPrint = full.lines();
    noPrint.removeAll(QStringLiteral("printpage"));
    const PrintJob noPrintJob = JobReader::readLines(noPrint);
    EXPECT_TRUE(noPrintJob.ended);
    EXPECT_TRUE(noPrintJob.sheets.isEmpty());
    EXPECT_TRUE(hasNote(noPrintJob, 0, QStringLiteral("was not printed")));

    const PrintJob notJob = JobReader::readLines({"hello", "startjob", "endjob"});
    EXPECT_FALSE(notJob.started);
    EXPECT_FALSE(notJob.ended);
    EXPECT_EQ(notJob.lineCount, 1);
}

TEST(JobReader, TakesWindows1252AndBareLineFeeds)
{
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it shows
    // which of the two decodings is used. The byte 0xe9 is the same letter in both.
    const QByteArray crlf = "startjob\r\nprintername=Caf\xe9 \x80\r\nendjob\r\n";
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    for (const QByteArray &bytes : {crlf, lf}) {
        const PrintJob job = JobReader::read(bytes);
        EXPECT_TRUE(job.ended);
        EXPECT_EQ(job.settings.printerName, QStringLiteral("Caf\u00e9 \u20ac"));
        // The line end after "endjob" does not open an empty fourth line.
        EXPECT_EQ(job.lineCount, 3);
    }
    EXPECT_TRUE(JobReader::read(QByteArray("startjob\r\nendjob")).ended); // no line end after the last line
    EXPECT_TRUE(JobReader::looksLikeJob("startjob\r\n"));
    EXPECT_TRUE(JobReader::looksLikeJob("startjob"));
    // The first line must be "startjob" as a whole; a longer word that begins with it does not
    // count. A UTF-8 byte order mark, as in the last check, also spoils the match because its
    // bytes come first.
    EXPECT_FALSE(JobReader::looksLikeJob("startjobs\r\n"));
    EXPECT_FALSE(JobReader::looksLikeJob(""));
    EXPECT_FALSE(JobReader::looksLikeJob("\xef\xbb\xbfstartjob\r\n"));
}

} // namespace
