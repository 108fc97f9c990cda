// The print dialog in the running program: opened by File > Print and by a statement window's
// Print button, its printer choice, browse and stored settings, and the whole print run from a
// real statement window and from a saved file to the (stand-in) print driver.
#include "tests/support/quietshell.h"
#include "tests/printing/printfixture.h"
#include "tests/support/settle.h"

#include "classes/oxframeerror.h"
#include "core/errorlist.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ccombotype1.h"
#include "framework/ceditbox.h"
#include "framework/coptiongroup.h"
#include "framework/editarea.h"
#include "framework/messageboxes.h"
#include "framework/objecttree.h"
#include "framework/oxpageframe.h"
#include "printdriver/job/jobvalue.h"
#include "printing/joblanguage.h"
#include "printing/oxprinters.h"
#include "printing/printdialog.h"
#include "printing/printform.h"
#include "printing/printformat.h"
#include "shell/filechooser.h"
#include "shell/filecommands.h"
#include "shell/karvomenus.h"
#include "shell/karvostartup.h"
#include "shell/kvoerrorwindow.h"
#include "shell/shell.h"
#include "statement/karvoform.h"
#include "statement/oxkarvo.h"
#include "statement/printoutwatch.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTest>

namespace karvo::test {
namespace {

using printing::PrintDialog;
using statement::KarvoForm;
using statement::oxkarvo;

// The tests start the whole shell with a scripted file chooser, recorded message boxes and one
// fixed printer, then work the print dialog by access keys and clicks. A print goes from a
// statement window or a saved file through the dialog and its print run to a driver that records
// its folder and arguments; the test reads the job file named there and compares its field values.
// The fixture puts its replacements in place before the program starts and takes things down from
// the dialogs inward. Errors appear as windows, and reading their numbers also closes them, so
// each check sees only what came since the last.
class Chooser : public FileChooser {
public:
    // Answers are used up in order. A list that has run out gives the same empty string as a
    // queued cancel, so a browse the test did not plan for counts as cancelled.
    QString chooseFile(QWidget *, const QString &) override { return answers.isEmpty() ? QString() : answers.takeFirst(); }
    QStringList answers;
};

// Keeps the text and answers No at once, as a real box would wait for a user and block the test. A
// question nobody expected takes the No path and can be found in shown.
class Boxes : public MessageBoxes {
public:
    Answer show(const QString &text, const QString &, Buttons, Icon) override
    {
        shown.append(text);
        return Answer::No;
    }
    QStringList shown;
};

printing::PlatformPrinter laser()
{
    printing::PlatformPrinter p;
    p.name = QStringLiteral("Office Laser");
    p.port = QStringLiteral("ipp://10.0.0.5/ipp/print");
    const int settings[13] = {1, 5, 0, 0, 100, 1, 4, -2, 1, 1, 600, 2, 0};
    // The printer's settings are numbered from 1 but the array from 0, so setting 1 takes
    // settings[0] and setting 13 takes settings[12].
    for (int n = 1; n <= 13; ++n)
        p.setSetting(n, settings[n - 1]);
    return p;
}

class PrintDialogTest : public PrintFixture {
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        // Set before any dialog can open, so that the printer list is the same on every machine,
        // whatever is installed there.
        printing::PrinterSource::setDefaultFactory(
            [] { return std::make_unique<printing::FixedPrinterSource>(printing::PrinterList{laser()}); });
        quietShell(&chooser);
        MessageBoxes::install(&boxes);
        startup = std::make_unique<KarvoStartup>(QStringLiteral("1.0.0"));
        // A fatal failure in SetUp keeps the test body from running, but TearDown still follows
        // and has to cope with a half-built program.
        ASSERT_EQ(startup->start(), KarvoStartup::Result::Running);
        KarvoForm::install();
        PrintDialog::install();
    }
    void TearDown() override
    {
        // Asks again after each close, so the loop ends only because a closed dialog is no longer
        // the last open one.
        while (PrintDialog *d = PrintDialog::lastOpen())
            d->close();
        // The numbers are thrown away here; what matters is that no error window stays open for
        // the next test to count as its own.
        takeErrors();
        for (QMdiSubWindow *w : Shell::instance().statementWindows())
            if (auto *form = qobject_cast<KarvoForm *>(w->widget()))
                form->closeNow();
        startup.reset();
        Shell::instance().reset();
        settle();
        // The installed pointer leads to a member of this fixture, so it is withdrawn before the
        // object is destroyed.
        MessageBoxes::install(nullptr);
        printing::PrinterSource::setDefaultFactory({});
        PrintFixture::TearDown();
    }

