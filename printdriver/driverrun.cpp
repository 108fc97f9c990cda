// The steps of a driver run and their log lines.
#include "printdriver/driverrun.h"

#include "printdriver/driverlog.h"
#include "printdriver/job/jobreader.h"
#include "printdriver/job/printoutlog.h"
#include "printdriver/papersetup.h"
#include "printdriver/pdfoutput.h"
#include "printdriver/pdfrenderer.h"
#include "printdriver/printersink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace karvo::printdriver {

namespace {

// A damaged job can hold thousands of bad lines; the log keeps the first of them.
constexpr qsizetype kMaxNotes = 200;

// Called once on each way out after the job was read, before the "pdf" or "nopdf" line, so the
// notes precede the outcome in the log.
void logNotes(const DriverLog &log, const QList<printjob::JobNote> &notes)
{
    // With 250 notes the log gets 200 of them and then "50 more notes not logged".
    for (qsizetype i = 0; i < notes.size() && i < kMaxNotes; ++i) {
        const printjob::JobNote &note = notes[i];
        log.write(QStringLiteral("note"), note.line > 0 ? QStringLiteral("line %1: %2").arg(note.line).arg(note.text)
                                                        : note.text);
    }
    if (notes.size() > kMaxNotes)
        log.write(QStringLiteral("note"), QStringLiteral("%1 more notes not logged").arg(notes.size() - kMaxNotes));
}

} // namespace

DriverRun::DriverRun(Context context) : context_(std::move(context)) {}

QString DriverRun::pdfPrinterName() { return QStringLiteral("Karvo PDF"); }

QString DriverRun::printedFolder(const QString &workingFolder) { return QDir(workingFolder).filePath(QStringLiteral("Printed")); }

QString DriverRun::logFile(const QString &workingFolder) { return printjob::PrintoutLog::logFile(workingFolder); }

int DriverRun::run(const DriverArguments &arguments)
{
    // Goes to stderr and not to the log, whose lines are each headed by the job file's name, which
    // is absent here.
    if (arguments.jobFile.isEmpty()) {
        std::fputs("KarvoPrintDriver: no job file (/name=...)\n", stderr);
        return BadCommandLine;
    }
    const DriverLog log(logFile(context_.workingFolder), arguments.jobFile, context_.clock);
    // Logs the reason and yields the exit code, so each early exit is a single return.
    auto noPdf = [&](const QString &why) {
        log.write(QStringLiteral("nopdf"), why);
        return NoPdf;
    };

    QFile jobFile(arguments.jobFile);
    // Also turns away a folder, which exists but is not a file.
    if (!QFileInfo(arguments.jobFile).isFile())
        return noPdf(QStringLiteral("the job file does not exist"));
    if (!jobFile.open(QIODevice::ReadOnly))
        return noPdf(QStringLiteral("the job file cannot be read: %1").arg(jobFile.errorString()));
    const QByteArray bytes = jobFile.readAll();
    jobFile.close();
    // Has to come before the removal below: a file named by mistake that is no print job must not
    // be deleted.
    if (!printjob::JobReader::looksLikeJob(bytes))
        return noPdf(QStringLiteral("not a print job (it does not begin with \"startjob\"); the file is left as it is"));

    // The job is in memory: its file is not needed again, whatever becomes of the job.
    QList<printjob::JobNote> notes;
    // Failing to delete is only noted and the run goes on, since the contents are already in
    // bytes.
    if (!jobFile.remove())
        notes.append({0, QStringLiteral("the job file cannot be deleted: %1").arg(jobFile.errorString())});

    const printjob::PrintJob job = printjob::JobReader::read(bytes);
    notes.append(job.notes);
    QStringList paperNotes;
    // The paper's remarks are collected as plain texts and become notes without a line number,
    // after those of the reader.
    const PaperSetup paper = PaperSetup::fromSettings(job.settings, &paperNotes);
    for (const QString &text : paperNotes)
        notes.append({0, text});

    // Both checks stand before the PDF is created, so a job that is cut short or has no sheets
    // leaves no file behind.
    if (!job.ended) {
        logNotes(log, notes);
        return noPdf(QStringLiteral("the job is cut short: it has no \"endjob\" (%1 lines read)").arg(job.lineCount));
    }
    if (job.sheets.isEmpty()) {
        logNotes(log, notes);
        return noPdf(QStringLiteral("the job prints no page: it has no \"printpage\""));
    }

    QString error;
    const std::unique_ptr<QFile> pdf = PdfOutput::create(printedFolder(context_.workingFolder), arguments.title,
                                                         context_.clock(), error);
    // A null pointer means no file could be created; the reason is then in error.
    if (!pdf) {
        logNotes(log, notes);
        return noPdf(error);
    }
    const PdfRenderer renderer(job, paper,
                               {context_.workingFolder, arguments.title,
                                arguments.caption.isEmpty() ? QStringLiteral("Karvo") : arguments.caption});
    bool made = renderer.render(*pdf, notes, error);
    // Rendering can succeed while data still sits in the file's buffer, so a full disk may show
    // only on flushing. The message is taken before the file is closed.
    if (made && (!pdf->flush() || pdf->error() != QFileDevice::NoError)) {
        error = QStringLiteral("the PDF cannot be written: %1").arg(pdf->errorString());
        made = false;
    }
    pdf->close();
    logNotes(log, notes);
    if (!made) {
        // Removes the unfinished PDF, so that a file left in "Printed/" is not mistaken for a
        // complete one. The file is closed by then.
        pdf->remove();
        return noPdf(error);
    }
    const QString pdfPath = QFileInfo(pdf->fileName()).absoluteFilePath();
    log.write(QStringLiteral("pdf"), pdfPath);

    const QString printer = job.settings.printerName;
    // Three cases end with the PDF alone: no printer named, the PDF printer named, or no sink in
    // the context. The PDF printer's name is compared exactly, letter case and blanks included.
    if (printer.trimmed().isEmpty() || printer == pdfPrinterName() || !context_.printer)
        return PdfMade;
    PrinterSink::Options options{{QStringLiteral("media"), paper.media}};
    // The paper size is sent each time, the tray only when the paper setup names one; otherwise
    // the choice is left to the destination.
    if (!paper.mediaSource.isEmpty())
        options.append({QStringLiteral("media-source"), paper.mediaSource});
    const PrinterSink::Result sent = context_.printer->print(printer, pdfPath, arguments.title, options);
    log.write(QStringLiteral("printer"), sent.sent ? QStringLiteral("sent to \"%1\" as job %2").arg(printer, sent.text)
                                                   : QStringLiteral("not sent to \"%1\": %2").arg(printer, sent.text));
    // The exit code speaks of the PDF alone: a failed sending is logged, but the run still returns
    // PdfMade.
    return PdfMade;
}

} // namespace karvo::printdriver
