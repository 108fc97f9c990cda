// The edit box: searchMe, the right-click noun menu, the 254-character and Windows-1252 limits
// for typed and pasted text, and the onerror box during key handling.
#include "tests/framework/fixture.h"

#include "framework/ceditbox.h"
#include "framework/edittext.h"
#include "core/globals.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QTest>

namespace karvo::test {
namespace {

// Every test starts with one empty box named line101, whose change hook calls compMatrix() on the
// controller. That makes hookRuns() a count of the changes that the box treats as made by the
// user.
class EditBoxTest : public FrameworkTest {
public:
    void SetUp() override
    {
        // The base has to run first: place() puts the box on the window made there, and the hook's
        // command text names the controller made there.
        FrameworkTest::SetUp();
        box = place<ceditbox>(QStringLiteral("line101"));
        box->setProperty("myIChangeCommand", QStringLiteral("thisform.oxForm1.compMatrix()"));
    }
    // Types text character by character, also characters a keyboard map does not have.
    static void type(QWidget *widget, const QString &text)
    {
        for (const QChar c : text) {
            // The key code is 0 and only the event's text carries the character, so € or ł reach
            // the box the same way on any keyboard layout.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &release);
        }
    }
    // The part is the box's edit widget or its label; the event goes straight to it, so no real
    // mouse position matters.
    void rightClick(QWidget *part)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), part->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(part, &event);
    }
    // The window is its parent and deletes it in TearDown().
    ceditbox *box = nullptr;
};

TEST_F(EditBoxTest, SearchMe)
{
    struct Case {
        const char *value;
        QVariantList args;
        int expected;
    };
    // The arguments are the text sought, match case and the position after which the search
    // starts. Results count from 1, and 0 means not found. In "xxABxxab" the text "ab" stands at 3
    // and 7 when case is ignored: starting from 0 gives 3, from 3 gives 7, from 7 nothing. In
    // "aaa" the hits at 1 and 2 overlap, so a search goes on one character after the last hit and
    // not behind its end. A wrong type or a wrong number of arguments gives 0.
    const Case cases[] = {
        {"xxABxxab", {QStringLiteral("ab"), false, 0}, 3},
        {"xxABxxab", {QStringLiteral("ab"), false, 3}, 7},
        {"xxABxxab", {QStringLiteral("ab"), false, 7}, 0},
        {"xxABxxab", {QStringLiteral("ab"), true, 0}, 7},
        {"aaa", {QStringLiteral("aa"), false, 0}, 1},
        {"aaa", {QStringLiteral("aa"), false, 1}, 2},
        {"aaa", {QStringLiteral("aa"), false, 2}, 0},
        {"aaa", {QString(), false, 0}, 0},
        {"aaa", {QStringLiteral("a"), QStringLiteral("T"), 0}, 0}, // match case must be a logical
        {"aaa", {5, false, 0}, 0},
        {"aaa", {QStringLiteral("a"), false, QStringLiteral("0")}, 0},
        {"aaa", {}, 0},
        {"aaa", {QStringLiteral("a"), false, 0, 1}, 0},
    };
    for (const Case &c : cases) {
        box->setValue(QString::fromLatin1(c.value));
        EXPECT_EQ(box->searchMe(c.args), c.expected) << c.value << " " << c.args.size();
    }
    // With fewer arguments the start comes from the last result.
    box->setValue(QStringLiteral("xxABxxab"));
    EXPECT_EQ(box->searchMe(QVariantList{QStringLiteral("ab"), false, 0}), 3);
    // The start left out is the 3 found just before, so the search goes on to 7 and stores that in
    // turn.
    EXPECT_EQ(box->searchMe(QVariantList{QStringLiteral("ab")}), 7);
    EXPECT_EQ(box->property("searchLastPos").toInt(), 7);
    // Exact case would match at 7, but the search starts after the stored 7. A result of 7 here
    // would mean that it had started over.
    EXPECT_EQ(box->searchMe(QVariantList{QStringLiteral("ab"), true}), 0);

    box->setProperty("searchable", false);
    // The 4 is a marker that no search in this test yields, so a refused search that stored its 0
    // would show.
    box->setProperty("searchLastPos", 4);
    EXPECT_EQ(box->searchMe(QVariantList{QStringLiteral("ab"), false, 0}), 0);
    EXPECT_EQ(box->property("searchLastPos").toInt(), 4) << "an unsearchable box leaves it";
}