    // The numbers of the open error windows, which are then closed.
    static QList<int> takeErrors()
    {
        QList<int> numbers;
        // The call returns a list of its own, so closing windows inside the loop does not upset
        // it. Qt promises no order for this list, so several numbers need not come in the order
        // the errors arose.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // A closed window may still exist until it is deleted; the visibility test keeps it
            // from being counted twice.
            if (auto *e = qobject_cast<KvoErrorWindow *>(w); e && e->isVisible()) {
                numbers.append(e->theError());
                e->close();
            }
        }
        settle(10);
        return numbers;
    }

    KarvoForm *newStatement()
    {
        newFile();
        settle();
        QMdiSubWindow *w = Shell::instance().activeWindow();
        // Null when no window is active or the active one holds something other than a statement,
        // so callers assert the result before using it.
        return w ? qobject_cast<KarvoForm *>(w->widget()) : nullptr;
    }
    static ceditbox *box(KarvoForm *form, int page, const char *name)
    {
        // Null when the page has no object of that name or when it is not a ceditbox; the cast
        // covers both cases.
        return qobject_cast<ceditbox *>(ObjectTree::child(form->pageFrame()->page(page), QLatin1String(name)));
    }
    // Types into a box of the statement and leaves it with Tab, as the agent does.
    static void type(KarvoForm *form, int page, const char *name, const QString &text)
    {
        QApplication::setActiveWindow(Shell::instance().mainWindow());
        // The page has to be in front first, because a widget on a hidden page cannot take the
        // keyboard focus.
        form->controller()->setActivePage(page);
        ceditbox *b = box(form, page, name);
        ASSERT_TRUE(b) << name;
        b->editWidget()->setFocus(Qt::MouseFocusReason);
        // The old content is selected and deleted, so the typed text replaces it instead of being
        // added to it.
        b->edit()->setSelection(0, 254);
        QTest::keyClick(b->editWidget(), Qt::Key_Delete);
        QTest::keyClicks(b->editWidget(), text);
        QTest::keyClick(b->editWidget(), Qt::Key_Tab);
    }
    // Alt + the access key on the focused widget of the dialog, the dialog being in front.
    static void press(PrintDialog *dialog, Qt::Key key)
    {
        QApplication::setActiveWindow(dialog);
        // The window system may activate a window with a delay, so the test waits up to two
        // seconds. If this fails, only press returns and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, 2000));
        // Before anything in the dialog has had the focus there is no focus widget, and the key
        // goes to the dialog itself.
        QWidget *target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(target, key, Qt::AltModifier);
        settle(250); // a button's access key clicks it after a short animation

    }
    // The driver's record: its working folder, then one argument per line.
    QStringList driverRecord()
    {
        // The driver runs as a process of its own, so its record appears some time after the
        // dialog has returned; ten seconds is the limit.
        const bool ran = QTest::qWaitFor([this] { return QFileInfo::exists(recordFile()); }, 10000);
        EXPECT_TRUE(ran) << "the driver was not started";
        QFile f(recordFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'));
        // The line feed at the end would leave an empty last entry, and callers count the lines:
        // the folder and three arguments make 4.
        lines.removeAll(QString());
        f.close();
        // Removed once read, so that a second print in the same test waits for its own record and
        // does not pick up this one.
        QFile::remove(recordFile());
        return lines;
    }
    // The values the job sets, by field name (decoded).
    static QHash<QString, QString> jobValues(const QString &job)
    {
        QFile f(job);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << job.toStdString();
        const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        QHash<QString, QString> values;
        // Starts at 1 because a value's field name stands on the line before it, at i - 1.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!lines[i].startsWith(QLatin1String(printing::job::fieldValue)))
                continue;
            // "fieldName = " is 12 characters long and "fieldValue = " 13, so the line "fieldName
            // = line101" gives the key line101. If a field is set twice, the later value replaces
            // the earlier.
            values.insert(lines[i - 1].mid(12), printjob::decodeJobValue(QStringView(lines[i]).mid(13)));
        }
        return values;
    }

