// Loads liboxlib.so once, supplies the host services and calls the library's entries by name.
#include "oxlib/host/oxlibrary.h"

#include <dlfcn.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstring>

#include "oxlib/host/oxhostmemory.h"

namespace karvo::ox {

namespace {

// The loader is built on the first instance() call: it picks a folder, opens the library there,
// hands it a table of host callbacks and keeps the entry table it gets back. call() finds an
// entry, checks the arguments, copies texts into numbered memory blocks and runs the entry, which
// reports through the HostBridge callbacks into a CallResult on the caller's stack. The folder
// chosen here is read once, so setLibraryFolder() must come before the first instance().
QString &chosenFolder()
{
    static QString folder;
    return folder;
}

QString defaultFolder()
{
    if (!chosenFolder().isEmpty())
        return chosenFolder();
    const QString home = qEnvironmentVariable("KARVO_HOME");
    if (!home.isEmpty())
        return home;
    // applicationDirPath() needs an application object; without one the folder comes from the link
    // to the running executable.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Sections 0 to -2 drop the file name: "/opt/app/prog" gives "/opt/app".
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

// What one call collects.
struct CallResult {
    OxResult result;
    OxHostMemory *memory = nullptr;
};

} // namespace

// The callbacks are static so that they fit plain function pointers. The context is the loader
// stored in host_.context, and the result is the CallResult address that call() puts into
// oxl_call.
struct OxLibrary::HostBridge {
    static OxLibrary *self(void *context) { return static_cast<OxLibrary *>(context); }
    static CallResult *slot(void *result) { return static_cast<CallResult *>(result); }

