// The keyboard in the running program, as an agent uses it: menus opened by Alt+letter, F10 and
// Alt alone, the Edit keys in a box, access keys shared by a window's buttons and the menu pads,
// keys typed ahead of a Tab, and what a box shows and keeps while the focus is elsewhere.
#include "tests/support/quietshell.h"
#include "tests/statement/windowtest.h"

#include "framework/ccmndbtn.h"
#include "framework/coptiongroup.h"
#include "framework/editarea.h"
#include "framework/editline.h"
#include "framework/statusline.h"
#include "core/globals.h"
#include "shell/filecommands.h"
#include "shell/karvomenus.h"
#include "shell/karvostartup.h"
#include "shell/kvoerrorwindow.h"
#include "shell/mainwindow.h"
#include "shell/searchform.h"
#include "shell/shell.h"
#include "shell/windowcommands.h"
#include "statement/statementfields.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

using namespace karvo;
using karvo::statement::KarvoForm;

namespace {

using Answer = MessageBoxes::Answer;

// Starts the whole program for each test, sends it key and mouse events, and checks what the
// boxes, the focus, the shown page and the globals hold afterwards. The fixture opens one new
// statement with a scripted file chooser and scripted message boxes, so no real dialog has to be
// answered. A test usually places the focus with enter(), sends keys with key() or type(), and
// then waits with quiet() or backIn(), because focus and popups change through the event loop. The
// Shell singleton and globals() outlive a test, so SetUp renews the globals and TearDown resets
// the shell.
class KeyboardTest : public ::testing::Test {
protected:
    // The order matters: the globals are renewed first, then the scripted chooser and boxes go in,
    // so they are in place before start() runs any program code. A failed ASSERT here makes
    // GoogleTest skip the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        globals() = Globals();
        karvo::test::quietShell(&chooser);
        MessageBoxes::install(&boxes);
        startup = std::make_unique<KarvoStartup>(QStringLiteral("1.0.0"));
        ASSERT_EQ(startup->start(), KarvoStartup::Result::Running);
        KarvoForm::install();
        QDir().mkpath(folder.file("Statements"));
        main()->show();
        // Qt reports a focus widget only while one of the program's windows is active. Without
        // this call focused() could be null and the helpers would have nowhere to send keys.
        QApplication::setActiveWindow(main());
        newFile();
        ASSERT_TRUE(quiet());
    }
    // The program is taken down before the shell is reset, and the box script is uninstalled
    // before the fixture's boxes member is destroyed, so no pointer to it stays behind.
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<KvoErrorWindow *>(w))
                e->close();
        // Replaces whatever answers a test left over, so that questions asked while the program
        // closes find a No waiting.
        boxes.answers = QList<Answer>(8, Answer::No);
        startup.reset();
        Shell::instance().reset();
        MessageBoxes::install(nullptr);
        // Objects released with deleteLater() go away only when this event is delivered. No event
        // loop runs between tests, so without this line they would live on into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static MainWindow *main() { return Shell::instance().mainWindow(); }
    // The notices have closed and the main window has the keyboard again.
    static bool quiet()
    {
        // The condition is tried again and again while events are processed, until it holds or the
        // wait times out. The main window is activated from inside it only when no window is
        // active and the two window counts agree, so an open notice does not lose the activation.
        // The result is returned rather than asserted, so that the caller's ASSERT can end the
        // test.
        const bool ok = QTest::qWaitFor([] {
            // Without a window manager no one gives the main window the activation back.
            if (!QApplication::activeWindow() && Shell::instance().openWindowCount() == int(Shell::instance().windowList().size()))
                QApplication::setActiveWindow(main());
            return Shell::instance().openWindowCount() == int(Shell::instance().windowList().size())
                && QApplication::activeWindow() == main() && !QApplication::activePopupWidget();
        });
        if (!ok)
            qWarning() << "not quiet:" << Shell::instance().openWindowCount() << Shell::instance().windowList().size()
                       << QApplication::activeWindow() << QApplication::activePopupWidget() << QApplication::focusWidget();
        return ok;
    }
    // Null when no window is active or the active one holds something other than a statement.
    // box() and enter() use the result unchecked, so a statement must be active before they are
    // called.
    static KarvoForm *form()
    {
        QMdiSubWindow *w = Shell::instance().activeWindow();
        return w ? qobject_cast<KarvoForm *>(w->widget()) : nullptr;
    }
    static ceditbox *box(int page, const QString &name)
    {
        return qobject_cast<ceditbox *>(ObjectTree::child(form()->pageFrame()->page(page), name));
    }
    // Turns to the page and enters the box as a click would.
    static void enter(int page, const QString &name)
    {
        if (form()->controller()->activePage() != page)
            form()->controller()->setActivePage(page);
        // Setting the focus on a widget that already has it sends no focus event. A test that
        // needs a fresh entry must therefore enter another box first.
        box(page, name)->editWidget()->setFocus(Qt::MouseFocusReason);
    }
    static QWidget *focused() { return QApplication::focusWidget(); }
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // An open menu receives the keys before the focus widget, as it would with a real
        // keyboard. Sent to the focus widget instead, an Escape or a menu letter would go past the
        // menu. The ASSERT leaves only this helper; the calling test carries on.
        QWidget *target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : focused();
        ASSERT_TRUE(target);
        QTest::keyClick(target, k, mods);
    }
    static void type(const QString &text) { QTest::keyClicks(focused(), text); }
    // Alt pressed and released with no other key.
    static void altAlone()
    {
        QTest::keyPress(focused(), Qt::Key_Alt);
        QTest::keyRelease(focused(), Qt::Key_Alt, Qt::AltModifier);
    }
    // Whether the editor shows a selection.
    static bool showsSelection(ceditbox *b)
    {
        // Selections are read differently from the two kinds of editor. Whatever is not a
        // QLineEdit is taken to be a QPlainTextEdit without a check, so a third kind of editor
        // would need its own branch here.
        if (auto *line = qobject_cast<QLineEdit *>(b->editWidget()))
            return line->hasSelectedText();
        return static_cast<QPlainTextEdit *>(b->editWidget())->textCursor().hasSelection();
    }
    // The box has the keyboard again.
    static bool backIn(ceditbox *b)
    {
        // Asks for less than quiet(): no popup is open and this very editor has the focus. Window
        // counts play no part.
        const bool ok = QTest::qWaitFor([b] { return !QApplication::activePopupWidget() && focused() == b->editWidget(); });
        if (!ok)
            qWarning() << "not back:" << QApplication::activeWindow() << QApplication::activePopupWidget() << QApplication::focusWidget();
        return ok;
    }

    karvo::test::StartFolder folder;
    karvo::test::ScriptedChooser chooser;
    karvo::test::ScriptedBoxes boxes;
    // Declared last and so destroyed first, which keeps the folder, chooser and boxes alive for as
    // long as the program may use them.
    std::unique_ptr<KarvoStartup> startup;
};

