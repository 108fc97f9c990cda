// The field-script dialog scriptForm: five range pages and the Finally page in a page frame, the
// OK, Cancel, Defaults and validation buttons, the hidden pass/fail button and the hidden clock,
// driven by its controller oxForm1. It edits one script of the script table.
#pragma once

#include "preferences/pageddialog.h"

namespace karvo {
class ClockSource;
class csupertimer;
} // namespace karvo

namespace karvo::preferences {

class oxscript;

class ScriptForm : public PagedDialog {
    Q_OBJECT

public:
    // Builds the dialog and runs its opening on the script key (the first parameter).
    explicit ScriptForm(const QVariantList &params);
    ~ScriptForm() override;

    // A new, modeless dialog on the script key, shown in the main window.
    static ScriptForm *open(const QString &scriptKey);
    // Makes "do form script with ..." open the dialog.
    static void install();
    // The time source of the clocks of dialogs opened from now on (nullptr: the system's).
    static void setClockSource(ClockSource *source);

    static QString windowStatusText() { return QStringLiteral("Set Range And Actions Parts One Through Five"); }
    static QString pageStatusText(int page);

    // The pages are 1 to 6; the buttons OKBtn, cancelBtn, defaultBtn, validatePageBtn,
    // validateFormBtn and validationReportBtn.
    oxscript *controller() const { return controller_; }
    csupertimer *clock() const { return clock_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildRangePage(int page);
    void buildFinallyPage();
    void buildButtons();
    void pageActivated(int page);

    csupertimer *clock_ = nullptr;
    oxscript *controller_ = nullptr;
};

} // namespace karvo::preferences
