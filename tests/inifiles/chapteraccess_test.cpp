// The chapter-file reader: the identification record, the three kinds of chapter, the splitter,
// and the controller's members that carry the reader and its memo record table.
#include "tests/inifiles/tablefixture.h"

#include "framework/chapteraccess.h"
#include "framework/commandrunner.h"
#include "framework/memorecords.h"
#include "framework/oxform.h"

namespace karvo::test {

namespace {

// Writes small chapter tables, opens them with the chapter reader of a form and compares the
// parsed members and the error code after each call. In a table made by chapters() the first
// record, keyed "inifileid", names the file and lists its chapters; each further record holds one
// chapter as lines of key=value, keyed by the chapter's name. A file must be open before a chapter
// can be read and closed before another is opened. A failed open leaves nothing open, whereas a
// failed chapter read keeps the file open for the next try.
QString lines(const QStringList &l) { return l.join(QStringLiteral("\r\n")); }

const QString idRecord = lines({QStringLiteral("name=Karvo chapters"), QStringLiteral("chapters=2"),
                                QStringLiteral("chapter1=printpreview3"), QStringLiteral("chapter2=controls")});

class ChapterTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        form = std::make_unique<oxform>();
        form->setObjectName(QStringLiteral("oxForm1"));
        // The form owns the reader, so this pointer is good only until TearDown resets the form.
        reader = form->Chapteraccess();
    }
    void TearDown() override
    {
        // The form goes first and takes the reader and its record table with it, before the base
        // fixture cleans up.
        form.reset();
        TableTest::TearDown();
    }
    // A chapter file with the identification record and the chapters given.
    QString chapters(const QList<MemoRecord> &more, const QString &id = idRecord)
    {
        QList<MemoRecord> all{{QStringLiteral("inifileid"), id}};
        all += more;
        // The counter gives every table its own name, chapters1.dbf, chapters2.dbf and so on, so a
        // test can prepare a second file while the first is still open.
        return memoTable(QStringLiteral("Inis/chapters%1.dbf").arg(++made), all);
    }
    // Opens a file holding one chapter of the type under the name, with the body lines.
    void openWith(const char *type, const QString &name, const QStringList &body)
    {
        // The name is used twice, as the record's key and in its chaptername line, because the
        // reader compares the two and fails with 30, 51 or 72 when they differ. A file still open
        // must be closed before this call, or the open ends with code 1.
        reader->openfile(chapters({{name, lines(QStringList{QStringLiteral("chaptertype=") + QLatin1String(type),
                                                            QStringLiteral("chaptername=") + name} + body)}}));
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_EQ(reader->lasterrorcode(), 0);
    }

    std::unique_ptr<oxform> form;
    chapteraccess *reader = nullptr;
    int made = 0;
};

TEST_F(ChapterTest, TheControllerMakesItsMembersOnFirstUse)
{
    // A form of its own, because SetUp has already asked the shared one for its reader and so
    // created the members whose absence is checked first.
    oxform fresh;
    EXPECT_EQ(fresh.findChild<memorecords *>(), nullptr);
    EXPECT_EQ(fresh.findChild<chapteraccess *>(), nullptr);
    chapteraccess *first = fresh.Chapteraccess();
    EXPECT_EQ(fresh.Chapteraccess(), first);
    EXPECT_NE(fresh.findChild<memorecords *>(), nullptr) << "the reader reads through its sibling";
    EXPECT_NE(fresh.Simplerecords(), nullptr);
    EXPECT_NE(fresh.Getfname(), nullptr);
}