// ---- focus and the keyboard ----------------------------------------------------------------

TEST_F(KeyboardTest, AMenuAPopupOrAnotherWindowIsNoLeaveAndTheReturnNoEntry)
{
    newFile(); // a second statement to switch to
    ASSERT_TRUE(quiet());
    const QList<QMdiSubWindow *> windows = Shell::instance().statementWindows();
    ASSERT_EQ(windows.size(), 2);
    const struct {
        const char *what;
        std::function<void()> detour;
    } cases[] = {
        // (Alt+E is the window's Prev button: the Edit pad is reached by F10 or Alt alone.)
        {"F10, E, Escape, Escape", [] { key(Qt::Key_F10); key(Qt::Key_E); key(Qt::Key_Escape); key(Qt::Key_Escape); }},
        {"Alt+W, Escape, Escape", [] { key(Qt::Key_W, Qt::AltModifier); key(Qt::Key_Escape); key(Qt::Key_Escape); }},
        {"F10, Escape", [] { key(Qt::Key_F10); key(Qt::Key_Escape); }},
        {"Alt alone, Escape", [] { altAlone(); key(Qt::Key_Escape); }},
        {"the Edit pad clicked, Escape",
         [] {
             QMenuBar *bar = main()->menuBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().at(1)).center());
             ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
             key(Qt::Key_Escape);
             key(Qt::Key_Escape);
         }},
        {"the other statement and back by the Window menu",
         [] {
             key(Qt::Key_W, Qt::AltModifier);
             key(Qt::Key_2);
             ASSERT_TRUE(quiet());
             // The wait covers the focus as well as the title, because the next Alt+W is sent to
             // the focused widget and needs one.
             ASSERT_TRUE(QTest::qWaitFor([] { return form() && form()->windowTitle() == u"Untitled1" && focused(); }));
             key(Qt::Key_W, Qt::AltModifier);
             key(Qt::Key_1);
             ASSERT_TRUE(quiet());
         }},
        {"an error window closed with Enter",
         [] {
             kvoError(9);
             ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<KvoErrorWindow *>(QApplication::activeWindow()); }));
             key(Qt::Key_Return);
             // Done by hand because, without a window manager, closing the error window does not
             // hand the activation back.
             QApplication::setActiveWindow(main());
         }},
    };
    // Opening the second statement made it the active one. The cases expect to start in the first,
    // titled Untitled.
    main()->mdiArea()->setActiveSubWindow(windows[0]);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(quiet());
        ASSERT_EQ(form()->windowTitle(), "Untitled");
        // Line 801 remembers its text when the agent enters it (its got-focus hook).
        enter(7, "line802");
        ceditbox *fee = box(7, "line801");
        enter(7, "line801");
        // The length of 99 is cut to the text's end, so this selects everything. From the second
        // case on the box still holds 1.5X, and typing then replaces it instead of adding to it.
        box(7, "line801")->edit()->setSelection(0, 99);
        type("1.5");
        ASSERT_EQ(fee->value().toString(), "1.5");
        // Holds the text from before the typing. If the hook ran again on the return it would
        // store 1.5: in the second case, for example, 1.5X would turn into 1.5 and the comparison
        // would fail.
        const QVariant remembered = fee->property("oldValue");
        globals().theUndoText = QStringLiteral("kept");

        c.detour();
        ASSERT_TRUE(backIn(fee));
        EXPECT_EQ(fee->property("oldValue"), remembered) << "the got-focus hook did not run again";
        EXPECT_EQ(globals().theUndoText, "kept") << "no leave: the undo snapshot stays";
        // The X shows where the cursor was. With the text selected on return, the value would be X
        // alone instead of 1.5X.
        type("X");
        EXPECT_EQ(fee->value().toString(), "1.5X") << "the return selected nothing";
        EXPECT_EQ(form()->property("currentOXFormControl").toString(), "line801");
    }
}

