// The property decoder and the setups: rows of the base and of the three labelled classes, the
// value kinds, quote removal, the added-property bag, the chapter and table setups.
#include "tests/framework/fixture.h"

#include "dbf/dbftable.h"
#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/chapteraccess.h"
#include "framework/clabel.h"
#include "framework/cshape.h"
#include "framework/ctextbox.h"
#include "framework/memorecords.h"
#include "framework/propertydecoder.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace karvo::test {

namespace {

using DecoderTest = FrameworkTest;

// Reads the colour from the widget's palette, so the colour checks compare what was set, not
// painted pixels.
QColor background(const QWidget *w) { return w->palette().color(QPalette::Window); }

TEST_F(DecoderTest, KnowsTheNamesOfEveryRowTable)
{
    // The four table sizes are pinned, so adding or dropping a row in a decoder table means
    // changing the matching number here.
    EXPECT_EQ(PropertyDecoder::baseRowCount(), 181);
    EXPECT_EQ(PropertyDecoder::labelRowCount(), 40);
    EXPECT_EQ(PropertyDecoder::buttonRowCount(), 83);
    EXPECT_EQ(PropertyDecoder::editRowCount(), 111);
}

TEST_F(DecoderTest, ConvertsValuesByKind)
{
    // The outcome follows the letter T in either case: "NOT" is true because it holds one, "yes"
    // is false because it does not, and empty text is false.
    const struct {
        const char *text;
        bool logical;
    } logicals[] = {{"T", true}, {".T.", true}, {"true", true}, {"NOT", true}, {"F", false}, {"no", false}, {"yes", false}, {"", false}};
    for (const auto &c : logicals)
        EXPECT_EQ(PropertyDecoder::toLogical(QString::fromLatin1(c.text)), c.logical) << c.text;
    // A colour is red + green * 256 + blue * 65536. Parts that are not given count as 0, so "255"
    // alone is the same red as "255,0,0"; a blank after a comma does no harm.
    EXPECT_EQ(PropertyDecoder::toColour(QStringLiteral("255,0,0")), 255);
    EXPECT_EQ(PropertyDecoder::toColour(QStringLiteral("0, 0, 255")), 255 * 65536);
    EXPECT_EQ(PropertyDecoder::toColour(QStringLiteral("255")), 255);
    // Leading blanks are skipped and reading ends at the first character that is no digit. Text
    // without a leading number gives 0 and not an error.
    EXPECT_EQ(PropertyDecoder::toNumber(QStringLiteral("  12abc")), 12);
    EXPECT_EQ(PropertyDecoder::toNumber(QStringLiteral("abc")), 0);
}

TEST_F(DecoderTest, RemovesQuotesByLevel)
{
    // In these rows the quotes go when the control's level and the call's level add up to 2: 1 and
    // 1, 0 and 2, or 2 and 0. A sum of 1 keeps them, as does a control level of 5 with a call
    // level of 2, and a call level of 3 gives empty text. Blanks outside the quotes stay, a lone
    // opening quote is removed, and quotes inside the text are left alone.
    const struct {
        const char *text;
        int control, call;
        const char *expected;
    } cases[] = {
        {"\"Total\"", 1, 1, "Total"},
        {"\"Total\"", 0, 1, "\"Total\""},
        {"\"Total\"", 0, 2, "Total"},
        {"\"Total\"", 1, 0, "\"Total\""},
        {"\"Total\"", 2, 0, "Total"},
        {"\"Total\"", 5, 2, "\"Total\""},
        {"  \"word\"  ", 1, 1, "  word  "},
        {"\"open only", 1, 1, "open only"},
        {"say \"hi\" now", 1, 1, "say \"hi\" now"},
        {"\"x\"", 1, 3, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PropertyDecoder::dequote(QString::fromLatin1(c.text), c.control, c.call), QString::fromLatin1(c.expected))
            << c.text << " at " << c.control << "/" << c.call;
    // The control's method takes the control level from the control itself, here 1, so the level
    // passed in decides: 1 + 0 keeps the quotes and 1 + 1 removes them. Text that is not a string,
    // or a level given as a string, yields an empty result.
    auto *box = place<ceditbox>(QStringLiteral("box"));
    EXPECT_EQ(box->dequote(QStringLiteral("\"a\"")), QStringLiteral("\"a\"")) << "no level given counts as 0";
    EXPECT_EQ(box->dequote(QStringLiteral("\"a\""), 1), QStringLiteral("a"));
    EXPECT_EQ(box->dequote(5, 1), QString());
    EXPECT_EQ(box->dequote(QStringLiteral("\"a\""), QStringLiteral("1")), QString());
}

TEST_F(DecoderTest, SetsTheControlItsEdgesAndItsFrameworkProperties)
{
    auto *box = place<ceditbox>(QStringLiteral("box"));
    box->setProps(QStringLiteral("backcolor"), QStringLiteral("255,0,0"));
    EXPECT_EQ(background(box), QColor(255, 0, 0));
    // Green is set in between so that the next check cannot pass on the red left over from the
    // first call. The row names work in lower and upper case.
    box->setProps(QStringLiteral("BACKCOLOR"), QStringLiteral("0,255,0"));
    box->setProps(QStringLiteral("BACKCOLOR"), QStringLiteral("255"));
    EXPECT_EQ(background(box), QColor(255, 0, 0));

    // The part before the dot picks the edge the row goes to. The bottom edge is checked as well,
    // to show that the other edges are not touched.
    box->setProps(QStringLiteral("TOPBORDER.VISIBLE"), QStringLiteral(".F."));
    EXPECT_FALSE(box->topBorder()->isShown());
    EXPECT_TRUE(box->bottomBorder()->isShown());

    box->setProps(QStringLiteral("MYHELPTEXT"), QStringLiteral("\"Total\""));
    EXPECT_EQ(box->property("myHelpText").toString(), QStringLiteral("Total"));
    // With the control level at 0 the same kind of row keeps its quotes, which fits a decoder that
    // dequotes with a call level of 1 (0 + 1 is not 2).
    box->setProperty("dequoteLevel", 0);
    box->setProps(QStringLiteral("MYHELPTEXT"), QStringLiteral("\"Kept\""));
    EXPECT_EQ(box->property("myHelpText").toString(), QStringLiteral("\"Kept\""));
    // The level has to go back to 1, because the TAG row further down expects its quotes to be
    // removed.
    box->setProperty("dequoteLevel", 1);

    box->setProps(QStringLiteral("left"), QStringLiteral("25"));
    box->setProps(QStringLiteral("WIDTH"), QStringLiteral("120"));
    EXPECT_EQ(box->geometry().left(), 25);
    EXPECT_EQ(box->width(), 120);
    box->setProps(QStringLiteral("MYTABORDER"), QStringLiteral("7"));
    EXPECT_EQ(box->property("myTabOrder").toInt(), 7);
    box->setProps(QStringLiteral("HASSTORAGE"), QStringLiteral("F"));
    EXPECT_FALSE(box->property("hasStorage").toBool());
    box->setProps(QStringLiteral("VALUE"), QStringLiteral("typed"));
    EXPECT_EQ(box->value().toString(), QStringLiteral("typed"));
    box->setProps(QStringLiteral("TAG"), QStringLiteral("\"note\""));
    EXPECT_EQ(box->property("Tag").toString(), QStringLiteral("note"));

    box->setProps(QStringLiteral("ENABLED"), QStringLiteral("yes"));
    EXPECT_FALSE(box->isEnabled()) << "yes holds no letter T";
    EXPECT_FALSE(box->editWidget()->isEnabled());

    // QObject::setProperty would create a dynamic property for an unknown name. The invalid
    // QVariant shows that the decoder drops such a row instead of passing it on.
    box->setProps(QStringLiteral("NOSUCHNAME"), QStringLiteral("1"));
    EXPECT_FALSE(box->property("NOSUCHNAME").isValid());
}

TEST_F(DecoderTest, FileRowsNeedAnExistingFile)
{
    auto *shape = place<cshape>(QStringLiteral("shape"));
    // A path to a file that does not exist leaves the picture name empty; it is not stored for
    // later.
    shape->setProps(QStringLiteral("PICTURE"), QStringLiteral("\\missing.png"));
    EXPECT_EQ(shape->picture(), QString());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The image has to be on disk before the row is applied. It is the same file that the
    // backslash path below names, relative to the test folder.
    ASSERT_TRUE(image.save(folder->file(QStringLiteral("Inis/pic.png"))));
    shape->setProps(QStringLiteral("PICTURE"), QStringLiteral("\\Inis\\pic.png"));
    // The picture name is kept as it was written, with its backslashes, while the loaded image
    // ends up in the container's pixmap.
    EXPECT_EQ(shape->picture(), QStringLiteral("\\Inis\\pic.png"));
    EXPECT_FALSE(shape->container()->pixmap().isNull());

    auto *button = place<ccmndbtn>(QStringLiteral("button"));
    button->setProps(QStringLiteral("COMMAND1.PICTURE"), QStringLiteral("\\nothere.png"));
    EXPECT_TRUE(button->button()->icon().isNull());
    button->setProps(QStringLiteral("COMMAND1.PICTURE"), QStringLiteral("\\Inis\\pic.png"));
    EXPECT_FALSE(button->button()->icon().isNull());
}

TEST_F(DecoderTest, ReachesTheInnerPartsOfTheLabelledClasses)
{
    auto *button = place<ccmndbtn>(QStringLiteral("button"));
    // The quotes are removed but the ampersand stays in the text, where Qt reads it as the mark of
    // the shortcut letter.
    button->setProps(QStringLiteral("COMMAND1.CAPTION"), QStringLiteral("\"&Print\""));
    EXPECT_EQ(button->button()->text(), QStringLiteral("&Print"));
    button->setProps(QStringLiteral("COMMAND1.ENABLED"), QStringLiteral(".F."));
    EXPECT_FALSE(button->button()->isEnabled());
    EXPECT_TRUE(button->isEnabled()) << "the inner part's row reaches that part only";

    auto *label = place<clabel>(QStringLiteral("label"));
    label->setProps(QStringLiteral("LABEL1.FORECOLOR"), QStringLiteral("0,0,255"));
    EXPECT_EQ(label->label()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    label->setProps(QStringLiteral("LABEL1.CAPTION"), QStringLiteral("Amount"));
    EXPECT_EQ(label->label()->text(), QStringLiteral("Amount"));
    // The hook is stored as plain text, with its parentheses and dots untouched.
    label->setProps(QStringLiteral("MYDBLCLICK"), QStringLiteral("thisform.oxForm1.compMatrix()"));
    EXPECT_EQ(label->property("myDblClick").toString(), QStringLiteral("thisform.oxForm1.compMatrix()"));

    auto *box = place<ceditbox>(QStringLiteral("box"));
    box->setProps(QStringLiteral("EDIT1.READONLY"), QStringLiteral(".T."));
    EXPECT_TRUE(box->edit()->isReadOnly());
    // The name is taken beforehand because the NAME row must leave the inner editor's object name
    // as it was.
    const QString before = box->editWidget()->objectName();
    box->setProps(QStringLiteral("EDIT1.NAME"), QStringLiteral("renamed"));
    EXPECT_EQ(box->editWidget()->objectName(), before);
    box->setProps(QStringLiteral("EDIT1.VALUE"), QStringLiteral("inner"));
    EXPECT_EQ(box->edit()->text(), QStringLiteral("inner"));
    box->setProps(QStringLiteral("MYRIGHTCLICK"), QStringLiteral("MENU:\\Inis\\Menu001.dbf"));
    EXPECT_EQ(box->property("myRightClick").toString(), QStringLiteral("MENU:\\Inis\\Menu001.dbf"));
    box->setProps(QStringLiteral("MYTOPVALUE"), QStringLiteral("99"));
    EXPECT_EQ(box->property("myTopValue").toDouble(), 99);

    auto *check = place<ccheckbox>(QStringLiteral("check"));
    // The caption is remembered first, since the check is that it stays the same, whatever the
    // control starts with.
    const QString caption = check->label()->text();
    check->setProps(QStringLiteral("LABEL1.CAPTION"), QStringLiteral("ignored"));
    EXPECT_EQ(check->label()->text(), caption) << "the check box has no rows of its own";
}

TEST_F(DecoderTest, MasksAreKeptButShapeNothingThatIsTyped)
{
    // The masks' format codes are not Qt's input-mask codes: "9" and "-" would refuse letters
    // and put in separators of their own.
    auto *box = place<ceditbox>(QStringLiteral("box"));
    // Both masks are stored word for word and can be read back as properties, although they do not
    // restrict the typing below.
    box->setProps(QStringLiteral("MYMASK"), QStringLiteral("999-99"));
    box->setProps(QStringLiteral("MYDISPLAYMASK"), QStringLiteral("$999.99"));
    EXPECT_EQ(box->property("myMask").toString(), QStringLiteral("999-99"));
    EXPECT_EQ(box->property("myDisplayMask").toString(), QStringLiteral("$999.99"));

    auto *text = place<ctextbox>(QStringLiteral("text"));
    text->setProperty("myMask", QStringLiteral("999-99"));
    text->setProperty("myDisplayMask", QStringLiteral("$999.99"));
    // The casts give both editors one common type, which the braced list needs. Each goes through
    // the whole cycle of gaining focus, typing and leaving by Tab, so a mask applied on entry or
    // on exit would show up too.
    for (QWidget *w : {static_cast<QWidget *>(box->editWidget()), static_cast<QWidget *>(text->text())}) {
        w->setFocus(Qt::TabFocusReason);
        // Focus may arrive only after events have been processed, so the test waits for it; keys
        // sent earlier would not exercise the focused state.
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->hasFocus(); }));
        QTest::keyClicks(w, QStringLiteral("ab1"));
        QTest::keyClick(w, Qt::Key_Tab);
    }
    EXPECT_EQ(box->edit()->text(), QStringLiteral("ab1"));
    EXPECT_EQ(text->text()->text(), QStringLiteral("ab1"));
    EXPECT_EQ(text->text()->inputMask(), QString());
}