TEST_F(ChapterTest, OpensTheIdentificationRecord)
{
    reader->openfile(chapters({}));
    ASSERT_EQ(reader->lasterrorcode(), 0);
    EXPECT_TRUE(reader->isfileopen());
    EXPECT_EQ(reader->inifilename(), QStringLiteral("Karvo chapters"));
    EXPECT_EQ(reader->numchapters(), 2);
    EXPECT_EQ(reader->chapterlist(), (QStringList{QStringLiteral("printpreview3"), QStringLiteral("controls")}));
    // The reader has no table of its own: it works on the form's memo record object, so opening
    // and closing show there as well.
    EXPECT_TRUE(form->Memorecords()->isfileopen());

    // Refused with code 1 because a file is open. The first file is not disturbed, as the
    // successful close right after shows.
    reader->openfile(chapters({}));
    EXPECT_EQ(reader->lasterrorcode(), 1);
    reader->closefile();
    EXPECT_EQ(reader->lasterrorcode(), 0);
    EXPECT_FALSE(form->Memorecords()->isfileopen());
    reader->closefile();
    EXPECT_EQ(reader->lasterrorcode(), 17);
}

TEST_F(ChapterTest, ABadIdentificationRecordFailsAndClosesTheTable)
{
    // "name=" and "name=   " fail differently because of the splitter. A separator at the very end
    // is not split off, so the first yields the key "name=", which is not "name" and gives 8 like
    // any wrong key. The second splits properly and has a blank value, which gives 9. Without a
    // separator the splitter's own code 16 comes through.
    const struct {
        const char *what;
        QStringList id;
        int code;
    } cases[] = {
        {"entries swapped", {"name=x", "chapters=2", "chapter2=b", "chapter1=a"}, 7},
        {"no chapters", {"name=x", "chapters=0"}, 9},
        {"line 1 ends after name=", {"name=", "chapters=1", "chapter1=a"}, 8},
        {"only blanks after name=", {"name=   ", "chapters=1", "chapter1=a"}, 9},
        {"line 1 without =", {"name", "chapters=1", "chapter1=a"}, 16},
        {"too few entry lines", {"name=x", "chapters=2", "chapter1=a"}, 10},
        {"entry number 0", {"name=x", "chapters=1", "chapter0=a"}, 11},
        {"empty chapter name", {"name=x", "chapters=1", "chapter1= "}, 9},
        {"wrong key on line 2", {"name=x", "chapter=1", "chapter1=a"}, 8},
    };
    for (const auto &c : cases) {
        // Each round also depends on the one before it: a file left open after a failure would
        // turn the next code into 1.
        reader->openfile(chapters({}, lines(c.id)));
        EXPECT_EQ(reader->lasterrorcode(), c.code) << c.what;
        EXPECT_FALSE(reader->isfileopen()) << c.what;
        EXPECT_FALSE(form->Memorecords()->isfileopen()) << c.what;
    }
    // A sound table whose only record is not keyed "inifileid": the missing record has its own
    // code, 4, apart from 2 for a file that does not exist.
    reader->openfile(memoTable(QStringLiteral("Inis/noid.dbf"), {{QStringLiteral("other"), QStringLiteral("name=x")}}));
    EXPECT_EQ(reader->lasterrorcode(), 4);
    EXPECT_FALSE(form->Memorecords()->isfileopen());
    reader->openfile(path(QStringLiteral("Inis/missing.dbf")));
    EXPECT_EQ(reader->lasterrorcode(), 2);
}

