// The statement window for real: opened on a statement file, typed into, paged, saved, closed.
#include "tests/statement/windowtest.h"

#include "statement/oxkarvo.h"
#include "statement/statementfields.h"
#include "framework/oxpageframe.h"

#include "framework/buttonrow.h"
#include "framework/ccmndbtn.h"
#include "framework/ccheckbox.h"
#include "framework/ccmndgroup.h"
#include "framework/commandrunner.h"
#include "framework/ceditbox.h"
#include "framework/messageboxes.h"
#include "framework/objecttree.h"
#include "framework/supertimer.h"
#include "core/globals.h"
#include "core/errorlist.h"
#include "core/settingsstore.h"
#include "shell/filechooser.h"
#include "shell/kvoerrorwindow.h"
#include "shell/shell.h"
#include "tests/support/dbfread.h"
#include "tests/support/startfolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace karvo;
using karvo::statement::KarvoForm;
using karvo::statement::StatementFields;

namespace {

using KarvoFormTest = karvo::test::StatementWindowTest;

TEST_F(KarvoFormTest, ANewStatementOpensFromTheBlankTemplate)
{
    open(blank());
    EXPECT_EQ(window->windowTitle(), "Untitled");
    // The window remembers the path of the template it was filled from, although its title is
    // Untitled.
    EXPECT_EQ(window->property("myFName").toString(), blank());
    EXPECT_EQ(window->clock()->getValue(), "000:00:00");
    // Values a fresh statement must show, some preset and some empty. A name that no field bears,
    // such as noSuchField, reads as empty text and raises no error box.
    const struct {
        const char *name;
        const char *value;
    } fields[] = {
        {"line700at", "6"}, {"Line1203EnableCheckbox", "T"}, {"line1203CalcOption", "1"},
        {"line1203RetainValuesCheckBox", "F"}, {"Line1", "0"}, {"line101", ""}, {"NextPage1", "F"},
        {"csupertimer1", ""}, {"noSuchField", ""}, {"Clabel3", "13"}, {"line1400Borrower", "0.00"},
    };
    for (const auto &f : fields)
        EXPECT_EQ(field(f.name), QString::fromUtf8(f.value)) << f.name;
    // Filling in the template's values is not an edit, so neither the window nor the program
    // counts the statement as changed.
    EXPECT_FALSE(window->property("imDirty").toBool());
    EXPECT_FALSE(globals().formDirty);
    EXPECT_EQ(window->controller()->activePage(), 1);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(window->controller()->model().menuNouns().nouns(), (QStringList{"POC", "N/A", "Waived"}));

    // The blank statement holds exactly the keys of the window's stored controls.
    QStringList stored;
    // Gathers the names of the stored controls in page order. A name found on several pages is
    // taken once, because controls that share a key share one record.
    for (int page = 1; page <= StatementFields::pageCount; ++page)
        for (oxbase *c : window->pageControls(page))
            if (c->property("hasStorage").toBool() && !stored.contains(c->objectName()))
                stored.append(c->objectName());
    QStringList keys;
    // Character fields in a DBF table are padded with blanks, so each key is trimmed before it is
    // compared.
    for (const auto &r : karvo::test::dbfreadDump(blank())["records"].toArray())
        keys.append(r.toObject()["theKey"].toString().trimmed());
    // The order counts too: the two records that belong to no page control come first, then the
    // controls as the walk met them.
    EXPECT_EQ(keys, QStringList({"formcaption", "csupertimer1"}) + stored);
}

TEST_F(KarvoFormTest, LeavingThePriceCalculatesAndOnlyTheAgentsEditMarksTheStatement)
{
    open(blank());
    // Typing alone is not enough here: the calculation is expected after the box is left, and it
    // carries the price of 100000 on to line401 and line700price.
    typeInto(2, "line101", "100000");
    leave();
    EXPECT_EQ(field("line101"), "100000");
    EXPECT_EQ(field("line401"), "100000");
    EXPECT_EQ(field("line700price"), "100000");
    EXPECT_TRUE(window->property("imDirty").toBool());
    EXPECT_TRUE(globals().formDirty);
    // The changed mark exists on the window and on each box. The window's is set by the typing in
    // line101, while line401, filled by the calculation, keeps its own clear.
    const auto *box = control<ceditbox>(2, "line401");
    EXPECT_FALSE(box->property("imDirty").toBool()) << "a calculated box is not an edit of the agent";
}

TEST_F(KarvoFormTest, ThePageButtonsTurnThePagesInACircle)
{
    open(blank());
    // The page is needed with the name, because the buttons bear the same names on different
    // pages.
    auto click = [&](int page, const char *name) { control<ccmndbtn>(page, name)->button()->click(); };
    // Both ends of the circle are tried: back from page 1 gives 13, and on from 13 gives 1.
    click(1, "prevPage1");
    EXPECT_EQ(window->controller()->activePage(), 13);
    click(13, "NextPage1");
    EXPECT_EQ(window->controller()->activePage(), 1);
    click(1, "NextPage1");
    EXPECT_EQ(window->controller()->activePage(), 2);
    click(2, "prevPage1");
    EXPECT_EQ(window->controller()->activePage(), 1);

    // The ids in the button group are the page numbers, so button 11 opens page 11, whose tooltip
    // names the 1200 series.
    window->pageButtons()->group()->button(11)->click();
    EXPECT_EQ(window->controller()->activePage(), 11);
    // The widget with the focus is the editor inside the field, so the field's name is read from
    // its logical parent.
    EXPECT_EQ(ObjectTree::logicalParent(QApplication::focusWidget())->objectName(), "line1201Deed");
    EXPECT_EQ(window->pageButtons()->group()->button(11)->toolTip(), "1200-Government Recording and Transfer Charges");

    // The access key of the heading of page 6 leads to the field after it.
    window->controller()->setActivePage(6);
    // The focus starts in another box of the page, so that the access key has to move it.
    control<ceditbox>(6, "line704")->editWidget()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(ObjectTree::logicalParent(QApplication::focusWidget())->objectName(), "line700price");
}

TEST_F(KarvoFormTest, ClosingAChangedStatementAsks)
{
    open(blank());
    typeInto(1, "line6", "F-1");
    // Cancel makes close() return false and leaves the window on the screen.
    boxes.answers = {MessageBoxes::Answer::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(boxes.shown, QStringList{"Save Changes: The contents of this form have changed."});
    EXPECT_TRUE(window->isVisible());

    // The second attempt goes through the Exit button of the window's bar. No closes the window,
    // and the empty folder below shows that nothing was saved.
    boxes.answers = {MessageBoxes::Answer::No};
    window->barButton("exitBtn")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QDir(folder.file("Statements")).isEmpty());
}

TEST_F(KarvoFormTest, TheNotesButtonsShowTheNotes)
{
    open(blank());
    // One answer for each of the two note boxes that the clicks bring up.
    boxes.answers = {MessageBoxes::Answer::Ok, MessageBoxes::Answer::Ok};
    control<ccmndbtn>(1, "noteC")->button()->click();
    control<ccmndbtn>(5, "note3")->button()->click();
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_TRUE(boxes.shown[0].startsWith("Note C: This form is furnished"));
    EXPECT_TRUE(boxes.shown[1].startsWith("Note 3: Section 4(a) of RESPA"));
    EXPECT_FALSE(window->property("imDirty").toBool()) << "a note is no change";
}

TEST_F(KarvoFormTest, TodaysDateFillsOnlyAnEmptyLineI)
{
    // The setting must be in the settings table before the window opens, because the date is
    // filled in on opening.
    ASSERT_TRUE(writeCFG(folder.file("Inis/karvo.dbf"), "todaysDateCheckbox", "T"));
    const QDate before = QDate::currentDate();
    open(blank());
    const QDate after = QDate::currentDate(); // another day when midnight passed meanwhile
    EXPECT_TRUE(field("linei") == before.toString("MM/dd/yy") || field("linei") == after.toString("MM/dd/yy"))
        << qPrintable(field("linei"));
    // A date filled in by the program does not mark the statement as changed, so closing it at
    // once has nothing to ask.
    EXPECT_FALSE(window->property("imDirty").toBool());

    // The second half opens a file that already holds a date. The stored 01/02/03 must win over
    // today's date although the setting is still on.
    const QString saved = folder.file("Statements/dated.dbf");
    ASSERT_TRUE(makeCFG(saved));
    ASSERT_TRUE(writeCFG(saved, "linei", "01/02/03"));
    window.reset();
    open(saved);
    EXPECT_EQ(field("linei"), "01/02/03");
}

TEST_F(KarvoFormTest, TheDateAndNumberChecksRunOnTheirBoxes)
{
    open(blank());
    // The refused dates fail for different reasons: February never has 30 days, 2003 was no leap
    // year, and 2/29/2004 and 3/1/04 lack the leading zeros. 2004 was a leap year, a year of two
    // digits is accepted, and an empty box passes.
    const struct {
        const char *typed;
        bool refused;
    } dates[] = {
        {" 02/30/2004", true}, {"2/29/2004", true}, {"02/29/03", true}, {"3/1/04", true},
        {"02/29/2004", false}, {"12/31/99", false}, {"", false},
    };
    for (const auto &d : dates) {
        SCOPED_TRACE(d.typed);
        boxes.shown.clear();
        // Set anew on each pass, so that a refused date finds its answer whatever the pass before
        // has used up.
        boxes.answers = {MessageBoxes::Answer::Ok};
        typeInto(8, "line901StartDate", QString::fromUtf8(d.typed));
        leave();
        EXPECT_EQ(boxes.shown, d.refused ? QStringList{"Verify Date (Error Detected): Invalid Date!  You must use dates"}
                                         : QStringList{});
        // A refusal warns but does not clear the box. The first date also shows the trimming: its
        // leading blank is gone from the field.
        EXPECT_EQ(field("line901StartDate"), QString::fromUtf8(d.typed).trimmed()) << "kept as typed, trimmed";
    }

    // The boxes use the program's one date check; the window brings none of its own. The check
    // is back on every way out of the block, so that no later test runs without it.
    KarvoForm other({blank()});
    auto *start = qobject_cast<ceditbox *>(ObjectTree::child(other.pageFrame()->page(8), "line901StartDate"));
    {
        // The constructor takes the check out of the shared registry and the destructor registers
        // the input validators again. In between, the box's hook must fail, which shows that it
        // depends on that one registration.
        struct WithoutDateCheck {
            WithoutDateCheck() { CommandRunner::unregisterValidator("verifyDate"); }
            ~WithoutDateCheck() { registerInputValidators(); }
        } without;
        EXPECT_FALSE(CommandRunner::run(start->property("myLostFocus").toString(), start->editWidget()).ok());
    }
    EXPECT_TRUE(CommandRunner::run(start->property("myLostFocus").toString(), start->editWidget()).ok());

    auto *box = control<ceditbox>(2, "line102");
    typeInto(2, "line102", "12");
    // The colour with a good number in the box, kept for comparison. Adding ,5 makes the text 12,5
    // and changes the background while the typing goes on; two backspaces restore 12 and the
    // colour.
    const QColor good = box->editWidget()->palette().color(QPalette::Base);
    QTest::keyClicks(box->editWidget(), ",5");
    EXPECT_NE(box->editWidget()->palette().color(QPalette::Base), good);
    QTest::keyClick(box->editWidget(), Qt::Key_Backspace);
    QTest::keyClick(box->editWidget(), Qt::Key_Backspace);
    EXPECT_EQ(box->editWidget()->palette().color(QPalette::Base), good);
}

TEST_F(KarvoFormTest, TheClockAddsUpOnlyTheTimeTheStatementIsActiveAndNotMinimised)
{
    // Away from the statement: minimised, or another window active.
    const std::function<void(KarvoForm &, QWidget &)> away[] = {
        [](KarvoForm &w, QWidget &) { w.showMinimized(); },
        [](KarvoForm &, QWidget &other) {
            other.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        },
    };
    const std::function<void(KarvoForm &, QWidget &)> back[] = {
        [](KarvoForm &w, QWidget &) { w.showNormal(); },
        [](KarvoForm &w, QWidget &) {
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        },
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "minimised" : "in the background");
        karvo::test::FakeClock clock;
        // Set before the statement is opened, so that the window made in this pass reads the fake
        // clock.
        KarvoForm::setClockSource(&clock);
        QWidget other;
        other.show();
        open(blank());
        ASSERT_TRUE(window->clock()->counting());
        clock.advanceSeconds(90);
        away[i](*window, other);
        // Lets the window receive its change of state before the clock is asked whether it still
        // counts.
        QApplication::processEvents();
        EXPECT_FALSE(window->clock()->counting());
        // These 60 seconds must not show: the 90 counted before are 1:30, and counting on would
        // give 2:30.
        clock.advanceSeconds(60);
        EXPECT_EQ(window->clock()->getValue(), "000:01:30");

        const QString saved = folder.file(QStringLiteral("Statements/clock%1.dbf").arg(i));
        chooser.answers = {saved};
        // Saved while the clock stands still, so the file must hold the time counted so far.
        window->barButton("saveAsBtn")->click();
        EXPECT_EQ(readCFG(saved, "csupertimer1"), "000:01:30");
        back[i](*window, other);
        QApplication::processEvents();
        EXPECT_TRUE(window->clock()->counting());
        window.reset();

        // Reopened, the time goes on from where it was.
        open(saved);
        EXPECT_EQ(window->clock()->getValue(), "000:01:30");
        // The stored 1:30 is the starting value of the new window, and 45 seconds more make 2:15.
        clock.advanceSeconds(45);
        EXPECT_EQ(window->clock()->getValue(), "000:02:15");
        // The window reads a clock that is local to this pass, so it has to go first.
        window.reset();
    }
}

