// Files, folders, the open-file dialog, shell execution, path splitting, writing a text to a file and
// file size.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>
#include <cerrno>
#include <chrono>
#include <climits>

#include "oxlib/openfiledialog.h"
#include "oxlib/oxcall.h"
#include "oxlib/oxentries.h"

namespace karvo::oxlib {

namespace {

// The limit counts a terminating zero: the checks use size() >= maxPath, so 259 bytes is the
// longest path accepted.
constexpr std::size_t maxPath = 260;

struct FileStatus {
    bool valid = false;
    std::int64_t size = 0;
};

// One record for the whole process, written by OXL_FileInfoInit and read by OXL_FileInfoSize. A
// second Init replaces the first one's answer.
FileStatus &fileStatus()
{
    static FileStatus status;
    return status;
}

QString fromLocal(const std::string &s) { return QFile::decodeName(QByteArray::fromStdString(s)); }
std::string toLocal(const QString &s) { return QFile::encodeName(s).toStdString(); }

// Fills four digits from the right with the low 16 bits: 0x1AF gives "01AF".
std::string hex4(std::uint32_t n)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s(4, '0');
    for (int i = 3; i >= 0; --i, n >>= 4)
        s[i] = digits[n & 0xF];
    return s;
}

// Gives nullptr when there is no host or it offers no main window; the dialog then runs without an
// owner.
QWidget *ownerWindow()
{
    const oxl_host *host = OxCall::host();
    if (host && host->main_window)
        return static_cast<QWidget *>(host->main_window(host->context));
    return nullptr;
}

// Programs are never started by shell execution: executable files, scripts, launchers, installers.
bool isProgram(const QFileInfo &info)
{
    // Tested before the execute bit, because on folders that bit means permission to enter and
    // would make ordinary folders count as programs.
    if (info.isDir())
        return false;
    if (info.isExecutable())
        return true;
    static const char *const programTypes[] = {
        "application/x-executable", "application/x-sharedlib", "application/x-pie-executable",
        "application/x-shellscript", "application/x-desktop", "application/x-ms-dos-executable",
        "application/vnd.microsoft.portable-executable", "application/x-msi", "application/x-msdownload",
        "application/x-java-archive", "application/x-perl", "text/x-python", "application/x-bat",
        "application/x-executable-script", "application/x-appimage", "application/vnd.flatpak.ref",
        "application/x-deb", "application/x-rpm",
    };
    const QMimeDatabase db;
    // Name and content are looked up separately, since either can give a program away: a shell
    // script called notes.txt shows only by its content. inherits() also catches types derived
    // from the listed ones.
    const QList<QMimeType> types{db.mimeTypeForFile(info, QMimeDatabase::MatchExtension),
                                 db.mimeTypeForFile(info, QMimeDatabase::MatchContent)};
    for (const QMimeType &type : types)
        for (const char *name : programTypes)
            if (type.inherits(QLatin1String(name)))
                return true;
    return false;
}

} // namespace

void OXL_SpecialDirectoryGet(const oxl_call *call)
{
    const OxCall c(call);
    const auto csidl = c.number(1);
    if (!csidl) {
        c.setText("ERROR01");
        return;
    }
    bool virtualFolder = false;
    std::optional<QStandardPaths::StandardLocation> location;
    switch (*csidl) {
    case 0x00: // the desktop
    case 0x10: // its folder
        location = QStandardPaths::DesktopLocation;
        break;
    case 0x02: location = QStandardPaths::ApplicationsLocation; break;
    case 0x05: location = QStandardPaths::DocumentsLocation; break;
    case 0x0d: location = QStandardPaths::MusicLocation; break;
    case 0x0e: location = QStandardPaths::MoviesLocation; break;
    case 0x14: location = QStandardPaths::FontsLocation; break;
    case 0x1a: location = QStandardPaths::GenericConfigLocation; break;
    case 0x1c: location = QStandardPaths::GenericDataLocation; break;
    case 0x20: location = QStandardPaths::GenericCacheLocation; break;
    case 0x27: location = QStandardPaths::PicturesLocation; break;
    case 0x28: location = QStandardPaths::HomeLocation; break;
    case 0x03: case 0x04: case 0x0a: case 0x11: case 0x12: case 0x13: // folders with no file-system path
        // A known folder without a path leaves location empty, so it ends as ERROR02, while an
        // unknown number gives ERROR01.
        virtualFolder = true;
        break;
    default: break;
    }
    if (!location && !virtualFolder) {
        c.setText("ERROR01");
        return;
    }
    QString path = location ? QStandardPaths::writableLocation(*location) : QString();
    // Trailing slashes go, but the size test keeps a lone "/" for the root.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const std::string local = toLocal(path);
    c.setText(path.isEmpty() || local.size() >= maxPath ? std::string("ERROR02") : local);
}

