// From job page to sheet items: the kinds, check box values, positions and the page's edges;
// the style words of extra values; the paper codes.
#include "printdriver/fieldstyle.h"
#include "printdriver/job/jobreader.h"
#include "printdriver/papersetup.h"
#include "printdriver/sheetlayout.h"

#include "tests/printdriver/jobtext.h"
#include "tests/statement/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using karvo::printdriver::FieldStyle;
using karvo::printdriver::PaperSetup;
using karvo::printdriver::SheetItem;
using karvo::printdriver::SheetLayout;
using karvo::printjob::JobNote;
using karvo::printjob::JobReader;
using karvo::test::JobText;

// Job text, built by JobText or given as raw lines, is read by JobReader, and SheetLayout turns a
// sheet into items to draw and notes on what was clipped or left out. The layout tests look items
// up by name and notes by a part of their text, so a missing item and its reason can be checked
// together. Two further tests stand apart from jobs: one parses style words, the other turns
// numeric paper settings into a page layout and option values. This page size, in points, is the
// default for layouts, so the edges lie at 612 across and 792 down.
const QSizeF kLetter(612, 792);

struct Laid {
    QList<SheetItem> items;
    QList<JobNote> notes;

    // Returns the first item of that name, or nullptr when the field was left out. The pointer
    // leads into items, so it holds only as long as this Laid lives and its list is unchanged.
    const SheetItem *item(const QString &name) const
    {
        for (const SheetItem &i : items) {
            if (i.name == name)
                return &i;
        }
        return nullptr;
    }
    // Looks for a part of the text, so a test does not depend on a note's full wording.
    bool noted(const QString &part) const
    {
        return std::any_of(notes.begin(), notes.end(), [&](const JobNote &n) { return n.text.contains(part); });
    }
};

// Lays out the first sheet only; a job without sheets gives an empty result. The notes come from
// the layout step alone, so an empty list says nothing about how the reading went.
Laid layOut(const JobText &text, const QSizeF &page = kLetter)
{
    const auto job = JobReader::read(text.bytes());
    Laid laid;
    if (!job.sheets.isEmpty())
        laid.items = SheetLayout::layout(job.sheets.first(), page, laid.notes);
    return laid;
}

