// The menu bar: entries, the recent files, the window list and the enable matrix.
#include "tests/shell/shellfixture.h"
#include "tests/shell/teststatementwindow.h"

#include "core/globals.h"
#include "shell/filecommands.h"
#include "shell/karvomenus.h"
#include "shell/kvoerrorwindow.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QTest>

#include <map>

namespace karvo::test {
namespace {

// Checks the menu bar by reading and triggering the actions of its popups. Captions and texts are
// compared first; the enabled states come from running a popup's rules with evaluate() and then
// asking each entry. Those rules depend on the open windows, on fields of globals() such as
// theSearchText and formDirty, and on the hooks in laterWindows(), so a test sets these up before
// it evaluates. The matrix repeats one such check over a table of states, and the last tests go
// through shortcuts and the window list to see which window or call results.
class MenusTest : public ShellFixture {
protected:
    KarvoMenus *menus() const { return mainWindow()->menus(); }
    // Lists a popup in display order, with "-" for a separator. Captions come without access mark
    // and shortcut text, so "&Save\tCtrl-S" is listed as "Save".
    QStringList entries(QMenu *popup) const
    {
        QStringList list;
        for (QAction *a : popup->actions())
            list.append(a->isSeparator() ? QStringLiteral("-") : KarvoMenus::plainCaption(a));
        return list;
    }
    // Enabled state of entries after the popup's rules ran, as when it opens.
    QList<bool> enabled(QMenu *popup, const QStringList &captions) const
    {
        // The states are refreshed here, not when a global changes; reading isEnabled() without
        // this would give the result of an earlier evaluation.
        menus()->evaluate(popup);
        QList<bool> states;
        for (const QString &c : captions) {
            QAction *a = KarvoMenus::entry(popup, c);
            EXPECT_NE(a, nullptr) << c.toStdString();
            // A missing entry has already been reported above and counts as disabled, so the list
            // keeps one state per caption and later positions do not shift.
            states.append(a && a->isEnabled());
        }
        return states;
    }
};

TEST_F(MenusTest, PadsAndFixedEntries)
{
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    QStringList pads;
    for (QAction *a : mainWindow()->menuBar()->actions())
        pads.append(a->text());
    EXPECT_EQ(pads, (QStringList{"&File", "&Edit", "&Section", "&Update", "&Window", "&Help"}));
    EXPECT_EQ(entries(menus()->filePop()), (QStringList{"New", "Open", "Close", "Save", "Save As", "-", "Print", "-",
                                                        "Properties", "-", "Exit"}));
    EXPECT_EQ(entries(menus()->editPop()),
              (QStringList{"Copy", "Cut", "Paste", "Select All", "Kill Selection", "-", "Undo", "-", "Find...",
                           "Find Again", "-", "Prefrences"}));
    EXPECT_EQ(entries(menus()->helpPop()), (QStringList{"General Help", "-", "About KVO"}));
    const QStringList sections = entries(menus()->sectionPop());
    // Thirteen entries for the sections lettered A to M.
    ASSERT_EQ(sections.size(), 13);
    EXPECT_EQ(sections.first(), QStringLiteral("A - Lines B Through I - Transaction Identification"));
    EXPECT_EQ(sections.last(), QStringLiteral("M - Certification Items"));
    QAction *save = KarvoMenus::entry(menus()->filePop(), QStringLiteral("Save"));
    EXPECT_EQ(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    // The key shown after the tab is part of the text and is separate from the shortcut that
    // works, so both are checked.
    EXPECT_EQ(save->text(), QStringLiteral("&Save\tCtrl-S"));
    EXPECT_EQ(save->statusTip(), QStringLiteral("Save the topmost closing worksheet"));
    EXPECT_EQ(KarvoMenus::entry(menus()->filePop(), QStringLiteral("Exit"))->text(), QStringLiteral("E&xit\tCtrl-Q"));
    EXPECT_EQ(KarvoMenus::entry(menus()->filePop(), QStringLiteral("Save As"))->shortcut(), QKeySequence(Qt::Key_F12));
}

// One menu entry with everything the user meets. Text and shortcut are separate columns because
// they can differ: "Save &As\t" has nothing after its tab, yet F12 triggers it.
struct EntryCase {
    const char *popup;
    const char *text; // caption with its access-key mark, a tab, the shortcut text shown
    const char *shortcut;
    const char *status;
};

TEST_F(MenusTest, EveryFixedEntryAsTheUserSeesIt)
{
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    // In the section row "&&" stands for one visible ampersand, as a single one would mark an
    // access key. A status tip has no such marks and holds a plain "&".
    const EntryCase cases[] = {
        {"file", "&New\tCtrl-N", "Ctrl+N", "Create a new closing worksheet"},
        {"file", "&Open\tCtrl-O", "Ctrl+O", "Open an existing closing worksheet"},
        {"file", "&Close\tCtrl-W", "Ctrl+W", "Close the topmost closing worksheet"},
        {"file", "&Save\tCtrl-S", "Ctrl+S", "Save the topmost closing worksheet"},
        {"file", "Save &As\t", "F12", "Save the topmost closing worksheet under a new name"},
        {"file", "&Print\tCtrl-P", "Ctrl+P", "Print the topmost closing worksheet or a file as a report"},
        {"file", "Prop&erties", "", "See various statistics regarding the topmost closing worksheet"},
        {"file", "E&xit\tCtrl-Q", "Ctrl+Q", "Exit the application"},
        {"edit", "&Copy\tCtrl-C", "Ctrl+C", "Copy selected text into the Windows clipboard"},
        {"edit", "C&ut\tCtrl-X", "Ctrl+X", "Cut selected text into the Windows clipboard"},
        {"edit", "&Paste\tCtrl-V", "Ctrl+V", "Paste text from the Windows clipboard to the cursor"},
        {"edit", "Select &All\tCtrl-A", "Ctrl+A", "Select all text within a control or field"},
        {"edit", "&Kill Selection\tDelete", "Delete",
         "Kill (delete) the currently selected text or a single character"},
        {"edit", "&Undo\tCtrl-Z", "Ctrl+Z", "Undo the previous editing operation"},
        {"edit", "&Find...\tCtrl-F", "Ctrl+F", "Find text in a Karvo form"},
        {"edit", "F&ind Again\t", "F3", "Find the text again"},
        {"edit", "P&refrences", "", "Set prefrences for this application"},
        {"help", "General &Help\t", "F1", "View the main help file for this application"},
        {"help", "&About KVO", "", "Find out more about this application"},
        {"window", "&Close All", "", "Close all open closing statement worksheets"},
        {"section", "&E - Lines 300/600 to lines 303/603 and Notes 2 && 3", "",
         "Lines 300/600 to lines 303/603 and Notes 2 & 3"},
    };
    // Turns the popup names of the rows into menus. The lookup uses at(), which throws on an
    // unknown name, so a mistyped row cannot pass unnoticed.
    const std::map<std::string, QMenu *> popups{{"file", menus()->filePop()},
                                               {"edit", menus()->editPop()},
                                               {"help", menus()->helpPop()},
                                               {"window", menus()->windowPop()},
                                               {"section", menus()->sectionPop()}};
    for (const EntryCase &c : cases) {
        QAction *action = nullptr;
        // Compares the full text, marks and tab included, where KarvoMenus::entry() is given the
        // plain caption.
        for (QAction *a : popups.at(c.popup)->actions())
            if (a->text() == QString::fromLatin1(c.text))
                action = a;
        // Stops the test here, because the next lines use the pointer.
        ASSERT_NE(action, nullptr) << c.text;
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut))) << c.text;
        EXPECT_EQ(action->statusTip(), QString::fromLatin1(c.status)) << c.text;
    }
    // The pads carry no status message of their own.
    EXPECT_TRUE(menus()->updatePad()->statusTip().isEmpty());
}

