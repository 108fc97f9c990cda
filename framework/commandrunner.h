// The one command runner: carries out the command texts held in hooks, and nothing else.
//
// Forms understood (names without regard to letter case; a path starts at `this`, `thisform` or
// `parent` and goes on through the framework's object tree):
//   path.operation(literal, ...)       call; literals .T. .F. true false, numbers, "text"
//   path.property = literal
//   path.property = path.property +|- 1   (the same property)
//   path.property = other.path.property
//   path.property = validator(literal or path.property)
//   do form name with "text"           a window from the registered list, one text argument
//   thisform.release() / release thisform   closes the window (deleted later)
//   set message to "text"              the status-line text
// A call reaches only the operations registered by name for its object (no other method of any
// class); an assignment reaches only the known framework properties (knownproperties.h).
// Failures come back as values and are reported.
#pragma once

#include "framework/commandresult.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace karvo {

class CommandRunner {
public:
    using Operation = std::function<CommandResult(const QVariantList &args)>;
    using Validator = std::function<QVariant(const QVariant &value)>;
    using WindowOpener = std::function<CommandResult(const QString &argument)>;
    // Receives a failed hook: the result, the hook's text and the hook's name.
    using ErrorSink = std::function<void(const CommandResult &, const QString &text, const QString &hook)>;

    // Parses and runs one command text with self as the running object.
    static CommandResult run(const QString &text, QObject *self);
    // Runs a hook: an empty or blank text does nothing and gives true. A failure goes to the
    // error sink in force (the status line unless a scope installed another) and gives false.
    // An exception of the program's code inside it is the error event (its box and log line)
    // and ends the hook; it goes no further.
    static bool runHook(const QString &text, QObject *self, const QString &hookName = QString());

    // An operation that command texts may call on target (kept as long as target lives). A name
    // registered again replaces the earlier operation.
    static void registerOperation(QObject *target, const QString &name, Operation operation);
    // Operations of the usual shapes; a call with other arguments is refused.
    static Operation noArguments(std::function<void()> work);
    static Operation oneLogical(std::function<void(bool)> work);
    static Operation oneText(std::function<void(const QString &)> work);
    // A validator, such as verifyDate, applied as "x.value = name(x.value)".
    static void registerValidator(const QString &name, Validator validator);
    static void unregisterValidator(const QString &name);
    // A window that "do form name with ..." may open.
    static void registerWindow(const QString &name, WindowOpener opener);
    static void unregisterWindow(const QString &name);

    // Calls an operation registered for target by name; an exception inside it is the error
    // event for target and the operation, and the result says the failure was shown.
    static CommandResult invoke(QObject *target, const QString &name, const QVariantList &args);
    // Property access by name as command texts see it: only the names of the known-properties
    // list (and "name", read only), on framework objects, their dynamic properties and the parts
    // of a labelled control.
    static CommandResult readProperty(QObject *object, const QString &name, QVariant *out);
    static CommandResult writeProperty(QObject *object, const QString &name, const QVariant &value);

    // Installs another error sink for its lifetime (the edit box's key handling uses it).
    class ErrorScope {
    public:
        explicit ErrorScope(ErrorSink sink);
        ~ErrorScope();
        ErrorScope(const ErrorScope &) = delete;
        ErrorScope &operator=(const ErrorScope &) = delete;

    private:
        ErrorSink previous_;
    };

    // Error numbers of the runner's own failures.
    static constexpr int UnrecognizedCommand = 16;
    static constexpr int FileNotFound = 1;
    static constexpr int TypeMismatch = 107;
    static constexpr int WrongArguments = 1229;
    static constexpr int PropertyNotFound = 1734;
    static constexpr int UnknownMember = 1925;
};

} // namespace karvo