    // Held by pointer so that TearDown can end the program at a chosen point, before the shell is
    // reset.
    std::unique_ptr<KarvoStartup> startup;
    Chooser chooser;
    Boxes boxes;
};

TEST_F(PrintDialogTest, FileMenuPrintOpensOnNoneAndRefusesToPrintIt)
{
    ASSERT_TRUE(newStatement());
    printFile(); // File > Print, with a statement window in front
    PrintDialog *dialog = PrintDialog::lastOpen();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Karvo Print Report"));
    EXPECT_EQ(dialog->fileNameBox()->value().toString(), QStringLiteral("(none)"));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Both access keys must be refused while no file is chosen. The first error window is taken
    // before the second key, so each number belongs to one key press.
    press(dialog, Qt::Key_P);
    EXPECT_EQ(takeErrors(), QList<int>{errors::SELECT_FILE});
    press(dialog, Qt::Key_R);
    EXPECT_EQ(takeErrors(), QList<int>{errors::SELECT_FILE});
    // Shows that the refusal came before the driver was started, and not merely beside it.
    EXPECT_FALSE(QFileInfo::exists(recordFile()));
    // The File menu's entry is there whatever window is in front.
    EXPECT_TRUE(Shell::instance().menus());
}

TEST_F(PrintDialogTest, PrintersStoredChoicesAndClosing)
{
    const QString settings = folder.file(QStringLiteral("Inis/karvo.dbf"));
    // The settings must be stored before the dialog opens, since it takes its starting choices
    // from them. The two check boxes get opposite values, so a mix-up between them would show.
    ASSERT_TRUE(writeCFG(settings, QStringLiteral("currentPrinter"), QStringLiteral("Gone Printer")));
    ASSERT_TRUE(writeCFG(settings, QStringLiteral("printMainCheckBox"), QStringLiteral("F")));
    ASSERT_TRUE(writeCFG(settings, QStringLiteral("printAnalysisCheckBox"), QStringLiteral("T")));
    // The file's bytes are taken after those writes and before the dialog exists. Reading inside a
    // lambda closes the file again at once.
    const QByteArray before = [&] {
        QFile f(settings);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The blanks around hud1 are there on purpose: the dialog has to trim them before the name
    // becomes its current report.
    PrintDialog *dialog = PrintDialog::open(QString(), QStringLiteral("  hud1 "));
    settle();
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before) << "opening writes nothing";
    f.close();

    QComboBox *combo = dialog->currentPtr()->combo();
    // The fixed source lists one printer; the second entry is the PDF printer that the program
    // adds after it.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Office Laser"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Karvo PDF"));
    // A printer that has gone gives way to our PDF printer.
    EXPECT_EQ(combo->currentText(), QStringLiteral("Karvo PDF"));
    EXPECT_EQ(dialog->controller()->currPtr(), QStringLiteral("Karvo PDF"));
    EXPECT_EQ(dialog->controller()->currReport(), QStringLiteral("hud1"));
    EXPECT_FALSE(dialog->printMainCheckBox()->box()->isChecked());
    EXPECT_TRUE(dialog->printAnalysisCheckBox()->box()->isChecked());

    // Alt+M ticks Print Main; the change holds for this dialog only.
    press(dialog, Qt::Key_M);
    EXPECT_TRUE(dialog->printMainCheckBox()->box()->isChecked());
    // The printer chosen by keyboard.
    combo->setFocus(Qt::OtherFocusReason);
    // The PDF printer stands at index 1, so one step up selects the laser printer at index 0.
    QTest::keyClick(combo, Qt::Key_Up);
    settle(10);
    EXPECT_EQ(dialog->controller()->currPtr(), QStringLiteral("Office Laser"));

    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(PrintDialog::lastOpen(), nullptr);
    // The printer chosen is kept when the dialog closes. The check box was ticked above and yet is
    // still stored as F.
    EXPECT_EQ(readCFG(settings, QStringLiteral("currentPrinter")), QStringLiteral("Office Laser"));
    EXPECT_EQ(readCFG(settings, QStringLiteral("printMainCheckBox")), QStringLiteral("F"));
    EXPECT_EQ(Shell::instance().statusText(), globals().mainmessagetext);
}