TEST_F(MenusTest, RecentFilesSkipEmptyPlaces)
{
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    // The first of the four places is empty. Numbers count the files shown, not the places, so
    // b.dbf in the second place becomes entry 1.
    globals().lastfour = {QString(), QStringLiteral("/x/b.dbf"), QStringLiteral("/x/c.dbf"), QStringLiteral("/x/d.dbf")};
    // Brings the popup in line with the list just assigned; the entries are read only after it.
    menus()->menuFilePop();
    const QStringList list = entries(menus()->filePop());
    // The fixed entries from New to the separator after Properties take indexes 0 to 9. The recent
    // files follow from index 10, with a separator of their own before Exit.
    EXPECT_EQ(list.mid(10), (QStringList{"1   /x/b.dbf", "2   /x/c.dbf", "3   /x/d.dbf", "-", "Exit"}));
    EXPECT_EQ(KarvoMenus::entry(menus()->filePop(), QStringLiteral("1   /x/b.dbf"))->statusTip(),
              QStringLiteral("Open the closing worksheet named /x/b.dbf"));
}

// Every later window installed, so that only the menu's own rules disable entries.
void installLaterWindows()
{
    // Empty bodies are enough, because the rules ask only whether a hook is present. Call this
    // after start(), which installs a search hook that is replaced here.
    LaterWindows &later = Shell::instance().laterWindows();
    later.updateKvo = [] {};
    later.prefrences2 = [] {};
    later.print = [](const QString &, const QString &, QMdiSubWindow *) {};
    later.printpreview4 = [](const QString &, const QString &, QMdiSubWindow *) {};
    later.formProperties = [](const QString &, QMdiSubWindow *) {};
    later.search = [](const QString &) { return QString(); };
    later.about = [] {};
}