TEST(SheetLayout, EachKindBecomesItsItem)
{
    JobText text;
    // Eight fields go in and six items come out: the "test" field and the unknown "barcode" are
    // dropped, each with a note. Values follow all the fields and find theirs by name.
    text.header()
        .page(1)
        .field(QStringLiteral("line101"), QStringLiteral("singlelineeditbox"), QRectF(300, 100, 80, 12))
        .field(QStringLiteral("lineD"), QStringLiteral("multilineeditbox"), QRectF(40, 150, 170, 48), QStringLiteral("3"))
        .field(QStringLiteral("lineA"), QStringLiteral("clabel"), QRectF(40, 20, 100, 12))
        .field(QStringLiteral("D. Name of Borrower"), QStringLiteral("comment"), QRectF(40, 140, 170, 10))
        .field(QStringLiteral("rule1"), QStringLiteral("hline"), QRectF(36, 112, 540, 0))
        .field(QStringLiteral("rule2"), QStringLiteral("vline"), QRectF(380, 90, 0, 300))
        .field(QStringLiteral("Test7"), QStringLiteral("test"), QRectF(11, 10, 11, 10))
        .field(QStringLiteral("odd"), QStringLiteral("barcode"), QRectF(10, 10, 10, 10))
        .value(QStringLiteral("line101"), QStringLiteral("1,000.00/m/jignored"))
        .value(QStringLiteral("lineD"), QStringLiteral("John Smith\r\n12 Elm St"))
        .value(QStringLiteral("lineA"), QStringLiteral("File 12"))
        .endPage()
        .endJob();
    const Laid laid = layOut(text);
    // A wrong count stops the test here, because the checks below use looked-up items without
    // testing each for nullptr.
    ASSERT_EQ(laid.items.size(), 6);

    const SheetItem *amount = laid.item(QStringLiteral("line101"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->kind, SheetItem::Kind::Text);
    EXPECT_EQ(amount->rect, QRectF(300, 100, 80, 12));
    EXPECT_EQ(amount->text, QStringLiteral("1,000.00/m/jignored")); // the builder encoded the slashes

    EXPECT_EQ(laid.item(QStringLiteral("lineD"))->kind, SheetItem::Kind::WrappedText);
    // In a multi-line box CR LF becomes a single line feed, which keeps the break without a stray
    // character.
    EXPECT_EQ(laid.item(QStringLiteral("lineD"))->text, QStringLiteral("John Smith\n12 Elm St"));
    EXPECT_EQ(laid.item(QStringLiteral("lineA"))->text, QStringLiteral("File 12"));
    // A comment field gets no value in this job; its name is the text that is printed.
    EXPECT_EQ(laid.item(QStringLiteral("D. Name of Borrower"))->text, QStringLiteral("D. Name of Borrower"));
    EXPECT_EQ(laid.item(QStringLiteral("rule1"))->kind, SheetItem::Kind::HorizontalLine);
    EXPECT_EQ(laid.item(QStringLiteral("rule2"))->kind, SheetItem::Kind::VerticalLine);
    EXPECT_EQ(laid.item(QStringLiteral("Test7")), nullptr);
    EXPECT_TRUE(laid.noted(QStringLiteral("test field")));
    EXPECT_TRUE(laid.noted(QStringLiteral("unknown kind \"barcode\"")));
}

TEST(SheetLayout, SingleLineValuesStayOnOneLine)
{
    JobText text;
    text.header().page(1).field(QStringLiteral("a"), QStringLiteral("singlelineeditbox"), QRectF(10, 10, 200, 12));
    // Written as raw lines because the builder's value() would encode the slashes, and here /m and
    // /j must reach the reader as line-break codes. The pair /m/j gives one blank, not two, and a
    // lone /j gives one as well.
    text.line(QStringLiteral("fieldName = a")).line(QStringLiteral("fieldValue = one/m/jtwo/jthree")).line(QStringLiteral("fieldSetValue"));
    text.endPage().endJob();
    // The Laid is a temporary that lives to the end of this statement, just long enough for the
    // pointer from item() to be read.
    EXPECT_EQ(layOut(text).item(QStringLiteral("a"))->text, QStringLiteral("one two three"));
}

TEST(SheetLayout, CheckBoxValuesMarkTheChosenBox)
{
    struct Case {
        const char *value; // nullptr: no value line
        int marked;        // the box marked, 0 for none
    };
    // T in either case marks the first box, and a number marks the box with that position, counted
    // from 1. With three boxes, 4 is past the end and 0 before the start, so neither marks
    // anything; F, x, an empty value and a missing value leave them all blank too.
    const Case cases[] = {{"T", 1}, {"t", 1}, {"F", 0}, {"", 0}, {nullptr, 0}, {"2", 2}, {"3", 3}, {"4", 0}, {"0", 0}, {"x", 0}};
    for (const Case &c : cases) {
        JobText text;
        text.header().page(1).checkBox(QStringLiteral("loanType"),
                                       {QRectF(300, 40, 8, 8), QRectF(340, 40, 8, 8), QRectF(380, 40, 8, 8)});
        if (c.value)
            text.value(QStringLiteral("loanType"), QString::fromUtf8(c.value));
        text.endPage().endJob();
        const Laid laid = layOut(text);
        // The boxes are laid out whatever the value, since an unmarked box must still be printed.
        ASSERT_EQ(laid.items.size(), 3) << c.value;
        for (int k = 1; k <= 3; ++k) {
            // Each box is an item of its own, named after the field with "value" and its number
            // added: loanTypevalue1 to loanTypevalue3.
            const SheetItem *box = laid.item(QStringLiteral("loanTypevalue%1").arg(k));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->kind, SheetItem::Kind::CheckBox);
            // At most one k equals the expected number, so this also proves that no second box is
            // marked. For 0 no k matches and all three must be blank.
            EXPECT_EQ(box->marked, k == c.marked) << (c.value ? c.value : "(none)") << " box " << k;
        }
        // Even a value that fits no box, such as 4 or x, passes without a note.
        EXPECT_TRUE(laid.notes.isEmpty());
    }
}

TEST(SheetLayout, TwoCheckBoxesWithSimilarNamesKeepTheirValues)
{
    // "line303From" and "line303Fromvalue1"-like names must not steal each other's values.
    JobText text;
    // The first field's item is called line303value1, which begins with the second field's name,
    // so a match by prefix could mix them up. The values are opposite, T and F, so that a value
    // taken from the wrong field shows.
    text.header()
        .page(1)
        .checkBox(QStringLiteral("line303"), {QRectF(100, 500, 8, 8)})
        .checkBox(QStringLiteral("line303value"), {QRectF(150, 500, 8, 8)})
        .value(QStringLiteral("line303"), QStringLiteral("T"))
        .value(QStringLiteral("line303value"), QStringLiteral("F"))
        .endPage()
        .endJob();
    const Laid laid = layOut(text);
    EXPECT_TRUE(laid.item(QStringLiteral("line303value1"))->marked);
    EXPECT_FALSE(laid.item(QStringLiteral("line303valuevalue1"))->marked);
}