TEST_F(KeyboardTest, TheEditMenuByKeyboardWorksOnTheSelectionTheBoxKept)
{
    enter(1, "line6");
    type("abcdef");
    ceditbox *b = box(1, "line6");
    // Position 3, length 1: the d of abcdef. Killing it leaves abcef, while a selection lost or
    // widened by the trip through the menu would give another result.
    b->edit()->setSelection(3, 1);
    key(Qt::Key_F10);
    key(Qt::Key_E);
    key(Qt::Key_K);
    ASSERT_TRUE(backIn(b));
    EXPECT_EQ(b->value().toString(), "abcef") << "Kill Selection took the d, not the whole value";
    altAlone();
    key(Qt::Key_E);
    // Cut (u) and Undo (U) share their letter: the second press reaches Undo.
    key(Qt::Key_U);
    key(Qt::Key_U);
    // When two items share a letter, pressing it only moves the highlight between them, so Return
    // is needed to run the item reached.
    key(Qt::Key_Return);
    ASSERT_TRUE(backIn(b));
    EXPECT_EQ(b->value().toString(), "abcdef");
    EXPECT_EQ(b->selText(), "d") << "Undo restores the selection it kept";
}

TEST_F(KeyboardTest, AnAltKeyNothingClaimsTypesNothing)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } cases[] = {
        {Qt::Key_L, Qt::AltModifier}, // the letter L of a caption on another page
        {Qt::Key_Q, Qt::AltModifier},
        {Qt::Key_J, Qt::AltModifier | Qt::ShiftModifier},
        {Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier},
        {Qt::Key_5, Qt::AltModifier},
    };
    enter(1, "line7");
    type("4471920");
    for (const auto &c : cases) {
        enter(1, "line6");
        enter(1, "line7"); // entered again: the whole text is selected
        // With the whole number selected, a single character slipping through would replace all
        // seven digits, so even one stray letter shows in the value.
        ASSERT_EQ(box(1, "line7")->selText(), "4471920");
        key(c.key, c.mods);
        EXPECT_TRUE(quiet()) << QKeySequence(c.key | c.mods).toString().toStdString();
        EXPECT_EQ(box(1, "line7")->value().toString(), "4471920") << QKeySequence(c.key | c.mods).toString().toStdString();
    }
    EXPECT_FALSE(form()->property("imDirty").toBool() && box(1, "line7")->value().toString() != "4471920");
}

