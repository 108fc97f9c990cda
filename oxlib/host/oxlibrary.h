// The program's side of oxlib: loads liboxlib.so once from the program folder, supplies the host services
// and calls the library's entries by name.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>

#include "oxlib/host/oxarg.h"
#include "oxlib/host/oxresult.h"
#include "oxlib/oxlib_abi.h"

namespace karvo::ox {

class OxHostMemory;

struct OxEntryInfo {
    QByteArray name;
    int paramCount = 0;
    QByteArray paramTypes;
};

class OxLibrary {
public:
    // The one loader of the process. The first call loads liboxlib.so from the folder given by
    // setLibraryFolder(), else from KARVO_HOME when that is set, else from the executable's folder.
    // Later calls return the same loader: the library is neither loaded again nor are its buffers reset.
    static OxLibrary &instance();
    // Chooses the folder for the first load; has no effect once the library is loaded.
    static void setLibraryFolder(const QString &folder);
    // The file name inside the folder.
    static QString libraryFileName() { return QStringLiteral("liboxlib.so"); }

    OxLibrary(const OxLibrary &) = delete;
    OxLibrary &operator=(const OxLibrary &) = delete;
    ~OxLibrary();

    bool isLoaded() const { return table_ != nullptr; }
    // Why loading failed ("" when loaded).
    QString loadError() const { return loadError_; }
    QString libraryPath() const { return path_; }
    int interfaceVersion() const { return version_; }
    // How many times this process ran the library's entry point (1 once loaded).
    int openCount() const { return openCount_; }

    QList<OxEntryInfo> entries() const;
    bool hasEntry(QByteArrayView name) const;

    // Calls an entry by name (case-insensitively). Fewer arguments than declared are passed on as they are;
    // more, or one whose type differs from the declared letter, are refused without calling.
    OxResult call(QByteArrayView name, std::initializer_list<OxArg> args = {});
    OxResult call(QByteArrayView name, const QList<OxArg> &args);

    // Where the library's command texts go (only the download progress sends any). Without a runner the
    // command is dropped.
    void setCommandRunner(std::function<void(const QString &command)> runner);
    // The window that owns the library's dialogs; without one the active window is used.
    void setMainWindow(QWidget *window);

    // The status-line text of a command the library sends ("SET MESSAGE TO \"text\""); false for any other.
    static bool statusTextOfCommand(const QString &command, QString *text);

    // Host services, for the library only.
    struct HostBridge;

private:
    explicit OxLibrary(const QString &folder);
    const void *findEntry(QByteArrayView name) const;

    QString path_;
    QString loadError_;
    void *handle_ = nullptr;
    const void *table_ = nullptr;
    int version_ = 0;
    int openCount_ = 0;
    std::unique_ptr<OxHostMemory> memory_;
    oxl_host host_{};
    std::function<void(const QString &)> runner_;
    QPointer<QWidget> mainWindow_;
};

} // namespace karvo::ox
