// The print preview in the running program: opened by Review on a real statement window, its
// values laid out from a chapter file, the viewport following the scroll bar and the wheel, the
// double click to the statement's field, the keyboard, Refresh, Print and Close, and the
// opening errors.
#include "printing/oxprintpreview4.h"
#include "printing/printdialog.h"
#include "printing/printform.h"
#include "printing/printpreview.h"

#include "core/errorlist.h"
#include "dbf/dbftable.h"
#include "framework/ccmndbtn.h"
#include "framework/clabel.h"
#include "framework/oxvscrolbar.h"
#include "tests/statement/runningprogram.h"

using namespace karvo;
using karvo::printing::oxprintpreview4;
using karvo::printing::PrintPreview;
using karvo::statement::KarvoForm;

namespace {

// Writes small report, layout and statement tables into the test's folder, opens previews on them
// and looks at the labels that appear on the canvas. The current report's name leads through
// reports.dbf to a matrix that gives each field its format, while the chapter file says which
// controls exist and where they stand. Both have to be on disk before a preview opens. Tests reach
// a preview either through the Review button of a statement window or by opening it directly on a
// source. Labels exist only while they are near the visible part, so a null lookup can mean
// scrolled away as well as missing.
QString lines(const QStringList &l) { return l.join(QStringLiteral("\r\n")); }

// One control of the layout, written by writeChapters as a chapter of its own.
struct Control {
    // The chapter is the key under which the control's details are stored; the name is the one the
    // finished label is looked up by.
    QString chapter, type, name;
    int top, left, width, height;
    QStringList more; // further property lines
};

class PreviewTest : public karvo::test::RunningProgramTest {
public:
    using RunningProgramTest::folder; // the cases of a table damage it
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        PrintPreview::install();
        printing::PrintDialog::install();
        // Together with the endings matrix and menus this name forms the two keys that writeReport
        // puts into reports.dbf.
        globals().currReportToPrint = QStringLiteral("Test");
        // The report and the chapters are written anew for every test, so damage done by one test
        // does not reach the next.
        writeReport();
        writeChapters(standardControls());
    }