TEST_F(KeyboardTest, TheEditKeysOfABoxRunTheEditCommands)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Every case starts from abcdef with cd selected and clip on the clipboard, so cutting leaves
    // abef and pasting gives ab + clip + ef. In the first case a line editor's own undo would take
    // back typed letters; the unchanged abcdef shows that Ctrl+Z went to the Edit command instead.
    const struct {
        const char *what;
        std::function<void()> keys;
        const char *value;
        bool snapshot; // the Edit command's undo snapshot was taken
        const char *clipboard;
    } cases[] = {
        {"Ctrl+Z with no snapshot keeps the typing", [] { key(Qt::Key_Z, Qt::ControlModifier); }, "abcdef", false, "clip"},
        {"Ctrl+X cuts and takes the snapshot", [] { key(Qt::Key_X, Qt::ControlModifier); }, "abef", true, "cd"},
        {"Ctrl+X, Ctrl+Z restores", [] { key(Qt::Key_X, Qt::ControlModifier); key(Qt::Key_Z, Qt::ControlModifier); },
         "abcdef", true, "cd"},
        {"Ctrl+V pastes over the selection", [] { key(Qt::Key_V, Qt::ControlModifier); }, "abclipef", true, "clip"},
        {"Delete kills the selection and takes the snapshot", [] { key(Qt::Key_Delete); }, "abef", true, "clip"},
        {"Ctrl+C copies", [] { key(Qt::Key_C, Qt::ControlModifier); }, "abcdef", false, "cd"},
        {"Ctrl+A, Delete", [] { key(Qt::Key_A, Qt::ControlModifier); key(Qt::Key_Delete); }, "", true, "clip"},
        {"a refused paste leaves the text and takes no snapshot",
         [clipboard] {
             // Replaces the clip that the loop put there with a character the box refuses. It must
             // still be on the clipboard afterwards.
             clipboard->setText(QStringLiteral("\u0142"));
             key(Qt::Key_V, Qt::ControlModifier);
         },
         "abcdef", false, "\u0142"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        enter(1, "line6");
        ceditbox *b = box(1, "line6");
        b->edit()->setSelection(0, 99);
        type("abcdef");
        b->edit()->setSelection(2, 2);
        clipboard->setText(QStringLiteral("clip"));
        // Cleared after the typing and just before the keys, so a snapshot found later can only
        // come from this case and not from the one before.
        globals().theUndoText.clear();
        c.keys();
        EXPECT_EQ(b->value().toString(), QString::fromUtf8(c.value));
        EXPECT_EQ(!globals().theUndoText.isEmpty(), c.snapshot);
        EXPECT_EQ(clipboard->text(), QString::fromUtf8(c.clipboard));
    }
}

TEST_F(KeyboardTest, OnePressOfASharedAccessLetterActsInTheWindow)
{
    // Save and the Section pad share S; Prev and the Edit pad share E.
    enter(1, "line6");
    type("F-1");
    // One empty file name stands for a cancelled chooser. The statement therefore stays unsaved,
    // and the typed F-1 keeps it marked as changed.
    chooser.answers = {QString()};
    boxes.answers = {Answer::No};
    key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(chooser.asked, 1) << "Save pressed at once: the new statement asks for its name";
    ASSERT_TRUE(quiet());
    EXPECT_EQ(form()->property("imDirty").toBool(), true) << "the save was cancelled";

    enter(1, "line6");
    key(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(form()->controller()->activePage(), 13) << "Prev pressed at once, from page 1 to page 13";
    EXPECT_FALSE(QApplication::activePopupWidget());
    key(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(form()->controller()->activePage(), 1) << "Next";

    // The pads stay reachable: F10 or Alt alone, then the pad's letter.
    enter(1, "line6");
    key(Qt::Key_F10);
    key(Qt::Key_S);
    // Waits for the Section menu itself, because key() sends the D to whatever popup is open at
    // that moment, or to the box if there is none.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == Shell::instance().menus()->sectionPop(); }));
    key(Qt::Key_D);
    EXPECT_TRUE(quiet());
    EXPECT_EQ(form()->controller()->activePage(), 4) << "Section D";

    enter(4, "line210");
    altAlone();
    key(Qt::Key_E);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == Shell::instance().menus()->editPop(); }));
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    // A letter no control of the window has opens its pad directly.
    enter(4, "line210");
    key(Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == Shell::instance().menus()->windowPop(); }));
    key(Qt::Key_Escape);
}

