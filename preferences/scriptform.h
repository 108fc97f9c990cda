// The field-script dialog scriptForm: five range pages and the Finally page in a page frame, the
// OK, Cancel, Defaults and validation buttons, the hidden pass/fail button and the hidden clock,
// driven by its controller oxForm1. It edits one script of the script table.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace karvo {
class ClockSource;
class ccmndbtn;
class csupertimer;
class oxbase;
class oxpageframe;
class oxpageset;
} // namespace karvo

namespace karvo::preferences {

class oxscript;

class ScriptForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool imDirty MEMBER imDirty_)
    Q_PROPERTY(int myPcount MEMBER myPcount_)
    Q_PROPERTY(QVariant myP1 MEMBER myP1_)
    Q_PROPERTY(QVariant myP2 MEMBER myP2_)
    Q_PROPERTY(QVariant myP3 MEMBER myP3_)
    Q_PROPERTY(QVariant myP4 MEMBER myP4_)
    Q_PROPERTY(QVariant myP5 MEMBER myP5_)
    Q_PROPERTY(QString ans MEMBER ans_)
    Q_PROPERTY(QString currentOXFormControl MEMBER currentOXFormControl_)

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

    oxscript *controller() const { return controller_; }
    oxpageframe *pageFrame() const { return frame_; }
    // The controls of page 1 to 6 in the page's order.
    const QList<oxbase *> &pageControls(int page) const;
    // A control of a page by name; nullptr when the page has none.
    oxbase *control(int page, const QString &name) const;
    // OKBtn, cancelBtn, defaultBtn, validatePageBtn, validateFormBtn, validationReportBtn.
    ccmndbtn *button(const QString &name) const;
    csupertimer *clock() const { return clock_; }

    // Closes the dialog (its frame in the window area).
    void closeDialog();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildRangePage(int page);
    void buildFinallyPage();
    void buildButtons();
    QList<QWidget *> pageList() const;
    void pageActivated(int page);

    bool imDirty_ = false;
    int myPcount_ = 0;
    QVariant myP1_, myP2_, myP3_, myP4_, myP5_;
    QString ans_;
    QString currentOXFormControl_;

    oxpageset *pageset_ = nullptr;
    oxpageframe *frame_ = nullptr;
    QList<QList<oxbase *>> pages_;
    QList<ccmndbtn *> buttons_;
    csupertimer *clock_ = nullptr;
    oxscript *controller_ = nullptr;
};

} // namespace karvo::preferences