void OXL_GetTempFolder(const oxl_call *call)
{
    QString path = QDir::tempPath();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    const std::string local = toLocal(path);
    // The emptiness test asks tempPath() again because path has at least its slash by now.
    OxCall(call).setText(QDir::tempPath().isEmpty() || local.size() >= maxPath ? std::string("ERROR") : local);
}

void OXL_GetTempFilename(const oxl_call *call)
{
    const OxCall c(call);
    const auto folder = c.text(1, maxPath);
    if (!folder || folder->empty()) {
        c.setText("ERROR01");
        return;
    }
    const auto prefix = c.text(2, 4);
    if (!prefix || prefix->empty()) {
        c.setText("ERROR02");
        return;
    }
    const auto number = c.number(3);
    if (!number) {
        c.setText("ERROR03");
        return;
    }
    std::string stem = *folder;
    if (stem.back() != '/')
        stem.push_back('/');
    stem += *prefix;
    // Folder /tmp, prefix abc and number 0x1F give /tmp/abc001F.TMP. Only the low 16 bits count,
    // so 0x12345 becomes 2345.
    auto nameFor = [&stem](std::uint32_t n) { return stem + hex4(n & 0xFFFF) + ".TMP"; };

    // With a number given, the name is only composed: no file is created and nothing checks
    // whether one exists.
    if (*number != 0) {
        const std::string name = nameFor(static_cast<std::uint32_t>(*number));
        c.setText(name.size() >= maxPath ? std::string("ERROR03") : name);
        return;
    }
    // Every number takes four digits, so all candidates are equally long and one check before the
    // loop covers them.
    if (nameFor(0).size() >= maxPath) {
        c.setText("ERROR03");
        return;
    }
    // Pick a free number and create the file, exclusively and readable by its owner only.
    const auto start = static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ static_cast<std::uint32_t>(getpid()));
    // The mask wraps the count, so each 16-bit value is tried once from a varying start. Zero is
    // skipped, as in the arguments it means "pick one", which leaves 65535 candidates.
    for (std::uint32_t i = 0; i < 0x10000; ++i) {
        const std::uint32_t n = (start + i) & 0xFFFF;
        if (n == 0)
            continue;
        const std::string name = nameFor(n);
        // O_EXCL makes the creation itself the test for a free name, so two processes cannot both
        // be given the same one.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            ::close(fd);
            c.setText(name);
            return;
        }
        // Only a taken name is worth another number; an error such as a missing folder would
        // repeat for each of them.
        if (errno != EEXIST)
            break;
    }
    c.setText("ERROR03");
}

void OXL_GetOpenFileDialog(const oxl_call *call)
{
    const OxCall c(call);
    const auto filter = c.bytes(1, 1023);
    const auto title = c.text(2, 256);
    const auto folder = c.text(3, maxPath);
    const auto flags = c.number(4);
    if (!filter || !title || !folder) {
        c.setText("");
        return;
    }
    // The two zero bytes end the filter list whatever the caller passed, and missing flags count
    // as 0.
    const QString chosen = OpenFileDialog::run(ownerWindow(), *filter + std::string(2, '\0'), fromLocal(*title),
                                               fromLocal(*folder), flags.value_or(0));
    const std::string local = toLocal(chosen);
    // An overlong path comes back as empty text, not cut short, since a cut path could name
    // another file.
    c.setText(local.size() >= 8192 ? std::string() : local);
}

void OXL_shellexecute(const oxl_call *call)
{
    const OxCall c(call);
    const auto verb = c.text(1, 256);
    const auto file = c.text(2, 256);
    const auto parameters = c.text(3, 256);
    const auto folder = c.text(4, maxPath);
    if (!verb || !file || !parameters || !folder || file->empty()) {
        // An empty file name is reported as not found, even if another argument is bad as well;
        // the remaining cases are bad arguments.
        c.setInteger(file && file->empty() ? OXLIB_SHELL_FILE_NOT_FOUND : OXLIB_SHELL_BAD_ARGUMENTS);
        return;
    }
    // Only opening is offered, and never with parameters handed to anything.
    if (QString::fromUtf8(*verb).compare(QLatin1String("open"), Qt::CaseInsensitive) != 0) {
        c.setInteger(OXLIB_SHELL_NO_ASSOCIATION);
        return;
    }
    // QDesktopServices needs a GUI application, so a process with none, or with only a
    // QCoreApplication, is answered here.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        c.setInteger(OXLIB_SHELL_NO_ASSOCIATION);
        return;
    }
    const QString target = fromLocal(*file);
    QUrl url;
    if (target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || target.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        url = QUrl(target, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty()) {
            c.setInteger(OXLIB_SHELL_FILE_NOT_FOUND);
            return;
        }
    } else {
        const QUrl asUrl(target);
        // "mailto:someone" has a six-letter scheme and is refused, while "C:/x" parses with the
        // scheme "c" and goes on as a file path.
        if (asUrl.scheme().size() > 1) { // another scheme (a drive letter is one character)
            c.setInteger(OXLIB_SHELL_NO_ASSOCIATION);
            return;
        }
        const QString base = folder->empty() ? QDir::currentPath() : fromLocal(*folder);
        // A relative target is resolved against the folder, or the current directory if that is
        // empty; an absolute target ignores the base.
        const QFileInfo info(QDir(base), target);
        if (!info.exists()) {
            c.setInteger(OXLIB_SHELL_FILE_NOT_FOUND);
            return;
        }
        // Must stay ahead of openUrl, which is the step that hands the file to the desktop.
        if (isProgram(info)) {
            c.setInteger(OXLIB_SHELL_ACCESS_DENIED);
            return;
        }
        url = QUrl::fromLocalFile(info.absoluteFilePath());
    }
    c.setInteger(QDesktopServices::openUrl(url) ? OXLIB_SHELL_SUCCESS : OXLIB_SHELL_NO_ASSOCIATION);
}