TEST(SheetLayout, PositionsAgainstThePage)
{
    struct Case {
        QRectF rect;
        const char *type;
        bool printed;
        bool clipped;
        const char *note; // nullptr: none
    };
    // A field that fills the page exactly is not clipped. From 560 a width of 80 reaches 640, past
    // 612, and from 790 a height of 10 reaches 800, past 792; both are kept but clipped, as is the
    // one starting at -5. Starting at 700 across or 900 down leaves nothing on the page, so the
    // field is dropped with a note.
    const Case cases[] = {
        {QRectF(0, 0, 612, 792), "comment", true, false, nullptr},
        {QRectF(560, 700, 80, 12), "comment", true, true, "runs past the page: clipped"},
        {QRectF(-5, 100, 50, 12), "comment", true, true, "runs past the page: clipped"},
        {QRectF(36, 790, 540, 10), "comment", true, true, "runs past the page: clipped"},
        {QRectF(700, 100, 50, 12), "comment", false, false, "lies outside the page"},
        {QRectF(36, 900, 540, 0), "hline", false, false, "lies outside the page"},
        {QRectF(36, 792, 540, 0), "hline", true, false, nullptr}, // a rule on the bottom edge
    };
    for (const Case &c : cases) {
        JobText text;
        text.header().page(1).field(QStringLiteral("f"), QString::fromUtf8(c.type), c.rect).endPage().endJob();
        const Laid laid = layOut(text);
        const SheetItem *item = laid.item(QStringLiteral("f"));
        EXPECT_EQ(item != nullptr, c.printed) << c.rect.left() << "," << c.rect.top();
        // A dropped field has no item, so there is no clipped flag to compare.
        if (item) {
            EXPECT_EQ(item->clipped, c.clipped) << c.rect.left() << "," << c.rect.top();
        }
        if (c.note)
            EXPECT_TRUE(laid.noted(QString::fromUtf8(c.note))) << c.note;
        else
            EXPECT_TRUE(laid.notes.isEmpty());
    }
}

TEST(SheetLayout, FieldsWithoutAUsablePositionAreLeftOut)
{
    // Empty, a word, a decimal comma and a bare sign: none of them may be read as 0 or cut to a
    // leading number, as the field would then be printed in the wrong place.
    const QStringList tops = {"", "ten", "1,5", "-"};
    for (const QString &top : tops) {
        // Raw lines are needed here, because the builder takes a QRectF, which cannot carry an
        // unreadable coordinate.
        const auto job = JobReader::readLines({"startjob", "newpage", "page=1", "pagetype=ocx", "fieldName = f",
                                               "fieldType = comment", "fieldHeight = 10", "fieldWidth = 10",
                                               "fieldCoordY = " + top, "fieldCoordX = 10", "fieldAdd", "endpage",
                                               "printpage", "endjob"});
        QList<JobNote> notes;
        EXPECT_TRUE(SheetLayout::layout(job.sheets.first(), kLetter, notes).isEmpty()) << top.toStdString();
        // Must hold before first() is called, which needs a list that is not empty.
        ASSERT_EQ(notes.size(), 1);
        EXPECT_TRUE(notes.first().text.contains(QStringLiteral("no usable position")));
        // The note points at fieldAdd, the eleventh line, where the field is completed, and not at
        // the bad fieldCoordY on the ninth.
        EXPECT_EQ(notes.first().line, 11);
    }
    // A negative size is no size.
    const auto job = JobReader::readLines({"startjob", "newpage", "page=1", "pagetype=ocx", "fieldName = f",
                                           "fieldType = comment", "fieldHeight = -10", "fieldWidth = 10",
                                           "fieldCoordY = 10", "fieldCoordX = 10", "fieldAdd", "endpage", "printpage",
                                           "endjob"});
    QList<JobNote> notes;
    EXPECT_TRUE(SheetLayout::layout(job.sheets.first(), kLetter, notes).isEmpty());
}

