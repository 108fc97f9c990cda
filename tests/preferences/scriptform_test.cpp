// The field-script dialog on the shipped script table: opening, the round trip through the
// table, Defaults, Cancel, the page rules, and the refusals when the table cannot take a script.
#include "tests/preferences/dialogfixture.h"

#include "preferences/oxscript.h"
#include "preferences/scriptform.h"
#include "preferences/scriptlayout.h"

#include "classes/conversions.h"
#include "core/errorlist.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "framework/clabel.h"
#include "framework/commandrunner.h"
#include "framework/oxpageframe.h"
#include "tests/support/dbfread.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <QTest>

namespace karvo::test {
namespace {

using preferences::ScriptForm;
using preferences::ScriptLayout;

// Opens real script dialogs on the script table and compares three views of a script: the
// controls, the records in the table, and the raw bytes of the file where nothing may have been
// written.
class ScriptFormTest : public DialogTest {
protected:
    // The key names the line and the kind of script, as in "line1001auto". Each call gives a
    // dialog of its own, even for a key that is already open. OK and Cancel get it deleted, so a
    // test that looks at it afterwards holds it in a QPointer.
    ScriptForm *open(const QString &key)
    {
        ScriptForm *form = ScriptForm::open(key);
        QApplication::setActiveWindow(form);
        return form;
    }
    template <typename T>
    static T *control(ScriptForm *form, int page, const QString &name)
    {
        // A wrong page, name or type is reported with the name and null is returned. EXPECT is
        // used because ASSERT works just in functions that return void.
        auto *c = qobject_cast<T *>(form->control(page, name));
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    // Every stored control's stored value text and enabled state, page by page.
    static QStringList snapshot(ScriptForm *form)
    {
        // One line per control, such as "1.rangeStartSpinner=10.5", with " (off)" added when it is
        // disabled. Comparing two such lists checks values and enabled states together, and a
        // failure shows which page and control differ.
        QStringList out;
        for (int page = 1; page <= ScriptLayout::finallyPage; ++page)
            for (const QString &name : ScriptLayout::storedControls(page)) {
                oxbase *c = form->control(page, name);
                // The last three texts are filled in by a single arg call, so a percent sign
                // inside a typed value is not mistaken for a further placeholder.
                out.append(QStringLiteral("%1.%2=%3%4").arg(page).arg(name, dataToString(c->value()),
                                                             c->isEnabled() ? QString() : QStringLiteral(" (off)")));
            }
        return out;
    }
    // The records of one script: key without the base name -> value.
    QHash<QString, QString> scriptRecords(const QString &base) const
    {
        // The "p" after the base name does two jobs. It leaves out the "complete" record, so the
        // sizes compared with 122 count values alone, and it keeps "auto100" from also collecting
        // the records of "auto1001".
        QHash<QString, QString> out;
        const QHash<QString, QString> all = records(scripts());
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it.key().startsWith(base + QLatin1Char('p')))
                out.insert(it.key().mid(base.size()), it.value());
        return out;
    }
    void pressOk(ScriptForm *form) { click(form->button(QStringLiteral("OKBtn"))); }
};

TEST_F(ScriptFormTest, ANeverSavedScriptOpensWithTheDefaultsAndOkWritesNothing)
{
    // Taken before the dialog opens, so the comparison further down covers writes made by opening
    // as well as by OK.
    const QByteArray before = bytes(scripts());
    QPointer<ScriptForm> form = open(QStringLiteral("line1001auto"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Define script for line 1001 - Hazard"));
    // The base name puts the kind in front of the line number: "line1001auto" becomes "auto1001",
    // and the record keys start with it.
    EXPECT_EQ(form->controller()->baseName(), QStringLiteral("auto1001"));
    EXPECT_EQ(form->controller()->lineNumber(), QStringLiteral("line1001auto"));
    EXPECT_EQ(form->control(6, QStringLiteral("intoLineLabel"))->value().toString(), QStringLiteral("Into Line 1001 (Hazard)"));
    EXPECT_FALSE(form->property("imDirty").toBool());
    EXPECT_TRUE(raisedErrors().isEmpty());

    // The reset state: every range on with "no limit" kinds, 0, empty boxes and "No Action".
    for (int page = 1; page <= 5; ++page) {
        EXPECT_EQ(form->control(page, "rangeEnabledCheckBox")->value(), QVariant(QStringLiteral("T")));
        EXPECT_EQ(form->control(page, "rangeStartComboBox")->value(), QVariant(QStringLiteral("All/No Lower Limit")));
        EXPECT_EQ(form->control(page, "rangeEndComboBox")->value(), QVariant(QStringLiteral("All/No Upper Limit")));
        for (const char *action : {"action1ComboBox", "action2ComboBox", "action3ComboBox"})
            EXPECT_EQ(form->control(page, action)->value(), QVariant(QStringLiteral("No Action")));
        for (const char *number : {"rangeStartSpinner", "rangeEndSpinner", "action1Spinner"})
            EXPECT_EQ(form->control(page, number)->value().toDouble(), 0);
        EXPECT_EQ(form->control(page, "rangeEndEditBox")->value(), QVariant(QString()));
        EXPECT_TRUE(form->control(page, "action3EditBox")->isEnabled());
    }
    // dataToString brings tick boxes to "T" or "F" whether their value is held as a text or as a
    // boolean, so the checks need not know which one a box uses.
    const auto on = [&](const QString &name) { return dataToString(form->control(6, name)->value()) == "T"; };
    const auto enabled = [&](const QString &name) { return form->control(6, name)->isEnabled(); };
    // Row 1 starts with its condition, When and Add Into ticked. Its When boxes are therefore
    // usable though unticked, while its When Not boxes are disabled.
    EXPECT_TRUE(on("condition1CheckBox") && on("c1whenCheckBox") && on("c1AddIntoCheckBox"));
    EXPECT_FALSE(on("c1w1Checkbox") || on("c1whennotCheckbox"));
    EXPECT_TRUE(enabled("c1w3Checkbox"));
    EXPECT_FALSE(enabled("c1wn1checkbox")) << "When Not is off";
    // In rows 2 and 3 nothing is ticked, and just the condition box itself can be used; it has to
    // be ticked before the rest of its row becomes available.
    for (int row = 2; row <= 3; ++row)
        for (const QString &name : ScriptLayout::conditionRow(row)) {
            EXPECT_FALSE(on(name)) << name.toStdString();
            EXPECT_EQ(enabled(name), name == ScriptLayout::conditionBox(row)) << name.toStdString();
        }

    pressOk(form);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "OK closes the dialog";
    EXPECT_EQ(bytes(scripts()), before) << "a clean dialog writes nothing";
    // With no records written the script still counts as unsaved, so it opens with the defaults a
    // second time.
    ScriptForm *again = open(QStringLiteral("line1001auto"));
    EXPECT_EQ(again->control(1, "rangeStartComboBox")->value(), QVariant(QStringLiteral("All/No Lower Limit")));
}

// Gives the pages different values, so that a value stored under the wrong page or control cannot
// pass unnoticed. The round trip is checked twice: through a second dialog, and through the
// table's records.
TEST_F(ScriptFormTest, ValuesTypedOnEveryPageComeBackIdentical)
{
    ScriptForm *form = open(QStringLiteral("line1002auto"));
    oxpageframe *frame = form->pageFrame();
    for (int page = 1; page <= 5; ++page) {
        // The page is brought to the front first, since the clicks and key presses that follow
        // need its controls visible.
        frame->setActivePage(page);
        choose(control<ccombobox>(form, page, "rangeStartComboBox"), ScriptLayout::lowerLimitKinds().at(page));
        typeInto(control<ccspinner>(form, page, "rangeStartSpinner"), QString::number(page * 10 + 0.5));
        // Page 2 gets an empty text to show that emptiness survives the round trip too. The comma
        // in "1,000" checks that the box's content is kept as text and not read as a number.
        typeInto(control<ceditbox>(form, page, "rangeStartEditBox"), page == 2 ? QString() : QStringLiteral("1,000 %1").arg(page));
        // The upper limits run against the page number, from item 6 on page 1 down to item 2 on
        // page 5, while the lower limits run with it. Page 2 thus takes item 5, "Is Greater Than".
        choose(control<ccombobox>(form, page, "rangeEndComboBox"), ScriptLayout::upperLimitKinds().at(7 - page));
        typeInto(control<ccspinner>(form, page, "rangeEndSpinner"), QStringLiteral("-%1").arg(page));
        typeInto(control<ceditbox>(form, page, "rangeEndEditBox"), QStringLiteral("upper %1").arg(page));
        for (int a = 1; a <= 3; ++a) {
            // Shifts the choice by one per page: page 1 uses items 1, 2 and 3, page 5 uses 5, 6
            // and 0. Over the five pages each of the seven actions is chosen at least once.
            choose(control<ccombobox>(form, page, QStringLiteral("action%1ComboBox").arg(a)), ScriptLayout::actions().at((a + page - 1) % 7));
            typeInto(control<ccspinner>(form, page, QStringLiteral("action%1Spinner").arg(a)), QString::number(a * page));
            typeInto(control<ceditbox>(form, page, QStringLiteral("action%1EditBox").arg(a)), QStringLiteral("op %1.%2").arg(page).arg(a));
        }
    }
    // Range 4 switched off keeps and saves its values.
    frame->setActivePage(4);
    click(control<ccheckbox>(form, 4, "rangeEnabledCheckBox"));
    EXPECT_FALSE(form->control(4, "action2Spinner")->isEnabled());
    frame->setActivePage(6);
    // The order matters, because a box can be clicked just after the ones that enable it:
    // condition 2, then its When, then c2w3. The Add Into box of row 1 starts ticked, so its click
    // clears it, which is the "F" expected in the table below.
    for (const char *name : {"condition2CheckBox", "c2whenCheckBox", "c2w3Checkbox", "c1whennotCheckbox", "c1wn1checkbox",
                             "c1wn5Checkbox", "c2AddIntoCheckBox", "condition3CheckBox", "c3whennotCheckbox",
                             "c3wn2Checkbox", "c1AddIntoCheckBox"})
        click(control<ccheckbox>(form, 6, QString::fromLatin1(name)));
    // Condition 3 off again: its boxes keep their ticks, disabled.
    click(control<ccheckbox>(form, 6, "condition3CheckBox"));
    EXPECT_FALSE(form->control(6, "c3wn2Checkbox")->isEnabled());
    EXPECT_EQ(form->control(6, "c3wn2Checkbox")->value(), QVariant(true));
    EXPECT_TRUE(form->property("imDirty").toBool());
    // Has to be taken before OK, which deletes the dialog. It includes the disabled controls of
    // range 4 and condition 3, whose values must come back as well.
    const QStringList typed = snapshot(form);

    pressOk(form);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ScriptForm *again = open(QStringLiteral("line1002auto"));
    EXPECT_EQ(snapshot(again), typed);
    // Filling the controls from the table must not count as an edit, or a plain OK would write the
    // script again.
    EXPECT_FALSE(again->property("imDirty").toBool());

    // The table as an independent reader sees it: 122 values and "complete".
    QString error;
    const QJsonObject dump = dbfreadDump(scripts(), &error);
    ASSERT_FALSE(dump.isEmpty()) << error.toStdString();
    QHash<QString, QString> stored;
    for (const auto &record : dump.value(QStringLiteral("records")).toArray())
        stored.insert(record[QStringLiteral("theKey")].toString(), record[QStringLiteral("theData")].toString());
    EXPECT_EQ(stored.value("auto1002complete"), "T");
    EXPECT_EQ(stored.value("auto1002p1rangeStartSpinner"), "10.5");
    EXPECT_EQ(stored.value("auto1002p3rangeStartEditBox"), "1,000 3");
    EXPECT_EQ(stored.value("auto1002p2rangeStartEditBox"), "");
    EXPECT_EQ(stored.value("auto1002p5rangeEndSpinner"), "-5");
    EXPECT_EQ(stored.value("auto1002p2rangeEndComboBox"), "Is Greater Than");
    EXPECT_EQ(stored.value("auto1002p4rangeEnabledCheckBox"), "F");
    EXPECT_EQ(stored.value("auto1002p4action2EditBox"), "op 4.2");
    EXPECT_EQ(stored.value("auto1002p6c1wn1checkbox"), "T");
    EXPECT_EQ(stored.value("auto1002p6c1AddIntoCheckBox"), "F");
    EXPECT_EQ(stored.value("auto1002p6c3wn2Checkbox"), "T");
    EXPECT_EQ(stored.value("auto1002p6condition3CheckBox"), "F");
    // A missing key reads as an empty text, just like a stored empty one. The full count is what
    // shows that the empty value of page 2 really has its record.
    EXPECT_EQ(scriptRecords("auto1002").size(), ScriptLayout::recordCount());
    EXPECT_EQ(ScriptLayout::recordCount(), 122);
}

// Defaults changes the controls and marks the dialog as edited, but writes nothing by itself.
// Cancel then leaves the file byte for byte the same, while OK stores the whole script.
TEST_F(ScriptFormTest, DefaultsThenOkWritesEveryRecordAndDefaultsThenCancelNothing)
{
    ScriptForm *form = open(QStringLiteral("line70xtax"));
    const QByteArray before = bytes(scripts());
    click(form->button("defaultBtn"));
    EXPECT_TRUE(form->property("imDirty").toBool());
    click(form->button("cancelBtn"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bytes(scripts()), before);

    QStringList keysBefore;
    // Taken after the cancelled round, as the starting point for counting what OK adds.
    records(scripts(), &keysBefore);
    form = open(QStringLiteral("line70xtax"));
    click(form->button("defaultBtn"));
    pressOk(form);
    QStringList keysAfter;
    const QHash<QString, QString> after = records(scripts(), &keysAfter);
    // The "complete" record of this script is already in the table before the first save, so it
    // changes its value without adding to the count.
    EXPECT_EQ(keysAfter.size() - keysBefore.size(), 122) << "122 new records; complete is replaced";
    EXPECT_EQ(after.value("tax70xcomplete"), "T");
    const QHash<QString, QString> script = scriptRecords("tax70x");
    ASSERT_EQ(script.size(), 122);
    for (int page = 1; page <= 5; ++page) {
        const QString p = QStringLiteral("p%1").arg(page);
        EXPECT_EQ(script.value(p + "rangeEnabledCheckBox"), "T");
        EXPECT_EQ(script.value(p + "rangeStartComboBox"), "All/No Lower Limit");
        EXPECT_EQ(script.value(p + "rangeEndComboBox"), "All/No Upper Limit");
        EXPECT_EQ(script.value(p + "action3ComboBox"), "No Action");
        EXPECT_EQ(script.value(p + "rangeEndSpinner"), "0");
        EXPECT_EQ(script.value(p + "action1EditBox"), "");
    }
    for (const QString &name : ScriptLayout::finallyControls()) {
        // The three boxes that Defaults leaves ticked, all in row 1. The remaining boxes of the
        // page must be stored as "F" and not left out.
        const bool ticked = name == "condition1CheckBox" || name == "c1whenCheckBox" || name == "c1AddIntoCheckBox";
        EXPECT_EQ(script.value("p6" + name), ticked ? "T" : "F") << name.toStdString();
    }
    EXPECT_TRUE(script.contains("p6c2wn1checkbox") && script.contains("p6c2wn2Checkbox") && !script.contains("p6c2wn1Checkbox"))
        << "the first When Not box of a row is spelt with a small c";

    // Saved once, the script now opens from its records.
    form = open(QStringLiteral("line70xtax"));
    // The box was stored as "F" by the save above, so a single click has to turn it into "T" in
    // the table.
    click(control<ccheckbox>(form, 6, "condition2CheckBox"));
    pressOk(form);
    EXPECT_EQ(records(scripts()).value("tax70xp6condition2CheckBox"), "T");
}

// A script is saved as a whole. One edited box on page 2 brings all 122 records into the table,
// with the untouched pages at their defaults, such as the ticked condition 1 on page 6.
TEST_F(ScriptFormTest, AnEditOnOnePageWritesAllSixPages)
{
    ScriptForm *form = open(QStringLiteral("line901tax"));
    form->pageFrame()->setActivePage(2);
    typeInto(control<ceditbox>(form, 2, "action1EditBox"), QStringLiteral("1.5"));
    pressOk(form);
    const QHash<QString, QString> script = scriptRecords("tax901");
    EXPECT_EQ(script.size(), 122);
    EXPECT_EQ(script.value("p2action1EditBox"), "1.5");
    EXPECT_EQ(script.value("p6condition1CheckBox"), "T");
}

// Both dialogs are open before either one saves, so each holds its own copy of the script. The one
// opened second saves first, and the other then replaces its text: nothing is merged or loaded
// again.
TEST_F(ScriptFormTest, TheLastOkOfTwoDialogsOnOneScriptWins)
{
    ScriptForm *first = open(QStringLiteral("line1003tax"));
    ScriptForm *second = open(QStringLiteral("line1003tax"));
    typeInto(control<ceditbox>(first, 1, "rangeEndEditBox"), QStringLiteral("first"));
    typeInto(control<ceditbox>(second, 1, "rangeEndEditBox"), QStringLiteral("second"));
    pressOk(second);
    pressOk(first);
    EXPECT_EQ(records(scripts()).value("tax1003p1rangeEndEditBox"), "first");
}

TEST_F(ScriptFormTest, StoredTextsLoadByTheReadBackRules)
{
    // A script whose records were edited by hand: unknown list texts, a text in a spinner, a
    // lower-case "t", and a record missing.
    const QString base = QStringLiteral("auto1004");
    // Lays down a full set of records first: ticks on all of page 6 and empty texts elsewhere. The
    // edits below then replace single values, and what they leave alone keeps a known state.
    for (int page = 1; page <= 6; ++page)
        for (const QString &name : ScriptLayout::storedControls(page))
            ASSERT_TRUE(writeCFG(scripts(), ScriptLayout::valueKey(base, page, name), page == 6 ? "T" : ""));
    // The "complete" record is what makes the dialog load these records instead of its defaults.
    // It is the one key written out in full; the others get the base name in front in the loop
    // below.
    const std::pair<const char *, const char *> edits[] = {
        {"p1rangeStartComboBox", "Is Less Than"}, {"p1rangeEndComboBox", "is less than"}, {"p1rangeStartSpinner", "12.50abc"},
        {"p1rangeEndSpinner", "abc"}, {"p1rangeEnabledCheckBox", "T"}, {"p2rangeEnabledCheckBox", "t"},
        {"p6c1w2Checkbox", "F"}, {"p6c2whenCheckBox", "True"}, {"auto1004complete", "T"},
    };
    for (const auto &[key, value] : edits)
        ASSERT_TRUE(writeCFG(scripts(), QString::fromLatin1(key).startsWith("auto") ? key : base + key, value));
    ScriptForm *form = open(QStringLiteral("line1004auto"));
    EXPECT_EQ(form->control(1, "rangeStartComboBox")->value(), QVariant(QStringLiteral("Is Less Than")));
    // "is less than" differs from a list item just in its first letter's case, which is enough for
    // no match.
    EXPECT_EQ(form->control(1, "rangeEndComboBox")->value(), QVariant(QString())) << "no item is equal: none is chosen";
    // The number at the start of a text counts and the rest is dropped, so "12.50abc" gives 12.5.
    // A text with no number at its start, such as "abc", gives 0.
    EXPECT_EQ(form->control(1, "rangeStartSpinner")->value().toDouble(), 12.5);
    EXPECT_EQ(form->control(1, "rangeEndSpinner")->value().toDouble(), 0);
    EXPECT_TRUE(form->control(1, "action1Spinner")->isEnabled());
    EXPECT_EQ(form->control(2, "rangeEnabledCheckBox")->value(), QVariant(QStringLiteral("F")));
    EXPECT_FALSE(form->control(2, "rangeStartEditBox")->isEnabled()) << "only T ticks the range box";
    EXPECT_EQ(form->control(6, "c1w2Checkbox")->value(), QVariant(false));
    EXPECT_EQ(form->control(6, "c2whenCheckBox")->value(), QVariant(false));
    // c2w1 itself is stored as ticked, but "True" does not tick the When box above it, so the
    // whole group under that box stays disabled.
    EXPECT_FALSE(form->control(6, "c2w1Checkbox")->isEnabled());
    // Row 3 was stored with all its boxes ticked, so its When Not group is usable right after
    // loading, without a click.
    EXPECT_TRUE(form->control(6, "c3wn1checkbox")->isEnabled());
    EXPECT_FALSE(form->property("imDirty").toBool());
}

TEST_F(ScriptFormTest, ConditionAndRangeRulesSwitchTheirControlsAndKeepValues)
{
    ScriptForm *form = open(QStringLiteral("line1005tax"));
    // The range box: 15 controls follow it, the box and the labels stay.
    auto *range = control<ccheckbox>(form, 3, "rangeEnabledCheckBox");
    // Needed before the click, so that the range box is visible and can be pressed.
    form->pageFrame()->setActivePage(3);
    click(range);
    for (const QString &name : ScriptLayout::rangeSwitched())
        EXPECT_FALSE(form->control(3, name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(range->isEnabled());
    EXPECT_TRUE(form->control(3, "Clabel3")->isEnabled());
    // The rule is applied page by page: the range box of page 3 must not reach the controls of
    // page 2.
    EXPECT_TRUE(form->control(2, "rangeEndSpinner")->isEnabled()) << "another page";
    // A key in the box runs the rule too (Space toggles it).
    range->box()->setFocus();
    // Here the box is ticked again through the keyboard, so the controls must come back just as
    // they went with the mouse.
    QTest::keyClick(range->box(), Qt::Key_Space);
    EXPECT_TRUE(form->control(3, "action3EditBox")->isEnabled());

    form->pageFrame()->setActivePage(6);
    auto *condition = control<ccheckbox>(form, 6, "condition2CheckBox");
    // Ticking a condition opens its When and When Not boxes, but the boxes below those stay
    // disabled until their own heading is ticked.
    click(condition);
    EXPECT_TRUE(form->control(6, "c2whenCheckBox")->isEnabled());
    EXPECT_FALSE(form->control(6, "c2w1Checkbox")->isEnabled()) << "When is not ticked";
    click(control<ccheckbox>(form, 6, "c2whennotCheckbox"));
    EXPECT_TRUE(form->control(6, "c2wn4Checkbox")->isEnabled());
    click(control<ccheckbox>(form, 6, "c2wn4Checkbox"));
    click(condition);
    // mid(1) skips the first name of the row, which is the condition box itself and has to stay
    // usable to switch the row on again.
    for (const QString &name : ScriptLayout::conditionRow(2).mid(1))
        EXPECT_FALSE(form->control(6, name)->isEnabled()) << name.toStdString();
    click(condition);
    EXPECT_TRUE(form->control(6, "c2wn4Checkbox")->isEnabled()) << "restored by the ticks kept";
    EXPECT_EQ(form->control(6, "c2wn4Checkbox")->value(), QVariant(true));
    // When was not ticked in this row, so switching the condition back on restores When Not alone.
    EXPECT_FALSE(form->control(6, "c2w4Checkbox")->isEnabled());
}

// Each case opens the dialog twice: once to close it unchanged, which succeeds, and once to change
// it and press OK, which must be refused without losing the user's input or touching the table.
TEST_F(ScriptFormTest, ATableThatCannotTakeTheScriptIsReportedAndNothingIsWritten)
{
    struct Case {
        const char *name;
        // A plain function pointer, so the lambdas below capture nothing and reach the table
        // through the fixture they are given.
        void (*prepare)(ScriptFormTest &);
        const char *key;
        int error;
    };
    const Case cases[] = {
        {"missing table", [](ScriptFormTest &t) { ASSERT_TRUE(QFile::remove(t.scripts())); }, "line901auto",
         errors::SCRIPT_TABLE_MISSING},
        {"damaged table", [](ScriptFormTest &t) {
             // Opening for writing alone empties the file in Qt, so these few characters become
             // its whole content.
             QFile file(t.scripts());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("not a table");
         }, "line901auto", errors::SCRIPT_TABLE_MISSING},
        {"no script setting", [](ScriptFormTest &) { globals().scriptFile.clear(); }, "line901auto",
         errors::SCRIPT_TABLE_MISSING},
        {"key without record", [](ScriptFormTest &) {}, "line2000auto", errors::SCRIPT_KEY_MISSING},
    };
    // The cases remove or overwrite the table and clear the setting. Both are kept here and put
    // back at the start of each round.
    const QByteArray shipped = bytes(scripts());
    const QString table = globals().scriptFile;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        closeAll();
        QFile restore(scripts());
        ASSERT_TRUE(restore.open(QIODevice::WriteOnly | QIODevice::Truncate));
        restore.write(shipped);
        // Closed before the case is prepared, so that the content is on disk and the file can be
        // removed or overwritten.
        restore.close();
        globals().scriptFile = table;
        c.prepare(*this);
        // Read after the case has been prepared, because the later comparison is with the damaged
        // or missing table and not with the shipped one.
        const QByteArray before = bytes(scripts());
        QPointer<ScriptForm> form = open(QString::fromLatin1(c.key));
        EXPECT_EQ(raisedErrors(), QList<int>{c.error}) << "told when the dialog opens";
        EXPECT_TRUE(form->windowTitle().isEmpty());
        // Nothing to load: the rules leave only the range and condition boxes usable.
        EXPECT_FALSE(form->control(1, "rangeStartSpinner")->isEnabled());
        EXPECT_TRUE(form->control(6, "condition1CheckBox")->isEnabled());
        // No defaults are set either: condition 1 is unticked here, unlike in a script that opens
        // normally, so its When box stays disabled.
        EXPECT_FALSE(form->control(6, "c1whenCheckBox")->isEnabled());

        pressOk(form);
        EXPECT_TRUE(raisedErrors().isEmpty()) << "a clean dialog closes";
        form = open(QString::fromLatin1(c.key));
        // Reading the errors also takes them off the list. This drops the one raised by opening,
        // so that the check after OK sees just the error of the failed save.
        raisedErrors();
        click(control<ccheckbox>(form, 6, "condition1CheckBox"));
        pressOk(form);
        EXPECT_EQ(raisedErrors(), QList<int>{c.error}) << "and again when OK cannot save";
        // Delivers any pending deletion first. Without this the dialog could look alive simply
        // because its deletion had not happened yet.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(form.isNull()) << "the changes stay on the screen";
        EXPECT_EQ(bytes(scripts()), before) << "nothing is written";
        // A save with an empty base name would leave this bare key behind.
        EXPECT_FALSE(records(scripts()).contains("p6condition1CheckBox"));
    }
}

TEST_F(ScriptFormTest, TheScriptButtonsCommandOpensADialogPerPress)
{
    QObject anchor;
    // Makes the form known to the command runner, so it has to come before the commands are run.
    preferences::ScriptForm::install();
    ASSERT_TRUE(CommandRunner::run(QStringLiteral("do form script with \"line1203tax\""), &anchor).ok());
    // The same command in other letter case, which must work as well. It names the same script,
    // and still a second dialog is opened instead of the first one being brought forward.
    ASSERT_TRUE(CommandRunner::run(QStringLiteral("DO FORM Script WITH \"line1203tax\""), &anchor).ok());
    QList<ScriptForm *> forms;
    // The dialogs are found among all top-level windows by their type. The count of two holds just
    // when no script dialog is left over from an earlier test.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<ScriptForm *>(w))
            forms.append(f);
    ASSERT_EQ(forms.size(), 2);
    for (ScriptForm *f : forms)
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Define tax rules for line 1203 - State tax/stamps"));
}

} // namespace
} // namespace karvo::test