TEST_F(EditBoxTest, NounMenuFromTheShippedTable)
{
    // Both spellings must lead to the same table: neither letter case nor blanks around the path
    // count.
    for (const char *rule : {"MENU:\\INIS\\MENU001.DBF", "menu:  \\Inis\\Menu001.dbf  "}) {
        box->setValue(QString());
        // Both dirty flags and the recorded calls are reset for each spelling, or the second pass
        // could succeed on what the first one left.
        box->setProperty("imDirty", false);
        window->setProperty("imDirty", false);
        controller->calls.clear();
        chooser.offered.clear();
        // The answer is an index from 0 into the offered entries, so 1 picks "N/A" out of POC,
        // N/A, Waived, Cancel.
        chooser.answer = 1;
        box->setProperty("myRightClick", QString::fromLatin1(rule));
        rightClick(box->editWidget());
        // This has to stop the test, because front() on an empty list is undefined.
        ASSERT_EQ(chooser.offered.size(), 1) << rule;
        EXPECT_EQ(chooser.offered.front(), (QStringList{"POC", "N/A", "Waived", "Cancel"}));
        EXPECT_EQ(box->value(), QVariant(QStringLiteral("N/A")));
        EXPECT_EQ(hookRuns(), 1) << "the change hook runs as for typing";
        EXPECT_TRUE(windowDirty());
        EXPECT_TRUE(box->property("imDirty").toBool());
    }
}

TEST_F(EditBoxTest, NounMenuClosingEntryDismissAndLabel)
{
    // The rows are out of order on purpose. bar1 and bar01 both stand for entry 1, and Word from
    // the later row is offered, not Old. bar0, barx and bar3 give no entry, which leaves Word and
    // Close.
    makeTable(QStringLiteral("Inis/menu2.dbf"), {{"numbars", "2"}, {"bar2", "FOOTER-Close"}, {"bar1", "NOUN-Old"}, {"bar01", "NOUN-Word"}, {"bar0", "NOUN-none"}, {"barx", "NOUN-none"}, {"bar3", "other"}});
    box->setProperty("myRightClick", QStringLiteral("MENU:\\Inis\\menu2.dbf"));
    struct Case {
        int answer;
        const char *before;
        const char *after;
        int hookRuns;
    };
    // With the entries Word and Close, answer 0 is the noun, 1 the closing entry and -1 a menu
    // dismissed without a choice.
    const Case cases[] = {
        {1, "", "", 0},           // the closing entry on an empty box changes nothing
        {1, "12.00", "12.00", 1}, // on a filled box it assigns the value to itself
        {-1, "12.00", "12.00", 0},
        {0, "12.00", "Word", 1},
    };
    for (const Case &c : cases) {
        box->setValue(QString::fromLatin1(c.before));
        // The flag and the calls are cleared after setValue(), so only what the menu does is
        // counted.
        window->setProperty("imDirty", false);
        controller->calls.clear();
        chooser.offered.clear();
        chooser.answer = c.answer;
        // The label must open the same menu as the edit widget, which the test above clicks.
        rightClick(box->label());
        ASSERT_EQ(chooser.offered.size(), 1);
        EXPECT_EQ(chooser.offered.front(), (QStringList{"Word", "Close"})) << "ordered by entry number";
        EXPECT_EQ(box->value(), QVariant(QString::fromLatin1(c.after))) << c.answer;
        EXPECT_EQ(hookRuns(), c.hookRuns) << c.answer << " " << c.before;
        // The window becomes dirty exactly when the hook runs, even where Close assigns "12.00" to
        // itself.
        EXPECT_EQ(windowDirty(), c.hookRuns == 1);
    }
}