    static void setInteger(void *, void *result, int32_t value, int32_t width)
    {
        OxResult &r = slot(result)->result;
        // Resetting the whole result lets a later report replace an earlier one without leaving
        // its text or number behind.
        r = OxResult();
        r.kind = OxResult::Kind::Integer;
        r.integer = value;
        r.width = width;
    }
    static void setLogical(void *, void *result, int32_t value)
    {
        OxResult &r = slot(result)->result;
        r = OxResult();
        r.kind = OxResult::Kind::Logical;
        r.logical = value != 0;
    }
    static void setText(void *context, void *result, oxl_block block)
    {
        // Taking the block ends the library's hold on it: its number is no longer valid after this
        // report.
        QByteArray bytes = self(context)->memory_->take(block);
        // A plain text ends at its first NUL, so a block holding "AB" and two NUL bytes gives
        // "AB".
        const auto nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        OxResult &r = slot(result)->result;
        r = OxResult();
        r.kind = OxResult::Kind::Text;
        r.text = std::move(bytes);
    }
    static void setCountedText(void *context, void *result, oxl_block block, uint32_t length)
    {
        QByteArray bytes = self(context)->memory_->take(block);
        // A counted text keeps its NUL bytes and is only cut to length: 8 bytes with length 5 give
        // 5. A length beyond the block leaves the bytes as they are.
        if (bytes.size() > static_cast<qsizetype>(length))
            bytes.truncate(static_cast<qsizetype>(length));
        OxResult &r = slot(result)->result;
        r = OxResult();
        r.kind = OxResult::Kind::CountedText;
        r.text = std::move(bytes);
    }
    static int32_t runCommand(void *context, const char *command)
    {
        OxLibrary *lib = self(context);
        // Returns 1 when the command was dropped and 0 when the runner got it; the runner finishes
        // before the library goes on.
        if (!command || !lib->runner_)
            return 1;
        lib->runner_(QString::fromUtf8(command));
        return 0;
    }
    static void *mainWindow(void *context)
    {
        OxLibrary *lib = self(context);
        // The QPointer turns null when the window is destroyed, so the active window then takes
        // over.
        if (lib->mainWindow_)
            return lib->mainWindow_.data();
        // Asking for the active window makes sense only with a widget application; a console
        // program gets null.
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            return QApplication::activeWindow();
        return nullptr;
    }
    static oxl_block memAlloc(void *context, uint32_t size) { return self(context)->memory_->alloc(size); }
    static int32_t memResize(void *context, oxl_block block, uint32_t size)
    {
        return self(context)->memory_->resize(block, size) ? 1 : 0;
    }
    static void *memLock(void *context, oxl_block block) { return self(context)->memory_->lock(block); }
    static void memUnlock(void *context, oxl_block block) { self(context)->memory_->unlock(block); }
    static void memFree(void *context, oxl_block block) { self(context)->memory_->free(block); }
    static uint32_t memSize(void *context, oxl_block block) { return self(context)->memory_->size(block); }
};

OxLibrary &OxLibrary::instance()
{
    // Built once, even when loading fails: a failed load is not tried again, and later calls do
    // not look at the folder.
    static OxLibrary library(defaultFolder());
    return library;
}

void OxLibrary::setLibraryFolder(const QString &folder) { chosenFolder() = folder; }

OxLibrary::OxLibrary(const QString &folder) : memory_(std::make_unique<OxHostMemory>())
{
    // host_ is a member, not a local, because the library receives its address and the callbacks
    // are used long after this constructor returns.
    host_.size = sizeof(oxl_host);
    host_.context = this;
    host_.set_integer = &HostBridge::setInteger;
    host_.set_logical = &HostBridge::setLogical;
    host_.set_text = &HostBridge::setText;
    host_.set_counted_text = &HostBridge::setCountedText;
    host_.run_command = &HostBridge::runCommand;
    host_.main_window = &HostBridge::mainWindow;
    host_.mem_alloc = &HostBridge::memAlloc;
    host_.mem_resize = &HostBridge::memResize;
    host_.mem_lock = &HostBridge::memLock;
    host_.mem_unlock = &HostBridge::memUnlock;
    host_.mem_free = &HostBridge::memFree;
    host_.mem_size = &HostBridge::memSize;

    // Always by absolute path from the program folder: never from a search path.
    path_ = QDir(QFileInfo(folder).absoluteFilePath()).filePath(libraryFileName());
    if (!QFileInfo(path_).isFile()) {
        loadError_ = QStringLiteral("The extension library %1 was not found.").arg(path_);
        return;
    }
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a later call;
    // RTLD_LOCAL keeps the library's symbols out of later lookups by others.
    handle_ = dlopen(QFile::encodeName(path_).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        // dlerror() clears its message when read, so it is read once and kept.
        const char *why = dlerror();
        loadError_ = QStringLiteral("The extension library %1 could not be loaded: %2")
                         .arg(path_, QString::fromLocal8Bit(why ? why : ""));
        return;
    }
    auto open = reinterpret_cast<oxl_open_function>(dlsym(handle_, OXLIB_ENTRY_NAME));
    if (!open) {
        loadError_ = QStringLiteral("The extension library %1 has no entry point.").arg(path_);
        return;
    }
    const oxl_table *table = nullptr;
    version_ = open(&host_, &table);
    ++openCount_;
    if (version_ != OXLIB_INTERFACE_VERSION || !table || !table->entries || table->count <= 0) {
        loadError_ = QStringLiteral("The extension library %1 has interface version %2, not %3.")
                         .arg(path_)
                         .arg(version_)
                         .arg(OXLIB_INTERFACE_VERSION);
        return;
    }
    // Set last: every early return above leaves table_ null, which is what isLoaded() and call()
    // test.
    table_ = table;
}

// The library stays loaded until the process ends: its state lives that long.
OxLibrary::~OxLibrary() = default;

QList<OxEntryInfo> OxLibrary::entries() const
{
    QList<OxEntryInfo> list;
    if (!table_)
        return list;
    const auto *table = static_cast<const oxl_table *>(table_);
    for (int i = 0; i < table->count; ++i) {
        const oxl_entry &e = table->entries[i];
        list.append({QByteArray(e.name), e.param_count, QByteArray(e.param_types ? e.param_types : "")});
    }
    return list;
}

const void *OxLibrary::findEntry(QByteArrayView name) const
{
    if (!table_)
        return nullptr;
    const auto *table = static_cast<const oxl_table *>(table_);
    for (int i = 0; i < table->count; ++i) {
        const oxl_entry &e = table->entries[i];
        // The first match in table order wins, and entries without a name are skipped.
        if (e.name && QByteArrayView(e.name).compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

bool OxLibrary::hasEntry(QByteArrayView name) const { return findEntry(name) != nullptr; }

OxResult OxLibrary::call(QByteArrayView name, std::initializer_list<OxArg> args)
{
    return call(name, QList<OxArg>(args));
}

OxResult OxLibrary::call(QByteArrayView name, const QList<OxArg> &args)
{
    // Refusals return a result that carries only an error text.
    OxResult refused;
    if (!table_) {
        refused.error = loadError_.isEmpty() ? QStringLiteral("The extension library is not loaded.") : loadError_;
        return refused;
    }
    const auto *entry = static_cast<const oxl_entry *>(findEntry(name));
    if (!entry || !entry->function) {
        refused.error = QStringLiteral("The extension library has no function %1.").arg(QString::fromLatin1(name));
        return refused;
    }
    // This check must come before the type loop, which uses the argument index to read the
    // declared letters.
    if (args.size() > entry->param_count) {
        refused.error = QStringLiteral("Too many arguments for %1.").arg(QString::fromLatin1(name));
        return refused;
    }
    for (qsizetype i = 0; i < args.size(); ++i) {
        // Types are compared as letters: a number ('N') where 'C' is declared is refused, and the
        // message counts arguments from 1.
        if (static_cast<char>(args[i].type()) != entry->param_types[i]) {
            refused.error = QStringLiteral("Argument %1 of %2 has the wrong type.").arg(i + 1).arg(QString::fromLatin1(name));
            return refused;
        }
    }

    QList<oxl_value> values;
    values.reserve(args.size());
    bool ok = true;
    for (const OxArg &arg : args) {
        oxl_value v{};
        v.type = static_cast<char>(arg.type());
        if (arg.type() == OxArg::Type::Text) {
            const auto length = static_cast<std::uint32_t>(arg.bytes().size());
            v.length = length;
            // An empty text also gets a block with a real number, so 0 here means only that the
            // memory was refused.
            v.block = memory_->alloc(length);
            if (v.block == 0) {
                // The loop goes on, but the entry will not be called; the blocks already made are
                // freed below.
                ok = false;
            } else if (length > 0) {
                std::memcpy(memory_->lock(v.block), arg.bytes().constData(), length);
                memory_->unlock(v.block);
            }
        } else {
            v.number = arg.number();
        }
        values.append(v);
    }
    CallResult result;
    result.memory = memory_.get();
    if (ok) {
        const oxl_call call{static_cast<int32_t>(values.size()), values.constData(), &result};
        entry->function(&call);
    } else {
        result.result.error = QStringLiteral("No memory for the arguments of %1.").arg(QString::fromLatin1(name));
    }
    // Argument blocks belong to this call and are freed whether or not the entry ran. A block
    // already taken as the result is gone from the table, so freeing its number does nothing.
    for (const oxl_value &v : values)
        if (v.block)
            memory_->free(v.block);
    return result.result;
}

void OxLibrary::setCommandRunner(std::function<void(const QString &)> runner) { runner_ = std::move(runner); }

void OxLibrary::setMainWindow(QWidget *window) { mainWindow_ = window; }

bool OxLibrary::statusTextOfCommand(const QString &command, QString *text)
{
    static const QString prefix = QStringLiteral("SET MESSAGE TO \"");
    // The size test stops the bare 16-character prefix, whose one quote would count as both
    // opening and closing. With 17 characters the text is empty and accepted.
    if (!command.startsWith(prefix, Qt::CaseInsensitive) || !command.endsWith(QLatin1Char('"'))
        || command.size() < prefix.size() + 1)
        return false;
    // SET MESSAGE TO "50%" has 20 characters, so 3 are taken from position 16: 50%.
    const QString inner = command.mid(prefix.size(), command.size() - prefix.size() - 1);
    // A further quote means the command is more than one quoted text, so it is not treated as a
    // status line.
    if (inner.contains(QLatin1Char('"')))
        return false;
    if (text)
        *text = inner;
    return true;
}

} // namespace karvo::ox