TEST_F(KeyboardTest, OnlyTheFocusedBoxShowsASelection)
{
    // Looks through the boxes of all 13 pages, not just the shown one, so a selection left behind
    // on a hidden page is found too.
    const auto shownSelections = [] {
        QStringList shown;
        for (int page = 1; page <= 13; ++page)
            for (oxbase *c : form()->pageControls(page))
                if (auto *b = qobject_cast<ceditbox *>(c); b && showsSelection(b))
                    shown.append(c->objectName());
        return shown;
    };
    enter(1, "line6");
    type("F-9");
    enter(1, "line7");
    type("L-9");
    key(Qt::Key_Tab);
    key(Qt::Key_Backtab); // back into line 7: its text selected on entry
    EXPECT_EQ(shownSelections(), QStringList{"line7"});
    EXPECT_EQ(box(1, "line6")->selText(), "") << "line 6 was left with its cursor, no selection";

    // A hit found by Find Again selects in its box only.
    globals().theSearchText = QStringLiteral("s1F-9");
    form()->controller()->findinform();
    EXPECT_EQ(shownSelections().size(), 1);
    form()->controller()->findagaininform();
    ASSERT_TRUE(quiet());
    EXPECT_EQ(shownSelections().size(), 1) << shownSelections().join(u' ').toStdString();
    // Relies on the editor being a direct child of its box. With another widget between them the
    // cast would give null.
    EXPECT_TRUE(showsSelection(qobject_cast<ceditbox *>(focused()->parentWidget())));
}

TEST_F(KeyboardTest, KeysTypedAheadOfATabOnAPageButtonAreDropped)
{
    // The same keys are sent with the property on and off. The second round shows that the letters
    // do arrive when nothing drops them, so the empty box of the first round means something.
    for (bool ignoreTabs : {true, false}) {
        SCOPED_TRACE(ignoreTabs ? "ignoreTabs" : "a button that keeps typed-ahead keys");
        form()->controller()->setActivePage(1);
        auto *prev = qobject_cast<ccmndbtn *>(ObjectTree::child(form()->pageFrame()->page(1), "prevPage1"));
        ASSERT_TRUE(prev);
        prev->setProperty("ignoreTabs", ignoreTabs);
        box(1, "linei")->setValue(QString());
        prev->button()->setFocus(Qt::TabFocusReason);
        // Shift+Tab and three letters reach the program before it has handled the first.
        QWindow *window = main()->windowHandle();
        // Asynchronous delivery only queues the event. QTest::keyClick would have each key handled
        // before the next was sent, and nothing would then be waiting behind the Tab.
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, QEvent::KeyRelease, Qt::Key_Backtab, Qt::ShiftModifier);
        for (const char c : {'a', 'b', 'c'}) {
            const auto k = Qt::Key(Qt::Key_A + (c - 'a'));
            // The character is passed along with the key code because an editor inserts the
            // event's text. The code alone would type nothing.
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, QEvent::KeyPress, k, Qt::NoModifier, QString(QLatin1Char(c)));
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, QEvent::KeyRelease, k, Qt::NoModifier, QString(QLatin1Char(c)));
        }
        // Now the queued presses and releases are handled in order: Shift+Tab first, with the
        // letters still waiting behind it.
        QWindowSystemInterface::flushWindowSystemEvents();
        QApplication::processEvents();
        EXPECT_EQ(focused(), box(1, "linei")->editWidget()) << "the Tab still moves on";
        EXPECT_EQ(box(1, "linei")->value().toString(), ignoreTabs ? "" : "abc");
    }
}

