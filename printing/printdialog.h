// The print dialog "print" ("Karvo Print Report"): the printer, the report options and the data
// source of a print run, with Print, Preview and Exit. Modeless and on top; several can be open.
// The shell's printFile opens it with the statement to print (a statement window's caption, a
// statement file, or nothing) and the report's name.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

namespace karvo {
class ccheckbox;
class ccmndbtn;
class ccombotype1;
class ceditbox;
class clabel;
} // namespace karvo

namespace karvo::printing {

class oxPrinters;
class printform;

class PrintDialog : public QWidget {
    Q_OBJECT

public:
    // Opens a new dialog: statement is a window's caption, a ".dbf" path or "" (none chosen);
    // window is the statement window the caption belongs to, when it was opened from one.
    static PrintDialog *open(const QString &statement, const QString &report, QMdiSubWindow *window = nullptr);
    // Plugs the dialog into the shell (File > Print, a statement window's Print button).
    static void install();
    // The last open print dialog; nullptr when none is open.
    static PrintDialog *lastOpen();

    static QString caption() { return QStringLiteral("Karvo Print Report"); }
    static QString windowStatusText() { return QStringLiteral("Print a Karvo form with analysis"); }

    printform *controller() const { return controller_; }
    oxPrinters *printers() const { return printers_; }
    // The statement window the dialog was opened for (nullptr once it has gone or when none).
    QMdiSubWindow *statementWindow() const { return window_; }

    ccombotype1 *currentPtr() const { return currentPtr_; }
    ccheckbox *printMainCheckBox() const { return printMain_; }
    ccheckbox *printAnalysisCheckBox() const { return printAnalysis_; }
    ceditbox *fileNameBox() const { return fileNameBox_; }
    ceditbox *statusBox() const { return statusBox_; }
    ccmndbtn *browseBtn() const { return browseBtn_; }
    ccmndbtn *printBtn() const { return printBtn_; }
    ccmndbtn *previewBtn() const { return previewBtn_; }
    ccmndbtn *exitBtn() const { return exitBtn_; }

    // Turns always-on-top off and on (around the preview).
    void setOnTop(bool on);

protected:
    void enterEvent(QEnterEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit PrintDialog(QMdiSubWindow *window);

    QPointer<QMdiSubWindow> window_;
    printform *controller_;
    oxPrinters *printers_;
    clabel *printerLabel_;
    ccombotype1 *currentPtr_;
    clabel *optionsLabel_;
    ccheckbox *printMain_;
    ccheckbox *printAnalysis_;
    clabel *fileLabel_;
    ceditbox *fileNameBox_;
    ccmndbtn *browseBtn_;
    clabel *browsePicture_;
    clabel *statusLabel_;
    ceditbox *statusBox_;
    ccmndbtn *printBtn_;
    ccmndbtn *previewBtn_;
    ccmndbtn *exitBtn_;
};

} // namespace karvo::printing