    // A failed ASSERT in here leaves only this helper and not the test that called it, so the test
    // goes on with whatever table exists by then.
    void keyValueTable(const QString &relative, const QList<std::pair<QString, QString>> &records)
    {
        const QString file = folder.file(relative);
        // Several tests write the same table more than once, and each writing has to start without
        // the old records.
        QFile::remove(file);
        ASSERT_EQ(dbf::DbfTable::create(file, {dbf::Field::character(QStringLiteral("theKey"), 40),
                                               dbf::Field::character(QStringLiteral("theData"), 254)}),
                  dbf::Status::Ok);
        dbf::DbfTable table;
        ASSERT_EQ(table.open(file), dbf::Status::Ok);
        for (const auto &[key, value] : records)
            ASSERT_TRUE(table.append({{QStringLiteral("theKey"), key}, {QStringLiteral("theData"), value}}).ok());
    }
    void writeReport()
    {
        // The first table only points onward: one entry names the matrix table, the other the path
        // of the menus table.
        keyValueTable(QStringLiteral("Kvoforms/reports.dbf"),
                      {{"Testmatrix", "testmatrix"}, {"Testmenus", "\\Inis\\testmenus.dbf"}});
        keyValueTable(QStringLiteral("Inis/testmenus.dbf"), {{"nummenus", "1"}, {"menu1", "\\Inis\\Menu001.dbf"}});
        keyValueTable(QStringLiteral("Kvoforms/testmatrix.dbf"),
                      {{"numfields", "6"},
                       {"field1name", "line101"}, {"field1format", "n999,999,999.99"},
                       {"field2name", "line6"}, {"field2format", "s"},
                       {"field3name", "lineD"}, {"field3format", "m"},
                       {"field4name", "line1400Borrower"}, {"field4format", "n999,999,999.99"},
                       {"field5name", "lineG"}, {"field5format", "c"},
                       {"field6name", "Line1"}, {"field6format", "c"}});
    }
    static QList<Control> standardControls()
    {
        // The rows are out of order on purpose: pv3 at 40 stands above pv1 at 100, so sorting by
        // top can be seen. pv5 at 2000 lies far below the first view and shows when labels are
        // created and removed.
        return {
            {"pv1", "clabel", "cap101", 100, 10, 200, 16, {"LABEL1.CAPTION=101. Contract sales price"}},
            {"pv2", "clabel", "line101", 100, 220, 120, 16, {"LABEL1.ALIGNMENT=1"}},
            {"pv3", "clabel", "line6", 40, 220, 120, 16, {}},
            {"pv4", "clabel", "lineD", 140, 10, 200, 48, {"LABEL1.WORDWRAP=T"}},
            {"pv5", "clabel", "line1400Borrower", 2000, 220, 120, 16, {}},
            {"pv6", "clabel", "lineG", 60, 10, 120, 16, {}},
        };
    }
    // Writes the whole chapter file: an index of chapters, the form chapter, the list of controls
    // and one detail chapter for each control. A form chapter body passed in replaces the normal
    // one under the same key, which is how a test makes the form chapter wrong without touching
    // the rest.
    void writeChapters(const QList<Control> &controls, const QString &formChapterBody = QString())
    {
        const QString file = folder.file(QStringLiteral("Inis/KarvoChapters.dbf"));
        QFile::remove(file);
        // The texts are memo fields kept in this second file, so it has to go together with the
        // table, or old texts would meet a new table.
        QFile::remove(folder.file(QStringLiteral("Inis/KarvoChapters.fpt")));
        ASSERT_EQ(dbf::DbfTable::create(file, {dbf::Field::character(QStringLiteral("thekey"), 40),
                                               dbf::Field::memo(QStringLiteral("theData"))}),
                  dbf::Status::Ok);
        // Two chapters are fixed, so the count is the number of controls plus two. With the six
        // standard controls it is 8, and pv1 to pv6 become chapter3 to chapter8.
        QStringList id{"name=KarvoChapters", QStringLiteral("chapters=%1").arg(controls.size() + 2),
                       "chapter1=printpreview3", "chapter2=controls"};
        QStringList list{"chaptertype=controllist", "chaptername=controls", "liststart"};
        for (int i = 0; i < controls.size(); ++i) {
            id << QStringLiteral("chapter%1=%2").arg(i + 3).arg(controls[i].chapter);
            list << controls[i].chapter;
        }
        list << "listend";
        QList<std::pair<QString, QString>> records{
            {"inifileid", lines(id)},
            {"printpreview3", formChapterBody.isEmpty()
                                  ? lines({"chaptertype=form", "chaptername=printpreview3", "controllistchaptername=controls"})
                                  : formChapterBody},
            {"controls", lines(list)}};
        for (const Control &c : controls) {
            // The property names differ in case and one has a leading point. The positions still
            // have to come out right, as the test that finds line101 at 220 across and 100 down
            // shows.
            QStringList detail{"chaptertype=controldetail", "chaptername=" + c.chapter, "controltype=" + c.type,
                               "controlname=" + c.name, "proplist",
                               QStringLiteral("TOP=%1").arg(c.top), QStringLiteral(".LEFT=%1").arg(c.left),
                               QStringLiteral("WIDTH=%1").arg(c.width), QStringLiteral("height=%1").arg(c.height)};
            // The further properties have to stand before the end mark to belong to the list.
            detail << c.more << "propend";
            records.append({c.chapter, lines(detail)});
        }
        dbf::DbfTable table;
        ASSERT_EQ(table.open(file), dbf::Status::Ok);
        for (const auto &[key, text] : records)
            ASSERT_TRUE(table.append({{QStringLiteral("thekey"), key}, {QStringLiteral("theData"), text}}).ok());
    }

