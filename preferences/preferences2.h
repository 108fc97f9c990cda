// The preferences dialog Preferences2 (form file prefrences2): the automatic-calculation
// switches and shares, the Tax Rules script buttons, the defaults of new statements and the
// printing settings on five pages, with OK, Cancel and Defaults, driven by its controller oxForm1.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

class QScrollArea;
class QTabBar;

namespace karvo {
class ccmndbtn;
class oxbase;
class oxpageframe;
class oxpageset;
} // namespace karvo

namespace karvo::printing {
class oxPrinters;
}

namespace karvo::preferences {

class oxpref2;

class Preferences2 : public QWidget {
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
    Q_PROPERTY(QString currPtr MEMBER currPtr)
    Q_PROPERTY(int currentPaperSize MEMBER currentPaperSize)
    Q_PROPERTY(int currentPaperSource MEMBER currentPaperSource)
    Q_PROPERTY(int currentOrientation MEMBER currentOrientation)
    Q_PROPERTY(int numPrinters MEMBER numPrinters)

public:
    // Builds the dialog and runs its loading (no parameters, as the menu opens it).
    explicit Preferences2(const QVariantList &params = {});
    ~Preferences2() override;

    // A new, modeless dialog, shown in the main window.
    static Preferences2 *open();
    // Makes Edit > Prefrences open the dialog.
    static void install();

    static QString windowStatusText() { return QStringLiteral("Change Karvo program preferences"); }
    static QString pageSetStatusText() { return QStringLiteral("Change Karvo program prefrences"); }
    // The status text of a page object (1 to 5); empty where the status line keeps its text.
    static QString pageStatusText(int pageObject);

    oxpref2 *controller() const { return controller_; }
    // The printer list Oxprinters1, read once when the dialog was made.
    printing::oxPrinters *printers() const { return printers_; }
    oxpageframe *pageFrame() const { return frame_; }
    // The page object Page<n>, whatever its place in the tab order.
    QWidget *page(int pageObject) const;
    // The controls of page object n in the page's order.
    const QList<oxbase *> &pageControls(int pageObject) const;
    oxbase *control(int pageObject, const QString &name) const;
    // OKBtn, cancelBtn, Ccmndbtn1 (Defaults).
    ccmndbtn *button(const QString &name) const;

    void closeDialog();
    QSize sizeHint() const override;

    // The printer state of the window.
    QString currPtr;
    int currentPaperSize = 0;
    int currentPaperSource = 0;
    int currentOrientation = 0;
    int numPrinters = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildAutoCalcPage(int pageObject);
    void buildTaxRulesPage();
    void buildKarvoFormPage();
    void buildPrintingPage();
    void buildButtons();
    QList<QWidget *> pageList() const;
    QList<oxbase *> &controlsOf(int pageObject) { return pages_[pageObject - 1]; }

    bool imDirty_ = false;
    int myPcount_ = 0;
    QVariant myP1_, myP2_, myP3_, myP4_, myP5_;
    QString ans_;
    QString currentOXFormControl_;

    oxpageset *pageset_ = nullptr;
    oxpageframe *frame_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QTabBar *tabs_ = nullptr;
    QList<QList<oxbase *>> pages_;
    QList<ccmndbtn *> buttons_;
    oxpref2 *controller_ = nullptr;
    printing::oxPrinters *printers_ = nullptr;
};

} // namespace karvo::preferences
