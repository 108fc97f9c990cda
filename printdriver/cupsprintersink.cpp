// The CUPS calls: find the destination, add the job's options to its own, print the file.
#include "printdriver/cupsprintersink.h"

#include <QFile>

#include <cups/cups.h>

namespace karvo::printdriver {

PrinterSink::Result CupsPrinterSink::print(const QString &printer, const QString &pdfFile, const QString &title,
                                           const Options &options)
{
    const QByteArray full = printer.toUtf8();
    // Splits at the first slash: "office/draft" is destination "office" with instance "draft".
    // Without a slash the instance is empty and goes to CUPS as a null pointer, which asks for the
    // plain destination.
    const qsizetype slash = full.indexOf('/');
    const QByteArray name = slash < 0 ? full : full.left(slash);
    const QByteArray instance = slash < 0 ? QByteArray() : full.mid(slash + 1);

    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return {false, QStringLiteral("CUPS has no such printer (%1)").arg(QString::fromUtf8(cupsLastErrorString()))};

    // The destination's own options (an instance's), then the job's paper on top.
    cups_option_t *jobOptions = nullptr;
    int count = 0;
    // cupsAddOption replaces an option that is already there under the same name, so the order
    // decides: the job's options are added second and win. It copies the strings and returns the
    // new count, which has to be carried along.
    for (int i = 0; i < dest->num_options; ++i)
        count = cupsAddOption(dest->options[i].name, dest->options[i].value, count, &jobOptions);
    for (const auto &[key, value] : options)
        count = cupsAddOption(key.toUtf8().constData(), value.toUtf8().constData(), count, &jobOptions);

    // Uses dest->name and the option list, so both are freed only after this call.
    const int job = cupsPrintFile(dest->name, QFile::encodeName(pdfFile).constData(), title.toUtf8().constData(),
                                  count, jobOptions);
    cupsFreeOptions(count, jobOptions);
    cupsFreeDests(1, dest);
    // CUPS numbers its jobs from 1; 0 means the file was not accepted.
    if (job == 0)
        return {false, QString::fromUtf8(cupsLastErrorString())};
    return {true, QString::number(job)};
}

} // namespace karvo::printdriver