    static KarvoForm *form(QMdiSubWindow *window) { return qobject_cast<KarvoForm *>(window->widget()); }
    // Looks only on the given page, so a name that belongs to another page is not found.
    static ceditbox *box(QMdiSubWindow *window, int page, const QString &name)
    {
        return qobject_cast<ceditbox *>(ObjectTree::child(form(window)->pageFrame()->page(page), name));
    }
    void type(QMdiSubWindow *window, int page, const QString &name, const QString &text)
    {
        // The page has to be in front before its box can take the focus and the keys.
        form(window)->controller()->setActivePage(page);
        ceditbox *edit = box(window, page, name);
        ASSERT_TRUE(edit) << name.toStdString();
        typeInto(edit, text);
        // Tab leaves the box as a user would, so what happens on leaving it is done before a
        // preview reads the value.
        QTest::keyClick(edit->editWidget(), Qt::Key_Tab);
    }
    // Presses the statement window's Review button, as the agent does with the mouse.
    PrintPreview *review(QMdiSubWindow *window)
    {
        // The checks here are EXPECT and not ASSERT, because ASSERT cannot be used in a function
        // that returns a value.
        ccmndbtn *button = form(window)->barButton(QStringLiteral("reviewBtn"));
        EXPECT_TRUE(button);
        QTest::mouseClick(button->button(), Qt::LeftButton);
        PrintPreview *preview = nullptr;
        // Opening may take some turns of the event loop. The pointer is set again on every try, so
        // after a timeout it is null and the callers have to test it.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QMdiSubWindow *active = Shell::instance().activeWindow();
            preview = active ? qobject_cast<PrintPreview *>(active->widget()) : nullptr;
            return preview != nullptr;
        }));
        return preview;
    }
    // Gives null for a control that is out of view, not only for one the layout lacks.
    static clabel *shown(PrintPreview *preview, const QString &name)
    {
        return qobject_cast<clabel *>(ObjectTree::child(preview->canvas(), name));
    }

};

TEST_F(PreviewTest, ReviewShowsTheStatementsValues)
{
    QMdiSubWindow *statement = newStatementWindow();
    type(statement, 1, QStringLiteral("line6"), QStringLiteral("F-77"));
    type(statement, 2, QStringLiteral("line101"), QStringLiteral("250000"));
    PrintPreview *preview = review(statement);
    ASSERT_TRUE(preview);
    // A statement that has not been saved is named as a source by FORM: and its window's caption,
    // and the preview's title repeats that.
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Print Preview/Data Review - [FORM: Untitled]"));
    EXPECT_FALSE(preview->errorDuringOpening());
    // Asks for the hidden flag itself, which does not depend on whether the parent window is
    // showing.
    EXPECT_TRUE(preview->printBtn()->isHidden());
    EXPECT_TRUE(errorNumbers().isEmpty());

    ASSERT_TRUE(shown(preview, "line101"));
    EXPECT_EQ(shown(preview, "line101")->value().toString(), QStringLiteral("250,000.00"));
    EXPECT_EQ(shown(preview, "line6")->value().toString(), QStringLiteral("F-77"));
    EXPECT_EQ(shown(preview, "cap101")->value().toString(), QStringLiteral("101. Contract sales price"));
    // The point is given as left then top, while the layout rows give top then left.
    EXPECT_EQ(shown(preview, "line101")->geometry().topLeft(), QPoint(220, 100));
    EXPECT_TRUE(shown(preview, "line101")->property("myDblClick").toString().contains(QStringLiteral("formDoubleClick")));
    EXPECT_TRUE(shown(preview, "cap101")->property("myDblClick").toString().isEmpty()); // no value: no jump
    // A check box value goes to the tag and shows nothing.
    EXPECT_EQ(shown(preview, "lineG")->value().toString(), QString());
    // The layout table is ordered by top; far controls wait until they come into view.
    const auto &rows = preview->controller()->viewportarray();
    // The table holds all six controls, including the one that has no label yet.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.first().chapter, QStringLiteral("pv3"));
    EXPECT_EQ(rows.last().chapter, QStringLiteral("pv5"));
    // The top of 2000 plus the height of 16.
    EXPECT_EQ(rows.last().bottom, 2016);
    EXPECT_EQ(shown(preview, "line1400Borrower"), nullptr);
}

