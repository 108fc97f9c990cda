// The calculations, totals, nouns and number checks as the agent meets them in the real window:
// typed, chosen from the noun menu, left with Tab; loaded from a saved statement; and with the
// program-wide settings changed while the window is open.
#include "tests/statementcalc/windowfixture.h"
#include "tests/statement/qtprinters.h"

#include "core/settingsstore.h"

#include <QFile>
#include <QPalette>

namespace karvo::statement::test {
namespace {

struct Expected {
    const char *name;
    const char *text;
};

class CalculationsTest : public WindowFixture {
protected:
    void expectFields(std::initializer_list<Expected> expected, const char *context)
    {
        for (const Expected &e : expected)
            EXPECT_EQ(field(e.name), QString::fromUtf8(e.text)) << e.name << " " << context;
    }
    // A statement file made from the blank one with some stored texts.
    QString savedStatement(std::initializer_list<Expected> texts)
    {
        const QString path = folder.file("Statements/saved.dbf");
        EXPECT_TRUE(QFile::copy(blank(), path));
        for (const Expected &t : texts)
            EXPECT_TRUE(writeCFG(path, QString::fromUtf8(t.name), QString::fromUtf8(t.text))) << t.name;
        return path;
    }
    struct Colours {
        QColor text, background;
    };
    Colours coloursOf(int page, const char *name) const
    {
        const QPalette p = box(page, name)->editWidget()->palette();
        return {p.color(QPalette::Text), p.color(QPalette::Base)};
    }
};

const QColor black(0, 0, 0), white(255, 255, 255), red(255, 0, 0);

TEST_F(CalculationsTest, ANewSalesPriceFillsItsLinesTheStampsAndEveryTotal)
{
    globals().autoCommission = "T";
    globals().line701percentage = "50";
    globals().line702percentage = "50";
    globals().autoStateStampsDeeds = "T";
    globals().line1203deedBorrowerPercentage = "50";
    globals().line1203deedSellerPercentage = "50";
    open(blank());
    typeAndLeave(2, "line101", "100000");

    expectFields({{"line401", "100000"}, {"line700price", "100000"}, {"line700PercentEqual", "6000.00"},
                  {"line701dollar", "3000.00"}, {"line702dollar", "3000.00"}, {"line1203Deed", "100.00"},
                  {"line1203Mortgage", "0.00"}, {"line1203Borrower", "50"}, {"line1203Seller", "50"},
                  {"line1400Borrower", "50.00"}, {"line1400Seller", "50.00"}, {"line103", "50.00"},
                  {"line502", "50.00"}, {"line301", "100050.00"}, {"line220", "0.00"}, {"line302", "0.00"},
                  {"line303b", "100050.00"}, {"line300", "100050.00"}, {"line303a", "1"},
                  {"line601", "100000.00"}, {"line520", "50.00"}, {"line602", "50.00"},
                  {"line603b", "99950.00"}, {"line600", "99950.00"}, {"line603a", "1"}},
                 "after the price");
    EXPECT_EQ(page2Label("Clabel8"), "100050.00");
    EXPECT_EQ(page2Label("Clabel10"), "100000.00");
    EXPECT_TRUE(dirty());
    EXPECT_FALSE(box(2, "line401")->property("imDirty").toBool()) << "a calculated box is no edit of the agent";

    // A changed rate recomputes the commission; the price is not copied again.
    typeAndLeave(6, "line700at", "5");
    expectFields({{"line700PercentEqual", "5000.00"}, {"line701dollar", "2500.00"}, {"line702dollar", "2500.00"},
                  {"line401", "100000"}},
                 "after the rate");
}

TEST_F(CalculationsTest, EveryCalculationReadsTheBoxesAsTheyStandNow)
{
    open(blank());
    typeAndLeave(2, "line102", "25");
    EXPECT_EQ(field("line301"), "25.00");
    // Texts put in by code (a paste, another window's hook) count as much as typed ones.
    box(2, "line104")->setValue(QStringLiteral("10"));
    box(3, "line201")->setValue(QStringLiteral("5"));
    typeAndLeave(2, "line102", "30");
    expectFields({{"line301", "40.00"}, {"line302", "5.00"}, {"line303b", "35.00"}}, "after code wrote two boxes");
    box(2, "line104")->setValue(QString());
    focus(2, "line103");
    leave();
    expectFields({{"line301", "30.00"}, {"line303b", "25.00"}}, "a box emptied by code");
}

TEST_F(CalculationsTest, AChosenNounStopsItsLineAndColoursTheBox)
{
    globals().autoCommission = "T";
    globals().line701percentage = "50";
    globals().line702percentage = "50";
    globals().autoStateStampsDeeds = "T";
    open(blank());

    focus(6, "line701dollar");
    nouns.answer = "POC";
    box(6, "line701dollar")->rightClick(box(6, "line701dollar")->editWidget());
    EXPECT_EQ(nouns.offered, (QStringList{"POC", "N/A", "Waived", "Cancel"}));
    EXPECT_EQ(field("line701dollar"), "POC");
    EXPECT_TRUE(dirty()) << "a chosen noun is the agent's edit";
    EXPECT_EQ(coloursOf(6, "line701dollar").text, white);
    EXPECT_EQ(coloursOf(6, "line701dollar").background, red);

    typeAndLeave(2, "line101", "200");
    expectFields({{"line700price", "200"}, {"line701dollar", "POC"}, {"line702dollar", ""},
                  {"line700PercentEqual", ""}, {"line1203Deed", "0.20"}},
                 "the commission stops, the stamps do not");

    // A price that is a noun is not copied; the rest of the price change still runs.
    focus(2, "line101");
    nouns.answer = "N/A";
    box(2, "line101")->rightClick(box(2, "line101")->editWidget());
    leave();
    expectFields({{"line101", "N/A"}, {"line401", "200"}, {"line700price", "200"}, {"line1203Deed", ""}},
                 "a noun price");

    // Dismissing the menu, or its footer entry, keeps the box's value.
    for (const char *answer : {"", "Cancel"}) {
        nouns.answer = QString::fromUtf8(answer);
        focus(2, "line102");
        box(2, "line102")->rightClick(box(2, "line102")->editWidget());
        EXPECT_EQ(field("line102"), "") << answer;
    }
}

TEST_F(CalculationsTest, TheNumberCheckColoursTheBoxWhileTheAgentTypes)
{
    open(blank());
    const struct {
        const char *typed;
        QColor text, background;
    } cases[] = {
        {"12", black, white},    {"12-", red, white},   {"-3", black, white},  {".5", black, white},
        {"2E5", black, white},   {"12-3", red, white},  {"", red, white},      {"1,250.00", black, white},
        {"1,25", white, red},    {"Waived", white, red},  {"125.50", black, white},
    };
    for (const auto &c : cases) {
        typeInto(2, "line102", QString::fromUtf8(c.typed));
        const Colours got = coloursOf(2, "line102");
        EXPECT_EQ(got.text, c.text) << '"' << c.typed << '"';
        EXPECT_EQ(got.background, c.background) << '"' << c.typed << '"';
    }

    // A box a calculation writes keeps the colours it had.
    typeAndLeave(2, "line401", "abc");
    typeAndLeave(2, "line101", "500");
    EXPECT_EQ(field("line401"), "500");
    EXPECT_EQ(coloursOf(2, "line401").background, red);
}

TEST_F(CalculationsTest, OpeningASavedStatementRecomputesWithoutMarkingItChanged)
{
    const QString path = savedStatement({{"line101", "1000"}, {"line102", "25"}, {"line1001Borrower", "7"},
                                         {"line1001Seller", ""}, {"line1400Borrower", "999.99"}});
    open(path);
    expectFields({{"line1001Borrower", "7.00"}, {"line1001Seller", "0.00"}, {"line1400Borrower", "7.00"},
                  {"line103", "7.00"}, {"line301", "1032.00"}, {"line303b", "1032.00"}, {"line801Borrower", "0.00"}},
                 "after opening");
    EXPECT_EQ(page2Label("Clabel8"), "1032.00");
    EXPECT_FALSE(dirty());
    EXPECT_FALSE(globals().formDirty);

    // Closing asks nothing, and the file keeps what was stored.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(boxes.shown.isEmpty()) << qPrintable(boxes.shown.join(u'\n'));
    EXPECT_EQ(readCFG(path, "line1001Borrower"), "7");
    EXPECT_EQ(readCFG(path, "line1400Borrower"), "999.99");
}

TEST_F(CalculationsTest, NewSettingsApplyFromTheNextCalculationAndRecalculateNothing)
{
    open(blank());
    typeAndLeave(9, "line1001", "2");
    typeAndLeave(9, "line1001months", "50");
    expectFields({{"line1001Borrower", "0.00"}, {"line1001Seller", "0.00"}}, "switched off");

    // What the preferences' OK does: the globals change while the window is open.
    globals().autoHazard = "T";
    globals().line1001BorrowerPercentage = "50";
    globals().line1001SellerPercentage = "50";
    QApplication::processEvents();
    expectFields({{"line1001Borrower", "0.00"}, {"line1001Seller", "0.00"}, {"line1400Borrower", "0.00"}},
                 "the change alone");

    // The focus sits in the Borrower box (Tab after the months); leaving it holding 0.00 gives
    // the line's total to the Seller column, now that the line is switched on.
    focus(9, "line1001");
    expectFields({{"line1001Borrower", "0.00"}, {"line1001Seller", "100.00"}, {"line1400Seller", "100.00"}},
                 "the next calculation");
    typeAndLeave(9, "line1001", "3");
    expectFields({{"line1001Borrower", "75.00"}, {"line1001Seller", "75.00"}}, "the shares");

    globals().line1001BorrowerPercentage = "100";
    globals().line1001SellerPercentage = "0";
    typeAndLeave(9, "line1001", "4");
    expectFields({{"line1001Borrower", "200.00"}, {"line1001Seller", "0.00"}}, "the new shares");

    globals().autoHazard = "F";
    typeAndLeave(9, "line1001Borrower", "7");
    expectFields({{"line1001Borrower", "7.00"}, {"line1001Seller", "0.00"}}, "switched off again");
}

TEST_F(CalculationsTest, TheFeeLinesFollowTheTextsRememberedOnFocus)
{
    open(savedStatement({{"line202", "200"}, {"line801", "1.5"}, {"line801Borrower", "1"}, {"line801Seller", "2"}}));
    expectFields({{"line801Borrower", "1.00"}, {"line801Seller", "2.00"}}, "loaded: only normalised");

    focus(3, "line202");
    leave();
    expectFields({{"line801Borrower", "1.00"}, {"line801Seller", "2.00"}}, "an unchanged principal");

    const struct {
        int page;
        const char *box;
        const char *typed; // nullptr: focused and left unchanged
        const char *borrower, *seller;
    } steps[] = {
        {7, "line801", "2", "4.00", "0.00"},        // a new rate gives the whole fee to the borrower
        {7, "line801Seller", "1", "3.00", "1.00"},  // the agent's division
        {3, "line202", nullptr, "4.00", "0.00"},    // the rate's old text is still remembered
        {7, "line801Seller", "1", "3.00", "1.00"},
        {7, "line801", nullptr, "3.00", "1.00"},    // focused again: the rate is remembered afresh
        {3, "line202", nullptr, "3.00", "1.00"},
        {3, "line202", "400", "8.00", "0.00"},      // a new principal
    };
    for (const auto &s : steps) {
        if (s.typed)
            typeAndLeave(s.page, QString::fromUtf8(s.box), QString::fromUtf8(s.typed));
        else {
            focus(s.page, QString::fromUtf8(s.box));
            leave();
        }
        EXPECT_EQ(field("line801Borrower"), QString::fromUtf8(s.borrower)) << s.box << " " << (s.typed ? s.typed : "");
        EXPECT_EQ(field("line801Seller"), QString::fromUtf8(s.seller)) << s.box << " " << (s.typed ? s.typed : "");
    }
    expectFields({{"line802Borrower", "0.00"}, {"line802Seller", "0.00"}}, "line 802 without a rate");
}

TEST_F(CalculationsTest, ThePreviewsJumpFindsTheLastControlOfThatName)
{
    open(blank());
    window->hide();
    oxForm1()->switchMe({QStringLiteral(" line1001months ")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(oxForm1()->activePage(), 9);
    QApplication::setActiveWindow(window.get());
    QObject *focused = ObjectTree::logicalParent(QApplication::focusWidget());
    EXPECT_EQ(focused ? focused->objectName() : QString(), "line1001months");
    oxForm1()->switchMe({QStringLiteral("NextPage1")});
    EXPECT_EQ(oxForm1()->activePage(), 13) << "the page buttons repeat on every page";
    oxForm1()->switchMe({QStringLiteral("noSuchField")});
    oxForm1()->switchMe({42});
    oxForm1()->switchMe({});
    EXPECT_EQ(oxForm1()->activePage(), 13);
}

} // namespace
} // namespace karvo::statement::test
