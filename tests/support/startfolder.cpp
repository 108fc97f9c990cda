// Copies the built start folder so that each test can change its tables freely.
#include "tests/support/startfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace karvo::test {

// Builds a throwaway copy of the program's start folder and points KARVO_HOME at it for the life
// of one object. The constructor notes the old variable, copies the tree into a temporary
// directory and sets the variable; the destructor puts the variable back. Paths and the error log
// are then resolved below the copy.
QString builtStartFolder() { return QStringLiteral(KARVO_APP_DIR); }

bool copyTree(const QString &from, const QString &to)
{
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    bool ok = true;
    const auto entries = source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // One failed entry does not stop the loop: the copy is called before "&& ok", so the rest is
    // still copied and the failure is kept.
    for (const QFileInfo &info : entries) {
        const QString target = to + QLatin1Char('/') + info.fileName();
        if (info.isDir())
            ok = copyTree(info.filePath(), target) && ok;
        else
            ok = QFile::copy(info.filePath(), target) && ok;
    }
    return ok;
}

StartFolder::StartFolder()
{
    hadHome_ = qEnvironmentVariableIsSet("KARVO_HOME");
    oldHome_ = qgetenv("KARVO_HOME");
    valid_ = dir_.isValid() && copyTree(builtStartFolder(), dir_.path());
    qputenv("KARVO_HOME", dir_.path().toLocal8Bit());
}

StartFolder::~StartFolder()
{
    if (hadHome_)
        qputenv("KARVO_HOME", oldHome_);
    else
        qunsetenv("KARVO_HOME");
}

QString StartFolder::path() const { return QDir::cleanPath(dir_.path()); }

QString StartFolder::file(const QString &relative) const { return path() + QLatin1Char('/') + relative; }

QStringList StartFolder::errorLogLines() const
{
    QFile log(file(QStringLiteral("errorlog.txt")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
    // Text ending in a line break splits into a last empty piece: "a\r\n" gives "a" and "", and
    // only "a" is a line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace karvo::test