TEST_F(PreviewTest, ACheckBoxMarksItsChosenValueAsThePrintoutDoes)
{
    // Line B's option group with three of its value boxes, and a check box of one value.
    QList<Control> controls = standardControls();
    // The first value's box carries the bare field name and the later ones add value and their
    // number, so together they stand for the values 1, 2 and 3.
    controls.append({{"pv7", "clabel", "Line1", 20, 300, 9, 9, {}},
                     {"pv8", "clabel", "Line1value2", 20, 340, 9, 9, {}},
                     {"pv9", "clabel", "Line1value3", 20, 380, 9, 9, {}}});
    writeChapters(controls);
    QDir().mkpath(folder.file(QStringLiteral("Statements")));
    struct Case {
        const char *loanType, *checkBox;
        QStringList marks; // Line1, Line1value2, Line1value3
        const char *shownG;
    };
    // A stored 3 puts the X into the third box only. A stored 0 chooses nothing, so all three stay
    // empty, and an empty check box value shows nothing, as F does.
    const Case cases[] = {
        {"3", "T", {"", "", "X"}, "X"},
        {"1", "F", {"X", "", ""}, ""},
        {"0", "", {"", "", ""}, ""},
    };
    for (const Case &c : cases) {
        keyValueTable(QStringLiteral("Statements/Loan.dbf"),
                      {{"formcaption", "Loan.dbf"}, {"Line1", c.loanType}, {"lineG", c.checkBox}});
        // Opened straight from a file, so no statement window is needed to supply the values.
        QMdiSubWindow *sub = PrintPreview::open(folder.file(QStringLiteral("Statements/Loan.dbf")), QStringLiteral("menu"), nullptr);
        auto *preview = qobject_cast<PrintPreview *>(sub->widget());
        ASSERT_TRUE(preview);
        const char *names[] = {"Line1", "Line1value2", "Line1value3"};
        for (int k = 0; k < 3; ++k) {
            clabel *box = shown(preview, QString::fromLatin1(names[k]));
            ASSERT_TRUE(box) << names[k];
            // Index k belongs to the option value k + 1.
            EXPECT_EQ(box->value().toString(), c.marks[k]) << "Line1 " << c.loanType << ", value " << k + 1;
            // Every value box leads back to the option group.
            EXPECT_EQ(box->property("myDblClick").toString(), QStringLiteral("thisform.oxForm1.formDoubleClick(\"Line1\")"));
        }
        // The tag keeps the stored number even where the label is blank: with a 3 the first box
        // shows nothing but still carries 3.
        EXPECT_EQ(shown(preview, "Line1")->property("Tag").toString(), QString::fromLatin1(c.loanType));
        EXPECT_EQ(shown(preview, "lineG")->value().toString(), QString::fromLatin1(c.shownG)) << c.checkBox;
        sub->close();
        // Closing leaves the deletion to a posted event, and no event loop runs here to handle it.
        // Sending it now keeps the old preview out of the next round, which writes the same file
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PreviewTest, TheLayoutShowsTheWindowsHelpAndTheKeyboardScrolls)
{
    QMdiSubWindow *statement = newStatementWindow();
    PrintPreview *preview = review(statement);
    ASSERT_TRUE(preview && shown(preview, "line101") && shown(preview, "cap101"));
    for (const char *name : {"line101", "cap101"}) {
        // Emptied before each move, so the second label cannot pass on the text that the first one
        // left behind.
        Shell::instance().setStatusText(QString());
        QTest::mouseMove(shown(preview, name)->label());
        EXPECT_EQ(Shell::instance().statusText(), PrintPreview::helpText()) << name;
    }

    // From the Close button, where the focus is when the preview opens.
    oxvscrolbar *bar = preview->scrollBar();
    QWidget *close = preview->closeBtn()->button();
    ASSERT_EQ(QApplication::focusWidget(), close);
    // Each position follows from the one before: 0 and a page of 260, then a line of 18 makes 278,
    // a page back leaves 18 and a line back 0. The second Up finds the bar at its top and stays
    // there.
    const struct {
        Qt::Key key;
        int value;
    } steps[] = {{Qt::Key_PageDown, 260}, {Qt::Key_Down, 278}, {Qt::Key_PageUp, 18}, {Qt::Key_Up, 0},
                 {Qt::Key_Up, 0}, {Qt::Key_End, int(bar->scrollBarMax().toDouble())}, {Qt::Key_Home, 0}};
    for (const auto &step : steps) {
        // Sent to whatever has the focus at that moment, so a step that moved the focus away would
        // show in the steps after it.
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(int(bar->number()), step.value) << step.key;
        // The canvas slides up by as much as the bar goes down, hence the minus sign.
        EXPECT_EQ(preview->canvas()->y(), -step.value) << step.key;
    }
    EXPECT_EQ(QApplication::focusWidget(), close);
}

TEST_F(PreviewTest, ScrollingCreatesAndRemovesTheControlsInView)
{
    QMdiSubWindow *statement = newStatementWindow();
    PrintPreview *preview = review(statement);
    ASSERT_TRUE(preview);
    oxvscrolbar *bar = preview->scrollBar();
    EXPECT_EQ(bar->number(), 0);

    // The whole way down, where only the control at 2000 is in view.
    bar->setValue(bar->scrollBarMax());
    EXPECT_EQ(preview->canvas()->y(), -int(bar->number()));
    // Only a lower bound, because the exact maximum depends on how much of the canvas the window
    // shows.
    EXPECT_GT(bar->number(), 1400);
    ASSERT_TRUE(shown(preview, "line1400Borrower"));
    // Nothing was typed into this field, and its number format shows that as 0.00.
    EXPECT_EQ(shown(preview, "line1400Borrower")->value().toString(), QStringLiteral("0.00"));
    // Labels that leave the view are deleted by a posted event; until it is sent the lookup would
    // still find them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown(preview, "line101"), nullptr);
    EXPECT_EQ(preview->controller()->createdCount(), 1);

    // The wheel: a turn toward the agent moves down by 20, with Shift by 40; away, up.
    bar->setValue(1000);
    const int before = int(bar->number());
    QWidget *target = preview->canvas();
    const QPoint at(50, 50);
    // An angle of 120 is one notch of an ordinary wheel, and a negative one means the wheel turned
    // toward the user.
    QWheelEvent down(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &down);
    EXPECT_EQ(int(bar->number()), before + 20);
    QWheelEvent up(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &up);
    EXPECT_EQ(int(bar->number()), before + 20 - 40);

    bar->setValue(0);
    // The label was deleted on the way down, so this is a new one, made when its place came back
    // into view.
    ASSERT_TRUE(shown(preview, "line101"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown(preview, "line1400Borrower"), nullptr);
}

TEST_F(PreviewTest, DoubleClickPutsTheFocusOnTheFieldAndCloseBringsTheStatementBack)
{
    QMdiSubWindow *statement = newStatementWindow();
    type(statement, 2, QStringLiteral("line101"), QStringLiteral("1000"));
    // Leaves the field's page, so the double click has to bring page 2 back and not just activate
    // the window.
    form(statement)->controller()->setActivePage(1);
    PrintPreview *preview = review(statement);
    ASSERT_TRUE(preview && shown(preview, "line101"));

    // Sent to the inner label widget, as a real click would arrive, so the path from the widget to
    // the controller is covered too.
    QTest::mouseDClick(shown(preview, "line101")->label(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shell::instance().activeWindow() == statement; }));
    EXPECT_EQ(form(statement)->controller()->activePage(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box(statement, 2, "line101")->editWidget(); }));

    // Back to the preview, then Close: the preview goes and the statement window comes forward.
    Shell::instance().mainWindow()->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(preview->parentWidget()));
    // Turns null when the preview is deleted, so the wait below can tell deletion from mere
    // hiding.
    QPointer<PrintPreview> alive(preview);
    QTest::mouseClick(preview->closeBtn()->button(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shell::instance().activeWindow() == statement; }));
}

