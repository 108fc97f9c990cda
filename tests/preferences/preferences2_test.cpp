// The preferences dialog on the shipped tables: OK, Cancel and Defaults on disk and in the
// globals, two dialogs at once, the Karvo Form page, the enable rule, the Script buttons, the
// refusals when a table cannot be written, and the statement window's next calculation.
#include "tests/preferences/dialogfixture.h"

#include "preferences/autocalcrows.h"
#include "preferences/oxpref2.h"
#include "preferences/oxscript.h"
#include "preferences/preferences2.h"
#include "preferences/scriptform.h"

#include "classes/conversions.h"
#include "core/errorlist.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "framework/clabel.h"
#include "framework/coptiongroup.h"
#include "framework/objecttree.h"
#include "framework/oxpageframe.h"
#include "shell/editcommands.h"
#include "shell/inputvalidators.h"
#include "statement/karvoform.h"
#include "statement/oxkarvo.h"
#include "tests/support/dbfread.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

namespace karvo::test {
namespace {

using preferences::autoCalcRows;
using preferences::oxpref2;
using preferences::Preferences2;
using preferences::ScriptForm;

// Page numbers as control() and page() take them. They are not the tab order that setActivePage()
// takes: tabs 1 to 5 show pages 1, 5, 3, 2 and 4, so Auto Calc (Pg 2) is page 5 here but tab 2,
// and the Karvo Form is page 2 but tab 4.
constexpr int autoCalc1 = 1, karvoForm = 2, taxRules = 3, printing = 4, autoCalc2 = 5;

// The 37 globals as texts, in the order of their keys.
QStringList autoCalcGlobals()
{
    QStringList out;
    // Each setting carries a pointer to its member of the globals, so one loop covers them all and
    // two snapshots can be compared as lists.
    for (const AutoCalcSetting &s : autoCalcSettings())
        out.append(QString::fromLatin1(s.key) + "=" + globals().*s.member);
    return out;
}

// Adds the script dialogs and short ways to the preferences controls. A test usually writes
// records to the private tables, opens a dialog, acts on it, presses OK or Cancel, and then
// compares the tables with the globals.
class Preferences2Test : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ScriptForm::install();
    }
    Preferences2 *open()
    {
        Preferences2 *dialog = Preferences2::open();
        // The dialog is made the active window, so that keys and focus go to it.
        QApplication::setActiveWindow(dialog);
        return dialog;
    }
    template <typename T>
    static T *control(Preferences2 *dialog, int page, const QString &name)
    {
        auto *c = qobject_cast<T *>(dialog->control(page, name));
        // A missing or wrongly typed control is reported here by its name; the helpers that get
        // the null pointer then stop at their own ASSERT.
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    static ccspinner *spinner(Preferences2 *dialog, const QString &name)
    {
        // The percentage spinners are spread over the two Auto Calc pages, so both are searched
        // and callers need not know which. A spinner of another page, such as line700at, is not
        // found here.
        for (int page : {autoCalc1, autoCalc2})
            if (auto *s = qobject_cast<ccspinner *>(dialog->control(page, name)))
                return s;
        ADD_FAILURE() << name.toStdString();
        return nullptr;
    }
    static double number(Preferences2 *dialog, const QString &name) { return spinner(dialog, name)->value().toDouble(); }
    void pressOk(Preferences2 *dialog) { click(dialog->button(QStringLiteral("OKBtn"))); }
    // Call this after a dialog closes and before checking that it has gone: the deletion is
    // posted, and no event loop runs to carry it out.
    static void deleteClosed() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(Preferences2Test, EditPrefrencesOpensOneMoreDialogEachTime)
{
    Preferences2::install();
    prefrencesEdit();
    prefrencesEdit();
    int open = 0;
    // Hidden windows are left out, so a dialog that was closed but not yet deleted would not
    // count.
    for (QWidget *w : QApplication::topLevelWidgets())
        open += qobject_cast<Preferences2 *>(w) && w->isVisible() ? 1 : 0;
    EXPECT_EQ(open, 2);
}

TEST_F(Preferences2Test, OkWithoutAChangeKeepsEveryRecordAndTheGlobals)
{
    // A stored printer that the list has and that answers all three codes.
    ASSERT_TRUE(writeCFG(settings(), "currentPrinter", "Office Laser"));
    // These differ from what the fake "Office Laser" itself answers, paper size 9 and source 2. An
    // OK that wrote the printer's values over the stored ones would therefore show in the
    // comparison below.
    ASSERT_TRUE(writeCFG(settings(), "currentPaperSize", "         5"));
    ASSERT_TRUE(writeCFG(settings(), "currentPaperSource", "         3"));
    ASSERT_TRUE(writeCFG(settings(), "currentPageOrientation", "         2"));
    const QHash<QString, QString> settingsBefore = records(settings());
    const QHash<QString, QString> blankBefore = records(blank());
    const QStringList globalsBefore = autoCalcGlobals();
    // Set after SetUp has read the globals, so the last check shows that OK leaves a path it was
    // not asked to change.
    const QString driver = globals().currentPrintDriver = QStringLiteral("/usr/bin/true");
    // A QPointer turns null when the dialog is deleted, which a plain pointer could not show.
    QPointer<Preferences2> dialog = open();
    EXPECT_EQ(dialog->windowTitle(), "Preferences");
    pressOk(dialog);
    deleteClosed();
    EXPECT_TRUE(dialog.isNull()) << "OK closes the dialog";
    EXPECT_TRUE(raisedErrors().isEmpty());
    EXPECT_EQ(records(settings()), settingsBefore);
    EXPECT_EQ(records(blank()), blankBefore);
    EXPECT_EQ(autoCalcGlobals(), globalsBefore);
    EXPECT_EQ(globals().currentPrintDriver, driver);
}

TEST_F(Preferences2Test, DefaultsThenCancelLeavesBothTablesAsTheyWere)
{
    // Tables away from the defaults, so that Defaults changes every control.
    for (const AutoCalcSetting &s : autoCalcSettings()) {
        const QString key = QString::fromLatin1(s.key);
        // The ending of the key picks the value: "F" for an enable box, "2" for the option group,
        // "50" for a spinner. The ending is matched with its exact capitals, so a key in
        // "CheckBox" would not get "F".
        ASSERT_TRUE(writeCFG(settings(), key, key.endsWith("Checkbox") ? "F" : key.endsWith("optionBtn") ? "2" : "50"));
    }
    ASSERT_TRUE(writeCFG(settings(), "todaysDateCheckbox", "T"));
    ASSERT_TRUE(writeCFG(settings(), "printMainCheckBox", "F"));
    ASSERT_TRUE(writeCFG(blank(), "lineH", "Kim Agent"));
    ASSERT_TRUE(writeCFG(blank(), "line700at", "7"));
    // Whole files are compared, not records, so that even a rewrite with equal values would be
    // noticed after Cancel.
    const QByteArray settingsBytes = bytes(settings());
    const QByteArray blankBytes = bytes(blank());

    Preferences2 *dialog = open();
    EXPECT_EQ(number(dialog, "line901BorrowerSpinner"), 50);
    EXPECT_FALSE(dialog->control(autoCalc1, "line901BorrowerSpinner")->isEnabled()) << "its row is switched off";
    // Ccmndbtn1 is the Defaults button. It changes the controls; the tables and the globals wait
    // for OK.
    click(dialog->button("Ccmndbtn1"));
    for (const auto &r : autoCalcRows()) {
        // The enable boxes hold the text "T" or "F", while the check boxes of the form and
        // printing pages below hold a bool, so the two are compared with different types.
        EXPECT_EQ(dialog->control(r.page, r.enabledName)->value(), QVariant(QStringLiteral("T"))) << r.line;
        EXPECT_EQ(number(dialog, r.borrowerName), r.borrowerDefault) << r.line;
        EXPECT_EQ(number(dialog, r.sellerName), r.sellerDefault) << r.line;
        EXPECT_TRUE(dialog->control(r.page, r.sellerName)->isEnabled()) << r.line;
    }
    EXPECT_EQ(number(dialog, "line1203DeedBorrowerSpinner"), 0);
    EXPECT_EQ(number(dialog, "line1203DeedSellerSpinner"), 100);
    EXPECT_EQ(dialog->control(autoCalc2, "line1201optionBtn")->value().toDouble(), 1) << "Standard";
    EXPECT_EQ(dialog->control(karvoForm, "lineH")->value(), QVariant(QStringLiteral("Kim Agent"))) << "kept";
    // The table says 7, so the 6 can only come from the defaults.
    EXPECT_EQ(dialog->control(karvoForm, "line700at")->value().toDouble(), 6);
    EXPECT_EQ(dialog->control(karvoForm, "todaysDateCheckbox")->value(), QVariant(false));
    EXPECT_EQ(dialog->control(printing, "printMainCheckBox")->value(), QVariant(true));
    EXPECT_EQ(dialog->control(printing, "printAnalysisCheckBox")->value(), QVariant(false));
    EXPECT_EQ(dialog->control(printing, "paperOrientation")->value().toDouble(), 1);
    click(dialog->button("cancelBtn"));
    deleteClosed();
    EXPECT_EQ(bytes(settings()), settingsBytes);
    EXPECT_EQ(bytes(blank()), blankBytes);
    // The table has had "F" for this since the loop above, but it was written after SetUp read the
    // globals. Neither opening nor cancelling a dialog reads them again.
    EXPECT_EQ(globals().autoInterest, "T") << "the globals keep what start-up read";

    // Defaults and OK write them.
    dialog = open();
    // The new dialog has loaded the changed tables again, so Defaults must be pressed once more
    // before OK has them to write.
    click(dialog->button("Ccmndbtn1"));
    pressOk(dialog);
    // Disk and memory must agree for each setting, since the calculations use the globals and the
    // next start reads the table.
    for (const AutoCalcSetting &s : autoCalcSettings())
        EXPECT_EQ(readCFG(settings(), s.key), globals().*s.member) << s.key;
    EXPECT_EQ(globals().line1203deedSellerPercentage, "100");
    EXPECT_EQ(globals().recordingFeesMethod, "1");
    EXPECT_EQ(readCFG(blank(), "line700at"), "6");
    EXPECT_EQ(readCFG(blank(), "lineH"), "Kim Agent");
    EXPECT_EQ(readCFG(settings(), "todaysDateCheckbox"), "F");
    // Read through a separate dump of the file, which shows the stored text with its leading
    // blanks: nine of them and the digit.
    const QJsonObject dump = dbfreadDump(settings());
    for (const auto &record : dump.value(QStringLiteral("records")).toArray()) {
        if (record[QStringLiteral("theKey")].toString() == "currentPageOrientation") {
            EXPECT_EQ(record[QStringLiteral("theData")].toString(), "         1") << "ten wide";
        }
    }
}

// Both dialogs load the same tables before either is saved. Each keeps its own copy of the values,
// and OK writes the whole copy, not just what was changed in it.
TEST_F(Preferences2Test, TheLaterOfTwoOksWins)
{
    Preferences2 *first = open();
    Preferences2 *second = open();
    typeInto(spinner(first, "line1001BorrowerSpinner"), "60");
    typeInto(spinner(second, "line1001BorrowerSpinner"), "30");
    // Typed in the first dialog alone; the second still has the empty text it loaded, and its OK
    // puts that back over this one.
    typeInto(control<ceditbox>(first, karvoForm, "lineHPlace"), "First Street");
    pressOk(first);
    // The pair rule has made 60 into 60 and 40. The second OK then brings 30 and 70.
    EXPECT_EQ(globals().line1001SellerPercentage, "40");
    pressOk(second);
    EXPECT_EQ(readCFG(settings(), "line1001BorrowerSpinner"), "30");
    EXPECT_EQ(readCFG(settings(), "line1001SellerSpinner"), "70");
    EXPECT_EQ(globals().line1001BorrowerPercentage, "30");
    EXPECT_EQ(globals().line1001SellerPercentage, "70");
    EXPECT_EQ(readCFG(blank(), "lineHPlace"), "") << "the second dialog's empty text wins too";
}

// An accepted entry sets the partner to 100 minus itself: 60 gives 40. A refused one leaves the
// partner and puts 100 minus the partner in the box typed into: 150 beside a partner of 30 gives
// 70, with one numbered error.
TEST_F(Preferences2Test, ThePairRuleKeepsEachPairAtOneHundred)
{
    Preferences2 *dialog = open();
    struct Case {
        const char *own;
        const char *partner;
        double partnerBefore;
        const char *typed;
        double ownAfter;
        double partnerAfter;
        int error;
    };
    // The rows run in order on one dialog. In "12.5" the point is dropped on typing, which leaves
    // 125, and so the entry is out of range; "1x" and "-5" lose their odd character the same way
    // and pass as 1 and 5.
    const Case cases[] = {
        {"line1001BorrowerSpinner", "line1001SellerSpinner", 0, "60", 60, 40, 0},
        {"line1001SellerSpinner", "line1001BorrowerSpinner", 60, "25", 25, 75, 0},
        {"line1001BorrowerSpinner", "line1001SellerSpinner", 30, "150", 70, 30, errors::SPINNER_OUT_OF_RANGE},
        {"line1002SellerSpinner", "line1002BorrowerSpinner", 80, "", 20, 80, errors::NON_NUMERIC_CHARACTER},
        {"line1002SellerSpinner", "line1002BorrowerSpinner", 80, "999", 20, 80, errors::SPINNER_OUT_OF_RANGE},
        // At most three digits can be typed: the other characters never reach the box.
        {"line1002SellerSpinner", "line1002BorrowerSpinner", 80, "1x", 1, 99, 0},
        {"line1002SellerSpinner", "line1002BorrowerSpinner", 80, "-5", 5, 95, 0},
        {"line701borrowerSpinner", "line701sellerSpinner", 0, "12.5", 100, 0, errors::SPINNER_OUT_OF_RANGE},
        {"line901BorrowerSpinner", "line901SellerSpinner", 50, "0", 0, 100, 0},
        {"line901BorrowerSpinner", "line901SellerSpinner", 50, "100", 100, 0, 0},
        {"line1203DeedBorrowerSpinner", "line1203DeedSellerSpinner", 100, "40", 40, 60, 0},
        {"line1203MortgageSellerSpinner", "line1203MortgageBorrowerSpinner", 100, "10", 10, 90, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.own) + " <- '" + c.typed + "'");
        // Sets the partner first, so that a row does not rest on what the row before it left
        // there.
        spinner(dialog, c.partner)->setValue(c.partnerBefore);
        // Accepted values are committed with Enter, refused ones by leaving the box with Tab, so
        // both ways are used.
        typeInto(spinner(dialog, c.own), QString::fromLatin1(c.typed), c.error == 0);
        EXPECT_EQ(number(dialog, c.own), c.ownAfter);
        EXPECT_EQ(number(dialog, c.partner), c.partnerAfter);
        // The call also closes and marks the error windows, so the next row starts with none.
        EXPECT_EQ(raisedErrors(), c.error ? QList<int>{c.error} : QList<int>{});
    }
    // The deed pair leaves the mortgage pair alone.
    EXPECT_EQ(number(dialog, "line1203MortgageBorrowerSpinner"), 90);
    EXPECT_EQ(number(dialog, "line1203DeedSellerSpinner"), 60);

    // An arrow step past 100 is refused like a typed value.
    spinner(dialog, "line701borrowerSpinner")->setValue(0);
    // The spinner now stands at its upper end, so a single Up is a step out of range; the value
    // has to stay at 100.
    spinner(dialog, "line701sellerSpinner")->setValue(100);
    spinner(dialog, "line701sellerSpinner")->spinner()->setFocus();
    QTest::keyClick(spinner(dialog, "line701sellerSpinner")->spinner(), Qt::Key_Up);
    EXPECT_EQ(raisedErrors(), QList<int>{errors::SPINNER_OUT_OF_RANGE});
    EXPECT_EQ(number(dialog, "line701sellerSpinner"), 100);
    // The refusals above all came as numbered error windows; none used a message box.
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// The controller finds a spinner's partner through this list, so a spinner missing from it would
// have no pair rule.
TEST_F(Preferences2Test, TheSpinnerMatrixNamesEveryPercentageSpinner)
{
    Preferences2 *dialog = open();
    const QStringList &entries = dialog->controller()->ctrls().entries();
    ASSERT_EQ(entries.size(), 24);
    // Names are stored in capitals and padded with blanks. The last number is the page: line701 is
    // on page 1, autoCalc1.
    EXPECT_EQ(entries.first(), "LINE701BORROWERSPINNER          3-1");
    EXPECT_TRUE(entries.last().startsWith("LINE1203MORTGAGESELLERSPINNER ")) << entries.last().toStdString();
    EXPECT_TRUE(entries.last().endsWith("-5"));
    // An unknown name is answered by a message and changes nothing.
    dialog->controller()->calcSpinnerMatrix("line9999borrowerspinner");
    EXPECT_EQ(boxes.texts, QStringList{"Not found"});
    dialog->controller()->calcSpinnerMatrix("   ");
    // The count stays at the one message of the unknown name before.
    EXPECT_EQ(boxes.texts.size(), 1) << "a blank name ends the rule at once";
}

TEST_F(Preferences2Test, StoredPairsLoadAsStoredAndMissingKeysLoadEmpty)
{
    // The two add up to 140. Loading does not run the pair rule, so the dialog must show what the
    // table holds.
    ASSERT_TRUE(writeCFG(settings(), "line1004BorrowerSpinner", "70"));
    ASSERT_TRUE(writeCFG(settings(), "line1004SellerSpinner", "70"));
    Preferences2 *dialog = open();
    EXPECT_EQ(number(dialog, "line1004BorrowerSpinner"), 70);
    EXPECT_EQ(number(dialog, "line1004SellerSpinner"), 70) << "corrected only by a change of the user's";
    click(dialog->button("cancelBtn"));
    deleteClosed();

    // A table without the line-1201 keys (a hand-edited copy).
    rewriteWithout(settings(), {"line1201EnabledCheckbox", "line1201optionBtn", "line1201BorrowerSpinner"});
    dialog = open();
    // A missing enable key counts as switched off, which also disables the row's other controls.
    EXPECT_EQ(dialog->control(autoCalc2, "line1201EnabledCheckbox")->value(), QVariant(QStringLiteral("F")));
    EXPECT_FALSE(dialog->control(autoCalc2, "line1201BorrowerSpinner")->isEnabled());
    EXPECT_EQ(number(dialog, "line1201BorrowerSpinner"), 0);
    EXPECT_EQ(dialog->control(autoCalc2, "line1201optionBtn")->value().toDouble(), 0) << "no option chosen";
    pressOk(dialog);
    // OK writes the missing keys back with the empty values shown, so the table has them again and
    // the globals follow.
    EXPECT_EQ(readCFG(settings(), "line1201optionBtn"), "0");
    EXPECT_EQ(globals().recordingFeesMethod, "0");
    EXPECT_EQ(globals().autoRecordingFees, "F");
}

TEST_F(Preferences2Test, TheEnabledBoxSwitchesItsRow)
{
    Preferences2 *dialog = open();
    // Tab 2 is page autoCalc2. The page has to be in front before the mouse can work on it.
    dialog->pageFrame()->setActivePage(2);
    auto *enabled = control<ccheckbox>(dialog, autoCalc2, "line1201EnabledCheckbox");
    // The label, both spinners, the option group and the script button switch together; the enable
    // box stays usable, or the row could not be switched on again.
    const QStringList row{"line1201", "line1201BorrowerSpinner", "line1201SellerSpinner", "line1201optionBtn",
                          "line1201ScriptBtn"};
    // The help text follows the state of the box, so it is checked before and after the click.
    EXPECT_EQ(enabled->property("myHelpText").toString(),
              "Line 1201 Borrower and Line 1201 Seller (Recording Fees) spinners are enabled");
    click(enabled);
    for (const QString &name : row)
        EXPECT_FALSE(dialog->control(autoCalc2, name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(enabled->isEnabled());
    EXPECT_EQ(enabled->property("myHelpText").toString(),
              "Line 1201 Borrower and Line 1201 Seller (Recording Fees) spinners are disabled");
    EXPECT_TRUE(dialog->control(autoCalc2, "line1202SellerSpinner")->isEnabled()) << "another row";
    click(enabled);
    for (const QString &name : row)
        EXPECT_TRUE(dialog->control(autoCalc2, name)->isEnabled()) << name.toStdString();
    // Back to the first tab for a row of the other page, whose switched-off state is then followed
    // through OK.
    dialog->pageFrame()->setActivePage(1);
    click(control<ccheckbox>(dialog, autoCalc1, "line700EnabledCheckbox"));
    EXPECT_FALSE(dialog->control(autoCalc1, "line700Division")->isEnabled());
    EXPECT_FALSE(dialog->control(autoCalc1, "line701sellerSpinner")->isEnabled());
    pressOk(dialog);
    EXPECT_EQ(globals().autoCommission, "F");
    EXPECT_EQ(readCFG(settings(), "line700EnabledCheckbox"), "F");
}

TEST_F(Preferences2Test, ScriptButtonsOpenTheirScriptsAndThoseOfPageTwoNothing)
{
    Preferences2 *dialog = open();
    // Reports the script windows opened since the last call. The windows stay open through the
    // whole test, so each is marked "seen" and the next click is judged by its own window alone.
    const auto openedKeys = [] {
        QStringList keys;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<ScriptForm *>(w); form && form->isVisible() && !form->property("seen").toBool()) {
                keys.append(form->controller()->lineNumber());
                form->setProperty("seen", true);
            }
        return keys;
    };
    QStringList expected;
    for (const auto &r : autoCalcRows()) {
        if (!r.scriptName)
            continue;
        // Turns the page number into the tab order: page 5 is tab 2.
        dialog->pageFrame()->setActivePage(r.page == autoCalc1 ? 1 : 2);
        click(control<ccmndbtn>(dialog, r.page, r.scriptName));
        // A row can have a button without a script key; clicking it must open nothing, so an empty
        // list is expected.
        EXPECT_EQ(openedKeys(), r.scriptKey ? QStringList{r.scriptKey} : QStringList{}) << r.scriptName;
    }
    dialog->pageFrame()->setActivePage(3);
    for (const auto &r : preferences::taxRuleRows()) {
        click(control<ccmndbtn>(dialog, taxRules, r.buttonName));
        EXPECT_EQ(openedKeys(), QStringList{r.scriptKey}) << r.buttonName;
    }
    EXPECT_TRUE(raisedErrors().isEmpty()) << "every key has its script in the shipped table";
    // The script dialogs stay when the preferences dialog closes.
    click(dialog->button("cancelBtn"));
    deleteClosed();
    int open = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        open += qobject_cast<ScriptForm *>(w) && w->isVisible() ? 1 : 0;
    // Each click on a button with a script has left one window, from the Auto Calc rows and the
    // tax rules together.
    EXPECT_EQ(open, 18);
}

// The changes made in the dialog touch both tables, so OK has something to write to each. When
// either cannot be written, the other must stay untouched too, and the globals with them.
TEST_F(Preferences2Test, ATableThatCannotBeWrittenIsReportedAndNothingChanges)
{
    struct Case {
        const char *name;
        bool settingsTable;
        bool damage;
        int error;
    };
    const Case cases[] = {
        {"settings missing", true, false, errors::SETTINGS_TABLE_MISSING},
        {"settings damaged", true, true, errors::SETTINGS_TABLE_MISSING},
        {"blank statement missing", false, false, errors::BLANK_STATEMENT_MISSING},
        {"blank statement damaged", false, true, errors::BLANK_STATEMENT_MISSING},
    };
    // Read before the first case breaks anything; each case starts by putting these bytes back.
    const QByteArray settingsShipped = bytes(settings());
    const QByteArray blankShipped = bytes(blank());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog of the case before is still open, since its OK was refused.
        closeAll();
        // Both files are written anew, whichever one the last case removed or damaged. Each file
        // is closed when its turn of the loop ends.
        for (const auto &[path, content] : {std::pair{settings(), settingsShipped}, std::pair{blank(), blankShipped}}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }
        // Brings the globals in line with the restored table before the dialog opens.
        ASSERT_TRUE(loadAutoCalcGlobals(settings()));
        QPointer<Preferences2> dialog = open();
        typeInto(spinner(dialog, "line1005BorrowerSpinner"), "55");
        typeInto(control<ceditbox>(dialog, karvoForm, "lineH"), "Pat Agent");
        const QString broken = c.settingsTable ? settings() : blank();
        // The table is broken only after the dialog has loaded it, so it is the writing that
        // fails. The inner block closes the file before OK is pressed.
        if (c.damage) {
            QFile file(broken);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("damaged");
        } else {
            ASSERT_TRUE(QFile::remove(broken));
        }
        // A removed table reads as empty bytes, so the comparison after OK also notices a table
        // that was created again with content.
        const QByteArray settingsBefore = bytes(settings());
        const QByteArray blankBefore = bytes(blank());
        const QStringList globalsBefore = autoCalcGlobals();
        pressOk(dialog);
        EXPECT_EQ(raisedErrors(), QList<int>{c.error});
        // Runs any posted deletion first; otherwise a dialog that had closed would still seem to
        // be there.
        deleteClosed();
        ASSERT_FALSE(dialog.isNull()) << "the dialog stays open with the changes";
        EXPECT_EQ(number(dialog, "line1005BorrowerSpinner"), 55);
        EXPECT_EQ(bytes(settings()), settingsBefore);
        EXPECT_EQ(bytes(blank()), blankBefore);
        EXPECT_EQ(autoCalcGlobals(), globalsBefore) << "the calculations go on as they were";
    }
}

TEST_F(Preferences2Test, TheKarvoFormPageKeepsTheDefaultsOfNewStatements)
{
    ASSERT_TRUE(writeCFG(blank(), "lineH", "Old Agent"));
    Preferences2 *dialog = open();
    // Tab 4 is the page karvoForm, number 2.
    dialog->pageFrame()->setActivePage(4);
    EXPECT_EQ(dialog->control(karvoForm, "lineH")->value(), QVariant(QStringLiteral("Old Agent")));
    EXPECT_EQ(dialog->control(karvoForm, "line700at")->value().toDouble(), 6);
    typeInto(control<ceditbox>(dialog, karvoForm, "lineH"), "Jane Agent, Esq.");
    typeInto(control<ceditbox>(dialog, karvoForm, "lineHPlace"), "12 Main St");
    click(control<ccheckbox>(dialog, karvoForm, "todaysDateCheckbox"));
    // This spinner takes a decimal point, unlike the percentage pairs, where "12.5" ends up as
    // 125.
    typeInto(control<ccspinner>(dialog, karvoForm, "line700at"), "5.5");
    EXPECT_TRUE(raisedErrors().isEmpty()) << "the rate has no pair";
    pressOk(dialog);
    EXPECT_EQ(readCFG(blank(), "lineH"), "Jane Agent, Esq.");
    EXPECT_EQ(readCFG(blank(), "lineHPlace"), "12 Main St");
    EXPECT_EQ(readCFG(blank(), "line700at"), "5.5");
    EXPECT_EQ(readCFG(settings(), "todaysDateCheckbox"), "T");
    // The page's controls are split between two tables: the date box belongs to the settings, the
    // others to the blank statement.
    EXPECT_FALSE(records(settings()).contains("lineH")) << "each value goes to its own table";
    EXPECT_FALSE(records(blank()).contains("todaysDateCheckbox"));
}

// The statement window is opened before the settings change and stays open, so the result shows
// that a calculation reads the globals when it runs and not when the window opens.
TEST_F(Preferences2Test, TheStatementWindowsNextCalculationUsesTheNewSettings)
{
    registerInputValidators();
    auto statement = std::make_unique<statement::KarvoForm>(QVariantList{blank()});
    statement->show();
    // Both windows are open, so the statement is activated and turned to its page 6 before typing.
    // The Tab that ends typeInto() leaves the price box.
    const auto typeIntoStatement = [&](const QString &name, const QString &text) {
        statement->controller()->setActivePage(6);
        QApplication::setActiveWindow(statement.get());
        typeInto(qobject_cast<ceditbox *>(ObjectTree::child(statement->pageFrame()->page(6), name)), text);
    };
    Preferences2 *dialog = open();
    typeInto(spinner(dialog, "line701borrowerSpinner"), "60");
    pressOk(dialog);
    typeIntoStatement("line700price", "100000");
    // The rate is 6 percent of 100000, which is 6000; the borrower's 60 percent of it is 3600 and
    // the seller's 40 percent is 2400.
    EXPECT_EQ(statement->controller()->getField("line701dollar"), "3600.00");
    EXPECT_EQ(statement->controller()->getField("line702dollar"), "2400.00");

    dialog = open();
    click(control<ccheckbox>(dialog, autoCalc1, "line700EnabledCheckbox"));
    pressOk(dialog);
    typeIntoStatement("line700price", "200000");
    // With the commission still on, the new price would give 7200: 6 percent of 200000 is 12000,
    // and 60 percent of that is 7200.
    EXPECT_EQ(statement->controller()->getField("line701dollar"), "3600.00") << "the commission is not calculated now";
}

TEST_F(Preferences2Test, StatusTextsOfTheWindowThePageSetAndThePages)
{
    Preferences2 *dialog = open();
    // The pointer over a place where no control is: the corner of a widget, or the end of the tabs.
    // The move goes to the widget deepest under the pointer and comes up from there.
    const auto moveOver = [](QWidget *w, QPoint at = QPoint(-3, -3)) {
        // A negative x means the lower right corner, 3 pixels in from both edges; any other point
        // is taken as it is.
        const QPoint pos = at.x() < 0 ? QPoint(w->width() - 3, w->height() - 3) : at;
        // childAt() finds the deepest child at the point and gives null where there is none; then
        // the widget itself gets the event. The position is turned into the target's own
        // coordinates below.
        QWidget *target = w->childAt(pos) ? w->childAt(pos) : w;
        const QPointF local = target->mapFrom(w, pos);
        QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    };
    moveOver(dialog);
    EXPECT_EQ(status.text(), "Change Karvo program preferences");
    // The right end of the tab row, past the last tab. The text here is not the same as the
    // window's, so it tells which of the two has answered.
    moveOver(dialog->pageFrame(), QPoint(dialog->pageFrame()->width() - 3, 3));
    EXPECT_EQ(status.text(), "Change Karvo program prefrences");
    // Page number, tab order and expected text. Page 5 is left out, since it sets no text of its
    // own and is checked further down.
    const std::tuple<int, int, const char *> pages[] = {{1, 1, "Change Automatic Calculation Preferences"},
                                                        {3, 3, "Change Regional Tax Rule Scripts"},
                                                        {2, 4, "Change Karvo Form Default Values"},
                                                        {4, 5, "Change Karvo Global Printing Preferences"}};
    for (const auto &[page, order, text] : pages) {
        dialog->pageFrame()->setActivePage(order);
        moveOver(dialog->page(page));
        EXPECT_EQ(status.text(), text);
    }
    // Over a control, its own help text shows.
    auto *rate = control<ccspinner>(dialog, karvoForm, "line700at");
    dialog->pageFrame()->setActivePage(4);
    moveOver(dialog->page(karvoForm), rate->geometry().center());
    EXPECT_EQ(status.text(), "The actual percentage rate of line 700 at (percentage)");
    dialog->pageFrame()->setActivePage(2);
    // The page set's text is put up first; a page that sets nothing must then leave it standing.
    moveOver(dialog->pageFrame(), QPoint(dialog->pageFrame()->width() - 3, 3));
    moveOver(dialog->page(autoCalc2));
    EXPECT_EQ(status.text(), "Change Karvo program prefrences") << "Auto Calc (Pg 2) keeps the text";
    // The tabs in their order, with their access keys.
    QStringList tabs;
    // Goes by tab order and collects the page names, which fixes the mapping that the
    // setActivePage() calls in these tests rely on.
    for (int order = 1; order <= 5; ++order)
        tabs.append(dialog->pageFrame()->page(order)->objectName() + " " +
                    dialog->pageFrame()->page(order)->property("Caption").toString());
    EXPECT_EQ(tabs, (QStringList{"Page1 &Auto Calc (Pg 1)", "Page5 Auto Calc (Pg 2)", "Page3 Auto Calc (&Tax Rules)",
                                 "Page2 &Karvo Form", "Page4 P&rinting"}));
    click(dialog->button("cancelBtn"));
    deleteClosed();
    EXPECT_EQ(status.text(), globals().mainmessagetext) << "the idle text comes back";
}

// A fake file dialog stands in for the real one: it notes what it was asked and gives back
// whatever answer holds at the time of the click.
TEST_F(Preferences2Test, BrowsingForThePrintDriverSetsTheGlobalOnly)
{
    struct Asked {
        QByteArray filters;
        QString title, folder;
        int flags = 0;
    } asked;
    QString answer;
    // The function refers to local variables of this test, so it has to be taken out again at the
    // end, before they are gone.
    oxpref2::setOpenFileDialog([&](const QByteArray &f, const QString &t, const QString &folder, int flags) {
        asked = {f, t, folder, flags};
        return answer;
    });
    const QString driver = folder.file("Drivers/printdriver");
    QDir().mkpath(folder.file("Drivers"));
    // Creates an empty file, because a chosen path that does not exist is refused, as
    // "Drivers/none" below shows.
    QFile(driver).open(QIODevice::WriteOnly);
    // Set before the dialog opens, because the path box is filled from the global and not from the
    // table.
    globals().currentPrintDriver = "{Not Found}";
    const QString stored = readCFG(settings(), "currentPrintDriver");

    Preferences2 *dialog = open();
    auto *path = control<ceditbox>(dialog, printing, "reportGenPath");
    EXPECT_EQ(path->value(), QVariant(QStringLiteral("{Not Found}")));
    dialog->pageFrame()->setActivePage(5);
    // Cancelled, blank and not existing: each must leave the path box as it was.
    for (const QString &cancelled : {QString(), QStringLiteral("   "), folder.file("Drivers/none")}) {
        answer = cancelled;
        click(control<ccmndbtn>(dialog, printing, "browseBtn"));
        EXPECT_EQ(path->value(), QVariant(QStringLiteral("{Not Found}")));
    }
    EXPECT_EQ(asked.folder, folder.path()) << "a path box without a path starts in the start folder";
    EXPECT_EQ(asked.title, "Enter Or Select File");
    EXPECT_EQ(asked.flags, 4 + 4096);
    // The text ends with a NUL of its own and the literal adds another. sizeof counts both, and
    // giving the length keeps QByteArray from stopping at the first NUL.
    static const char filters[] = "Programs\0*.exe\0All files\0*.*\0"; // two NULs end it
    EXPECT_EQ(asked.filters, QByteArray(filters, sizeof filters));
    answer = driver;
    click(control<ccmndbtn>(dialog, printing, "browseBtn"));
    EXPECT_EQ(path->value(), QVariant(driver));
    // The second click is there for the start folder: the box now has a path, so the dialog should
    // open in that path's folder.
    click(control<ccmndbtn>(dialog, printing, "browseBtn"));
    EXPECT_EQ(asked.folder, folder.file("Drivers")) << "then the folder of the path";
    pressOk(dialog);
    EXPECT_EQ(globals().currentPrintDriver, driver);
    // OK passes the path to the global alone, so the stored record must still read as it did
    // before the dialog opened.
    EXPECT_EQ(readCFG(settings(), "currentPrintDriver"), stored) << "the key keeps the old path";
    oxpref2::setOpenFileDialog({});
}

} // namespace
} // namespace karvo::test