TEST_F(ChapterTest, SplitsAtTheFirstSeparator)
{
    // A separator at either end of the text is not split off: "=value" goes whole to the right and
    // "formpath=" whole to the left, both with code 0. Only a text without any separator is an
    // error, and its left part is then the whole text.
    const struct {
        QString text;
        QString left, right;
        int code;
    } cases[] = {
        {QStringLiteral("key=a=b"), QStringLiteral("key"), QStringLiteral("a=b"), 0},
        {QStringLiteral("=value"), QString(), QStringLiteral("=value"), 0},
        {QStringLiteral("formpath="), QStringLiteral("formpath="), QString(), 0},
        {QStringLiteral("no separator"), QStringLiteral("no separator"), QString(), 16},
    };
    for (const auto &c : cases) {
        reader->parseonchar(c.text, QStringLiteral("="));
        EXPECT_EQ(reader->parseleft(), c.left) << c.text.toStdString();
        EXPECT_EQ(reader->parseright(), c.right) << c.text.toStdString();
        EXPECT_EQ(reader->lasterrorcode(), c.code) << c.text.toStdString();
    }
    reader->parseonchar(QStringLiteral("aXb"), QStringLiteral("x"));
    EXPECT_EQ(reader->parseright(), QStringLiteral("b")) << "letter case of the separator is ignored";
    // The list form allows calls with wrong arguments. A missing separator gives 12, a first
    // argument that is no text 13, a separator that is no text 15, and an empty separator, passed
    // below, 14.
    reader->parseonchar(QVariantList{QStringLiteral("a")});
    EXPECT_EQ(reader->lasterrorcode(), 12);
    reader->parseonchar(QVariantList{1, QStringLiteral("=")});
    EXPECT_EQ(reader->lasterrorcode(), 13);
    reader->parseonchar(QVariantList{QStringLiteral("a"), 1});
    EXPECT_EQ(reader->lasterrorcode(), 15);
    reader->parseonchar(QStringLiteral("a"), QString());
    EXPECT_EQ(reader->lasterrorcode(), 14);
}

TEST_F(ChapterTest, ReadsAFormChapter)
{
    // The blanks around the first key and its value are trimmed away. setuppropertys is a switch,
    // true by being there, and needs no "=". The blank last line is passed over.
    openWith("form", QStringLiteral("printpreview3"),
             {QStringLiteral(" controllistchaptername = controls "), QStringLiteral("formpath="), QStringLiteral("setuppropertys"),
              QStringLiteral("  ")});
    reader->openform(QStringLiteral("printpreview3"));
    EXPECT_EQ(reader->lasterrorcode(), 0);
    EXPECT_EQ(reader->controllistchapter(), QStringLiteral("controls"));
    EXPECT_EQ(reader->formpath(), QString()) << "a line ending right after formpath= is passed over";
    EXPECT_TRUE(reader->setuppropertys());

    // Unlike "formpath=", which the splitter leaves whole so that it matches no key, both of these
    // are recognised as formpath and fail with 310 for want of a value.
    for (const QString &bad : {QStringLiteral("formpath"), QStringLiteral("formpath=   ")}) {
        // Only one file can be open at a time, so the file of the previous step has to go before
        // openWith makes the next.
        reader->closefile();
        openWith("form", QStringLiteral("f"), {bad});
        reader->openform(QStringLiteral("f"));
        EXPECT_EQ(reader->lasterrorcode(), 310) << bad.toStdString();
    }
}

TEST_F(ChapterTest, AFormChapterKeepsNothingOfTheFormReadBeforeIt)
{
    reader->openfile(chapters(
        {{QStringLiteral("first"), lines({QStringLiteral("chaptertype=form"), QStringLiteral("chaptername=first"),
                                          QStringLiteral("controllistchaptername=firstcontrols"), QStringLiteral("formpath=\\Inis"),
                                          QStringLiteral("readcustomlater=later")})},
         {QStringLiteral("second"), lines({QStringLiteral("chaptertype=form"), QStringLiteral("chaptername=second"),
                                           QStringLiteral("formmenuchaptername=menu")})}}));
    ASSERT_EQ(reader->lasterrorcode(), 0);
    reader->openform(QStringLiteral("first"));
    ASSERT_EQ(reader->controllistchapter(), QStringLiteral("firstcontrols"));
    // Read from the same open file with no close between, so whatever the second chapter does not
    // name has to be emptied by openform itself.
    reader->openform(QStringLiteral("second"));
    EXPECT_EQ(reader->lasterrorcode(), 0);
    EXPECT_EQ(reader->formmenuchapter(), QStringLiteral("menu"));
    EXPECT_EQ(reader->controllistchapter(), QString()) << "the second form names no control list";
    EXPECT_EQ(reader->formpath(), QString());
    EXPECT_EQ(reader->readcustomlater(), QString());
}