TEST_F(PreviewTest, ADoubleClickGoesToTheWindowReadAlsoWhenAnotherTakesItsCaption)
{
    QMdiSubWindow *first = newStatementWindow();
    PrintPreview *preview = review(first);
    ASSERT_TRUE(preview && shown(preview, "line101"));
    // Saved under a name of its own; a new statement is "Untitled" now.
    Shell::setCaption(first, QStringLiteral("Smith.dbf"));
    QMdiSubWindow *second = newStatementWindow();
    ASSERT_NE(second, first);
    // The trap is set only if the new window really has the caption under which the preview was
    // opened; a search by caption would now find the wrong window.
    ASSERT_EQ(Shell::caption(second), QStringLiteral("Untitled"));

    // Calls the handler that the label's double click names, so no mouse is needed.
    preview->controller()->formDoubleClick(QStringLiteral("line101"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shell::instance().activeWindow() == first; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box(first, 2, "line101")->editWidget(); }));
}

TEST_F(PreviewTest, ThePrintDialogsPreviewGivesWayToItAndClosesBackToIt)
{
    QMdiSubWindow *statement = newStatementWindow();
    type(statement, 1, QStringLiteral("line6"), QStringLiteral("F-5"));
    QTest::mouseClick(form(statement)->barButton(QStringLiteral("printbtn"))->button(), Qt::LeftButton);
    printing::PrintDialog *dialog = printing::PrintDialog::lastOpen();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QTest::mouseClick(dialog->previewBtn()->button(), Qt::LeftButton);
    PrintPreview *preview = nullptr;
    // The same wait as in review, but started from the dialog's button. The assignment inside the
    // condition keeps the preview for the checks that follow.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QMdiSubWindow *active = Shell::instance().activeWindow();
        return active && (preview = qobject_cast<PrintPreview *>(active->widget()));
    }));
    EXPECT_TRUE(preview->openedFromPrint());
    EXPECT_EQ(shown(preview, "line6")->value().toString(), QStringLiteral("F-5"));
    // The dialog gives up its place on top, or it would cover the preview it has just opened.
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QTest::mouseClick(preview->closeBtn()->button(), Qt::LeftButton);
    // Checked without a wait: the dialog is back on top by the time the click returns.
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog->isVisible());
    dialog->close();
}

