// Sets environment variables for the length of a scope and puts each back as it was: a variable
// that was unset is unset again, never left set to the empty text.
#pragma once

#include <QByteArray>
#include <QList>

#include <cstdlib>

namespace karvo::test {

class EnvironmentGuard {
public:
    EnvironmentGuard() = default;
    EnvironmentGuard(const EnvironmentGuard &) = delete;
    EnvironmentGuard &operator=(const EnvironmentGuard &) = delete;
    ~EnvironmentGuard() { restore(); }

    void set(const char *name, const QByteArray &value)
    {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char *name)
    {
        remember(name);
        qunsetenv(name);
    }
    // Puts every variable back, the last one changed first.
    void restore()
    {
        while (!saved_.isEmpty()) {
            const Saved s = saved_.takeLast();
            if (s.wasSet)
                qputenv(s.name.constData(), s.value);
            else
                qunsetenv(s.name.constData());
        }
    }

private:
    struct Saved {
        QByteArray name;
        bool wasSet;
        QByteArray value;
    };
    void remember(const char *name)
    {
        saved_.append({QByteArray(name), qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    QList<Saved> saved_;
};

} // namespace karvo::test