TEST_F(PrintDialogTest, BrowseChoosesAFileAndACancelGivesNone)
{
    KarvoForm *form = newStatement();
    ASSERT_TRUE(form);
    form->barButton(QStringLiteral("printbtn"))->click();
    PrintDialog *dialog = PrintDialog::lastOpen();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->fileNameBox()->value().toString(), QStringLiteral("FORM: Untitled"));

    chooser.answers = {QString()}; // cancelled
    dialog->browseBtn()->click();
    // A cancel does not keep the earlier choice: "FORM: Untitled" gives way to "(none)".
    EXPECT_EQ(dialog->fileNameBox()->value().toString(), QStringLiteral("(none)"));

    const QString chosen = folder.file(QStringLiteral("Statements/kept.dbf"));
    chooser.answers = {chosen};
    dialog->browseBtn()->click();
    EXPECT_EQ(dialog->fileNameBox()->value().toString(), chosen);
    // Choosing a file also moves the program's start folder to the one that holds it.
    EXPECT_EQ(globals().currStartDir, folder.file(QStringLiteral("Statements")));
}

TEST_F(PrintDialogTest, TheWholeRunFromAStatementWindowAndFromItsSavedFile)
{
    KarvoForm *form = newStatement();
    ASSERT_TRUE(form);
    // The amounts go in as an agent would type them, on three pages, so that the totals are worked
    // out by the window itself and not set by the test.
    type(form, 2, "line101", QStringLiteral("250000"));
    type(form, 10, "line1101Borrower", QStringLiteral("1200.50"));
    type(form, 10, "line1101Seller", QStringLiteral("300"));
    type(form, 3, "line201", QStringLiteral("260000"));
    form->controller()->setActivePage(1);
    settle();
    oxkarvo *c = form->controller();
    // Makes sure that the totals exist before printing; otherwise an empty field would be compared
    // with an empty field further down and prove nothing.
    ASSERT_FALSE(c->getField(QStringLiteral("line301")).isEmpty());

    // The window's own Print button, then Print in the dialog by keyboard.
    form->barButton(QStringLiteral("printbtn"))->click();
    PrintDialog *dialog = PrintDialog::lastOpen();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->fileNameBox()->value().toString(), QStringLiteral("FORM: Untitled"));
    press(dialog, Qt::Key_P);
    EXPECT_EQ(takeErrors(), QList<int>());
    EXPECT_EQ(boxes.shown, QStringList());
    EXPECT_EQ(dialog->controller()->lastOutcome(), printing::PrintRun::Outcome::DriverStarted);

    const QStringList record = driverRecord();
    ASSERT_EQ(record.size(), 4);
    // Compared in canonical form, because a temporary folder may be reached through a symbolic
    // link and then has two spellings.
    EXPECT_EQ(QFileInfo(record[0]).canonicalFilePath(), QFileInfo(folder.path()).canonicalFilePath());
    ASSERT_TRUE(record[1].startsWith(QStringLiteral("/name=")));
    EXPECT_EQ(record[2], QStringLiteral("/caption=") + Shell::instance().mainWindow()->windowTitle());
    EXPECT_EQ(record[3], QStringLiteral("/title=Untitled"));
    // Skips "/name=", which is six characters long, and leaves the path of the job file.
    const QString job = record[1].mid(6);
    const QHash<QString, QString> values = jobValues(job);
    // The expected text is made from the window's own value with the print mask, so the totals
    // need not be repeated here as fixed numbers.
    auto amount = [&](const char *name) {
        return printing::formatValue(QStringLiteral("n@Z 999,999,999.99"), c->getField(QLatin1String(name)), {}).text;
    };
    EXPECT_EQ(values.value(QStringLiteral("line101")), QStringLiteral("250,000.00"));
    // The window's own totals: lines 120 and 420 (line301, line601), 303, 603 and 1400.
    for (const char *name : {"line301", "line601", "line303b", "line603b", "line1400Borrower", "line1400Seller"}) {
        // An empty total would match an empty print, so each one must have a value before the
        // comparison means anything.
        EXPECT_FALSE(c->getField(QLatin1String(name)).isEmpty()) << name;
        EXPECT_EQ(values.value(QLatin1String(name)), amount(name)) << name;
    }
    // Only the start is compared, which leaves open what the mask may put after the amount.
    EXPECT_TRUE(values.value(QStringLiteral("line1400Borrower")).startsWith(QStringLiteral("1,200.50")));
    // These two are printed as the window holds them, without the number mask.
    for (const char *name : {"line303a", "line603a"})
        EXPECT_EQ(values.value(QLatin1String(name)), c->getField(QLatin1String(name))) << name;
    EXPECT_EQ(dialog->statusBox()->value().toString(), QStringLiteral("Done processing FORM: Untitled"));
    // After a finished print the focus has moved to Exit, so the next key can close the dialog.
    EXPECT_EQ(QApplication::focusWidget(), dialog->exitBtn()->button());

    // The same statement saved, printed from its file through Browse.
    const QString saved = folder.file(QStringLiteral("Statements/closing.dbf"));
    ASSERT_TRUE(c->saveIt(saved));
    chooser.answers = {saved};
    press(dialog, Qt::Key_F);
    dialog->browseBtn()->click();
    press(dialog, Qt::Key_P);
    const QStringList second = driverRecord();
    ASSERT_EQ(second.size(), 4);
    EXPECT_EQ(second[3], QStringLiteral("/title=closing.dbf"));
    const QHash<QString, QString> fromFile = jobValues(second[1].mid(6));
    // The totals are compared along with the typed amount, so the file has to bring back what the
    // window had worked out, not only what was entered.
    for (const char *name : {"line101", "line301", "line601", "line303a", "line303b", "line603a", "line603b",
                             "line1400Borrower", "line1400Seller"})
        EXPECT_EQ(fromFile.value(QLatin1String(name)), values.value(QLatin1String(name))) << name;
}