TEST_F(PreviewTest, TheShippedLayoutShowsTheStatementWhereTheFormHasIt)
{
    // The chapter file and the report the build lays out from the same source.
    for (const char *file : {"Inis/KarvoChapters.dbf", "Inis/KarvoChapters.fpt", "Kvoforms/reports.dbf", "Kvoforms/hud1matrix.dbf"}) {
        // QFile::copy does not overwrite, so the small table written by SetUp has to go first.
        QFile::remove(folder.file(QString::fromLatin1(file)));
        ASSERT_TRUE(QFile::copy(karvo::test::builtStartFolder() + QLatin1Char('/') + QLatin1String(file),
                                folder.file(QString::fromLatin1(file))))
            << file;
    }
    // Replaces the name Test set in SetUp, and has to happen before Review, since the preview
    // picks its matrix by this name.
    globals().currReportToPrint = QStringLiteral("hud1");
    QMdiSubWindow *statement = newStatementWindow();
    type(statement, 1, QStringLiteral("line6"), QStringLiteral("F-2024-17"));
    type(statement, 2, QStringLiteral("line101"), QStringLiteral("250000"));
    PrintPreview *preview = review(statement);
    ASSERT_TRUE(preview);
    EXPECT_TRUE(errorNumbers().isEmpty());
    // A lower bound, enough to show that the full layout was read and not the six controls of the
    // small one.
    EXPECT_GT(preview->controller()->viewportarray().size(), 500);
    EXPECT_EQ(shown(preview, "caption1")->value().toString(), QStringLiteral("A. Settlement Statement"));
    ASSERT_TRUE(shown(preview, "line6"));
    EXPECT_EQ(shown(preview, "line6")->value().toString(), QStringLiteral("F-2024-17"));
    ASSERT_TRUE(shown(preview, "line101"));
    EXPECT_EQ(shown(preview, "line101")->value().toString(), QStringLiteral("250,000.00"));
    // Where the printout puts line 101 (points), at 96 pixels per inch.
    const QRect box = shown(preview, "line101")->geometry();
    // A point is 1/72 inch, so at 96 pixels per inch each one is 4/3 pixel: 236 points are about
    // 314.7 pixels and the width of 68 about 90.7. The tolerance of one allows for rounding to
    // whole pixels.
    EXPECT_NEAR(box.left(), 236 * 4.0 / 3, 1);
    EXPECT_NEAR(box.width(), 68 * 4.0 / 3, 1);
    // Page 2 lies below page 1: its total line waits until it is scrolled into view.
    EXPECT_EQ(shown(preview, "line1400Borrower"), nullptr);
    preview->scrollBar()->setValue(preview->scrollBar()->scrollBarMax());
    EXPECT_TRUE(shown(preview, "line1400Borrower"));
}

TEST_F(PreviewTest, RefreshReadsTheSourceAgain)
{
    QMdiSubWindow *statement = newStatementWindow();
    type(statement, 1, QStringLiteral("line6"), QStringLiteral("F-1"));
    PrintPreview *preview = review(statement);
    ASSERT_TRUE(preview);
    // The box is reached through the statement window, so the text can change while the preview
    // stays open.
    type(statement, 1, QStringLiteral("line6"), QStringLiteral("F-12"));
    EXPECT_EQ(shown(preview, "line6")->value().toString(), QStringLiteral("F-1")); // a copy made at opening
    QTest::mouseClick(preview->refreshBtn()->button(), Qt::LeftButton);
    EXPECT_EQ(shown(preview, "line6")->value().toString(), QStringLiteral("F-12"));
}

