// The clipboard, kill and undo commands on the focused line edit, and the search commands.
#include "tests/shell/shellfixture.h"
#include "tests/shell/teststatementwindow.h"

#include "core/globals.h"
#include "shell/editcommands.h"
#include "shell/filecommands.h"
#include "shell/shell.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace karvo::test {
namespace {

// Runs the edit and search commands as free functions against one line edit that has the keyboard.
// Set-up starts the program, opens a new statement and leaves "abcdef" in its focused edit; the
// commands are called without a target, so focus decides where they act. A kill or cut leaves a
// snapshot in globals().theUndoText for undoEdit(). The search test swaps the hook in
// laterWindows() for a scripted one and reads what reached the statement from
// TestStatementWindow::calls().
class EditCommandsTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        makeTemplate();
        ASSERT_EQ(start(), KarvoStartup::Result::Running);
        newFile();
        auto *window = qobject_cast<TestStatementWindow *>(statementWindows().first()->widget());
        edit = window->edit();
        edit->setText(QStringLiteral("abcdef"));
        edit->setFocus();
        // Qt reports a focus widget only for the active window, so without this the check below
        // would not find the edit.
        QApplication::setActiveWindow(mainWindow());
        ASSERT_EQ(QApplication::focusWidget(), edit);
    }
    QLineEdit *edit = nullptr;
};

TEST_F(EditCommandsTest, KillOneCharacterAndUndo)
{
    // Position 3 is just before "d", and with nothing selected the kill takes that one character.
    edit->setCursorPosition(3);
    killEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("abcef"));
    undoEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("abcdef"));
    EXPECT_EQ(edit->cursorPosition(), 3);
    // Twice gives the same snapshot again.
    edit->setText(QStringLiteral("x"));
    undoEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("abcdef"));
}

TEST_F(EditCommandsTest, CutPutsTheSelectionOnTheClipboardAndUndoSelectsItAgain)
{
    edit->setSelection(2, 2);
    cutEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("abef"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("cd"));
    undoEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("abcdef"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("cd"));
}

TEST_F(EditCommandsTest, EmptyClipboardPastesNothingAndKeepsTheSnapshot)
{
    edit->setCursorPosition(1);
    killEdit();
    // This is the snapshot left by the kill; a paste that has nothing to insert must not replace
    // it.
    const QString snapshot = globals().theUndoText;
    QGuiApplication::clipboard()->clear();
    pasteEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("acdef"));
    EXPECT_EQ(globals().theUndoText, snapshot);
}

TEST_F(EditCommandsTest, UndoGoesOnlyIntoItsOwnControl)
{
    edit->setCursorPosition(0);
    killEdit();
    auto *other = new QLineEdit(edit->parentWidget());
    other->setText(QStringLiteral("other"));
    other->show();
    other->setFocus();
    undoEdit();
    EXPECT_EQ(other->text(), QStringLiteral("other"));
}

TEST_F(EditCommandsTest, FindStoresTheRequestAndAgainLeavesIt)
{
    QStringList requests;
    // The first answer is stored and starts a find, the second repeats the find without replacing
    // the stored text, and the empty one starts nothing. That is why the third request still
    // carries "s1Fprice". A fourth findEdit() would find the list empty.
    QStringList answers{QStringLiteral("s1Fprice"), QStringLiteral("a2Tother"), QString()};
    Shell::instance().laterWindows().search = [&](const QString &request) {
        requests.append(request);
        return answers.takeFirst();
    };
    findEdit();
    findEdit();
    findEdit();
    EXPECT_EQ(requests, (QStringList{QString(), "s1Fprice", "s1Fprice"}));
    EXPECT_EQ(globals().theSearchText, QStringLiteral("s1Fprice"));
    EXPECT_EQ(TestStatementWindow::calls(), (QStringList{"find s1Fprice", "findAgain"}));
}

} // namespace
} // namespace karvo::test
