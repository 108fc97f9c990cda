// The spinner counts a value once it is committed (an arrow step, Enter, leaving the box), never
// per keystroke, and keeps the text the commit took its number from, so that a window's rule
// can refuse an empty or non-numeric entry the box itself shows as a number.
#include "tests/framework/fixture.h"

#include "framework/ccspinner.h"
#include "framework/ceditbox.h"

#include <QLineEdit>
#include <QTest>

namespace karvo::test {
namespace {

// Drives a real spinner with synthetic keys and focus moves, then checks how often the change hook
// ran, whether the window turned dirty and which text and number the commit left. SetUp starts the
// spinner at 40 with the focus in it and places an edit box beside it to take the focus away.
// Recorded hook calls and the window's dirty flag outlast a commit, so a test has to reset both
// before it judges the next one.
class SpinnerCommitTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        spin = place<ccspinner>(QStringLiteral("share"));
        spin->setProperty("myIChangeCommand", QStringLiteral("thisform.oxForm1.compMatrix()"));
        other = place<ceditbox>(QStringLiteral("elsewhere"));
        spin->setValue(40);
        spin->spinner()->setFocus(Qt::TabFocusReason);
    }
    // Replaces the text as the user does: select all, type.
    void typeOver(const QString &text)
    {
        // Delete empties the box before the typing starts, because keyClicks sends nothing for an
        // empty text: without it the "" case would still show 40.
        QLineEdit *edit = spin->spinner()->findChild<QLineEdit *>();
        edit->selectAll();
        QTest::keyClick(spin->spinner(), Qt::Key_Delete);
        QTest::keyClicks(spin->spinner(), text);
    }

    ccspinner *spin = nullptr;
    ceditbox *other = nullptr;
};

TEST_F(SpinnerCommitTest, TypedTextCountsOnceWhenCommitted)
{
    struct Case {
        const char *typed;
        bool byEnter;
        double value;
    };
    // "40" retypes the number already there, which tells a commit from a change: the value stays
    // 40 and the hook must still run. "" and "abc" both end at 0, and only the committed text
    // keeps them apart.
    const Case cases[] = {{"60", true, 60}, {"150", false, 150}, {"", true, 0}, {"abc", false, 0}, {"40", true, 40},
                          {"-5", false, -5}};
    for (const Case &c : cases) {
        spin->setValue(40);
        controller->calls.clear();
        spin->spinner()->setFocus(Qt::TabFocusReason);
        typeOver(QString::fromLatin1(c.typed));
        EXPECT_EQ(hookRuns(), 0) << c.typed << ": no rule while typing";
        if (c.byEnter)
            QTest::keyClick(spin->spinner(), Qt::Key_Return);
        else
            other->editWidget()->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(hookRuns(), 1) << c.typed << ": one run per commit, also when the number stays";
        EXPECT_EQ(spin->value().toDouble(), c.value) << c.typed;
        EXPECT_EQ(spin->spinner()->committedText(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(windowDirty());
        window->setProperty("imDirty", false);
    }
}

TEST_F(SpinnerCommitTest, ArrowStepsCommitTheirNumberAndCodeWritesCommitNothing)
{
    // Left uncommitted on purpose: the single run counted below belongs to the arrow step, and the
    // abandoned typing adds none.
    typeOver(QStringLiteral("abc"));
    QTest::keyClick(spin->spinner(), Qt::Key_Up);
    EXPECT_EQ(hookRuns(), 1);
    EXPECT_EQ(spin->spinner()->committedText(), spin->spinner()->shownText()) << "the arrow's number, not the typing";

    controller->calls.clear();
    window->setProperty("imDirty", false);
    // A write by code also renews the committed text, so the later loss of focus finds nothing
    // left to commit.
    spin->setValue(70);
    EXPECT_EQ(hookRuns(), 0);
    EXPECT_FALSE(windowDirty());
    EXPECT_EQ(spin->spinner()->committedText(), QStringLiteral("70"));
    other->editWidget()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(hookRuns(), 0) << "leaving without typing commits nothing";
}

TEST_F(SpinnerCommitTest, APictureLetsOnlyItsDigitsBeTyped)
{
    spin->spinner()->setProperty("InputMask", QStringLiteral("999"));
    struct Case {
        const char *typed;
        const char *shown;
    };
    // A refused character is dropped alone and the entry goes on: "12.5" loses its point and
    // becomes 125, "1234" loses its fourth digit, "-5" its sign.
    const Case cases[] = {{"60", "60"}, {"150", "150"}, {"1x", "1"}, {"12.5", "125"}, {"1234", "123"},
                          {"-5", "5"}, {"", ""}, {" 7", "7"}};
    for (const Case &c : cases) {
        spin->setValue(40);
        spin->spinner()->setFocus(Qt::TabFocusReason);
        typeOver(QString::fromLatin1(c.typed));
        EXPECT_EQ(spin->spinner()->shownText(), QString::fromLatin1(c.shown)) << c.typed;
        QTest::keyClick(spin->spinner(), Qt::Key_Return);
        EXPECT_EQ(spin->spinner()->committedText(), QString::fromLatin1(c.shown)) << c.typed;
    }
    // What the arrows and the program write is shown whatever the picture.
    spin->setValue(100);
    QTest::keyClick(spin->spinner(), Qt::Key_Up);
    EXPECT_EQ(spin->spinner()->shownText(), QStringLiteral("101"));
    spin->setValue(0);
    QTest::keyClick(spin->spinner(), Qt::Key_Down);
    EXPECT_EQ(spin->spinner()->shownText(), QStringLiteral("-1"));
    // The point in 87.5 does not fit three digit places. Nothing is typed before the focus leaves,
    // so the value must not be read back through the picture.
    spin->setValue(87.5);
    other->editWidget()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(spin->value().toDouble(), 87.5) << "leaving the box keeps a value the picture could not type";
}

} // namespace
} // namespace karvo::test
