// The field-script dialog's controller. Values move between the controls and the script table
// only here; every table access opens and closes the table.
#include "preferences/oxscript.h"

#include "preferences/rangecheck.h"
#include "preferences/scriptform.h"
#include "preferences/scriptlayout.h"

#include "classes/conversions.h"
#include "core/errorlist.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ccombobox.h"
#include "framework/ccspinner.h"
#include "framework/ceditbox.h"
#include "framework/clabel.h"
#include "framework/commandrunner.h"
#include "framework/csupertimer.h"
#include "framework/oxpageframe.h"
#include "framework/supertimer.h"
#include "shell/kvoerrorwindow.h"
#include "shell/scripterrors.h"

#include <QComboBox>
#include <QPushButton>

namespace karvo::preferences {

namespace {

// Moves one field script between the dialog's controls and the script table, switches controls by
// their check boxes and checks the range limits. formInit fills the lists, turns the script key
// into baseName_, then loads stored values or sets defaults and applies the enable rules;
// OKBtnClick writes a changed script back. Validation collects findings in globals().errorRpt and
// shows the verdict on one feedback button, and a pass starts the clock so that counting can click
// that button. Commands reach these methods through the operations registered in the constructor.
QString table() { return globals().scriptFile; }

const QString feedbackName = QStringLiteral("validationReportBtn");

} // namespace

oxscript::oxscript(ScriptForm *form) : oxform(form), form_(form)
{
    setObjectName(QStringLiteral("oxForm1"));
    registerOperations();
}

void oxscript::registerOperations()
{
    // Arguments are dropped and the result is success even when the method met an error, since the
    // methods show their own messages.
    const auto plain = [this](const char *name, void (oxscript::*method)()) {
        CommandRunner::registerOperation(this, QString::fromLatin1(name), [this, method](const QVariantList &) {
            (this->*method)();
            return CommandResult::success();
        });
    };
    plain("OKBtnClick", &oxscript::OKBtnClick);
    plain("defaultBtnClick", &oxscript::defaultBtnClick);
    plain("setAllToDefaults", &oxscript::setAllToDefaults);
    plain("validatePageBtnClick", &oxscript::validatePageBtnClick);
    plain("validateFormBtnClick", &oxscript::validateFormBtnClick);
    plain("ShowValidationErrors", &oxscript::ShowValidationErrors);
    plain("counting", &oxscript::counting);
    CommandRunner::registerOperation(this, QStringLiteral("exitBtnClick"), [this](const QVariantList &args) {
        exitBtnClick(!args.isEmpty() && args[0].toBool());
        return CommandResult::success();
    });
    // Exactly one argument is required, but a page outside the range pages still gives success,
    // because the rule itself just returns.
    CommandRunner::registerOperation(this, QStringLiteral("rangeEnabledIChange"), [this](const QVariantList &args) {
        if (args.size() != 1)
            return CommandResult::failure(CommandRunner::WrongArguments, QStringLiteral("one page number"));
        rangeEnabledIChange(dataToString(args[0]));
        return CommandResult::success();
    });
    using RowRule = void (oxscript::*)(int);
    const std::pair<const char *, RowRule> rowRules[] = {
        {"whencheckboxichange", &oxscript::whenRule},
        {"whennotcheckboxichange", &oxscript::whenNotRule},
        {"checkboxichange", &oxscript::conditionRule},
    };
    // Each row gets one operation per suffix, so row 2 with whennotcheckboxichange becomes
    // c2whennotcheckboxichange. The lambda copies rule and row, because both loop variables are
    // gone by the time it runs.
    for (int row = 1; row <= ScriptLayout::conditionRows; ++row)
        for (const auto &[suffix, rule] : rowRules)
            CommandRunner::registerOperation(this, QStringLiteral("c%1%2").arg(row).arg(QString::fromLatin1(suffix)),
                                             [this, rule, row](const QVariantList &) {
                                                 (this->*rule)(row);
                                                 return CommandResult::success();
                                             });
}

// ---- opening, saving, resetting -----------------------------------------------------------

void oxscript::formInit(int count, const QVariant &p1, const QVariant &, const QVariant &, const QVariant &,
                        const QVariant &)
{
    lineNumber_ = count >= 1 && isTextValue(p1) ? p1.toString() : QString();
    // The lists need their items before setAllToDefaults runs, since it skips a list that is
    // empty.
    fillLists();
    enableAll();
    // The outcome is kept before the next readCFG, as that call may replace the shared store
    // status. A bad table is reported ahead of an empty base name, so one message appears, and
    // opening goes on in both cases.
    const bool usable = tableUsable();
    baseName_ = readCFG(table(), lineNumber_);
    if (!usable)
        kvoError(errors::SCRIPT_TABLE_MISSING);
    else if (baseName_.isEmpty())
        kvoError(errors::SCRIPT_KEY_MISSING);
    form_->setWindowTitle(readCFG(table(), ScriptLayout::captionKey(baseName_)));
    if (oxbase *label = form_->control(ScriptLayout::finallyPage, QStringLiteral("intoLineLabel")))
        label->setValue(readCFG(table(), ScriptLayout::labelKey(baseName_)));
    // Just "F" asks for defaults; an empty answer is loaded like any other. setAllToDefaults ends
    // with applyRules, so the rules need a separate call after loading alone.
    if (readCFG(table(), ScriptLayout::completeKey(baseName_)) == QLatin1String("F")) {
        setAllToDefaults();
    } else {
        loadScript();
        applyRules();
    }
    supertimer *clock = form_->clock()->clock();
    clock->stopClock();
    clock->resetClock();
}

void oxscript::fillLists()
{
    const std::pair<const char *, const QStringList *> lists[] = {
        {"rangeStartComboBox", &ScriptLayout::lowerLimitKinds()}, {"rangeEndComboBox", &ScriptLayout::upperLimitKinds()},
        {"action1ComboBox", &ScriptLayout::actions()},           {"action2ComboBox", &ScriptLayout::actions()},
        {"action3ComboBox", &ScriptLayout::actions()},
    };
    for (int page = 1; page <= ScriptLayout::rangePages; ++page)
        for (const auto &[name, items] : lists)
            if (auto *list = qobject_cast<ccombobox *>(form_->control(page, QString::fromLatin1(name)))) {
                // Adding the first item to an empty combo box makes it current and emits a change
                // signal, so signals stay blocked while the items are replaced.
                const QSignalBlocker blocker(list->combo());
                list->combo()->clear();
                // One item at a time: an item may hold a comma.
                for (const QString &item : *items)
                    list->combo()->addItem(item);
                list->combo()->setCurrentIndex(-1);
            }
}

void oxscript::enableAll()
{
    for (int page = 1; page <= ScriptLayout::finallyPage; ++page)
        for (oxbase *control : form_->pageControls(page))
            control->setEnabled(true);
}

bool oxscript::tableUsable() const
{
    if (table().trimmed().isEmpty())
        return false;
    // The value read is thrown away; the call is made for the status it leaves in storeStatus(),
    // which must be asked before any other table access.
    readCFG(table(), QStringLiteral("theKey"));
    return storeStatus().status == StoreStatus::Ok;
}

// A stored name without a control is skipped here, while writeScript treats the same case as a
// failure.
void oxscript::loadScript()
{
    for (int page = 1; page <= ScriptLayout::finallyPage; ++page)
        for (const QString &name : ScriptLayout::storedControls(page))
            if (oxbase *control = form_->control(page, name))
                control->loadCFG(table(), ScriptLayout::valueKey(baseName_, page, name));
}

// Stops at the first control that is absent or whose value was not written. The completion mark
// comes last, so "T" is written just when all values before it went through.
bool oxscript::writeScript() const
{
    for (int page = 1; page <= ScriptLayout::finallyPage; ++page)
        for (const QString &name : ScriptLayout::storedControls(page)) {
            oxbase *control = form_->control(page, name);
            if (!control)
                return false;
            control->saveCFG(table(), ScriptLayout::valueKey(baseName_, page, name));
            if (!control->lastSaveWritten())
                return false;
        }
    return writeCFG(table(), ScriptLayout::completeKey(baseName_), QStringLiteral("T"));
}

void oxscript::OKBtnClick()
{
    // An unchanged dialog closes without touching the table. Each failure below returns before the
    // dirty flag is cleared, so pressing OK again repeats the whole save.
    if (windowDirty()) {
        // Nothing is written where the script cannot be kept; the dialog keeps the changes.
        if (!tableUsable()) {
            kvoError(errors::SCRIPT_TABLE_MISSING);
            return;
        }
        if (baseName_.isEmpty()) {
            kvoError(errors::SCRIPT_KEY_MISSING);
            return;
        }
        if (!writeScript()) {
            kvoError(errors::SCRIPT_TABLE_MISSING);
            return;
        }
        setWindowDirty(false);
    }
    form_->closeDialog();
}

void oxscript::exitBtnClick(bool) { form_->closeDialog(); }

void oxscript::defaultBtnClick()
{
    setAllToDefaults();
    // The new values are in the controls alone until OK, and OKBtnClick writes nothing unless this
    // flag is set.
    setWindowDirty(true);
}

void oxscript::setAllToDefaults()
{
    for (int page = 1; page <= ScriptLayout::finallyPage; ++page)
        for (oxbase *control : form_->pageControls(page)) {
            control->setEnabled(true);
            control->setToDefault();
        }
    // On the range pages the first item of a filled list replaces whatever setToDefault chose.
    for (int page = 1; page <= ScriptLayout::rangePages; ++page)
        for (oxbase *control : form_->pageControls(page))
            if (auto *list = qobject_cast<ccombobox *>(control); list && list->combo()->count() > 0)
                list->setValue(list->combo()->itemText(0));
    applyRules();
}

// ---- page rules -----------------------------------------------------------------------------

void oxscript::applyRules()
{
    for (int page = 1; page <= ScriptLayout::rangePages; ++page)
        rangeEnabledIChange(QString::number(page));
    // conditionRule must close each row. With the condition unticked and When ticked, whenRule
    // enables the When range boxes and conditionRule then disables the rest of the row; in the
    // reverse order those boxes would stay enabled.
    for (int row = 1; row <= ScriptLayout::conditionRows; ++row) {
        whenRule(row);
        whenNotRule(row);
        conditionRule(row);
    }
}

// A missing control counts as unticked, and so does a value whose text is not exactly "T".
bool oxscript::ticked(int page, const QString &name) const
{
    const oxbase *control = form_->control(page, name);
    return control && dataToString(control->value()) == QLatin1String("T");
}

void oxscript::setEnabled(int page, const QString &name, bool enabled)
{
    if (oxbase *control = form_->control(page, name))
        control->setEnabled(enabled);
}

void oxscript::rangeEnabledIChange(const QString &page)
{
    const int n = int(readNumber(page));
    if (n < 1 || n > ScriptLayout::rangePages)
        return;
    const bool on = ticked(n, QStringLiteral("rangeEnabledCheckBox"));
    for (const QString &name : ScriptLayout::rangeSwitched())
        setEnabled(n, name, on);
}

// Looks at the When box alone, not at the row's condition box. Callers that refresh a whole row
// therefore run conditionRule afterwards, or call this once the condition is known to be ticked.
void oxscript::whenRule(int row)
{
    const int page = ScriptLayout::finallyPage;
    const bool on = ticked(page, ScriptLayout::whenBox(row));
    for (int range = 1; range <= ScriptLayout::rangePages; ++range)
        setEnabled(page, ScriptLayout::whenRangeBox(row, range), on);
}

void oxscript::whenNotRule(int row)
{
    const int page = ScriptLayout::finallyPage;
    const bool on = ticked(page, ScriptLayout::whenNotBox(row));
    for (int range = 1; range <= ScriptLayout::rangePages; ++range)
        setEnabled(page, ScriptLayout::whenNotRangeBox(row, range), on);
}

void oxscript::conditionRule(int row)
{
    const int page = ScriptLayout::finallyPage;
    if (ticked(page, ScriptLayout::conditionBox(row))) {
        // The When and When Not boxes are enabled themselves, while their range boxes follow their
        // own ticks: with When unticked, its range boxes stay disabled.
        setEnabled(page, ScriptLayout::whenBox(row), true);
        whenRule(row);
        setEnabled(page, ScriptLayout::whenNotBox(row), true);
        whenNotRule(row);
        setEnabled(page, ScriptLayout::addIntoBox(row), true);
        return;
    }
    // Boxes keep their ticks while disabled, and are saved with them.
    const QStringList names = ScriptLayout::conditionRow(row);
    // The first name is left out, so the box that switches the row back on has to stand first in
    // conditionRow.
    for (const QString &name : names.mid(1))
        setEnabled(page, name, false);
}

// ---- validation -----------------------------------------------------------------------------

ccmndbtn *oxscript::feedbackButton() const { return form_->button(feedbackName); }

void oxscript::markLimit(ceditbox *box, bool bad)
{
    if (!box)
        return;
    box->setColours(QColor(0, 0, 0), bad ? badLimitBack() : limitBack());
}

int oxscript::validateRange(int page, const QString &prefix)
{
    // Returns the edit box for marking together with the values to check. A missing edit box gives
    // an empty text and a missing spinner gives 0.
    const auto limit = [&](const char *stem) {
        const QString s = QString::fromLatin1(stem);
        auto *box = qobject_cast<ceditbox *>(form_->control(page, s + QStringLiteral("EditBox")));
        auto *spin = qobject_cast<ccspinner *>(form_->control(page, s + QStringLiteral("Spinner")));
        return std::pair{box, RangeLimit{box ? box->value().toString() : QString(), spin ? spin->value().toDouble() : 0}};
    };
    const auto [lowerBox, lower] = limit("rangeStart");
    const auto [upperBox, upper] = limit("rangeEnd");
    const RangeCheck check(lower, upper);
    // A mark stays until the marks are cleared.
    if (check.lowerNotNumber())
        markLimit(lowerBox, true);
    if (check.upperNotNumber())
        markLimit(upperBox, true);
    // The prefix goes in after the first three characters: with "Range 2: ", a line "abcdef"
    // becomes "abcRange 2: def". Lines are appended, so the caller must clear errorRpt first.
    for (const QString &line : check.lines())
        globals().errorRpt += line.left(3) + prefix + line.mid(3) + QLatin1Char('\r');
    return check.findings();
}

void oxscript::validatePageBtnClick()
{
    const int page = form_->pageFrame()->activePage();
    // Other pages have no limits to check, so the report and the button stay as they were.
    if (page < 1 || page > ScriptLayout::rangePages)
        return;
    globals().errorRpt.clear();
    const int findings = validateRange(page, QString());
    showFeedback(findings == 0, findings == 0 ? QStringLiteral("&Page Passes!") : QStringLiteral("&Page Fails!"));
}

void oxscript::validateFormBtnClick()
{
    globals().errorRpt.clear();
    int findings = 0;
    // The loop goes on after a failure, so one report holds the findings of every range page: 0,
    // 2, 0, 1 and 0 findings add up to 3, a fail.
    for (int page = 1; page <= ScriptLayout::rangePages; ++page)
        findings += validateRange(page, QStringLiteral("Range %1: ").arg(page));
    showFeedback(findings == 0, findings == 0 ? QStringLiteral("&Form Passes!") : QStringLiteral("&Form Fails!"));
}

void oxscript::showFeedback(bool passed, const QString &caption)
{
    ccmndbtn *button = feedbackButton();
    if (!button)
        return;
    QPushButton *face = button->button();
    face->setText(caption);
    QPalette p = face->palette();
    p.setColor(QPalette::ButtonText, passed ? passColor() : failColor());
    p.setColor(QPalette::Button, QColor(255, 255, 255));
    face->setPalette(p);
    button->show();
    // Resetting before starting makes counting measure from the pass. A failure does not start the
    // clock.
    if (passed) {
        supertimer *clock = form_->clock()->clock();
        clock->resetClock();
        clock->startClock();
    } else {
        scriptErrors();
    }
}

// Takes back the red marks on both limits of each range page, which validateRange sets but does
// not clear, and hides the button. The report text and the clock are left alone.
void oxscript::ShowValidationErrors()
{
    for (int page = 1; page <= ScriptLayout::rangePages; ++page)
        for (const char *name : {"rangeStartEditBox", "rangeEndEditBox"})
            markLimit(qobject_cast<ceditbox *>(form_->control(page, QString::fromLatin1(name))), false);
    if (ccmndbtn *button = feedbackButton())
        button->hide();
}

// Tests the last two characters of the clock's text, so a reading that ends in 14 or 40 does
// nothing.
void oxscript::counting()
{
    // Four seconds after a pass, and then whenever the seconds read 04.
    if (form_->clock()->value().toString().endsWith(QLatin1String("04")))
        if (ccmndbtn *button = feedbackButton())
            button->click();
}

} // namespace karvo::preferences