TEST_F(DecoderTest, AddedPropertiesGoToABagAndNeverOverADeclaredOne)
{
    auto *box = place<ceditbox>(QStringLiteral("box"));
    // The name stands before the comma and the value after it. Without a comma, as in the next
    // row, the property is added with the value false.
    box->setProps(QStringLiteral("ADDPROPERTY"), QStringLiteral("myExtra,42"));
    box->setProps(QStringLiteral("ADDPROPERTY"), QStringLiteral("flag"));
    // myHelpText is already declared by the control, so the row must leave its default text in
    // place.
    box->setProps(QStringLiteral("ADDPROPERTY"), QStringLiteral("myHelpText,overwritten"));
    // An edge has a bag of its own: the dotted row is looked up on the left edge below, not on the
    // box.
    box->setProps(QStringLiteral("LEFTBORDER.ADDPROPERTY"), QStringLiteral("edgeNote,x"));
    // The lookup ignores case: the name was added as myExtra and is found as MYEXTRA.
    EXPECT_EQ(PropertyDecoder::addedProperty(box, QStringLiteral("MYEXTRA")).toString(), QStringLiteral("42"));
    EXPECT_EQ(PropertyDecoder::addedProperty(box, QStringLiteral("flag")), QVariant(false));
    EXPECT_EQ(box->property("myHelpText").toString(), QStringLiteral("Default Help Text"));
    EXPECT_EQ(PropertyDecoder::addedProperty(box->leftBorder(), QStringLiteral("edgeNote")).toString(), QStringLiteral("x"));
}

