// Edit > Find, Find Again and the clipboard commands on a statement window inside the running
// program: the search dialog's answers are scripted, the clipboard is the offscreen one.
#include "tests/support/quietshell.h"
#include "tests/statementcalc/windowfixture.h"
#include "tests/statement/qtprinters.h"

#include "core/errorlist.h"
#include "shell/editcommands.h"
#include "shell/filecommands.h"
#include "shell/karvostartup.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QMdiSubWindow>

namespace karvo::statement::test {
namespace {

// Starts the whole program in a folder of its own, opens a new statement and drives Find, Find
// Again, Cut, Kill, Undo, Copy, Select All and Paste as the menu would. A test puts text into
// boxes, sets the focus the search is to start from, and queues the dialog's reply through find().
// It then reads back the page, the focused box, the selection, the error numbers and the sounds
// played. The globals, the shell and the installed message boxes are shared by the whole process,
// so SetUp resets or replaces them and TearDown undoes that in turn.
class InShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        globals() = Globals();
        Shell &shell = karvo::test::quietShell();
        shell.setSoundPlayer([this](const QString &file) { sounds.append(file); });
        MessageBoxes::install(&boxes);
        startup = std::make_unique<KarvoStartup>(QStringLiteral("1.0.0"));
        ASSERT_EQ(startup->start(), KarvoStartup::Result::Running);
        KarvoForm::install();
        // Stands in for the search dialog: it records the request it is opened with and hands out
        // the next queued answer. An empty queue gives an empty string, which the program takes as
        // Cancel.
        shell.laterWindows().search = [this](const QString &request) {
            requests.append(request);
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        newFile();
        settle();
        form = active();
        ASSERT_TRUE(form);
        sounds.clear(); // the opening's own sounds
    }
    void TearDown() override
    {
        // Closing the changed statement may ask questions, so a supply of No answers is queued
        // before the startup object goes. The boxes are uninstalled only after the shell is reset,
        // because they are a member of this fixture and the installed pointer would outlive them.
        boxes.answers = QList<MessageBoxes::Answer>(8, MessageBoxes::Answer::No);
        startup.reset();
        Shell::instance().reset();
        settle();
        raisedErrors();
        MessageBoxes::install(nullptr);
        // Objects given to deleteLater wait for an event loop that a test does not run, so their
        // deletion is forced here and none is left over for the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static KarvoForm *active()
    {
        QMdiSubWindow *w = Shell::instance().activeWindow();
        return w ? qobject_cast<KarvoForm *>(w->widget()) : nullptr;
    }
    ceditbox *box(int page, const char *name) const
    {
        return qobject_cast<ceditbox *>(ObjectTree::child(form->pageFrame()->page(page), QString::fromUtf8(name)));
    }
    void focus(int page, ceditbox *b)
    {
        // The Edit commands work on the focus of the active window.
        QApplication::setActiveWindow(form->window());
        // The page is turned first, since Qt gives a widget on a hidden page the focus only once
        // it is shown.
        form->pageFrame()->setActivePage(page);
        b->editWidget()->setFocus(Qt::MouseFocusReason);
    }
    // Edit > Find with the dialog answering this.
    void find(const QString &answer)
    {
        // Replaces the queue, so an answer left unused by an earlier call cannot reach this
        // dialog.
        answers = {answer};
        findEdit();
    }
    QString focusedName() const
    {
        // The focus sits on the inner edit widget, which is not the named control; its logical
        // parent is the box whose name the tests compare.
        QObject *owner = ObjectTree::logicalParent(form->window()->focusWidget());
        return owner ? owner->objectName() : QString();
    }
    int clicks() const
    {
        return int(std::count_if(sounds.begin(), sounds.end(), [](const QString &f) { return f.endsWith("Click.wav"); }));
    }
    // The edit box of the page that a Tab from the last stop would reach last.
    ceditbox *lastBoxOf(int page) const
    {
        // Tab order is compared, not the order of the control list. The result is null when the
        // page has no edit box, which the caller has to check.
        ceditbox *last = nullptr;
        for (oxbase *c : form->pageControls(page))
            if (auto *b = qobject_cast<ceditbox *>(c);
                b && (!last || b->property("myTabOrder").toInt() > last->property("myTabOrder").toInt()))
                last = b;
        return last;
    }

    karvo::test::StartFolder folder;
    ScriptedBoxes boxes;
    std::unique_ptr<KarvoStartup> startup;
    KarvoForm *form = nullptr;
    QStringList answers, requests, sounds;
};

// The start is the last box of page 13, so the hits come as lineE at 5, lineE at 19 and line1101
// on page 10, and the next step returns to the start. Two hits in one box show that the search
// goes on behind the selection before it moves to another box.
TEST_F(InShellFixture, FindWrapsFromPage13ToPage1AndFindsEachHitOnce)
{
    box(1, "lineE")->setValue(QStringLiteral("Mary SMITH and Bob Smith"));
    box(10, "line1101")->setValue(QStringLiteral("Smithson title"));
    ceditbox *last = lastBoxOf(13);
    ASSERT_TRUE(last);
    focus(13, last);

    find(QStringLiteral("s1Fsmith"));
    EXPECT_EQ(form->pageFrame()->activePage(), 1) << "forwards from the last box of page 13";
    EXPECT_EQ(focusedName(), "lineE");
    EXPECT_EQ(box(1, "lineE")->selStart(), 5);
    EXPECT_EQ(box(1, "lineE")->selText(), "SMITH");
    EXPECT_EQ(clicks(), 1);

    // The dialog's Again keeps the stored request and goes on in the same box.
    find(QStringLiteral("a"));
    // The answer "a" must not overwrite the stored request, or the next Find would open with it
    // and Find Again would have no term.
    EXPECT_EQ(globals().theSearchText, "s1Fsmith");
    EXPECT_EQ(box(1, "lineE")->selStart(), 19);
    findAgainEdit();
    EXPECT_EQ(form->pageFrame()->activePage(), 10);
    EXPECT_EQ(box(10, "line1101")->selText(), "Smith");
    EXPECT_TRUE(raisedErrors().isEmpty());
    findAgainEdit();
    EXPECT_EQ(raisedErrors(), QList<int>{errors::NO_FURTHER_HITS}) << "back at the start box: no further hits";
    // Running out of hits ends the search, so one more Find Again reports that a search must be
    // started first, not the same error again.
    findAgainEdit();
    EXPECT_EQ(raisedErrors(), QList<int>{errors::MUST_START_SEARCH});
    EXPECT_EQ(requests.value(0), "") << "the first Find opens with an empty request";
    EXPECT_EQ(requests.value(1), "s1Fsmith") << "the next one with the last";
}

TEST_F(InShellFixture, MatchCaseDecidesWhichWordsAreHits)
{
    box(1, "lineE")->setValue(QStringLiteral("Mary SMITH and Bob Smith"));
    // The third character switches match case: with T, "Smith" passes over SMITH at 5 and stops at
    // 19, and "smith" fits neither word. With F the first word is hit whatever the letters' case.
    const struct {
        const char *request;
        int selStart; // -1: not found
    } cases[] = {
        {"s1TSmith", 19}, {"s1TSMITH", 5}, {"s1Tsmith", -1}, {"s1Fsmith", 5}, {"s2FsMiTh", 5},
    };
    for (const auto &c : cases) {
        // A hit leaves the focus in lineE, so each case goes back to line6 to start from the same
        // place.
        focus(1, box(1, "line6"));
        find(QString::fromUtf8(c.request));
        if (c.selStart < 0) {
            EXPECT_EQ(raisedErrors(), QList<int>{errors::SEARCH_TERM_NOT_FOUND}) << c.request;
        } else {
            EXPECT_TRUE(raisedErrors().isEmpty()) << c.request;
            EXPECT_EQ(focusedName(), "lineE") << c.request;
            EXPECT_EQ(box(1, "lineE")->selStart(), c.selStart) << c.request;
        }
    }
}

TEST_F(InShellFixture, TheSearchsNumberedErrors)
{
    findAgainEdit();
    EXPECT_EQ(raisedErrors(), QList<int>{errors::MUST_START_SEARCH}) << "no search yet";
    find(QStringLiteral("s1F   "));
    EXPECT_EQ(raisedErrors(), QList<int>{errors::NO_SEARCH_TERM});
    find(QStringLiteral("s1Fnowhere"));
    EXPECT_EQ(raisedErrors(), QList<int>{errors::SEARCH_TERM_NOT_FOUND});
    find(QString());
    EXPECT_TRUE(raisedErrors().isEmpty()) << "Cancel searches nothing";

    // This comes last because it makes the form unsearchable for the rest of the test; the error
    // differs from the one for a term that is not found.
    for (int page = 1; page <= 13; ++page)
        for (oxbase *c : form->pageControls(page))
            c->setProperty("searchable", false);
    find(QStringLiteral("s1Fx"));
    EXPECT_EQ(raisedErrors(), QList<int>{errors::UNSEARCHABLE_FORM});
    EXPECT_EQ(clicks(), 0) << "only a hit clicks";
}

TEST_F(InShellFixture, ClipboardCommandsAndUndoOnAStatementBox)
{
    ceditbox *b = box(1, "line6");
    focus(1, b);
    QTest::keyClicks(b->editWidget(), "abcdef");
    ASSERT_EQ(form->controller()->getField("line6"), "abcdef");

    // Cut the third and fourth letters; Undo brings them back selected.
    b->setSelStart(2);
    b->setSelLength(2);
    cutEdit();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "cd");
    EXPECT_EQ(form->controller()->getField("line6"), "abef");
    undoEdit();
    EXPECT_EQ(form->controller()->getField("line6"), "abcdef");
    EXPECT_EQ(b->selStart(), 2);
    EXPECT_EQ(b->selLength(), 2);

