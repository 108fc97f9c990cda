// Naming and exclusive creation of the printout.
#include "printdriver/pdfoutput.h"

#include <QDir>

namespace karvo::printdriver {

namespace {

// Claims a free file name for a printout by creating the file. PdfOutput::create makes the folder,
// then tries the names from fileName with a rising attempt number until one can be created, up to
// this limit; fileName passes the title through safeTitle first.
constexpr int kMaxAttempts = 1000;

} // namespace

QString PdfOutput::safeTitle(const QString &title)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            name += QLatin1Char('_');
        else
            name += c;
    }
    // A leading dot would hide the printout.
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    name = name.trimmed();
    // A title of nothing but dots and blanks, such as "...", is empty by now.
    if (name.isEmpty())
        return QStringLiteral("Karvo");
    // The time, attempt number and ".pdf" come on top of these 200 characters.
    return name.left(200);
}

QString PdfOutput::fileName(const QString &title, const QDateTime &when, int attempt)
{
    QString name = safeTitle(title) + QLatin1Char('-') + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (attempt > 1)
        name += QLatin1Char('-') + QString::number(attempt);
    return name + QLatin1String(".pdf");
}

std::unique_ptr<QFile> PdfOutput::create(const QString &printedFolder, const QString &title,
                                         const QDateTime &when, QString &error)
{
    if (!QDir().mkpath(printedFolder)) {
        error = QStringLiteral("the folder %1 cannot be made").arg(printedFolder);
        return nullptr;
    }
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        auto file = std::make_unique<QFile>(QDir(printedFolder).filePath(fileName(title, when, attempt)));
        // NewOnly makes the check and the creation one step, so of two drivers trying the same
        // name only one succeeds.
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file;
        // If the file exists, the name was taken and the next is tried. Otherwise the cause lies
        // elsewhere, such as a folder without write permission, and another number would not help.
        if (!file->exists()) {
            error = QStringLiteral("%1 cannot be created: %2").arg(file->fileName(), file->errorString());
            return nullptr;
        }
    }
    error = QStringLiteral("no free name for the PDF in %1").arg(printedFolder);
    return nullptr;
}

} // namespace karvo::printdriver