TEST_F(DecoderTest, AHookSetFromADescriptionRunsThroughTheCommandRunnerOnly)
{
    auto *button = place<ccmndbtn>(QStringLiteral("button"));
    button->setProps(QStringLiteral("MYKCCOMMAND"), QStringLiteral("thisform.oxForm1.compMatrix()"));
    EXPECT_EQ(hookRuns(), 0) << "setting a hook runs nothing";
    // The count goes from 0 to 1 on the click, which shows that the stored text is used when the
    // button is pressed and not when the row is applied.
    QTest::mouseClick(button->button(), Qt::LeftButton);
    EXPECT_EQ(hookRuns(), 1);
}

TEST_F(DecoderTest, SetsUpFromAKeyValueDescription)
{
    const QString table = folder->file(QStringLiteral("Inis/setup.dbf"));
    ASSERT_EQ(dbf::DbfTable::create(table, {dbf::Field::character(QStringLiteral("theKey"), 40),
                                            dbf::Field::memo(QStringLiteral("theData"))}),
              dbf::Status::Ok);
    dbf::DbfTable t;
    ASSERT_EQ(t.open(table), dbf::Status::Ok);
    // The key is stored in capitals and asked for as "totalBox", so the match ignores case. The
    // memo mixes a padded line, one without an equals sign, an empty one and a lower-case name.
    t.append({{QStringLiteral("theKey"), QStringLiteral("TOTALBOX")},
              {QStringLiteral("theData"), QStringLiteral("  MYHELPTEXT=Total  \r\nno equals here\r\n\r\nleft=30")}});
    t.append({{QStringLiteral("theKey"), QStringLiteral("SKIPPED")}, {QStringLiteral("theData"), QStringLiteral("ignore\r\nLEFT=99")}});
    t.close();

    auto *box = place<ceditbox>(QStringLiteral("box"));
    EXPECT_TRUE(box->setup(QStringLiteral("totalBox"), QStringLiteral("\\Inis\\setup.dbf")));
    // The control takes the name in the caller's spelling, not in the spelling of the table's key.
    EXPECT_EQ(box->property("myName").toString(), QStringLiteral("totalBox"));
    EXPECT_EQ(box->property("myHelpText").toString(), QStringLiteral("Total"));
    EXPECT_EQ(box->geometry().left(), 30);
    // All four memo lines are kept, trimmed and in order, including the empty one. The line
    // without an equals sign is passed over, and left=30 after it still takes effect.
    EXPECT_EQ(box->property("myFields").toStringList(),
              (QStringList{QStringLiteral("MYHELPTEXT=Total"), QStringLiteral("no equals here"), QString(), QStringLiteral("left=30")}));
    // One entry per memo line, and each stays false, even for the two lines that were applied.
    EXPECT_EQ(box->property("myFieldsParsed").toList(), QVariantList(4, false));

    // A memo that begins with "ignore" counts as a successful setup, yet its LEFT=99 is not
    // applied, so the 30 from the first setup remains.
    EXPECT_TRUE(box->setup(QStringLiteral("skipped"), QStringLiteral("\\Inis\\setup.dbf")));
    EXPECT_EQ(box->geometry().left(), 30) << "IGNORE applies nothing";
    // Setup reports failure for a key that is not in the table, a table that does not exist, an
    // empty key and a key that is a number.
    EXPECT_FALSE(box->setup(QStringLiteral("absent"), QStringLiteral("\\Inis\\setup.dbf")));
    EXPECT_FALSE(box->setup(QStringLiteral("totalBox"), QStringLiteral("\\Inis\\none.dbf")));
    EXPECT_FALSE(box->setup(QString(), QStringLiteral("\\Inis\\setup.dbf")));
    EXPECT_FALSE(box->setup(3, QStringLiteral("\\Inis\\setup.dbf")));
}