// Keys as the window system hands them to the main window, for the program to route.
static void typeAtTheWindow(const QString &text)
{
    // Events go to the native window and Qt finds the receiver, unlike key(), which picks the
    // widget itself. This shows where an agent's typing really lands.
    QWindow *window = Shell::instance().mainWindow()->windowHandle();
    for (const QChar c : text) {
        // For letters and digits Qt's key code equals the upper-case character code, so '2' gives
        // Key_2. Tab has a code of its own and needs the separate case.
        const auto k = c == u'\t' ? Qt::Key_Tab : Qt::Key(c.toUpper().unicode());
        QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyPress, k, Qt::NoModifier, QString(c));
        QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyRelease, k, Qt::NoModifier, QString(c));
    }
    // The events may still be queued at this point. Handling them here means the caller can check
    // the result at once.
    QApplication::processEvents();
}

TEST_F(KeyboardTest, EveryNewWindowHasTheKeyboardInItsFirstField)
{
    // Page 1 starts with the type of loan; File Number is the next stop.
    ASSERT_STREQ(statement::StatementFields::pageInfo(1)->firstField, "Line1");
    // The first round uses the window SetUp opened; the later two open theirs with Ctrl+N.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        if (n > 1) {
            // The agent was busy in another box of the window before.
            enter(1, QStringLiteral("line7"));
            QTest::keyClick(main(), Qt::Key_N, Qt::ControlModifier);
            ASSERT_TRUE(quiet());
        }
        ASSERT_EQ(Shell::instance().statementWindows().size(), n);
        auto *loanType = qobject_cast<coptiongroup *>(ObjectTree::child(form()->pageFrame()->page(1), "Line1"));
        ASSERT_TRUE(loanType);
        EXPECT_EQ(focused(), loanType->group()->button(1)) << "the first option of the type of loan";
        // The Tab moves from the loan type to File Number and the digit follows, so the second
        // window's box must read 2. Using the round's number tells the windows apart.
        typeAtTheWindow(QStringLiteral("\t%1").arg(n));
        EXPECT_EQ(box(1, "line6")->edit()->text(), QString::number(n)) << "typed into File Number";
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(focused() && loanType->group()->isAncestorOf(focused())) << "Shift+Tab goes back to the type of loan";
    }
}

TEST_F(KeyboardTest, TheFirstFocusInANewWindowIsAnEntry)
{
    QString seenStatus;
    QVariant tracked;
    // The search dialog is modal, so the Ctrl+F below does not return until it closes. This
    // callback is queued beforehand and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<SearchForm *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // A timeout is recorded without leaving the callback, because the Escape further down must
        // still be sent or the dialog would stay open and the test would hang.
        if (!QTest::qWaitFor([dialog] { return QApplication::focusWidget() == dialog->searchBox()->editWidget(); }))
            ADD_FAILURE() << "the search box never got the focus";
        // Both values are copied while the dialog is open, since closing it takes the focus, and
        // with it the help text, elsewhere. If no dialog appeared they stay empty and the checks
        // below fail.
        seenStatus = Shell::instance().statusText();
        tracked = dialog->property("currentOXFormControl");
        key(Qt::Key_Escape);
    });
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(seenStatus, "Enter the search text") << "the search box's help text";
    EXPECT_EQ(tracked.toString(), "searchBox");
}

TEST_F(KeyboardTest, EnterInTheSearchDialogSearches)
{
    enter(1, "lineE");
    type("Ann Smith");
    // Moves the focus off the box that holds the name, so finding the focus there at the end
    // proves that the search moved it.
    enter(1, "line6");
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<SearchForm *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (!QTest::qWaitFor([dialog] { return QApplication::focusWidget() == dialog->searchBox()->editWidget(); }))
            ADD_FAILURE() << "the search box never got the focus";
        type("smith");
        key(Qt::Key_Return);
    });
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(globals().theSearchText, "s1Fsmith");
    ASSERT_TRUE(quiet());
    EXPECT_EQ(focused(), box(1, "lineE")->editWidget());
    // The search text was smith in lower case and the box holds Ann Smith. The hit ignores case
    // and selects just the matching word, as it is written in the box.
    EXPECT_EQ(box(1, "lineE")->selText(), "Smith");
}

} // namespace