    // Kill with the cursor after the third letter removes the fourth; Undo, twice, restores it.
    b->setSelStart(3);
    killEdit();
    EXPECT_EQ(form->controller()->getField("line6"), "abcef");
    undoEdit();
    undoEdit();
    EXPECT_EQ(form->controller()->getField("line6"), "abcdef");
    EXPECT_EQ(b->selStart(), 3);
    EXPECT_EQ(b->selLength(), 0);

    // Copy, Select All and Paste.
    b->setSelStart(0);
    b->setSelLength(3);
    copyEdit();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc");
    // Without Select All the paste would replace just the copied "abc" by itself and leave
    // "abcdef".
    selectEdit();
    pasteEdit();
    EXPECT_EQ(form->controller()->getField("line6"), "abc");
    EXPECT_TRUE(form->property("imDirty").toBool()) << "the commands are the agent's edits";

    // A paste into an amount box is typing: the number check colours it.
    ceditbox *amount = box(2, "line102");
    focus(2, amount);
    // The comma has one digit behind it, so it is no thousands separator: the text is kept as
    // pasted, but the box turns red.
    QGuiApplication::clipboard()->setText(QStringLiteral("1,5"));
    pasteEdit();
    EXPECT_EQ(form->controller()->getField("line102"), "1,5");
    EXPECT_EQ(amount->editWidget()->palette().color(QPalette::Base), QColor(255, 0, 0));
}

} // namespace
} // namespace karvo::statement::test