TEST_F(EditBoxTest, NoMenuForMissingEmptyOrDamagedTables)
{
    // No pairs are written, so this table exists but has no entries, unlike nosuch.dbf, which does
    // not exist at all.
    makeTable(QStringLiteral("Inis/empty.dbf"), {});
    QFile damaged(folder->file(QStringLiteral("Inis/damaged.dbf")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("this is no table");
    // Closing writes the buffered bytes to disk before the box reads the file.
    damaged.close();
    struct Case {
        const char *rule;
        int errorBoxes;
    };
    // A missing file, a blank name and an empty table are passed over in silence; only a file that
    // cannot be read as a table is an error. The damaged one must stay last, because the checks
    // after the loop read the box it leaves.
    const Case cases[] = {{"MENU:\\Inis\\nosuch.dbf", 0}, {"MENU:", 0}, {"MENU:   ", 0}, {"MENU:\\Inis\\empty.dbf", 0}, {"MENU:\\Inis\\damaged.dbf", 1}};
    for (const Case &c : cases) {
        boxes.texts.clear();
        box->setValue(QStringLiteral("kept"));
        box->setProperty("myRightClick", QString::fromLatin1(c.rule));
        rightClick(box->editWidget());
        EXPECT_EQ(chooser.calls, 0) << c.rule;
        EXPECT_EQ(box->value(), QVariant(QStringLiteral("kept"))) << c.rule;
        EXPECT_EQ(boxes.texts.size(), c.errorBoxes) << c.rule;
        // Nothing resets this flag between the cases, so it also shows that setValue() from code
        // does not make the window dirty.
        EXPECT_FALSE(windowDirty()) << c.rule;
    }
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.front().startsWith(QStringLiteral("Fatal Internal Error - Call Support\r\r")));
    EXPECT_TRUE(boxes.texts.front().contains(QStringLiteral("Module Name :line101\r")));
}

TEST_F(EditBoxTest, RightClickCommandRunsAndOpensNoMenu)
{
    // Text without the MENU: prefix is run as a command. The .T. arrives as a logical, which the
    // controller records as T.
    box->setProperty("myRightClick", QStringLiteral("thisform.oxForm1.exitBtnClick(.T.)"));
    rightClick(box->editWidget());
    EXPECT_TRUE(controller->calls.contains(QStringLiteral("exitBtnClick(T)")));
    EXPECT_EQ(chooser.calls, 0);
}

TEST_F(EditBoxTest, RefusesWhatATableFieldCannotHoldTypedOrPasted)
{
    QWidget *editor = box->editWidget();
    editor->setFocus();
    type(editor, QStringLiteral("a€é"));
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("a€é"))) << "Windows-1252 holds these";

    status.history.clear();
    type(editor, QStringLiteral("\u0142")); // ł has no Windows-1252 byte
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("a€é")));
    EXPECT_EQ(status.text(), EditText::refusedCharacterNote());

    // Composed text arrives without a key press, so the limit has to hold on this path as well.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("\u0105")); // ą from a compose sequence
    QApplication::sendEvent(editor, &composed);
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("a€é")));

    QApplication::clipboard()->setText(QStringLiteral("12\u20A4")); // ₤
    // Clearing the calls of the typing above lets the check for 0 runs show that a refused paste
    // does not run the change hook.
    controller->calls.clear();
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("a€é"))) << "a paste is refused whole, never replaced";
    EXPECT_EQ(status.text(), EditText::refusedCharacterNote());
    EXPECT_EQ(hookRuns(), 0);

    // The five holes of 1252 read back from a file as their own code points, but are no
    // characters to type or paste.
    status.history.clear();
    QApplication::clipboard()->setText(QStringLiteral("x\u0081"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("a€é")));
    EXPECT_EQ(status.text(), EditText::refusedCharacterNote());

    box->setValue(QString(250, QLatin1Char('x')));
    // The cursor goes to the end with nothing selected, so the paste would make 250 + 5 = 255
    // characters, one too many.
    box->edit()->setSelection(250, 0);
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->value().toString().size(), 250) << "a paste past 254 characters is refused whole";
    EXPECT_EQ(status.text(), EditText::tooLongNote());
    // Typing is limited key by key, not as a whole: of these six characters the first four fit and
    // fill the box to 254.
    QTest::keyClicks(editor, QStringLiteral("123456"));
    EXPECT_EQ(box->value().toString().size(), 254);
    // Only what remains after the replacement counts: 254 - 254 + 8 = 8 characters.
    box->edit()->setSelection(0, 254);
    QApplication::clipboard()->setText(QStringLiteral("replaced"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("replaced"))) << "a selection makes room";
}