TEST_F(PrintDialogTest, ASavedStatementsOwnWindowPrintsThatWindow)
{
    KarvoForm *form = newStatement();
    ASSERT_TRUE(form);
    const QString saved = folder.file(QStringLiteral("Statements/mine.dbf"));
    ASSERT_TRUE(form->controller()->saveIt(saved));
    settle(200);
    QMdiSubWindow *window = Shell::instance().activeWindow();
    Shell::setCaption(window, QStringLiteral("mine.dbf"));
    // Typed after the save, so the file does not hold it: 99.00 in the job can only come from the
    // open window.
    type(form, 2, "line101", QStringLiteral("99"));

    form->barButton(QStringLiteral("printbtn"))->click();
    PrintDialog *dialog = PrintDialog::lastOpen();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->fileNameBox()->value().toString(), QStringLiteral("FORM: mine.dbf"));
    // The dialog keeps the window itself and not just its caption, which is what ties the print to
    // this source.
    EXPECT_EQ(dialog->statementWindow(), window);
    press(dialog, Qt::Key_P);
    const QStringList record = driverRecord();
    ASSERT_EQ(record.size(), 4);
    // The open window's values, not the file's.
    EXPECT_EQ(jobValues(record[1].mid(6)).value(QStringLiteral("line101")), QStringLiteral("99.00"));
}

