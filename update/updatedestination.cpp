// The folder tokens and the destination rules.
#include "update/updatedestination.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/updateleftovers.h"
#include "dbf/dbftable.h"
#include "oxlib/host/oxfunctions.h"
#include "update/wininetlibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace karvo::update {

namespace {

constexpr int desktopFolder = 0; // the shell's folder number of the desktop

// The folder a token names, as the update reads it; "" for an unknown token or a failed lookup.
QString folderOfToken(const QString &token)
{
    // splitToken has already put the token in upper case, so "{cwd}" and "{Cwd}" both arrive here
    // as "{CWD}".
    if (token == QLatin1String("{CWD}"))
        return globals().cwd;
    if (token == QLatin1String("{TEMP}")) {
        // A failed lookup comes back as text beginning with "ERROR"; it is turned into "" so that
        // it can't be used as a folder name.
        const QString temp = ox::OXL_GetTempFolder();
        return temp.startsWith(QLatin1String("ERROR")) ? QString() : temp;
    }
    if (token == QLatin1String("{DESKTOP}")) {
        const QString desktop = ox::OXL_SpecialDirectoryGet(desktopFolder);
        return desktop.startsWith(QLatin1String("ERROR")) ? QString() : desktop;
    }
    return QString();
}

// Cuts the path behind its first "}": "{cwd}\Inis\a.dbf" gives the token "{CWD}" and the rest
// "\Inis\a.dbf". The rest keeps its leading separator and its letter case. On false neither output
// is written.
bool splitToken(const QString &path, QString *token, QString *rest)
{
    if (!path.startsWith(QLatin1Char('{')))
        return false;
    const qsizetype close = path.indexOf(QLatin1Char('}'));
    if (close < 0)
        return false;
    *token = path.left(close + 1).toUpper();
    *rest = path.mid(close + 1);
    return true;
}

bool badComponent(const QString &component)
{
    // The leading dot test covers "." and hidden names as well as "..", so no accepted part can
    // climb out of its folder.
    if (component == QLatin1String("..") || component.startsWith(QLatin1Char('.')))
        return true;
    for (const QChar c : component)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// The entry of a folder that a name means: its exact spelling, else one that differs only in
// letter case, else the name itself (a file still to be made).
QString entryFor(const QString &folder, const QString &name)
{
    // exists() follows links and is false for a link whose target is gone. The second test still
    // finds such a link, so that resolve() sees it and refuses it.
    if (QFileInfo::exists(folder + QLatin1Char('/') + name) || QFileInfo(folder + QLatin1Char('/') + name).isSymLink())
        return name;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return name;
}

// The canonical path is empty for a file that does not exist, so a missing file is compared by its
// absolute path instead. The lower case matches what resolve() does to its own path.
QString comparable(const QString &path)
{
    const QFileInfo info(path);
    const QString real = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    return real.toLower();
}

UpdateDestination::Resolved refused(const QString &why) { return {false, QString(), why}; }

} // namespace

// This only rewrites text: nothing is looked up on disk and none of the rules of resolve() apply,
// so the result does not show that a file may be written there. With the start folder /k,
// "{cwd}\Inis\a.dbf" gives "/k/Inis/a.dbf".
QString UpdateDestination::expandFileName(const QString &path)
{
    QString token, rest;
    if (!splitToken(path, &token, &rest))
        return path;
    QString folder = folderOfToken(token);
    // An empty folder can mean an unknown token or a known one whose lookup failed. Only the
    // unknown one returns the path unchanged, so a token added to folderOfToken must be added here
    // too.
    if (folder.isEmpty() && token != QLatin1String("{CWD}") && token != QLatin1String("{TEMP}")
        && token != QLatin1String("{DESKTOP}"))
        return path;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    return folder + rest;
}

// The list is built anew at each call because the start folder, the settings file and the print
// driver come from globals. A new file that an update must not replace belongs here, since
// resolve() refuses just what this list names.
QStringList UpdateDestination::protectedFiles()
{
    const QString cwd = globals().cwd;
    QStringList files{
        cwd + QStringLiteral("/karvo"),
        cwd + QStringLiteral("/liboxlib.so"),
        cwd + QLatin1Char('/') + wininet::WininetLibrary::libraryFileName(),
        cwd + QStringLiteral("/KarvoPrintDriver"),
        globals().fName,
        UpdateLeftovers::savedSettingsPath(),
        UpdateLeftovers::savedScriptsPath(),
        dbf::DbfTable::memoPath(UpdateLeftovers::savedScriptsPath()),
        resolvePath(QStringLiteral("\\Inis\\KarvoVersionTracking.dbf")),
        resolvePath(QStringLiteral("\\Inis\\update.dbf")),
    };
    if (QCoreApplication::instance())
        files.append(QCoreApplication::applicationFilePath());
    // A driver given as a bare name is left out: comparable() would resolve it against the current
    // directory and protect an unrelated path.
    if (isAbsolutePath(globals().currentPrintDriver))
        files.append(globals().currentPrintDriver);
    return files;
}

UpdateDestination::Resolved UpdateDestination::resolve(const QString &path)
{
    QString token, rest;
    if (!splitToken(path, &token, &rest))
        return refused(QStringLiteral("it names no folder token"));
    const QString folder = folderOfToken(token);
    if (folder.isEmpty())
        return refused(QStringLiteral("its folder token is unknown or has no folder"));
    // Links in the token folder's own path are resolved here, once. The walk below starts from the
    // real folder, so a link it meets lies beneath that folder and is refused.
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isDir())
        return refused(QStringLiteral("its folder does not exist"));
    // Both sides are canonical, so a desktop folder that is a link to the home folder is caught as
    // well.
    if (token == QLatin1String("{DESKTOP}") && real == QFileInfo(QDir::homePath()).canonicalFilePath())
        return refused(QStringLiteral("the desktop folder is the home folder"));

    // Backslashes become slashes before the split, so that "a\..\b" falls into three parts and its
    // ".." is seen. Empty parts are dropped, which makes "\\a//b" the same as "a/b".
    const QStringList components = QString(rest).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (components.isEmpty())
        return refused(QStringLiteral("it names no file"));
    for (const QString &component : components)
        if (badComponent(component))
            return refused(QStringLiteral("a part of it is not allowed: ") + component);

    // Each part is matched to what is on disk before the next is appended: "inis\New.dbf" becomes
    // "Inis/New.dbf" where a folder Inis exists. Parts that don't exist yet keep the spelling
    // given.
    QString current = real;
    for (qsizetype i = 0; i < components.size(); ++i) {
        current += QLatin1Char('/') + entryFor(current, components[i]);
        const QFileInfo info(current);
        if (info.isSymLink())
            return refused(QStringLiteral("it leads through a symbolic link"));
        // Folders are expected on the way, so only the last part is refused for being one.
        if (i + 1 == components.size() && info.isDir())
            return refused(QStringLiteral("it names a folder"));
    }
    // Comparing in lower case also catches a name that differs from a protected file only in
    // letter case while that file does not exist and entryFor() had no entry to correct it to.
    const QString wanted = current.toLower();
    for (const QString &own : protectedFiles())
        if (comparable(own) == wanted)
            return refused(QStringLiteral("it names one of the program's own files"));
    return {true, current, QString()};
}

} // namespace karvo::update
