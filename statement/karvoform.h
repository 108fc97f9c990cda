// The statement window KarvoForm: thirteen pages of fields in a page frame without tabs, the
// row of page buttons, the bar of command buttons, the elapsed-time clock and the controller.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace karvo {
class ClockSource;
class ccmndbtn;
class ccmndgroup;
class csupertimer;
class oxbase;
class oxpageframe;
class oxpageset;
class supertimer;
} // namespace karvo

namespace karvo::statement {

class oxkarvo;
class PrintoutWatch;

class KarvoForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString myFName MEMBER myFName_)
    Q_PROPERTY(bool imDirty MEMBER imDirty_)
    Q_PROPERTY(int myPcount MEMBER myPcount_)
    Q_PROPERTY(QVariant myP1 MEMBER myP1_)
    Q_PROPERTY(QVariant myP2 MEMBER myP2_)
    Q_PROPERTY(QVariant myP3 MEMBER myP3_)
    Q_PROPERTY(QVariant myP4 MEMBER myP4_)
    Q_PROPERTY(QVariant myP5 MEMBER myP5_)
    Q_PROPERTY(QString ans MEMBER ans_)
    Q_PROPERTY(QString disabled1203Borrower MEMBER disabled1203Borrower_)
    Q_PROPERTY(QString disabled1203Seller MEMBER disabled1203Seller_)
    Q_PROPERTY(QString currentOXFormControl MEMBER currentOXFormControl_)
    Q_PROPERTY(bool usePagesInSearch MEMBER usePagesInSearch_)

public:
    // Builds the window and runs its opening sequence on the statement file (no parameter
    // at all: the test mode).
    explicit KarvoForm(const QVariantList &params);
    ~KarvoForm() override;

    // The shell's statement factory: a window opened on that path.
    static QWidget *create(const QString &path);
    // Makes the shell open statement windows of this kind.
    static void install();
    // The time source of the clocks of windows opened from now on (nullptr: the system's).
    static void setClockSource(ClockSource *source);

    oxkarvo *controller() const { return controller_; }
    oxpageframe *pageFrame() const { return frame_; }
    supertimer *clock() const;
    csupertimer *clockControl() const { return clock_; }
    ccmndgroup *pageButtons() const { return pageButtons_; }
    // The bar buttons by name: saveBtn, saveAsBtn, printbtn, reviewBtn, exitBtn.
    ccmndbtn *barButton(const QString &name) const;
    // The printouts this window waits to hear of.
    PrintoutWatch *printouts() const { return printouts_.get(); }
    // The controls of a page in its control order.
    const QList<oxbase *> &pageControls(int page) const;

    // Closes the window without asking again (the close questions have been answered).
    void closeNow();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildBar();
    // The clock counts while the window is the active, non-minimised window.
    void startCounting();
    // Minimised, or not the active window: the clock stands still.
    bool isAway() const;
    void pageActivated(int page);
    // Puts the keyboard in the first field of the page.
    void focusFirstField(int page);
    // The pressed look of the shown page's button.
    void showPressedPage();
    // The first placement in the program's window area: centred, at the size the pages need.
    void placeInArea();

    QString myFName_;
    bool imDirty_ = false;
    int myPcount_ = 0;
    QVariant myP1_, myP2_, myP3_, myP4_, myP5_;
    QString ans_;
    QString disabled1203Borrower_, disabled1203Seller_;
    QString currentOXFormControl_;
    bool usePagesInSearch_ = false;

    oxpageset *pageset_ = nullptr;
    oxpageframe *frame_ = nullptr;
    QList<QList<oxbase *>> pages_;
    ccmndgroup *pageButtons_ = nullptr;
    QList<ccmndbtn *> bar_;
    csupertimer *clock_ = nullptr;
    oxkarvo *controller_ = nullptr;
    std::unique_ptr<PrintoutWatch> printouts_; // no child of the window: the window's children are its controls
    bool closing_ = false;
    bool placed_ = false;
    QObject *watchedSub_ = nullptr;
};

} // namespace karvo::statement
