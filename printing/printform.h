// The print dialog's controller oxForm1 (class `printform`): the opening and closing steps, the
// printer choice, the browse for a statement file, Preview, and Print, which runs the print run
// with the dialog's printer, check boxes and data source. Its operations are registered by name
// for the controls' hooks.
#pragma once

#include "framework/oxform.h"
#include "printing/printrun.h"
#include "printing/valuematrix.h"

namespace karvo::printing {

class PrintDialog;

class printform : public oxform {
    Q_OBJECT

public:
    explicit printform(PrintDialog *dialog);

    // p1 the data source (a window's caption, a ".dbf" path or ""), p2 the report's name.
    void formInit(int count, const QVariant &p1, const QVariant &p2, const QVariant &p3, const QVariant &p4,
                  const QVariant &p5) override;
    // Writes the chosen printer under "currentPrinter" and gives the status line its idle text.
    void formDestroy();
    void browseBtnClick();
    void currentPrinterInteractiveChange();
    void printPreviewBtnClick();
    void printBtnClick();
    void setupBeforePreview();
    void setupAfterPreview();

    QString currPtr() const { return currPtr_; }
    QString currReport() const { return currReport_; }
    int numPrinters() const { return numPrinters_; }
    // The caption of the statement window the dialog was opened for, as it was then ("" when
    // it was opened for none).
    QString openedCaption() const { return openedCaption_; }
    const ValueMatrix &pcMatrix() const { return pcMatrix_; }
    // How the last print run ended.
    PrintRun::Outcome lastOutcome() const { return lastOutcome_; }

private:
    void registerOperations();
    void fillPrinters();

    PrintDialog *dialog_;
    QString currPtr_;
    QString currReport_;
    QString openedCaption_;
    int numPrinters_ = 0;
    QStringList printerNames_;
    ValueMatrix pcMatrix_;
    PrintRun::Outcome lastOutcome_ = PrintRun::Outcome::NoSource;
};

} // namespace karvo::printing