TEST_F(ChapterTest, ChapterHeadsAreChecked)
{
    // Each chapter is wrong in one way: "bare" has nothing after its two head lines, and the other
    // three carry a chaptername that differs from their record key.
    reader->openfile(chapters({{QStringLiteral("bare"), lines({QStringLiteral("chaptertype=form"), QStringLiteral("chaptername=bare")})},
                               {QStringLiteral("misnamed"), lines({QStringLiteral("chaptertype=form"), QStringLiteral("chaptername=other"),
                                                                   QStringLiteral("formpath=x")})},
                               {QStringLiteral("list"), lines({QStringLiteral("chaptertype=controllist"), QStringLiteral("chaptername=lis"),
                                                               QStringLiteral("listroot=x")})},
                               {QStringLiteral("detail"), lines({QStringLiteral("chaptertype=controldetail"),
                                                                 QStringLiteral("chaptername=det"), QStringLiteral("controltype=x")})}}));
    ASSERT_EQ(reader->lasterrorcode(), 0);
    // The same mistake has its own code in each of the three readers, 21 apart: a differing
    // chapter name is 30, 51 and 72, and a closed file, tested at the end, is 19, 40 and 61.
    // "list" fails with 27 in openform, since its type is checked before its name, and with 51 in
    // opencontrollist.
    const struct {
        std::function<void()> read;
        int code;
    } cases[] = {
        {[&] { reader->openform(QStringLiteral("bare")); }, 31},
        {[&] { reader->openform(QStringLiteral("misnamed")); }, 30},
        {[&] { reader->openform(QStringLiteral("list")); }, 27},
        {[&] { reader->openform(QStringLiteral("nowhere")); }, 24},
        {[&] { reader->openform(QVariantList{}); }, 20},
        {[&] { reader->opencontrollist(QStringLiteral("list")); }, 51},
        {[&] { reader->opencontrollist(QStringLiteral(" ")); }, 43},
        {[&] { reader->opencontroldetail(QStringLiteral("detail")); }, 72},
        {[&] { reader->opencontroldetail(QVariantList{7}); }, 63},
    };
    // All nine reads run on one open file, which works only because a failed read does not close
    // it.
    for (const auto &c : cases) {
        c.read();
        EXPECT_EQ(reader->lasterrorcode(), c.code);
        EXPECT_TRUE(reader->isfileopen()) << "a failed chapter read leaves the file open";
    }
    reader->closefile();
    reader->openform(QStringLiteral("bare"));
    EXPECT_EQ(reader->lasterrorcode(), 19);
    reader->opencontrollist(QStringLiteral("list"));
    EXPECT_EQ(reader->lasterrorcode(), 40);
    reader->opencontroldetail(QStringLiteral("detail"));
    EXPECT_EQ(reader->lasterrorcode(), 61);
}

TEST_F(ChapterTest, ReadsAControlList)
{
    // Lines between liststart and listend are trimmed, empty ones are skipped, and listroot is put
    // in front of the rest: " line101 " becomes "pp_line101". The blanks after listend do not keep
    // it from ending the list.
    openWith("controllist", QStringLiteral("controls"),
             {QStringLiteral("listsource=table"), QStringLiteral("listroot=pp_"), QStringLiteral("liststart"),
              QStringLiteral(" line101 "), QString(), QStringLiteral("line102"), QStringLiteral("listend  ")});
    reader->opencontrollist(QStringLiteral("controls"));
    EXPECT_EQ(reader->lasterrorcode(), 0);
    EXPECT_EQ(reader->listsource(), QStringLiteral("table"));
    EXPECT_EQ(reader->numcontrols(), 2);
    EXPECT_EQ(reader->controllist(), (QStringList{QStringLiteral("pp_line101"), QStringLiteral("pp_line102")}));

    reader->closefile();
    // A root of blanks only is refused with 55; it does not count as an empty prefix.
    openWith("controllist", QStringLiteral("c"), {QStringLiteral("listroot= ")});
    reader->opencontrollist(QStringLiteral("c"));
    EXPECT_EQ(reader->lasterrorcode(), 55);
}