TEST_F(KarvoFormTest, SwitchingLine1203OffAndOnKeepsItsColumns)
{
    // Set before the statement opens and calculates: the two percentages turn up as the 50 in the
    // Borrower and Seller columns once the price is entered.
    globals().autoStateStampsDeeds = "T";
    globals().line1203deedBorrowerPercentage = "50";
    globals().line1203deedSellerPercentage = "50";
    open(blank());
    typeInto(2, "line101", "100000");
    leave();
    EXPECT_EQ(field("line1203Deed"), "100.00");
    EXPECT_EQ(field("line1203Borrower"), "50");
    EXPECT_EQ(field("line1203Seller"), "50");

    // The switch lies on page 11 while the typing left the window on page 2, so the page is turned
    // before the click.
    window->controller()->setActivePage(11);
    auto *enable = control<ccheckbox>(11, "Line1203EnableCheckbox");
    ASSERT_TRUE(enable);
    // Switching off empties both columns and disables the boxes. The emptied Borrower value is
    // kept in a property of the window.
    enable->box()->click();
    EXPECT_EQ(field("Line1203EnableCheckbox"), "F");
    EXPECT_EQ(field("line1203Borrower"), "");
    EXPECT_EQ(field("line1203Seller"), "");
    EXPECT_FALSE(control<ceditbox>(11, "line1203Borrower")->isEnabled());
    EXPECT_FALSE(control<ceditbox>(11, "line1203Deed")->isEnabled());
    EXPECT_EQ(window->property("disabled1203Borrower").toString(), "50");

    // Switching on again brings both values back without the price being typed again.
    enable->box()->click();
    EXPECT_EQ(field("line1203Borrower"), "50");
    EXPECT_EQ(field("line1203Seller"), "50");
    EXPECT_TRUE(control<ceditbox>(11, "line1203Borrower")->isEnabled());
}