TEST_F(DecoderTest, AChapterSetupStopsAtALineWithoutEquals)
{
    const QString file = folder->file(QStringLiteral("Inis/chapter.dbf"));
    ASSERT_EQ(dbf::DbfTable::create(file, {dbf::Field::character(QStringLiteral("thekey"), 40),
                                           dbf::Field::memo(QStringLiteral("theData"))}),
              dbf::Status::Ok);
    dbf::DbfTable t;
    ASSERT_EQ(t.open(file), dbf::Status::Ok);
    // Writes one chapter as one record: the key names the chapter and the lines are joined with CR
    // LF into its memo.
    const auto add = [&t](const char *key, const QStringList &lines) {
        t.append({{QStringLiteral("thekey"), QString::fromLatin1(key)}, {QStringLiteral("theData"), lines.join(QStringLiteral("\r\n"))}});
    };
    // The header record gives the number of chapters and their names; each name is the key of a
    // record added below.
    add("inifileid", {QStringLiteral("name=test"), QStringLiteral("chapters=2"), QStringLiteral("chapter1=good"),
                      QStringLiteral("chapter2=bad")});
    // The properties stand between proplist and propend. The leading dot of ".MYHELPTEXT" does not
    // stop the row from reaching myHelpText.
    add("good", {QStringLiteral("chaptertype=controldetail"), QStringLiteral("chaptername=good"), QStringLiteral("controlname=total"),
                 QStringLiteral("proplist"), QStringLiteral(".MYHELPTEXT=Total"), QStringLiteral("top=12"), QStringLiteral("propend")});
    add("bad", {QStringLiteral("chaptertype=controldetail"), QStringLiteral("chaptername=bad"), QStringLiteral("controlname=half"),
                QStringLiteral("proplist"), QStringLiteral("MYHELPTEXT=First"), QStringLiteral("LEFT=40"),
                QStringLiteral("no equals"), QStringLiteral("TOP=90"), QStringLiteral("propend")});
    t.close();

    // The reader is given a pointer to the records, so they are declared first and outlive it.
    memorecords records;
    chapteraccess reader(&records);
    reader.openfile(file);
    ASSERT_EQ(reader.lasterrorcode(), 0);
    auto *good = place<ceditbox>(QStringLiteral("good"));
    // The chapter is opened on the reader before the control is set up, because chapterSetup
    // receives the reader and no chapter name.
    reader.opencontroldetail(QStringLiteral("good"));
    EXPECT_TRUE(good->chapterSetup(&reader));
    // The name comes from the chapter's controlname line, not from the chapter or from the name
    // the box was placed under.
    EXPECT_EQ(good->property("myName").toString(), QStringLiteral("total"));
    EXPECT_EQ(good->property("myHelpText").toString(), QStringLiteral("Total"));
    EXPECT_EQ(good->geometry().top(), 12);

    auto *half = place<ceditbox>(QStringLiteral("half"));
    // The starting position is remembered so that the check does not depend on where the box was
    // placed.
    const int top = half->geometry().top();
    reader.opencontroldetail(QStringLiteral("bad"));
    // Nothing is rolled back on failure: the help text and LEFT=40 stand before the bad line and
    // stay applied, while TOP=90 after it is never reached. A key and value setup skips such a
    // line instead.
    EXPECT_FALSE(half->chapterSetup(&reader));
    EXPECT_EQ(half->property("myHelpText").toString(), QStringLiteral("First"));
    EXPECT_EQ(half->geometry().left(), 40);
    EXPECT_EQ(half->geometry().top(), top) << "lines after the bad one are not applied";
    EXPECT_FALSE(half->chapterSetup(nullptr));
    reader.closefile();
}

TEST_F(DecoderTest, NumberHelpers)
{
    // The word takes the second character as the high byte and the first as the low one: "1A"
    // gives 0x41 * 256 + 0x31 = 16689. A single character fills just the low byte, and a third is
    // ignored, as in "xyz". As hex, "1A" is 1 * 16 + 10 = 26. Empty text gives 0 in both, bad hex
    // digits give -1, and a value that is not text gives -1 in both.
    const struct {
        QVariant text;
        double hex;
        int word;
    } cases[] = {
        {QStringLiteral("1A"), 26, 0x41 * 256 + 0x31},
        {QStringLiteral("10"), 16, 0x30 * 256 + 0x31},
        {QStringLiteral("ff"), 255, 0x66 * 256 + 0x66},
        {QStringLiteral("A"), 10, 0x41},
        {QString(), 0, 0},
        {QStringLiteral("xyz"), -1, 0x79 * 256 + 0x78},
        {42, -1, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(oxbase::hex2dec(c.text), c.hex) << c.text.toString().toStdString();
        EXPECT_EQ(oxbase::charToWord(c.text), c.word) << c.text.toString().toStdString();
    }
}

} // namespace

} // namespace karvo::test
