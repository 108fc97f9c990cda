// The printer list.
#include "printing/oxprinters.h"

#include "classes/conversions.h"
#include "printing/oxoneprinter.h"

namespace karvo::printing {

// Builds the list of installed printers at construction and answers questions about them by name.
// Both constructors go through fill, which reads the platform's printers and makes one
// oxoneprinter child for each entry. The query methods walk these objects, and their outcome is in
// lasterrorcode of this object, separate from the code each printer keeps.
oxPrinters::oxPrinters(QObject *parent) : oxprintersbase(parent)
{
    const std::unique_ptr<PrinterSource> source = PrinterSource::makeDefault();
    fill(*source);
}

oxPrinters::oxPrinters(const PrinterSource &source, QObject *parent) : oxprintersbase(parent) { fill(source); }

void oxPrinters::fill(const PrinterSource &source)
{
    setObjectName(QStringLiteral("Oxprinters1"));
    setOxclass(QStringLiteral("oxcodebase.oxprinters"));
    setErrorLine(QStringLiteral("oxPrinters"));
    // All printers share this one reading, and their shared pointers keep it alive after fill
    // returns, for later name checks and refreshes.
    const auto installed = std::make_shared<const PrinterList>(installedPrinters(source));
    for (const PlatformPrinter &p : *installed) {
        auto *printer = new oxoneprinter(installed, this);
        printer->setErrorlogerrors(true);
        printer->setPtr_name(p.name);
        printer->setSetting(14, p.port);
        printer->setSetting(15, p.driver);
        printer->setSetting(16, p.comment);
        printer->setSetting(17, p.location);
        // This has to follow setPtr_name, because without a name it returns before reading any
        // device setting.
        printer->getprinterinfo();
        m_printers.append(printer);
    }
    setLasterrorcode(ox::PRINTERS_ERROR_NO_ERROR);
}

QString oxPrinters::printernamestring()
{
    setLasterrorcode(ox::PRINTERS_ERROR_NO_ERROR);
    if (m_printers.isEmpty()) {
        setLasterrorcode(ox::PRINTERS_NO_PRINTERS_FOUND);
        return QString();
    }
    QStringList names;
    printernamearray(names);
    return names.join(QLatin1Char(','));
}

void oxPrinters::printernamearray(QStringList &array)
{
    setLasterrorcode(ox::PRINTERS_ERROR_NO_ERROR);
    if (m_printers.isEmpty()) {
        setLasterrorcode(ox::PRINTERS_NO_PRINTERS_FOUND);
        return;
    }
    // The caller's list is cleared only after the check for printers, so with none installed it
    // keeps its old contents.
    array.clear();
    for (oxoneprinter *p : m_printers)
        array.append(p->ptr_name().toString());
    setLasterrorcode(ox::PRINTERS_ERROR_NO_ERROR);
}

QVariant oxPrinters::printerproperty(const QVariant &printerName, const QVariant &settingWord)
{
    setLasterrorcode(ox::PRINTERS_ERROR_NO_ERROR);
    if (!isTextValue(printerName) || printerName.toString().isEmpty() || !isTextValue(settingWord)
        || settingWord.toString().isEmpty()) {
        setLasterrorcode(ox::PRINTERS_ERROR_PARAMETER_INCORRECT);
        return 0;
    }
    if (m_printers.isEmpty()) {
        setLasterrorcode(ox::PRINTERS_NO_PRINTERS_FOUND);
        return 0;
    }
    QVariant answer;
    for (oxoneprinter *p : m_printers) {
        // Letter case counts here. The loop does not stop at a match, so among printers of the
        // same name the last one that answers without an error wins.
        if (p->ptr_name().toString() != printerName.toString())
            continue;
        p->printerproperty(settingWord);
        if (p->lasterrorcode() == ox::PRINTERS_ERROR_NO_ERROR)
            answer = p->realproperty();
    }
    // An unknown printer, an unknown word and a value refused by its read check all end here with
    // the same code.
    if (!answer.isValid()) {
        setLasterrorcode(ox::PRINTERS_ERROR_PROPERTY_NAME_NOT_FOUND);
        return 0;
    }
    return answer;
}

QString oxPrinters::printerpropertyasstring(const QVariant &printerName, const QVariant &settingWord)
{
    const QVariant value = printerproperty(printerName, settingWord);
    // A failed lookup returns 0, which is also a valid value, so the code has to decide; otherwise
    // a failure would come out as the text of a number.
    return lasterrorcode() == ox::PRINTERS_ERROR_NO_ERROR ? dataToString(value) : QString();
}

} // namespace karvo::printing