TEST_F(KarvoFormTest, EveryHookOfTheTableRunsOnTheWindow)
{
    open(blank());
    // More answers than are needed, so that a hook that raises a box does not run out of them; the
    // count at the end limits the boxes to three.
    boxes.answers = QList<MessageBoxes::Answer>(20, MessageBoxes::Answer::Ok);
    int run = 0;
    for (int page = 1; page <= StatementFields::pageCount; ++page) {
        for (oxbase *c : window->pageControls(page)) {
            // Relies on the page controls being labelled controls, since a static cast checks
            // nothing. The hook runs on the inner control where there is one, otherwise on the
            // field itself.
            auto *inner = static_cast<LabelledControl *>(c)->inner();
            for (const char *hook : {"myIChangeCommand", "myLostFocus", "myGotFocus", "myKCCommand"}) {
                const QString text = c->property(hook).toString();
                if (text.isEmpty())
                    continue;
                const CommandResult result = CommandRunner::run(text, inner ? static_cast<QObject *>(inner) : c);
                EXPECT_TRUE(result.ok()) << page << " " << qPrintable(c->objectName()) << " " << hook << ": "
                                         << qPrintable(result.message);
                // Counted because the loop would also pass if no control carried a hook; the lower
                // bound below rules that out.
                ++run;
            }
        }
    }
    EXPECT_GT(run, 300);
    EXPECT_EQ(boxes.shown.size(), 3) << "the three notes";
    EXPECT_FALSE(window->property("imDirty").toBool()) << "hooks run by code change nothing of the agent's";
}

