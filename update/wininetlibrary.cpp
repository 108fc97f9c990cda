// Loads libwininet.so once and calls its functions by kind.
#include "update/wininetlibrary.h"

#include "core/paths.h"

#include <dlfcn.h>

#include <QFileInfo>

#include <array>

namespace karvo::wininet {

namespace {

// Resolves each function of the header's list with dlsym and calls it through a pointer cast to
// the signature of its kind. Callers run ensureLoaded first and then use current(), which picks
// the installed library, the loaded one, or one that answers 0 and empty texts. The loader and the
// installed pointer are shared by the whole process without a lock.
struct FnInfo {
    const char *name;
    FnKind kind;
};

// Fn expands from the same list, so an Fn's value is its row here: Gen_InternetAttemptConnect is
// 0, Gen_InternetOpenAccessTypeSet is 1.
constexpr FnInfo functions[] = {
#define WININET_INFO(kind, name) {#name, FnKind::kind},
    WININET_FUNCTIONS(WININET_INFO)
#undef WININET_INFO
};
constexpr int count = int(std::size(functions));

// Answers every call as a failure: what the classes use when the library is not there.
class NoLibrary final : public WininetLibrary {
public:
    void setNumber(Fn, qint64) override {}
    void setText(Fn, const QByteArray &) override {}
    qint64 number(Fn) override { return 0; }
    QByteArray text(Fn) override { return QByteArray(); }
    qint64 textToNumber(Fn, const QByteArray &) override { return 0; }
};

class SharedLibrary final : public WininetLibrary {
public:
    bool load(const QString &path, QString *error)
    {
        // RTLD_NOW makes an unresolved function reference in the library fail here instead of at
        // its first use.
        void *handle = dlopen(QFileInfo(path).absoluteFilePath().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            *error = QString::fromLocal8Bit(dlerror());
            return false;
        }
        for (int i = 0; i < count; ++i) {
            symbols_[i] = dlsym(handle, functions[i].name);
            // One missing name fails the whole load, so the calling methods need no null check of
            // their own.
            if (!symbols_[i]) {
                *error = QStringLiteral("%1 has no function %2").arg(path, QString::fromLatin1(functions[i].name));
                // Pointers already stored in symbols_ are stale after this; current() hands out
                // this object only once loaded is true.
                dlclose(handle);
                return false;
            }
        }
        return true;
    }

    void setNumber(Fn fn, qint64 value) override
    {
        // The stored pointer has no type, and calling it with the wrong signature is undefined, so
        // a mismatched kind is ignored.
        if (kindOf(fn) == FnKind::SETN)
            reinterpret_cast<void (*)(int64_t)>(symbol(fn))(value);
    }
    void setText(Fn fn, const QByteArray &text) override
    {
        if (kindOf(fn) == FnKind::SETT)
            reinterpret_cast<void (*)(const char *, int64_t)>(symbol(fn))(text.constData(), text.size());
    }
    qint64 number(Fn fn) override
    {
        // GETN and CALL share one signature, so both go through here.
        if (kindOf(fn) != FnKind::GETN && kindOf(fn) != FnKind::CALL)
            return 0;
        return reinterpret_cast<int64_t (*)()>(symbol(fn))();
    }
    QByteArray text(Fn fn) override
    {
        if (kindOf(fn) != FnKind::GETT)
            return QByteArray();
        // The bytes stay valid only until the library's next call, hence the copy below.
        const wininet_text t = reinterpret_cast<wininet_text (*)()>(symbol(fn))();
        return t.data && t.length > 0 ? QByteArray(t.data, qsizetype(t.length)) : QByteArray();
    }
    qint64 textToNumber(Fn fn, const QByteArray &text) override
    {
        if (kindOf(fn) != FnKind::TEXTN)
            return 0;
        return reinterpret_cast<int64_t (*)(const char *, int64_t)>(symbol(fn))(text.constData(), text.size());
    }

private:
    void *symbol(Fn fn) const { return symbols_[std::size_t(fn)]; }
    std::array<void *, count> symbols_{};
};

struct Loader {
    bool loaded = false;
    QString error;
    SharedLibrary library;
};

Loader &loader()
{
    static Loader l;
    return l;
}

WininetLibrary *installed = nullptr;

} // namespace

const char *WininetLibrary::nameOf(Fn fn) { return functions[std::size_t(fn)].name; }

FnKind WininetLibrary::kindOf(Fn fn) { return functions[std::size_t(fn)].kind; }

int WininetLibrary::functionCount() { return count; }

bool WininetLibrary::ensureLoaded(QString *error)
{
    if (installed)
        return installed->isLoaded(error);
    Loader &l = loader();
    // A failed load is tried again on the next call; a successful one is kept.
    if (!l.loaded) {
        l.error.clear();
        l.loaded = l.library.load(startFolder() + QLatin1Char('/') + libraryFileName(), &l.error);
    }
    if (error)
        *error = l.error;
    return l.loaded;
}

WininetLibrary &WininetLibrary::current()
{
    if (installed)
        return *installed;
    // Nothing is loaded here, so before a successful ensureLoaded the caller gets NoLibrary.
    if (loader().loaded)
        return loader().library;
    static NoLibrary none;
    return none;
}

void WininetLibrary::install(WininetLibrary *library) { installed = library; }

} // namespace karvo::wininet
