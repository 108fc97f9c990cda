// Path rule: stored Windows-style texts are resolved below the start folder, matching
// names without regard to letter case where the exact spelling is missing.
#include "core/paths.h"

#include "core/globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace karvo {

namespace {

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// The entry of folder whose name equals name ignoring case; the first in name order.
QString caseInsensitiveEntry(const QString &folder, const QString &name)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

// Keeps every component that exists as spelled; replaces one that does not by an entry
// that differs only in letter case. From the first component found in neither form on,
// the spelling given is kept (a file about to be created).
QString matchLetterCase(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    bool missing = false;
    for (const QString &part : parts) {
        QString candidate = joinPath(current, part);
        if (!missing && part != QLatin1String("..") && part != QLatin1String(".")
            && !QFileInfo::exists(candidate)) {
            const QString entry = caseInsensitiveEntry(current, part);
            if (entry.isEmpty())
                missing = true;
            else
                candidate = joinPath(current, entry);
        }
        current = candidate;
    }
    return current.isEmpty() ? path : current;
}

bool hasDrive(const QString &stored)
{
    return stored.size() >= 2 && stored.at(1) == QLatin1Char(':') && stored.at(0).isLetter();
}

} // namespace

QString startFolder()
{
    const QString home = qEnvironmentVariable("KARVO_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QFileInfo(home).absoluteFilePath());
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (!exe.isEmpty())
        return QDir::cleanPath(QFileInfo(exe).absolutePath());
    return QDir::cleanPath(QDir::currentPath());
}

QString resolvePath(const QString &stored) { return resolvePath(stored, globals().cwd); }

QString resolvePath(const QString &stored, const QString &cwd)
{
    QString text = stored;
    bool relative = true;
    if (hasDrive(text))
        text.remove(0, 2);
    else if (text.startsWith(QLatin1Char('/')))
        relative = false;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative) {
        const QString base = cwd.isEmpty() ? QDir::currentPath() : cwd;
        text = base + QLatin1Char('/') + text;
    }
    const QString clean = QDir::cleanPath(text);
    if (QFileInfo::exists(clean))
        return clean; // every component as spelled
    return matchLetterCase(clean);
}

bool isAbsolutePath(const QString &stored) { return stored.startsWith(QLatin1Char('/')); }

bool hasFolderPart(const QString &stored)
{
    return stored.contains(QLatin1Char('\\')) || stored.contains(QLatin1Char('/'));
}

bool hasExtension(const QString &path, const QString &extension)
{
    return path.endsWith(extension, Qt::CaseInsensitive);
}

QString storedFolder(const QString &folder) { return storedFolder(folder, globals().cwd); }

QString storedFolder(const QString &folder, const QString &cwd)
{
    if (folder.isEmpty() || cwd.isEmpty())
        return folder;
    const QString clean = QDir::cleanPath(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QString base = QDir::cleanPath(cwd);
    if (clean == base)
        return QStringLiteral("\\");
    if (!clean.startsWith(base + QLatin1Char('/')))
        return folder;
    QString rest = clean.mid(base.size());
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return rest;
}

bool isInProgramTablesFolder(const QString &path)
{
    const QString inis = QFileInfo(resolvePath(QStringLiteral("\\Inis"))).canonicalFilePath();
    if (inis.isEmpty() || path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString file = info.exists() ? info.canonicalFilePath()
                                       : QFileInfo(info.absolutePath()).canonicalFilePath() + QLatin1Char('/');
    return file.startsWith(inis + QLatin1Char('/'));
}

} // namespace karvo
