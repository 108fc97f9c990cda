// The printer list `oxPrinters`: the installed printers, read once when the list is made, in the
// platform's order and always ending with our "Karvo PDF" entry, and the three settings the
// windows ask for (paper size, paper source, orientation). The print dialog and the
// preferences' printing page each hold one, named Oxprinters1.
//
//   oxPrinters printers(this);                       // reads CUPS once (or the test factory)
//   printers.numPrinters();                          // at least 1: "Karvo PDF"
//   QStringList names; printers.printernamearray(names);
//   printers.printerproperty(name, "papersize");     // 0: not available (see lasterrorcode())
//
// Every operation sets lasterrorcode() to 0 or to a PRINTERS_ code (oxlib/oxconstants.def) and
// gives an empty answer (0 or "") on failure. Tests replace CUPS with
// PrinterSource::setDefaultFactory or hand a FixedPrinterSource to the constructor.
#pragma once

#include "classes/oxprintersbase.h"
#include "printing/printersource.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace karvo::printing {

class oxoneprinter;

class oxPrinters : public oxprintersbase {
    Q_OBJECT
    Q_PROPERTY(int numPrinters READ numPrinters)
    Q_PROPERTY(QString printernamestring READ printernamestring)
    Q_PROPERTY(QVariant printerpropertyexplanation MEMBER m_printerpropertyexplanation)

public:
    // Reads the printers from PrinterSource::makeDefault().
    explicit oxPrinters(QObject *parent = nullptr);
    // Reads the printers from the given source (it is not kept).
    explicit oxPrinters(const PrinterSource &source, QObject *parent = nullptr);

    int numPrinters() const { return static_cast<int>(m_printers.size()); }
    // The names in list order joined by ","; "" with PRINTERS_NO_PRINTERS_FOUND on an empty list.
    QString printernamestring();
    // Resizes the array to the number of printers and fills it with their names; an empty list
    // leaves it as it was (PRINTERS_NO_PRINTERS_FOUND).
    void printernamearray(QStringList &array);
    // The named printer's setting (exact name, letter case counts): a number for settings 1 to 13,
    // a text for port, driver, comment and location. 0 when the printer is not listed, the word
    // names no setting or the printer's value fails its check.
    Q_INVOKABLE QVariant printerproperty(const QVariant &printerName, const QVariant &settingWord);
    // The same as stored value text ("1", "HP LaserJet"); "" on any failure.
    Q_INVOKABLE QString printerpropertyasstring(const QVariant &printerName, const QVariant &settingWord);

    // The printers in list order (owned by the list).
    const QList<oxoneprinter *> &printerscollection() const { return m_printers; }

private:
    void fill(const PrinterSource &source);

    QList<oxoneprinter *> m_printers;
    QVariant m_printerpropertyexplanation;
};

} // namespace karvo::printing