TEST_F(PrintDialogTest, TheWindowPrintedFromStaysTheSourceWhenAnotherTakesItsCaption)
{
    KarvoForm *first = newStatement();
    ASSERT_TRUE(first);
    QMdiSubWindow *firstWindow = Shell::instance().activeWindow();
    // The two windows get different amounts, 111 and 222, so the printed value tells which of them
    // was the source.
    type(first, 2, "line101", QStringLiteral("111"));
    first->barButton(QStringLiteral("printbtn"))->click();
    PrintDialog *dialog = PrintDialog::lastOpen();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->fileNameBox()->value().toString(), QStringLiteral("FORM: Untitled"));

    // The window is saved under a name of its own, and a new statement is "Untitled" now.
    Shell::setCaption(firstWindow, QStringLiteral("Smith.dbf"));
    KarvoForm *second = newStatement();
    ASSERT_TRUE(second && second != first);
    ASSERT_EQ(Shell::caption(Shell::instance().activeWindow()), QStringLiteral("Untitled"));
    type(second, 2, "line101", QStringLiteral("222"));

    press(dialog, Qt::Key_P);
    EXPECT_EQ(takeErrors(), QList<int>());
    const QStringList record = driverRecord();
    ASSERT_EQ(record.size(), 4);
    EXPECT_EQ(jobValues(record[1].mid(6)).value(QStringLiteral("line101")), QStringLiteral("111.00"));
    // The window printed from hears of its printout.
    EXPECT_EQ(first->printouts()->pending(), QStringList{record[1].mid(6)});
    // Printouts are waited for per window under the job file's path, so the second window must not
    // be waiting for a job it did not start.
    EXPECT_TRUE(second->printouts()->pending().isEmpty());

    // Its new caption names it too.
    dialog->fileNameBox()->setValue(QStringLiteral("FORM: Smith.dbf"));
    // Calls the button's handler directly, so that the name just set is used without any key or
    // focus change in between.
    dialog->controller()->printBtnClick();
    const QStringList renamed = driverRecord();
    ASSERT_EQ(renamed.size(), 4);
    EXPECT_EQ(jobValues(renamed[1].mid(6)).value(QStringLiteral("line101")), QStringLiteral("111.00"));
}

TEST_F(PrintDialogTest, ADriverThatIsNotThereIsANumberedError)
{
    // Both the program file and the stored driver setting are taken away before printing, so that
    // neither can lead to a driver that starts.
    QFile::remove(folder.file(QStringLiteral("KarvoPrintDriver")));
    globals().currentPrintDriver = QStringLiteral("{Not Found}");
    KarvoForm *form = newStatement();
    ASSERT_TRUE(form);
    form->barButton(QStringLiteral("printbtn"))->click();
    PrintDialog *dialog = PrintDialog::lastOpen();
    ASSERT_TRUE(dialog);
    press(dialog, Qt::Key_P);
    EXPECT_EQ(takeErrors(), QList<int>{errors::PRINT_DRIVER_NOT_STARTED});
    // "Done processing" is 15 characters long, so cutting the status to that length compares its
    // opening words and leaves out the source's name.
    EXPECT_NE(dialog->statusBox()->value().toString().left(15), QStringLiteral("Done processing"));
}

} // namespace
} // namespace karvo::test