// Adds the state changes that the matrix rows need. They are public because the rows' lambdas are
// not members of the class and reach them through a reference to the test.
class EnableMatrixTest : public MenusTest {
public:
    // The states the rows set up.
    void openDialog()
    {
        // A window in the area that is not a statement: it turns most Edit entries on, but leaves
        // Close, Properties and Close All off.
        auto *dialog = mainWindow()->mdiArea()->addSubWindow(new QWidget);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    }
    void typeIntoStatement()
    {
        // Needs an open statement, since first() must not be called on an empty list. The text is
        // typed key by key, as a user would change it, and Save depends on that change.
        auto *window = qobject_cast<TestStatementWindow *>(statementWindows().first()->widget());
        QTest::keyClicks(window->edit(), QStringLiteral("125000"));
    }

protected:
    // "1" enabled, "0" disabled, one character per entry.
    QString states(QMenu *popup, const QStringList &captions) const
    {
        // The string is easier to compare than a list of flags. "11000101" for the File popup
        // reads: New and Open on, Close, Save and Save As off, Print on, Properties off, Exit on.
        QString text;
        for (bool on : enabled(popup, captions))
            text += on ? QLatin1Char('1') : QLatin1Char('0');
        return text;
    }
};

// One row of the matrix: how to reach a state, then the expected flags for three popups. The
// position of a character ties it to a caption, so the order here must match the caption lists in
// the test body. setUp is a plain function pointer, so its lambda cannot capture anything.
struct MatrixCase {
    const char *name;
    void (*setUp)(EnableMatrixTest &);
    // New Open Close Save SaveAs Print Properties Exit
    const char *file;
    // Copy Cut Paste SelectAll Kill Undo Find FindAgain Prefrences
    const char *edit;
    // Close All
    const char *window;
};

class EnableMatrix : public EnableMatrixTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(EnableMatrix, EntriesFollowTheirRules)
{
    const MatrixCase &c = GetParam();
    // The rows that call newFile() need the template, so it is made before any row's set-up runs.
    makeTemplate();
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    installLaterWindows();
    settle(); // the splash has gone: no window at all
    // Each row counts on starting from nothing; a window left open would switch entries on and
    // blur what the row shows.
    ASSERT_EQ(Shell::instance().openWindowCount(), 0);
    // Runs after the hooks are in place and before the first evaluation, so the states below
    // reflect the row alone.
    c.setUp(*this);
    EXPECT_EQ(states(menus()->filePop(),
                     {"New", "Open", "Close", "Save", "Save As", "Print", "Properties", "Exit"}),
              QString::fromLatin1(c.file));
    EXPECT_EQ(states(menus()->editPop(), {"Copy", "Cut", "Paste", "Select All", "Kill Selection", "Undo",
                                          "Find...", "Find Again", "Prefrences"}),
              QString::fromLatin1(c.edit));
    EXPECT_EQ(states(menus()->windowPop(), {"Close All"}), QString::fromLatin1(c.window));
    // These two are on in every row and therefore have no column in the table.
    for (const char *always : {"General Help", "About KVO"})
        EXPECT_TRUE(enabled(menus()->helpPop(), {always}).first()) << always;
}