TEST_F(KarvoFormTest, TwoWindowsOnOneFileKeepTheirOwnChanges)
{
    open(blank());
    // A second window on the same file, kept apart from the fixture's own, to show that neither
    // the values nor the changed mark are shared.
    KarvoForm other({blank()});
    other.show();
    typeInto(2, "line101", "5000");
    leave();
    EXPECT_EQ(field("line401"), "5000");
    EXPECT_EQ(other.controller()->getField("line401"), "");
    EXPECT_TRUE(window->property("imDirty").toBool());
    EXPECT_FALSE(other.property("imDirty").toBool());
    // The page buttons of one window turn its own pages.
    qobject_cast<ccmndbtn *>(ObjectTree::child(other.pageFrame()->page(1), "NextPage1"))->button()->click();
    // Both windows now stand on page 2 for different reasons, this one by its button and the first
    // by the typing. Turning the first to page 5 is what shows that they move independently.
    EXPECT_EQ(other.pageFrame()->activePage(), 2);
    EXPECT_EQ(window->pageFrame()->activePage(), 2) << "where the typing left it";
    window->controller()->setActivePage(5);
    EXPECT_EQ(other.pageFrame()->activePage(), 2);
}

// The numbered errors the window raised since the last call; their windows are closed.
QList<int> raisedErrors()
{
    QList<int> numbers;
    // A closed error window may still be among the top-level widgets at the next call, so each one
    // is marked when it is counted and passed over afterwards.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *error = qobject_cast<KvoErrorWindow *>(w); error && !error->property("counted").toBool()) {
            numbers.append(error->theError());
            error->setProperty("counted", true);
            error->close();
        }
    return numbers;
}

