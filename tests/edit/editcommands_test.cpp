// The Edit commands on real controls with the offscreen clipboard, the one-level undo, the guard
// of the commands, Find and Find Again, and the Help commands.
#include "tests/edit/editfixture.h"

#include "framework/ceditbox.h"
#include "framework/ctextbox.h"
#include "core/errorlist.h"
#include "core/globals.h"
#include "shell/editcommands.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QUrl>

#include <functional>

namespace karvo::test {
namespace {

// One kind of text control, seen through the same few operations.
struct Control {
    // Names the control in the trace of a failed case.
    const char *kind;
    // Looks the widget up in the fixture it is given. The list of controls is static and outlives
    // a single test, while the widgets belong to one fixture, so no widget pointer may be stored
    // here.
    std::function<QWidget *(EditFixture &)> widget;
    std::function<void(QWidget *, const QString &)> setText;
    std::function<QString(QWidget *)> value;
    // Takes a start and a length; a length of 0 just places the cursor.
    std::function<void(QWidget *, int, int)> select;
    std::function<int(QWidget *)> selStart;
    std::function<int(QWidget *)> selLength;
};

// Gives null for a widget that is no EditText. The accessors below use the result unchecked, so
// they suit the edit box and the text box but not the plain QLineEdit.
EditText *areaOf(QWidget *w) { return dynamic_cast<EditText *>(w); }
// An unchecked cast, valid here because it is applied only to plainLine.
QLineEdit *lineOf(QWidget *w) { return static_cast<QLineEdit *>(w); }

const QList<Control> &controls()
{
    // The QLineEdit entry needs two special cases. selectionStart() is -1 when nothing is
    // selected, so the cursor position is reported instead, and an empty selection is made by
    // moving the cursor.
    static const QList<Control> list = {
        {"edit box", [](EditFixture &f) -> QWidget * { return f.editBox->editWidget(); },
         [](QWidget *w, const QString &t) { areaOf(w)->setTextByCode(t); },
         [](QWidget *w) { return areaOf(w)->text(); },
         [](QWidget *w, int s, int l) { areaOf(w)->setSelection(s, l); },
         [](QWidget *w) { return areaOf(w)->selStart(); }, [](QWidget *w) { return areaOf(w)->selLength(); }},
        {"text box", [](EditFixture &f) -> QWidget * { return f.textBox->text(); },
         [](QWidget *w, const QString &t) { areaOf(w)->setTextByCode(t); },
         [](QWidget *w) { return areaOf(w)->text(); },
         [](QWidget *w, int s, int l) { areaOf(w)->setSelection(s, l); },
         [](QWidget *w) { return areaOf(w)->selStart(); }, [](QWidget *w) { return areaOf(w)->selLength(); }},
        {"toolkit edit", [](EditFixture &f) -> QWidget * { return f.plainLine; },
         [](QWidget *w, const QString &t) { lineOf(w)->setText(t); }, [](QWidget *w) { return lineOf(w)->text(); },
         [](QWidget *w, int s, int l) { l ? lineOf(w)->setSelection(s, l) : lineOf(w)->setCursorPosition(s); },
         [](QWidget *w) { return lineOf(w)->hasSelectedText() ? lineOf(w)->selectionStart() : lineOf(w)->cursorPosition(); },
         [](QWidget *w) { return int(lineOf(w)->selectedText().size()); }},
    };
    return list;
}

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

// Adds nothing to EditFixture; it gives these tests a suite name of their own.
class EditCommandsTest : public EditFixture {};

TEST_F(EditCommandsTest, CommandsOnSixLettersAndUndo)
{
    // One command run on "abcdef". Cutting with start 2 and length 2 leaves "abef", puts "cd" on
    // the clipboard and the cursor at 2. Kill without a selection removes the character after the
    // cursor: at 3 that is "d". At the end it removes nothing yet still takes a snapshot, whereas
    // an empty cut or an empty paste takes none.
    struct Case {
        const char *name;
        // The commands take no argument: they find their control by the focus, which is why
        // focus() comes before every run.
        void (*command)();
        const char *clipboardBefore;
        int start, length;
        const char *after;
        const char *clipboardAfter;
        bool snapshot;      // the command takes the undo snapshot
        int afterStart, afterLength;
    } cases[] = {
        {"kill one character", killEdit, "", 3, 0, "abcef", "", true, 3, 0},
        {"kill the selection", killEdit, "", 1, 3, "aef", "", true, 1, 0},
        {"kill at the end", killEdit, "", 6, 0, "abcdef", "", true, 6, 0},
        {"cut two letters", cutEdit, "", 2, 2, "abef", "cd", true, 2, 0},
        {"cut nothing", cutEdit, "", 2, 0, "abcdef", "", false, 2, 0},
        {"copy", copyEdit, "", 1, 2, "abcdef", "bc", false, 1, 2},
        {"paste at the cursor", pasteEdit, "XY", 3, 0, "abcXYdef", "XY", true, 5, 0},
        {"paste over a selection", pasteEdit, "Z", 0, 3, "Zdef", "Z", true, 1, 0},
        {"paste with an empty clipboard", pasteEdit, "", 3, 0, "abcdef", "", false, 3, 0},
        {"select all", selectEdit, "", 2, 0, "abcdef", "", false, 0, 6},
    };
    for (const Control &c : controls()) {
        for (const Case &k : cases) {
            SCOPED_TRACE(std::string(c.kind) + ": " + k.name);
            QWidget *w = c.widget(*this);
            focus(w);
            // The text goes in before the selection, since setting the text of a QLineEdit drops
            // its selection and moves the cursor.
            c.setText(w, QStringLiteral("abcdef"));
            c.select(w, k.start, k.length);
            // Emptied last in the preparation, so that a snapshot found afterwards can only be the
            // command's own and not one left by the previous case.
            globals().theUndoText.clear();
            QGuiApplication::clipboard()->setText(QString::fromLatin1(k.clipboardBefore));

            k.command();

            EXPECT_EQ(c.value(w), QString::fromLatin1(k.after));
            EXPECT_EQ(clipboardText(), QString::fromLatin1(k.clipboardAfter));
            EXPECT_EQ(c.selStart(w), k.afterStart);
            EXPECT_EQ(c.selLength(w), k.afterLength);
            ASSERT_EQ(!globals().theUndoText.isEmpty(), k.snapshot);
            if (!k.snapshot)
                continue;
            const QString snapshot = globals().theUndoText;
            // A snapshot is the old text, character 1, the selection length, character 2 and the
            // selection start, both numbers padded on the left to ten places. Killing 3 letters
            // from position 1 stores "abcdef", then 3, then 1; the length comes before the start.
            EXPECT_EQ(snapshot, QStringLiteral("abcdef") + QChar(1) + QString::number(k.length).rightJustified(10)
                                    + QChar(2) + QString::number(k.start).rightJustified(10));
            // Undo twice: the same snapshot each time, and it stays.
            for (int round = 0; round < 2; ++round) {
                undoEdit();
                EXPECT_EQ(c.value(w), QStringLiteral("abcdef"));
                EXPECT_EQ(c.selStart(w), k.start);
                EXPECT_EQ(c.selLength(w), k.length);
                EXPECT_EQ(globals().theUndoText, snapshot);
            }
        }
    }
    EXPECT_TRUE(takeErrorNumbers().isEmpty());
}

TEST_F(EditCommandsTest, PasteWithAnEmptyClipboardKeepsTheOldSnapshot)
{
    focus(plainLine);
    plainLine->setText(QStringLiteral("abcdef"));
    plainLine->setCursorPosition(3);
    // Removes the "d" and leaves the snapshot that the empty paste must not replace, or the kill
    // could no longer be undone.
    killEdit();
    const QString snapshot = globals().theUndoText;
    ASSERT_FALSE(snapshot.isEmpty());
    QGuiApplication::clipboard()->clear();
    pasteEdit();
    EXPECT_EQ(plainLine->text(), QStringLiteral("abcef"));
    EXPECT_EQ(globals().theUndoText, snapshot);
}

TEST_F(EditCommandsTest, UndoGoesOnlyIntoTheControlItCameFrom)
{
    focus(plainLine);
    plainLine->setText(QStringLiteral("seller"));
    plainLine->setSelection(0, 3);
    cutEdit();
    ASSERT_EQ(plainLine->text(), QStringLiteral("ler"));

    focus(secondLine);
    secondLine->setText(QStringLiteral("buyer"));
    // The snapshot belongs to plainLine, so undo here must change neither field.
    undoEdit();
    EXPECT_EQ(secondLine->text(), QStringLiteral("buyer")) << "another control keeps its text";
    EXPECT_EQ(plainLine->text(), QStringLiteral("ler"));

    // The refused undo and the change of focus have not used up the snapshot. Moving between plain
    // line edits keeps it, unlike leaving an edit box, which is tested next.
    focus(plainLine);
    undoEdit();
    EXPECT_EQ(plainLine->text(), QStringLiteral("seller")) << "back in its own control the undo works";
}

TEST_F(EditCommandsTest, LeavingAnEditBoxDropsItsSnapshot)
{
    focus(editBox->editWidget());
    editBox->edit()->setTextByCode(QStringLiteral("abcdef"));
    editBox->edit()->setSelection(0, 2);
    cutEdit();
    ASSERT_FALSE(globals().theUndoText.isEmpty());
    // Taking the focus away from the edit box is what empties the snapshot; the undo after coming
    // back then has nothing to restore, and "cdef" stays.
    focus(plainLine);
    EXPECT_TRUE(globals().theUndoText.isEmpty());
    focus(editBox->editWidget());
    undoEdit();
    EXPECT_EQ(editBox->edit()->text(), QStringLiteral("cdef"));
}

TEST_F(EditCommandsTest, EditBoxEditsAreUserChangesAndKeepTheTableRules)
{
    focus(editBox->editWidget());
    // Set before the paste, because the refusal expected below is that of a box with storage
    // behind it.
    editBox->setProperty("hasStorage", true);
    editBox->edit()->setTextByCode(QStringLiteral("abc"));
    editBox->edit()->setSelection(3, 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("\u03A9")); // no Windows-1252 character
    pasteEdit();
    EXPECT_EQ(editBox->edit()->text(), QStringLiteral("abc"));
    // A refused paste must not leave a snapshot either, as there is no change to undo; the user is
    // told through the status line.
    EXPECT_TRUE(globals().theUndoText.isEmpty());
    EXPECT_EQ(status.text(), EditText::refusedCharacterNote());

    QGuiApplication::clipboard()->setText(QStringLiteral("d"));
    pasteEdit();
    EXPECT_EQ(editBox->edit()->text(), QStringLiteral("abcd"));
    EXPECT_TRUE(editBox->property("imDirty").toBool()) << "a paste is the user's change";
}

TEST_F(EditCommandsTest, MultiLineBoxCountsLineBreaksAsStored)
{
    EditText *area = multiBox->edit();
    focus(area->widget());
    area->setTextByCode(QStringLiteral("ab\r\ncd"));
    // Positions count the stored text, where a line break is two characters: b is 1, CR 2, LF 3
    // and c 4, so four characters from 1 end after the c. Counted as one, the break would let the
    // selection reach the d. The clipboard receives a single LF for it.
    area->setSelection(1, 4); // "b", the line break, "c"
    cutEdit();
    EXPECT_EQ(clipboardText(), QStringLiteral("b\nc"));
    EXPECT_EQ(area->text(), QStringLiteral("ad"));
    undoEdit();
    EXPECT_EQ(area->text(), QStringLiteral("ab\r\ncd"));
    EXPECT_EQ(area->selStart(), 1);
    EXPECT_EQ(area->selLength(), 4);
}

TEST_F(EditCommandsTest, OtherControlsAndReadOnlyTextAreLeftAlone)
{
    // A QSpinBox has a line edit inside it, so this checks that the commands do not reach into a
    // control that merely contains one.
    focus(spinner);
    spinner->setValue(42);
    for (auto command : {copyEdit, cutEdit, pasteEdit, selectEdit, killEdit, undoEdit})
        command();
    EXPECT_EQ(spinner->value(), 42);
    EXPECT_TRUE(globals().theUndoText.isEmpty());

    plainLine->setReadOnly(true);
    focus(plainLine);
    plainLine->setText(QStringLiteral("report"));
    plainLine->setSelection(0, 3);
    // Something has to be on the clipboard, or the paste would do nothing for that reason and
    // prove nothing about read-only text.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    for (auto command : {cutEdit, pasteEdit, killEdit})
        command();
    EXPECT_EQ(plainLine->text(), QStringLiteral("report"));
    EXPECT_TRUE(globals().theUndoText.isEmpty());
    copyEdit();
    EXPECT_EQ(clipboardText(), QStringLiteral("rep")) << "copying from read-only text works";
    EXPECT_TRUE(takeErrorNumbers().isEmpty());
}

TEST_F(EditCommandsTest, EveryCommandWithoutAWindowGivesError4)
{
    main->mdiArea()->closeAllSubWindows();
    // Objects released with deleteLater() normally go when the event loop runs. Sending the
    // deferred deletions here removes the windows at once, before the open ones are counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Shell::instance().openWindowCount(), 0);
    const std::pair<const char *, void (*)()> commands[] = {
        {"copy", copyEdit}, {"cut", cutEdit},   {"paste", pasteEdit},      {"select", selectEdit},
        {"kill", killEdit}, {"undo", undoEdit}, {"find", findEdit}, {"find again", findAgainEdit},
    };
    for (const auto &[name, command] : commands) {
        command();
        // Taking the numbers also empties the list, so each command is held to exactly one error
        // of its own.
        EXPECT_EQ(takeErrorNumbers(), QList<int>{errors::NO_WINDOW_OPEN}) << name;
    }
}

TEST_F(EditCommandsTest, FindAndFindAgainOnAStatementWindow)
{
    // Created now but not added until later: the first part needs an active window that is not a
    // statement.
    auto *statement = new FakeStatement;
    QStringList requests;
    QStringList answers;
    // Stands in for the search window: it records the request it is opened with and returns the
    // next prepared answer. It refers to local variables, so it must not be called once this test
    // has ended.
    Shell::instance().laterWindows().search = [&](const QString &request) {
        requests.append(request);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    };

    // The active window is not a statement window.
    findEdit();
    EXPECT_EQ(takeErrorNumbers(), (QList<int>{errors::NOT_A_STATEMENT_WINDOW}));
    findAgainEdit();
    EXPECT_EQ(takeErrorNumbers(), (QList<int>{errors::NOT_A_STATEMENT_WINDOW}));
    // In the wrong kind of window the search window is not even opened.
    EXPECT_TRUE(requests.isEmpty());

    addWindow(statement);
    globals().theSearchText = QStringLiteral("s1Fold");
    // The answers are a new request, "a" for searching again, and an empty string for Cancel.
    answers = {QStringLiteral("s2Tdeed"), QStringLiteral("a"), QString()};
    findEdit();
    EXPECT_EQ(globals().theSearchText, QStringLiteral("s2Tdeed"));
    findEdit();
    EXPECT_EQ(globals().theSearchText, QStringLiteral("s2Tdeed")) << "Again keeps the stored request";
    findEdit();
    EXPECT_EQ(globals().theSearchText, QStringLiteral("s2Tdeed")) << "Cancel changes nothing";
    findAgainEdit();
    // Three finds opened the search window, each with the request stored at that moment. Find
    // Again did not open it.
    EXPECT_EQ(requests, (QStringList{QStringLiteral("s1Fold"), QStringLiteral("s2Tdeed"), QStringLiteral("s2Tdeed")}));
    // The new request searched from the start, "a" and the Find Again command searched on, and
    // Cancel called nothing: three calls from four commands.
    EXPECT_EQ(statement->calls,
              (QStringList{QStringLiteral("findinform"), QStringLiteral("findagaininform"), QStringLiteral("findagaininform")}));
    EXPECT_TRUE(takeErrorNumbers().isEmpty());
}

TEST_F(EditCommandsTest, HelpFileMissingOrPresent)
{
    QList<QUrl> opened;
    // Replaces the real opener, so no browser starts and the address can be examined.
    setHelpOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    const QString help = folder->file(helpFileName());
    QFile::remove(help);
    helpHelp();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown.front().text.contains(helpFileName()));
    EXPECT_TRUE(opened.isEmpty());

    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1 id=\"welcome\">Welcome</h1></body></html>");
    // Closing writes the buffered text out before the command looks for the file.
    file.close();
    helpHelp();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().toLocalFile(), help);
    EXPECT_FALSE(opened.front().hasFragment()) << "the first topic is at the top; no fragment";
    // Still the one box from the missing file; opening the help raises no second.
    EXPECT_EQ(boxes.shown.size(), 1);
    // The opener refers to the local list opened, so it is taken out before that list goes.
    setHelpOpener({});
}

TEST_F(EditCommandsTest, PreferencesAndAboutOpenTheirWindowsOrSaySo)
{
    // With no function set for these windows, each command shows a message box instead.
    prefrencesEdit();
    aboutHelp();
    EXPECT_EQ(boxes.shown.size(), 2);
    int opened = 0;
    Shell::instance().laterWindows().prefrences2 = [&] { ++opened; };
    Shell::instance().laterWindows().about = [&] { ++opened; };
    // Now that both functions are set, the same commands call them, and the count of boxes stays
    // at two.
    prefrencesEdit();
    aboutHelp();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(boxes.shown.size(), 2);
}

} // namespace
} // namespace karvo::test