TEST_F(ChapterTest, ReadsAControlDetail)
{
    // Between proplist and propend the lines keep their leading blanks, unlike controlname, whose
    // value is trimmed; only the empty line is dropped, so two properties remain. create stands
    // after propend to show that ordinary keys are read again once the list has ended.
    openWith("controldetail", QStringLiteral("d1"),
             {QStringLiteral("controltype=ceditbox"), QStringLiteral("controlname= line101 "), QStringLiteral("setupcode=do something()"),
              QStringLiteral("proplist"), QStringLiteral(".TOP=10"), QString(), QStringLiteral("   HEIGHT=20"), QStringLiteral("propend"),
              QStringLiteral("create=later")});
    reader->opencontroldetail(QStringLiteral("d1"));
    EXPECT_EQ(reader->lasterrorcode(), 0);
    EXPECT_EQ(reader->controltype(), QStringLiteral("ceditbox"));
    EXPECT_EQ(reader->controlname(), QStringLiteral("line101"));
    EXPECT_EQ(reader->numprops(), 2);
    EXPECT_EQ(reader->proplist(), (QStringList{QStringLiteral(".TOP=10"), QStringLiteral("   HEIGHT=20")}));
    EXPECT_EQ(reader->createtime(), QStringLiteral("later"));
    EXPECT_EQ(reader->setupcode(), QStringLiteral("do something()")) << "kept, never run";

    reader->closefile();
    // One of two kinds of failure: createmethod=make sets code 86 and stays unset, but the lines
    // after it are still read.
    openWith("controldetail", QStringLiteral("d2"),
             {QStringLiteral("createmethod=make"), QStringLiteral("controlname=after")});
    reader->opencontroldetail(QStringLiteral("d2"));
    EXPECT_EQ(reader->lasterrorcode(), 86);
    EXPECT_EQ(reader->createmethod(), QString());
    EXPECT_EQ(reader->controlname(), QStringLiteral("after")) << "a refused value does not stop the read";

    reader->closefile();
    // The other kind: a blank controlname gives 81 and ends the read, so the controltype line
    // below it is never reached.
    openWith("controldetail", QStringLiteral("d3"), {QStringLiteral("controlname=  "), QStringLiteral("controltype=never")});
    reader->opencontroldetail(QStringLiteral("d3"));
    EXPECT_EQ(reader->lasterrorcode(), 81);
    EXPECT_EQ(reader->controltype(), QString()) << "an empty stopping key ends the read";
}

TEST_F(ChapterTest, ReadCustomGoesToTheControllerAndAMissingOperationDoesNotStopTheRead)
{
    QStringList handed;
    // No operation is registered yet. The readcustom line is then passed over without an error,
    // and the formpath after it is still read.
    openWith("form", QStringLiteral("f"), {QStringLiteral("readcustom= some text"), QStringLiteral("formpath=\\Inis")});
    reader->openform(QStringLiteral("f"));
    EXPECT_EQ(reader->lasterrorcode(), 0);
    EXPECT_EQ(reader->formpath(), QStringLiteral("\\Inis"));

    // Registered on the form, not on the reader, because readcustom is handed to the controller.
    // args.value(0) gives an empty value if no argument came, where an index would fail.
    CommandRunner::registerOperation(form.get(), QStringLiteral("chapterreadspecial"), [&handed](const QVariantList &args) {
        handed.append(args.value(0).toString());
        return CommandResult::success();
    });
    reader->openform(QStringLiteral("f"));
    // Everything after the "=" is handed over as it stands, leading blank included, although other
    // values of a form chapter are trimmed.
    EXPECT_EQ(handed, QStringList{QStringLiteral(" some text")});
}

} // namespace

} // namespace karvo::test