TEST_F(PreviewTest, AStatementFileOpensItsWindowOnADoubleClickWhenAsked)
{
    const QString file = folder.file(QStringLiteral("Statements/Jones.dbf"));
    QDir().mkpath(folder.file(QStringLiteral("Statements")));
    // The key of each record is a field name, so the preview finds line101 and line6 without any
    // statement window.
    keyValueTable(QStringLiteral("Statements/Jones.dbf"),
                  {{"formcaption", "Jones.dbf"}, {"csupertimer1", "000:00:00"}, {"line101", "1200.5"}, {"line6", "J-9"}});
    // The word print makes the preview count as opened from the print dialog, which the check of
    // openedFromPrint below confirms.
    QMdiSubWindow *sub = PrintPreview::open(file, QStringLiteral("print"), nullptr);
    auto *preview = qobject_cast<PrintPreview *>(sub->widget());
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->openedFromPrint());
    EXPECT_EQ(shown(preview, "line101")->value().toString(), QStringLiteral("1,200.50"));

    // The answer is laid down before the call, because the message box is answered from this list
    // while the call runs.
    boxes.answers = {MessageBoxes::Answer::Cancel};
    preview->controller()->formDoubleClick(QStringLiteral("line6"));
    // Cancel means that the file is not opened, so no statement window may have appeared.
    EXPECT_TRUE(Shell::instance().statementWindows().isEmpty());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.first(), QStringLiteral("Print Preview/Data Review: The Karvo Form associated with this Print Preview"));

    boxes.answers = {MessageBoxes::Answer::Ok};
    preview->controller()->formDoubleClick(QStringLiteral("line6"));
    // Checked at once: the window exists when the call returns, and only the focus is waited for.
    ASSERT_EQ(Shell::instance().statementWindows().size(), 1);
    QMdiSubWindow *opened = Shell::instance().statementWindows().first();
    EXPECT_EQ(Shell::caption(opened), QStringLiteral("Jones.dbf"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box(opened, 1, "line6")->editWidget(); }));
}

TEST_F(PreviewTest, PrintPutsTheSourceIntoThePrintDialogAndPrintsIt)
{
    QMdiSubWindow *statement = newStatementWindow();
    PrintPreview *preview = review(statement);
    ASSERT_TRUE(preview);
    // No print dialog open: one opens, on the preview's source.
    ASSERT_EQ(printing::PrintDialog::lastOpen(), nullptr);
    // Called on the controller, because a preview opened by Review keeps its Print button hidden.
    preview->controller()->printit();
    printing::PrintDialog *dialog = printing::PrintDialog::lastOpen();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->fileNameBox()->value().toString(), QStringLiteral("FORM: Untitled"));
    EXPECT_EQ(dialog->statusBox()->value().toString(), QStringLiteral("Done processing FORM: Untitled"));
    EXPECT_EQ(dialog->controller()->lastOutcome(), printing::PrintRun::Outcome::DriverStarted);

    // An open dialog gets the source as it stands, whatever it held.
    dialog->fileNameBox()->setValue(QStringLiteral("(none)"));
    dialog->setOnTop(false);
    preview->controller()->printit();
    // The same dialog is used again and no second one is opened.
    EXPECT_EQ(printing::PrintDialog::lastOpen(), dialog);
    EXPECT_EQ(dialog->fileNameBox()->value().toString(), QStringLiteral("FORM: Untitled"));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog->controller()->lastOutcome(), printing::PrintRun::Outcome::DriverStarted);
    EXPECT_TRUE(errorNumbers().isEmpty());
    dialog->close();
}