// Neighbouring rows differ in one condition, so a changed flag points to its rule. Undo text
// without a window turns on only the sixth Edit flag, and a dialog alone turns on the first six.
// The row name becomes part of the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    States, EnableMatrix,
    ::testing::Values(
        MatrixCase{"NoWindow", [](EnableMatrixTest &) {}, "11000101", "000000001", "0"},
        // Undo is off only while both parts of its rule hold.
        MatrixCase{"NoWindowWithUndoText", [](EnableMatrixTest &) { globals().theUndoText = QStringLiteral("x"); },
                   "11000101", "000001001", "0"},
        MatrixCase{"DialogOnly", [](EnableMatrixTest &t) { t.openDialog(); }, "11000101", "111111001", "0"},
        MatrixCase{"DialogWithSearchText",
                   [](EnableMatrixTest &t) {
                       t.openDialog();
                       // Stored search text alone does not turn on Find or Find Again: both flags
                       // stay 0 because no statement is open.
                       globals().theSearchText = QStringLiteral("s1Fprice");
                   },
                   "11000101", "111111001", "0"},
        MatrixCase{"CleanStatement", [](EnableMatrixTest &) { newFile(); }, "11100111", "111111101", "1"},
        MatrixCase{"ChangedStatement",
                   [](EnableMatrixTest &t) {
                       newFile();
                       // Compared with the clean statement, only the fourth and fifth File flags
                       // change, which are Save and Save As.
                       t.typeIntoStatement();
                   },
                   "11111111", "111111101", "1"},
        MatrixCase{"BlankSearchText",
                   [](EnableMatrixTest &) {
                       newFile();
                       // Three spaces count as no search text, so Find Again stays off although
                       // the string is not empty.
                       globals().theSearchText = QStringLiteral("   ");
                   },
                   "11100111", "111111101", "1"},
        MatrixCase{"SearchTextStored",
                   [](EnableMatrixTest &) {
                       newFile();
                       // With real text and a statement open, the eighth Edit flag, Find Again,
                       // turns on.
                       globals().theSearchText = QStringLiteral("s1Fprice");
                   },
                   "11100111", "111111111", "1"},
        MatrixCase{"TenStatements",
                   [](EnableMatrixTest &) {
                       // New remains enabled with ten statements open, and the other flags equal
                       // those of a single clean one.
                       for (int i = 0; i < 10; ++i)
                           newFile();
                   },
                   "11100111", "111111101", "1"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MenusTest, WindowsOfLaterPartsMissingFromTheBuildStayDisabled)
{
    // Here installLaterWindows() is left out on purpose. With an open clean statement Print and
    // Properties would be on if their hooks existed, as the matrix shows, so the missing hooks
    // alone explain the two false values.
    makeTemplate();
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    newFile();
    // The edit services are installed at start-up, so Find is there; the other dialogs are not.
    // Prefrences is never disabled: without its dialog the entry says so when chosen.
    EXPECT_EQ(enabled(menus()->filePop(), {"Print", "Properties"}), (QList<bool>{false, false}));
    EXPECT_EQ(enabled(menus()->editPop(), {"Find...", "Prefrences"}), (QList<bool>{true, true}));
    // The Update pad is never disabled either.
    EXPECT_TRUE(menus()->updatePad()->isEnabled());
}

TEST_F(MenusTest, ShortcutChecksTheRuleAgain)
{
    makeTemplate();
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    newFile();
    QAction *save = KarvoMenus::entry(menus()->filePop(), QStringLiteral("Save"));
    // Enabled from before (no popup opened since), but the window is clean now.
    ASSERT_TRUE(save->isEnabled());
    // The action still passes Qt's own enabled test, so the command is reached and has to look at
    // its rule itself. Nothing was changed in the statement, and no save may be recorded.
    save->trigger();
    EXPECT_TRUE(TestStatementWindow::calls().isEmpty());
    // Setting the flag directly makes the rule hold without typing, and the same trigger now gets
    // through.
    globals().formDirty = true;
    save->trigger();
    EXPECT_EQ(TestStatementWindow::calls(), QStringList{"save false"});
}

// The File shortcuts typed inside a statement window reach the menu; none of them is taken by
// the window frame.
TEST_F(MenusTest, FileShortcutsFromInsideAStatementWindow)
{
    makeTemplate();
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    // Ctrl+W stands last because it asks the statement to leave, while the other keys still need
    // it.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *call;
    } cases[] = {{Qt::Key_S, Qt::ControlModifier, "save false"},
                 {Qt::Key_F12, Qt::NoModifier, "saveAs true"},
                 {Qt::Key_W, Qt::ControlModifier, "exit true"}};
    newFile();
    auto *window = qobject_cast<TestStatementWindow *>(statementWindows().first()->widget());
    mainWindow()->activateWindow();
    // Shortcuts are matched for the active window, so the keys must wait until activation is
    // complete.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
    window->edit()->setFocus();
    // Makes the statement a changed one; otherwise the rule behind Ctrl+S would hold the save
    // back.
    QTest::keyClicks(window->edit(), QStringLiteral("1"));
    for (const Case &c : cases) {
        // Empties the shared record, so that each key is compared with its own call only.
        TestStatementWindow::calls().clear();
        QTest::keyClick(window->edit(), c.key, c.modifiers);
        EXPECT_EQ(TestStatementWindow::calls(), QStringList{QString::fromLatin1(c.call)}) << c.call;
    }
}