TEST_F(EditBoxTest, FailingKeyHookShowsTheOnerrorBox)
{
    // The form has no member nosuch, so this hook fails at every key.
    box->setProperty("myKCCommand", QStringLiteral("thisform.nosuch.value = 1"));
    box->editWidget()->setFocus();
    status.history.clear();
    QTest::keyClicks(box->editWidget(), QStringLiteral("5"));
    ASSERT_EQ(boxes.texts.size(), 1);
    const QStringList lines = boxes.texts.front().split(QLatin1Char('\r'));
    // Exactly five lines also means that the text does not end in a carriage return, which would
    // add an empty sixth.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.at(0), QStringLiteral("Error number: 1925"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Error message: Unknown member")));
    EXPECT_EQ(lines.at(2), QStringLiteral("Line of code with error: thisform.nosuch.value = 1"));
    EXPECT_EQ(lines.at(3), QStringLiteral("Line number of error: 1"));
    EXPECT_EQ(lines.at(4), QStringLiteral("Program with error: line101.myKCCommand"));
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("5"))) << "the key is then handled to its end";

    // Outside key handling a failing hook goes to the status line again.
    boxes.texts.clear();
    box->setProperty("myIChangeCommand", QStringLiteral("thisform.nosuch.value = 1"));
    // With the key hook emptied, the change hook is the only one that can fail on the next key.
    box->setProperty("myKCCommand", QString());
    QTest::keyClicks(box->editWidget(), QStringLiteral("6"));
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_TRUE(status.text().contains(QStringLiteral("thisform.nosuch.value = 1")));
}

TEST_F(EditBoxTest, ValueConversionsAndSelection)
{
    box->setValue(3.50);
    EXPECT_EQ(box->edit()->text(), QStringLiteral("3.5"));
    box->setValue(true);
    EXPECT_EQ(box->edit()->text(), QStringLiteral("T"));
    box->setValue(QDate(2024, 7, 4));
    EXPECT_EQ(box->edit()->text(), QStringLiteral("07/04/2024"));
    // With type N the value is the number at the start of the text, here 12.5, and the rest is
    // dropped.
    box->setProperty("myType", QStringLiteral("N"));
    box->setValue(QStringLiteral("12.5 dollars"));
    EXPECT_EQ(box->value(), QVariant(12.5));

    // The type has to be cleared first, or the text below would be read as a number too.
    box->setProperty("myType", QString());
    box->setValue(QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("first\r\nsecond")));
    // Positions count from 0: "first" takes 0 to 4, the line break 5 and 6, so "second" starts at
    // 7. If the break counted as one, the selection would be "eco".
    box->setProperty("SelStart", 7);
    box->setProperty("SelLength", 3);
    EXPECT_EQ(box->property("SelText").toString(), QStringLiteral("sec")) << "positions count the line break as two";
}

} // namespace
} // namespace karvo::test
