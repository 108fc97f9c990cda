// The preferences dialog Preferences2 (form file prefrences2): the automatic-calculation
// switches and shares, the Tax Rules script buttons, the defaults of new statements and the
// printing settings on five pages, with OK, Cancel and Defaults, driven by its controller oxForm1.
#pragma once

#include "preferences/pageddialog.h"

class QScrollArea;
class QTabBar;

namespace karvo::printing {
class oxPrinters;
}

namespace karvo::preferences {

class oxpref2;

class Preferences2 : public PagedDialog {
    Q_OBJECT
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
    // The page object Page<n>, whatever its place in the tab order. The controls of a page
    // (pageControls, control) are found by the page object's number; the buttons are OKBtn,
    // cancelBtn and Ccmndbtn1 (Defaults).
    QWidget *page(int pageObject) const;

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

    oxpageset *pageset_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QTabBar *tabs_ = nullptr;
    oxpref2 *controller_ = nullptr;
    printing::oxPrinters *printers_ = nullptr;
};

} // namespace karvo::preferences
