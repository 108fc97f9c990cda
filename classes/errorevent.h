// The error event of the program's own code. Wherever Qt hands control to the program (event
// handlers, hooks, menu and button commands, timers), an unexpected failure (a C++ exception)
// ends that one operation there: the box of the object's kind is shown (the framework's
// "Fatal Internal Error - Call Support" box for its controls and controllers, the "Oxframe
// Error" box for everything else), a line goes to the error log in the start folder, and the
// program goes on. No exception travels on into Qt.
#pragma once

#include <QString>

#include <exception>
#include <new>
#include <type_traits>

class QObject;

namespace karvo {

class ErrorEvent {
public:
    // The framework's box for an object of its own (or one inside a control): true when it
    // claimed the object and showed its box.
    using FrameworkBox = bool (*)(QObject *object, int number, const QString &method, int line);
    static void setFrameworkBox(FrameworkBox box);

    // Runs the work; an exception it throws is the error event for (where, method) and goes no
    // further. False when the work failed, so that the caller ends its operation there. Where
    // is an object pointer or a QPointer (which the work may see destroyed); method is a text,
    // or a function giving it, asked only when the work failed.
    template <typename Where, typename Method, typename Work>
    static bool guard(const Where &where, const Method &method, Work &&work) noexcept
    {
        try {
            work();
            return true;
        } catch (const std::bad_alloc &) {
            raise(object(where), name(method), notEnoughMemory(), QStringLiteral("out of memory"));
        } catch (const std::exception &e) {
            raise(object(where), name(method), unexpectedFailure(), QString::fromLocal8Bit(e.what()));
        } catch (...) {
            raise(object(where), name(method), unexpectedFailure(), QString());
        }
        return false;
    }

    // The event itself: the log line, then the box (while one box of the event is open, a
    // further failure is only logged, so a failing repaint cannot stack boxes without end).
    static void raise(QObject *where, const QString &method, int number, const QString &detail) noexcept;

    // The name the box and the log give the object: its own, or its nearest named parent's.
    static QString moduleName(const QObject *where);
    // The log line's text for a failure (without CR LF).
    static QString logLine(const QObject *where, const QString &method, int number, const QString &detail);

    // The run-time error numbers the event uses.
    static int notEnoughMemory();
    static int unexpectedFailure();

private:
    template <typename Where>
    static QObject *object(const Where &where) noexcept
    {
        return where;
    }
    template <typename Method>
    static QString name(const Method &method)
    {
        if constexpr (std::is_invocable_v<Method>)
            return method();
        else
            return QString(method);
    }
};

} // namespace karvo