TEST_F(PreviewTest, OpeningErrorsLeaveTheWindowOpenWithItsMessage)
{
    struct Case {
        const char *what;
        // Spoils one thing in the freshly written files; the last two cases leave the files alone
        // and name a bad source instead.
        std::function<void(PreviewTest &)> damage;
        // Empty means the good statement file written in the loop, so only the damage can cause
        // the error.
        QString source;
        int error;
    };
    const Case cases[] = {
        {"no chapter file", [](PreviewTest &t) { QFile::remove(t.folder.file("Inis/KarvoChapters.dbf")); },
         QString(), errors::CANNOT_OPEN_CHAPTER_FILE},
        {"no form chapter", [](PreviewTest &t) {
             // The chapter is still there under its key but carries another name inside, and that
             // is enough for it not to count as the form chapter.
             t.writeChapters(standardControls(), lines({"chaptertype=form", "chaptername=other", "controllistchaptername=controls"}));
         }, QString(), errors::CANNOT_OPEN_FORM_CHAPTER},
        {"a missing control detail", [](PreviewTest &t) {
             QList<Control> controls = standardControls();
             controls.append({"pv9", "clabel", "x", 1, 1, 1, 1, {}});
             t.writeChapters(controls);
             // The list names pv9, but its chapter is cut from the file.
             dbf::DbfTable table;
             ASSERT_EQ(table.open(t.folder.file("Inis/KarvoChapters.dbf")), dbf::Status::Ok);
             const auto found = table.findFirst("thekey", "pv9");
             ASSERT_TRUE(found.ok());
             // Changing the key leaves the record in place, but a search for pv9 no longer finds
             // it while the list still names it.
             ASSERT_EQ(table.replace(found.value.number, "thekey", "gone"), dbf::Status::Ok);
         }, QString(), errors::CANNOT_OPEN_CONTROL_DETAIL},
        {"no matrix table", [](PreviewTest &t) { QFile::remove(t.folder.file("Kvoforms/testmatrix.dbf")); },
         QString(), errors::PRINT_DATA_ERRORS_MATRIX},
        {"no statement file", [](PreviewTest &) {}, QStringLiteral("/no/such/statement.dbf"), errors::CANNOT_OPEN_PREVIEW_DATA_FILE},
        {"no such window", [](PreviewTest &) {}, QStringLiteral("FORM: Nobody"), errors::CANNOT_OPEN_PREVIEW_DATA_FILE},
    };
    for (const Case &c : cases) {
        // Both are written again on every round, which repairs what the case before damaged. The
        // damage must come after them and before the preview opens.
        writeReport();
        writeChapters(standardControls());
        c.damage(*this);
        const QString file = folder.file(QStringLiteral("Statements/Smith.dbf"));
        QDir().mkpath(folder.file(QStringLiteral("Statements")));
        keyValueTable(QStringLiteral("Statements/Smith.dbf"), {{"formcaption", "Smith.dbf"}, {"line6", "S-1"}});
        QMdiSubWindow *sub = PrintPreview::open(c.source.isEmpty() ? file : c.source, QStringLiteral("menu"), nullptr);
        auto *preview = qobject_cast<PrintPreview *>(sub->widget());
        ASSERT_TRUE(preview) << c.what;
        EXPECT_TRUE(preview->errorDuringOpening()) << c.what;
        EXPECT_EQ(preview->msgLabel()->value().toString(), QStringLiteral("Error....Close Manually")) << c.what;
        // Exactly one number is expected, so a follow-on error caused by the first one would fail
        // here too.
        EXPECT_EQ(errorNumbers(), QList<int>{c.error}) << c.what;
        EXPECT_TRUE(sub->isVisible()) << c.what;
        EXPECT_EQ(preview->controller()->createdCount(), 0) << c.what;
        // The chapter file must be closed even after a failed opening, because the next round
        // removes and rewrites it.
        EXPECT_FALSE(preview->controller()->Chapteraccess()->isfileopen()) << c.what;
        // Error windows are top-level and do not close with the preview, so they are closed here
        // and do not stand into the next case.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<KvoErrorWindow *>(w))
                w->close();
        sub->close();
        // Finishes the deletion of this preview before the next case replaces the tables.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PreviewTest, AChapterMakesOnlyFrameworkControlsAndTheStartFolderStays)
{
    // A chapter naming a class outside the framework's controls gets no control; the others do.
    QList<Control> controls = standardControls();
    // Placed at 10 from the top and well inside the first view, so its absence cannot come from
    // being scrolled out of sight.
    controls.append({"pv7", "QProcess", "evil", 10, 10, 10, 10, {}});
    writeChapters(controls);
    QMdiSubWindow *statement = newStatementWindow();
    PrintPreview *preview = review(statement);
    ASSERT_TRUE(preview);
    EXPECT_EQ(ObjectTree::child(preview->canvas(), QStringLiteral("evil")), nullptr);
    // Shows that the refused entry does not stop the rest of the layout from being made.
    ASSERT_TRUE(shown(preview, "line101"));
    EXPECT_EQ(globals().cwd, folder.path()); // the preview never changes the start folder
}

} // namespace