// Part 1 is the drive, 2 the folder, 3 the name and 4 the extension. "C:\data\a.b.txt" splits into
// "C:", "\data\", "a.b" and ".txt", so the four joined give the path again.
void OXL_filenamesplit(const oxl_call *call)
{
    const OxCall c(call);
    const auto path = c.text(1, 775);
    const auto part = c.number(2);
    if (!path || !part || *part < 1 || *part > 4) {
        c.setText("");
        return;
    }
    const std::string &p = *path;
    std::size_t pos = 0;
    std::string drive;
    if (p.size() >= 2 && p[1] == ':') {
        drive = p.substr(0, 2);
        pos = 2;
    }
    const std::size_t lastSep = p.find_last_of("\\/");
    std::string dir;
    // The second test matters for a path like "/:x", where the separator lies inside the two drive
    // characters; without it the length passed to substr would wrap round.
    if (lastSep != std::string::npos && lastSep >= pos) {
        dir = p.substr(pos, lastSep + 1 - pos);
        pos = lastSep + 1;
    }
    const std::string rest = p.substr(pos);
    // Only the part after the last separator is searched, so a dot in a folder name starts no
    // extension. For ".profile" the name is empty and the whole is the extension.
    const std::size_t dot = rest.find_last_of('.');
    const std::string name = dot == std::string::npos ? rest : rest.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : rest.substr(dot);
    const std::string *parts[] = {&drive, &dir, &name, &ext};
    static constexpr std::size_t limits[] = {4, 256, 256, 256};
    const std::string &chosen = *parts[*part - 1];
    // The limits count a terminator, so a folder, name or extension may have 255 bytes. A longer
    // part gives empty text, not a shortened one.
    c.setText(chosen.size() < limits[*part - 1] ? chosen : std::string());
}

void OXL_StringToFile(const oxl_call *call)
{
    const OxCall c(call);
    const auto path = c.text(1, maxPath);
    const auto data = c.bytes(2, UINT32_MAX);
    // Empty data is accepted and writes an empty file; only a missing argument or an empty path is
    // refused.
    if (!path || path->empty() || !data) {
        c.setLogical(false);
        return;
    }
    // Written beside the file and renamed over it, so a failed write keeps the old file.
    QSaveFile file(fromLocal(*path));
    if (!file.open(QIODevice::WriteOnly)) {
        c.setLogical(false);
        return;
    }
    const auto written = file.write(data->data(), static_cast<qint64>(data->size()));
    if (written != static_cast<qint64>(data->size())) {
        file.cancelWriting();
        // After cancelWriting, commit discards the temporary file and leaves the target untouched.
        file.commit();
        c.setLogical(false);
        return;
    }
    // The rename happens in commit, so success is known only from its result.
    c.setLogical(file.commit());
}

void OXL_FileInfoInit(const oxl_call *call)
{
    const OxCall c(call);
    const auto path = c.text(1, maxPath);
    FileStatus &status = fileStatus();
    struct stat st {};
    status.valid = path && !path->empty() && ::stat(path->c_str(), &st) == 0;
    // Reset to 0 on failure, so the size of an earlier file does not linger.
    status.size = status.valid ? static_cast<std::int64_t>(st.st_size) : 0;
    c.setLogical(status.valid);
}

void OXL_FileInfoSize(const oxl_call *call)
{
    const FileStatus &status = fileStatus();
    // The size is the one found by the last OXL_FileInfoInit, not looked up again. Above
    // 2147483647 bytes it does not fit the 32-bit result, and the answer is -1, as it is without a
    // valid file.
    OxCall(call).setInteger(status.valid && status.size <= INT32_MAX ? static_cast<std::int32_t>(status.size) : -1);
}

} // namespace karvo::oxlib