TEST(FieldStyle, ReadsItsWordsAndPassesOverOthers)
{
    // An empty style gives the defaults: left, no vertical choice, weight 0.5, and size 0, which
    // stands for the size the job sets.
    const FieldStyle plain = FieldStyle::parse(QString());
    EXPECT_EQ(plain.horizontal, Qt::AlignLeft);
    EXPECT_FALSE(plain.vertical);
    EXPECT_DOUBLE_EQ(plain.size, 0);
    EXPECT_DOUBLE_EQ(plain.weight, 0.5);

    // Blanks, semicolons and commas all separate words, also several in a row, and case does not
    // matter. The bare 3 and "whatever" are passed over without disturbing the words around them.
    const FieldStyle s = FieldStyle::parse(QStringLiteral(" Right; BOLD,sans  size=8.5 box shade weight=1 3 whatever"));
    EXPECT_EQ(s.horizontal, Qt::AlignRight);
    EXPECT_TRUE(s.bold);
    EXPECT_TRUE(s.sans);
    EXPECT_TRUE(s.box);
    EXPECT_TRUE(s.shade);
    EXPECT_FALSE(s.italic);
    EXPECT_DOUBLE_EQ(s.size, 8.5);
    EXPECT_DOUBLE_EQ(s.weight, 1);

    EXPECT_EQ(FieldStyle::parse(QStringLiteral("center bottom")).horizontal, Qt::AlignHCenter);
    EXPECT_EQ(FieldStyle::parse(QStringLiteral("center bottom")).vertical, Qt::AlignBottom);
    EXPECT_DOUBLE_EQ(FieldStyle::parse(QStringLiteral("size=200")).size, 0); // out of range: the job's size
    // A bad size does not end the parsing, and a negative weight falls back to the default 0.5
    // instead of being taken over.
    EXPECT_DOUBLE_EQ(FieldStyle::parse(QStringLiteral("size=x weight=-1")).weight, 0.5);
}

TEST(PaperSetup, TurnsTheCodesIntoPagesAndCupsOptions)
{
    struct Case {
        int size, source, orientation;
        QSizeF points; // as laid out, landscape turned
        const char *media;
        const char *mediaSource;
        bool noted;
    };
    // Sizes are inches times 72, so 8.5 by 14 gives 612 by 1008; A4 comes from millimetres.
    // Orientation 2 swaps the sides to 792 by 612 but keeps the media name, which describes the
    // sheet and not the way it is turned. An unknown size falls back to letter, an unknown source
    // to an empty option and an unknown orientation to upright, each with a note.
    const Case cases[] = {
        {0, 0, 0, {612, 792}, "na_letter_8.5x11in", "", false},
        {1, 7, 1, {612, 792}, "na_letter_8.5x11in", "auto", false},
        {5, 4, 0, {612, 1008}, "na_legal_8.5x14in", "manual", false},
        {9, 1, 0, {595.276, 841.89}, "iso_a4_210x297mm", "top", false},
        {1, 2, 2, {792, 612}, "na_letter_8.5x11in", "bottom", false},
        {4, 0, 0, {1224, 792}, "na_ledger_11x17in", "", false}, // Ledger is the wide sheet
        {999, 0, 0, {612, 792}, "na_letter_8.5x11in", "", true},
        {1, 8, 0, {612, 792}, "na_letter_8.5x11in", "", true},   // tractor feed: the printer chooses
        {1, 0, 3, {612, 792}, "na_letter_8.5x11in", "", true},
    };
    for (const Case &c : cases) {
        karvo::printjob::JobSettings settings;
        settings.paperSize = c.size;
        settings.paperSource = c.source;
        settings.orientation = c.orientation;
        QStringList notes;
        const PaperSetup setup = PaperSetup::fromSettings(settings, &notes);
        const QSizeF points = setup.pageLayout().fullRect(QPageLayout::Point).size();
        // Qt gives its standard sizes in whole points, such as 595 by 842 for A4, so up to one
        // point of difference is accepted.
        EXPECT_NEAR(points.width(), c.points.width(), 1) << c.size << "/" << c.orientation;
        EXPECT_NEAR(points.height(), c.points.height(), 1) << c.size << "/" << c.orientation;
        EXPECT_EQ(setup.media, QString::fromUtf8(c.media)) << c.size;
        EXPECT_EQ(setup.mediaSource, QString::fromUtf8(c.mediaSource)) << c.source;
        // Checked both ways: an accepted code must stay silent, and a replaced one must be
        // reported.
        EXPECT_EQ(!notes.isEmpty(), c.noted) << c.size << "/" << c.source << "/" << c.orientation;
    }
}

} // namespace