TEST_F(KarvoFormTest, SearchWalksTheBoxesInACircleAndThenReportsTheEnd)
{
    open(blank());
    // With case ignored there are three hits: at positions 5 and 19 of lineE on page 1, and in
    // seller1 on page 13. The text in line102 must be passed over.
    control<ceditbox>(1, "lineE")->setValue("Mary SMITH and Bob Smith");
    control<ceditbox>(13, "seller1")->setValue("smith");
    control<ceditbox>(2, "line102")->setValue("no match");
    // Reads the focus anew at each call, as every search step may move it to another field.
    auto focusedName = [] { return ObjectTree::logicalParent(QApplication::focusWidget())->objectName(); };
    auto *oxForm1 = window->controller();

    // The term begins at the fourth character. Before it, 1 searches forwards and 2 backwards, and
    // F ignores case where T matches it. The blank at the end is not part of the term, since the
    // selected text is SMITH alone.
    globals().theSearchText = "s1Fsmith ";
    oxForm1->findinform();
    EXPECT_EQ(window->pageFrame()->activePage(), 1);
    EXPECT_EQ(focusedName(), "lineE");
    EXPECT_EQ(control<ceditbox>(1, "lineE")->selText(), "SMITH");
    // Goes on from the hit just selected, so the next one is found in the same box before any
    // other page is turned to.
    oxForm1->findagaininform();
    EXPECT_EQ(control<ceditbox>(1, "lineE")->selStart(), 19) << "the second hit in the same box";
    oxForm1->findagaininform();
    EXPECT_EQ(window->pageFrame()->activePage(), 13);
    EXPECT_EQ(focusedName(), "seller1");
    EXPECT_TRUE(raisedErrors().isEmpty());
    oxForm1->findagaininform();
    EXPECT_EQ(raisedErrors(), QList<int>{errors::NO_FURTHER_HITS}) << "found before: no further hits, not 'not found'";
    // Running out of hits also ended the search, so a further step asks for a new one to be
    // started.
    oxForm1->findagaininform();
    EXPECT_EQ(raisedErrors(), QList<int>{errors::MUST_START_SEARCH});

    // Matching case, backwards from page 13: the capitals on page 1 only.
    globals().theSearchText = "s2TSMITH";
    // The focus is still in seller1, whose smith is in small letters, and the Smith at position 19
    // differs in case too. That leaves the SMITH at position 5.
    oxForm1->findinform();
    EXPECT_EQ(focusedName(), "lineE");
    EXPECT_EQ(control<ceditbox>(1, "lineE")->selStart(), 5);

    // A term of blanks alone counts as no term, so an error is raised in place of a search.
    globals().theSearchText = "s1F   ";
    oxForm1->findinform();
    EXPECT_EQ(raisedErrors(), QList<int>{errors::NO_SEARCH_TERM});
}

} // namespace