// The menu's keys serve the program also while an error window has the keyboard.
TEST_F(MenusTest, ShortcutsWorkWhileAnErrorWindowIsInFront)
{
    makeTemplate();
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    kvoError(4);
    KvoErrorWindow *error = errorWindows().first();
    error->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(error));
    // The key goes to the error window itself, and the new statement proves that the menu received
    // it.
    QTest::keyClick(error, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(statementWindows().size(), 1);
}

TEST_F(MenusTest, TenWindowsInTheWindowPopup)
{
    makeTemplate();
    ASSERT_EQ(start(), KarvoStartup::Result::Running);
    for (int i = 0; i < 10; ++i)
        newFile();
    ASSERT_EQ(globals().numforms, 10);
    const QStringList list = entries(menus()->windowPop());
    // Close All, a separator and ten windows make twelve entries.
    ASSERT_EQ(list.size(), 12);
    EXPECT_EQ(list[0], QStringLiteral("Close All"));
    EXPECT_EQ(list[1], QStringLiteral("-"));
    EXPECT_EQ(list[2], QStringLiteral("1   Untitled"));
    // The first window has no number in its name, so the suffix runs one behind the entry: entry 9
    // is Untitled8.
    EXPECT_EQ(list[10], QStringLiteral("9   Untitled8"));
    // In ASCII ":" comes directly after "9", so the tenth entry keeps a label of one character.
    EXPECT_EQ(list[11], QStringLiteral(":   Untitled9"));
    // ":" is the tenth entry's access key, as the digits are for the first nine.
    EXPECT_EQ(menus()->windowPop()->actions().at(11)->text(), QStringLiteral("&:   Untitled9"));
    // The tenth entry still selects its window by caption.
    mainWindow()->mdiArea()->setActiveSubWindow(statementWindows().first());
    KarvoMenus::entry(menus()->windowPop(), QStringLiteral(":   Untitled9"))->trigger();
    EXPECT_EQ(Shell::caption(Shell::instance().activeWindow()), QStringLiteral("Untitled9"));
    EXPECT_EQ(sounds.last(), QStringLiteral("Click.wav"));
}

} // namespace
} // namespace karvo::test
