// The command runner: a small scanner and parser for the hook forms, run over the object tree.
#include "framework/commandrunner.h"

#include "classes/errorevent.h"
#include "framework/knownproperties.h"
#include "framework/objecttree.h"
#include "framework/partowner.h"
#include "framework/statusline.h"

#include <QHash>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QPointer>
#include <QWidget>

#include <charconv>
#include <map>
#include <vector>

namespace karvo {

namespace {

// ---- registries ----------------------------------------------------------------------------

struct Registered {
    // The spelling given at the first registration is kept. Lookups ignore letter case, and invoke
    // passes this spelling to the error event.
    QString name;
    CommandRunner::Operation operation;
};

// The operations of one object. The entry watches its object: once the object is gone the
// entry counts for nothing, also for a new object that the allocator puts at the same address.
struct ObjectOperations {
    // Qt sets this pointer to null when the object is destroyed, so comparing it with the table's
    // key tells a live entry from a stale one.
    QPointer<QObject> object;
    std::vector<Registered> list;
};

QHash<const QObject *, ObjectOperations> &operations()
{
    // Never freed: objects that outlive the program's static data still report their end here.
    static auto *table = new QHash<const QObject *, ObjectOperations>;
    return *table;
}

// The live entry of target, or null.
ObjectOperations *operationsOf(const QObject *target)
{
    // A stale entry is erased here, so registerOperation then starts with an empty list instead of
    // inheriting the operations of a dead object. The pointer returned points into the hash: use
    // it at once, since adding or removing entries can move it.
    auto &table = operations();
    const auto it = table.find(target);
    if (it == table.end())
        return nullptr;
    if (it->object.data() != target) {
        table.erase(it);
        return nullptr;
    }
    return &*it;
}

// The hooks running now, by running object and hook: a hook that changes its own control
// (and so fires itself) does not run again inside itself.
struct RunningHook {
    // Used for comparison only and never dereferenced, so it does no harm if the object dies while
    // its hook is running.
    const QObject *self;
    QString hook;
};

std::vector<RunningHook> &runningHooks()
{
    static std::vector<RunningHook> running;
    return running;
}

// Marks a hook as running for as long as this object lives. Entries are pushed and popped as a
// stack, so the instances must be scoped locals; a copy would pop an entry that belongs to another
// run, which is why copying is deleted.
class HookRun {
public:
    HookRun(const QObject *self, const QString &hook) { runningHooks().push_back({self, hook}); }
    ~HookRun() { runningHooks().pop_back(); }
    HookRun(const HookRun &) = delete;
    HookRun &operator=(const HookRun &) = delete;

    // Searches the whole stack and not just its top, so a hook that comes back to itself through
    // another hook is found too: A fires B, B fires A, and the second A is skipped.
    static bool isRunning(const QObject *self, const QString &hook)
    {
        for (const RunningHook &r : runningHooks())
            if (r.self == self && r.hook == hook)
                return true;
        return false;
    }
};

// Keys are lower case: registering, unregistering and lookup each call toLower on the name, and
// any new access must do the same. The window table follows the same rule.
std::map<QString, CommandRunner::Validator> &validators()
{
    static std::map<QString, CommandRunner::Validator> table;
    return table;
}

std::map<QString, CommandRunner::WindowOpener> &windows()
{
    static std::map<QString, CommandRunner::WindowOpener> table;
    return table;
}

void reportOnStatusLine(const CommandResult &result, const QString &text, const QString &)
{
    // Both values go into one arg call, which replaces the markers in a single pass, so a "%2"
    // inside the message is left as it stands.
    StatusLine::current()->setText(QStringLiteral("Command not carried out: %1 [%2]").arg(result.message, text.trimmed()));
}

// The sink in force for the whole process. It starts as the status line, and ErrorScope swaps it
// through this reference.
CommandRunner::ErrorSink &currentSink()
{
    static CommandRunner::ErrorSink sink = reportOnStatusLine;
    return sink;
}

CommandResult fail(int number, const QString &message) { return CommandResult::failure(number, message); }

CommandResult unrecognized() { return fail(CommandRunner::UnrecognizedCommand, QStringLiteral("Unrecognized command verb.")); }

// ---- scanner -------------------------------------------------------------------------------

enum class Tok { End, Name, Number, Text, Logical, Dot, Comma, Open, Close, Assign, Plus, Minus, Bad };

// The text field holds the source spelling, and literal holds the value for Number, Text and
// Logical tokens. For "abc" in quotes, text keeps the quotes and literal is abc without them.
struct Token {
    Tok kind = Tok::End;
    QString text;
    QVariant literal;
};

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The result is a double for whole numbers too, so fitTo has to convert it before it reaches an
// integer property. The conversion ignores the locale and must use up the whole run: "1.2.3" stops
// after "1.2", so ok becomes false and the scanner makes a Bad token of it.
QVariant parseNumber(const QString &digits, bool *ok)
{
    const QByteArray bytes = digits.toLatin1();
    double value = 0;
    const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    *ok = ec == std::errc() && end == bytes.constData() + bytes.size();
    return value;
}

// Splits the text into tokens and closes the list with an End token in every case. Unreadable
// input does not raise an error here; it leaves a Bad token, for which run refuses the whole text.
std::vector<Token> scan(const QString &text)
{
    std::vector<Token> out;
    int i = 0;
    const int n = text.size();
    // Tells what a dot means. After an operand it separates path segments; elsewhere it may open a
    // literal. So in "this.t.value" the dots are separators, while in "this.value = .T." the first
    // dot after the equals sign starts a logical.
    auto prevIsOperand = [&out] {
        if (out.empty())
            return false;
        const Tok k = out.back().kind;
        return k == Tok::Name || k == Tok::Close || k == Tok::Number || k == Tok::Text || k == Tok::Logical;
    };
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // This test has to come before the number and punctuation cases, or ".T." would fall apart
        // into a dot, a name and another dot.
        if (c == QLatin1Char('.') && !prevIsOperand() && i + 2 < n && text.at(i + 2) == QLatin1Char('.')) {
            const QChar l = text.at(i + 1).toUpper();
            if (l == QLatin1Char('T') || l == QLatin1Char('F')) {
                out.push_back({Tok::Logical, text.mid(i, 3), l == QLatin1Char('T')});
                i += 3;
                continue;
            }
        }
        if (c.isDigit() || (c == QLatin1Char('.') && !prevIsOperand() && i + 1 < n && text.at(i + 1).isDigit())) {
            // Takes every digit and dot in one run, so a malformed number becomes a single Bad
            // token and not two numbers that happen to be readable.
            int j = i;
            while (j < n && (text.at(j).isDigit() || text.at(j) == QLatin1Char('.')))
                ++j;
            bool ok = false;
            const QVariant number = parseNumber(text.mid(i, j - i), &ok);
            out.push_back({ok ? Tok::Number : Tok::Bad, text.mid(i, j - i), number});
            i = j;
            continue;
        }
        if (isNameStart(c)) {
            int j = i;
            while (j < n && isNameChar(text.at(j)))
                ++j;
            // The words true and false become literals wherever they stand, so neither can serve
            // as a segment of a path.
            const QString word = text.mid(i, j - i);
            const QString lower = word.toLower();
            if (lower == QLatin1String("true") || lower == QLatin1String("false"))
                out.push_back({Tok::Logical, word, lower == QLatin1String("true")});
            else
                out.push_back({Tok::Name, word, {}});
            i = j;
            continue;
        }
        if (c == QLatin1Char('"')) {
            // There is no escape for a quote inside a text: it ends at the next quote. Without a
            // closing quote the rest of the input becomes one Bad token and scanning stops.
            const int j = text.indexOf(c, i + 1);
            if (j < 0) {
                out.push_back({Tok::Bad, text.mid(i), {}});
                break;
            }
            out.push_back({Tok::Text, text.mid(i, j - i + 1), text.mid(i + 1, j - i - 1)});
            i = j + 1;
            continue;
        }
        // A character outside the list below keeps this kind, which makes run refuse the text.
        Tok kind = Tok::Bad;
        switch (c.unicode()) {
        case '.': kind = Tok::Dot; break;
        case ',': kind = Tok::Comma; break;
        case '(': kind = Tok::Open; break;
        case ')': kind = Tok::Close; break;
        case '=': kind = Tok::Assign; break;
        case '+': kind = Tok::Plus; break;
        case '-': kind = Tok::Minus; break;
        default: break;
        }
        out.push_back({kind, QString(c), {}});
        ++i;
    }
    // The parser depends on this last token: its look-ahead is clamped to it, so reading past the
    // end keeps giving End.
    out.push_back({Tok::End, {}, {}});
    return out;
}

// ---- parser --------------------------------------------------------------------------------

struct Parser {
    // Must not be empty, because peek and next compute size() - 1. The list from scan has at least
    // its End token.
    std::vector<Token> tokens;
    size_t pos = 0;

    const Token &peek(size_t ahead = 0) const { return tokens[std::min(pos + ahead, tokens.size() - 1)]; }
    const Token &next() { return tokens[std::min(pos++, tokens.size() - 1)]; }
    bool at(Tok kind) const { return peek().kind == kind; }
    // Matches Name tokens only, so a quoted "set" is not taken for the word set.
    bool word(const char *w, size_t ahead = 0) const
    {
        return peek(ahead).kind == Tok::Name && peek(ahead).text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool accept(Tok kind)
    {
        if (!at(kind))
            return false;
        ++pos;
        return true;
    }

    // name ('.' name)*
    bool path(QStringList *out)
    {
        if (!at(Tok::Name))
            return false;
        out->append(next().text);
        // A dot is consumed only when a name follows. In "this.a." the last dot stays unread, and
        // the caller then refuses the statement because it expects something else there.
        while (at(Tok::Dot) && peek(1).kind == Tok::Name) {
            ++pos;
            out->append(next().text);
        }
        return true;
    }

    // a literal, with an optional sign before a number
    bool literal(QVariant *out)
    {
        if (at(Tok::Text) || at(Tok::Logical) || at(Tok::Number)) {
            *out = next().literal;
            return true;
        }
        // The sign is taken only together with the number after it; otherwise nothing is consumed
        // and the caller can try another form. For "-5" the first next() gives the sign and the
        // second gives 5, so the result is -5.0.
        if ((at(Tok::Minus) || at(Tok::Plus)) && peek(1).kind == Tok::Number) {
            const bool negative = next().kind == Tok::Minus;
            const double v = next().literal.toDouble();
            *out = negative ? -v : v;
            return true;
        }
        return false;
    }
};

// ---- object resolution -------------------------------------------------------------------

QObject *step(QObject *from, const QString &segment)
{
    if (!from)
        return nullptr;
    // The word parent works at any place in a path and climbs the framework's tree, not Qt's
    // parent chain.
    if (segment.compare(QLatin1String("parent"), Qt::CaseInsensitive) == 0)
        return ObjectTree::logicalParent(from);
    return ObjectTree::child(from, segment);
}

// Resolves segments [0, count) to an object.
CommandResult resolve(const QStringList &segments, int count, QObject *self, QObject **out)
{
    // Callers pass the path length less one, because the last segment names a property or
    // operation. For "thisform.page.field.value" the count is 3, and value is left to the caller.
    // The count must be at least 1; each caller first refuses paths shorter than two segments.
    QObject *window = ObjectTree::windowOf(self);
    QObject *current = nullptr;
    for (int i = 0; i < count; ++i) {
        const QString &segment = segments.at(i);
        if (i == 0) {
            if (segment.compare(QLatin1String("this"), Qt::CaseInsensitive) == 0)
                current = self;
            else if (segment.compare(QLatin1String("thisform"), Qt::CaseInsensitive) == 0)
                current = window;
            else if (segment.compare(QLatin1String("parent"), Qt::CaseInsensitive) == 0)
                current = ObjectTree::logicalParent(self);
            // A text names objects from the running object or from the window, nothing else.
        } else {
            current = step(current, segment);
        }
        // The message gives the path up to the segment that failed: if b is missing in
        // "this.a.b.value", it names "this.a.b".
        if (!current)
            return fail(CommandRunner::UnknownMember, QStringLiteral("Unknown member \"%1\".").arg(segments.mid(0, i + 1).join(QLatin1Char('.'))));
    }
    *out = current;
    return CommandResult::success();
}

// ---- properties -------------------------------------------------------------------------

// A property that a framework class declares; Qt's own (a widget's geometry, a text box's
// plain text) are out of reach whatever their name.
int findProperty(const QMetaObject *meta, const QString &name)
{
    // A match declared by a Qt class does not end the search, so a framework property of the same
    // name further on is still found. The class name is tested by its namespace prefix, which
    // means a property declared outside karvo gives -1.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (QString::fromLatin1(property.name()).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QMetaObject *owner = property.enclosingMetaObject();
        if (owner && QByteArray(owner->className()).startsWith("karvo::"))
            return i;
    }
    return -1;
}

// Returns the stored spelling, since Qt's property and setProperty are case-sensitive while
// command texts are not. An empty result means that there is no such property.
QByteArray findDynamic(const QObject *object, const QString &name)
{
    const auto names = object->dynamicPropertyNames();
    for (const QByteArray &n : names)
        if (QString::fromLatin1(n).compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

// Has the same number as a property that is not found, but its own message: the name is refused
// before the object is looked at.
CommandResult notKnown(const QString &name)
{
    return fail(CommandRunner::PropertyNotFound, QStringLiteral("Property \"%1\" is not available to commands.").arg(name));
}

bool isNumberType(int id)
{
    switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

// Converts value to the type a property or parameter takes; refuses what would change meaning.
bool fitTo(QMetaType type, QVariant *value)
{
    // A target that takes any variant gets the value unchanged.
    if (type.id() == QMetaType::QVariant || !type.isValid())
        return true;
    const int from = value->metaType().id();
    const int to = type.id();
    if (from == to)
        return true;
    // Numbers convert among themselves, and between number and logical in both directions. Text is
    // never converted: "5" in quotes is refused for an integer property, while the literal 5, a
    // double, becomes the integer 5. An invalid value is refused for a number or logical target as
    // well.
    const bool numericOk = isNumberType(to) && (isNumberType(from) || from == QMetaType::Bool);
    const bool boolOk = to == QMetaType::Bool && (isNumberType(from) || from == QMetaType::Bool);
    if (!numericOk && !boolOk)
        return false;
    return value->convert(type);
}

// ---- closing a window ----------------------------------------------------------------------

CommandResult releaseWindow(QObject *window)
{
    // A window shown inside the main window goes with its frame.
    QObject *outer = window;
    if (auto *widget = qobject_cast<QWidget *>(window))
        if (auto *frame = qobject_cast<QMdiSubWindow *>(widget->parentWidget()))
            outer = frame;
    // Deletion waits for the event loop, so hiding comes first to take the window off the screen
    // at once.
    if (auto *widget = qobject_cast<QWidget *>(outer))
        widget->hide();
    // The hook that asked is still running inside the window's event handling.
    outer->deleteLater();
    return CommandResult::success();
}

bool isRelease(const QString &name) { return name.compare(QLatin1String("release"), Qt::CaseInsensitive) == 0; }

// ---- statements ----------------------------------------------------------------------------

CommandResult runCall(const QStringList &path, const QVariantList &args, QObject *self)
{
    // A single name has no object in front of it, so there is nothing to call it on.
    if (path.size() < 2)
        return unrecognized();
    QObject *target = nullptr;
    const CommandResult found = resolve(path, int(path.size()) - 1, self, &target);
    if (!found.ok())
        return found;
    const QString &operation = path.back();
    if (isRelease(operation) && args.isEmpty() && target == ObjectTree::windowOf(self)) {
        // A window's own release operation wins; otherwise the window closes.
        const CommandResult own = CommandRunner::invoke(target, operation, args);
        // UnknownMember stands for "no such operation registered" and leads on to closing. Any
        // other result, a failure included, is final, so a window's own operation can refuse to
        // close.
        if (own.errorNumber != CommandRunner::UnknownMember)
            return own;
        return releaseWindow(target);
    }
    return CommandRunner::invoke(target, operation, args);
}

// Reads an operand: a literal or path.property.
CommandResult operand(Parser &p, QObject *self, QVariant *value, QObject **object = nullptr, QString *property = nullptr)
{
    // A literal leaves object and property untouched. The step by 1 in runAssignment relies on
    // this: with no source object, "this.value = 5 + 1" cannot match the target and is refused.
    if (p.literal(value))
        return CommandResult::success();
    QStringList path;
    if (!p.path(&path) || path.size() < 2)
        return unrecognized();
    QObject *target = nullptr;
    const CommandResult found = resolve(path, int(path.size()) - 1, self, &target);
    if (!found.ok())
        return found;
    if (object)
        *object = target;
    if (property)
        *property = path.back();
    return CommandRunner::readProperty(target, path.back(), value);
}

// Called with the parser just behind the equals sign. The target object is resolved before the
// right side is read, and writing comes last, after the rest of the text has proved to be well
// formed.
CommandResult runAssignment(Parser &p, const QStringList &path, QObject *self)
{
    if (path.size() < 2)
        return unrecognized();
    QObject *target = nullptr;
    CommandResult r = resolve(path, int(path.size()) - 1, self, &target);
    if (!r.ok())
        return r;
    const QString &property = path.back();
    QVariant value;

    // validator(operand)
    if (p.at(Tok::Name) && p.peek(1).kind == Tok::Open) {
        // A path is followed by a dot, not a parenthesis, so a name directly before "(" can only
        // be a validator here.
        const QString name = p.next().text;
        p.next();
        const auto it = validators().find(name.toLower());
        if (it == validators().end())
            return fail(CommandRunner::UnknownMember, QStringLiteral("Function \"%1\" is not known.").arg(name));
        QVariant argument;
        r = operand(p, self, &argument);
        if (!r.ok())
            return r;
        // The validator runs only after this check, so a text with a malformed end neither calls
        // it nor writes anything.
        if (!p.accept(Tok::Close) || !p.at(Tok::End))
            return unrecognized();
        // The returned value passes the same type check as any other assignment to a declared
        // property.
        return CommandRunner::writeProperty(target, property, it->second(argument));
    }

    QObject *sourceObject = nullptr;
    QString sourceProperty;
    r = operand(p, self, &value, &sourceObject, &sourceProperty);
    if (!r.ok())
        return r;
    if (p.at(Tok::Plus) || p.at(Tok::Minus)) {
        // Only "the same property plus or minus 1".
        const bool minus = p.next().kind == Tok::Minus;
        // Objects are compared by identity, not by how the path is spelled, so "this.value =
        // thisform.field.value + 1" is accepted when both paths lead to the same object. The
        // number must equal 1, and its sign comes from the operator.
        if (!p.at(Tok::Number) || p.peek().literal.toDouble() != 1 || sourceObject != target
            || sourceProperty.compare(property, Qt::CaseInsensitive) != 0)
            return unrecognized();
        const double delta = p.next().literal.toDouble();
        // The type is known only after reading the property; a text or logical value cannot be
        // stepped. An integer 4 with "- 1" becomes the double 3.0 here, and writeProperty turns it
        // back into the integer 3.
        if (!isNumberType(value.metaType().id()))
            return fail(CommandRunner::TypeMismatch, QStringLiteral("Operator/operand type mismatch."));
        value = value.toDouble() + (minus ? -delta : delta);
    }
    if (!p.at(Tok::End))
        return unrecognized();
    return CommandRunner::writeProperty(target, property, value);
}

// Tries the fixed word forms first, then the forms that start with a path. The words must be
// neighbouring tokens, so "set.value = 1" is not taken for the message form: its second token is a
// dot.
CommandResult runStatement(Parser &p, QObject *self)
{
    // set message to "text"
    if (p.word("set") && p.word("message", 1) && p.word("to", 2)) {
        p.pos += 3;
        QVariant text;
        // Only a quoted text is accepted; a property path cannot supply the message.
        if (!p.at(Tok::Text))
            return unrecognized();
        text = p.next().literal;
        if (!p.at(Tok::End))
            return unrecognized();
        StatusLine::current()->setText(text.toString());
        return CommandResult::success();
    }
    // do form name with "text"
    if (p.word("do") && p.word("form", 1)) {
        p.pos += 2;
        if (!p.at(Tok::Name))
            return unrecognized();
        const QString name = p.next().text;
        if (!p.word("with"))
            return unrecognized();
        p.next();
        if (!p.at(Tok::Text))
            return unrecognized();
        const QString argument = p.next().literal.toString();
        if (!p.at(Tok::End))
            return unrecognized();
        const auto it = windows().find(name.toLower());
        if (it == windows().end())
            return fail(CommandRunner::FileNotFound, QStringLiteral("Window \"%1\" does not exist.").arg(name));
        return it->second(argument);
    }
    // release thisform
    if (p.word("release") && p.word("thisform", 1) && p.peek(2).kind == Tok::End) {
        QObject *window = ObjectTree::windowOf(self);
        // Goes through runCall like the dotted form, so a release operation registered by the
        // window takes precedence here too. Without a window the statement is refused.
        return window ? runCall({QStringLiteral("thisform"), QStringLiteral("release")}, {}, self) : unrecognized();
    }

    QStringList path;
    if (!p.path(&path))
        return unrecognized();
    if (p.accept(Tok::Open)) {
        QVariantList args;
        if (!p.accept(Tok::Close)) {
            for (;;) {
                QVariant v;
                // Arguments are literals only. After a comma another literal must follow, so
                // "(1,)" is refused, while "()" gives an empty list.
                if (!p.literal(&v))
                    return unrecognized();
                args.append(v);
                if (p.accept(Tok::Close))
                    break;
                if (!p.accept(Tok::Comma))
                    return unrecognized();
            }
        }
        // The call is made only once the whole text has been read, so trailing tokens stop it
        // before it has any effect.
        if (!p.at(Tok::End))
            return unrecognized();
        return runCall(path, args, self);
    }
    if (p.accept(Tok::Assign))
        return runAssignment(p, path, self);
    return unrecognized();
}

} // namespace

CommandResult CommandRunner::run(const QString &text, QObject *self)
{
    if (!self)
        return fail(UnknownMember, QStringLiteral("No object to run the command on."));
    Parser parser;
    parser.tokens = scan(text);
    // Checked over all tokens before parsing starts, so an unreadable character at the very end
    // still prevents the statement from running in part.
    for (const Token &t : parser.tokens)
        if (t.kind == Tok::Bad)
            return unrecognized();
    if (parser.at(Tok::End))
        return CommandResult::success();
    return runStatement(parser, self);
}

bool CommandRunner::runHook(const QString &text, QObject *self, const QString &hookName)
{
    if (text.trimmed().isEmpty())
        return true;
    // A hook without a name is identified by its text, so two unnamed hooks with the same text on
    // one object count as the same hook.
    const QString key = hookName.isEmpty() ? text : hookName;
    // A repeated entry gives true, so the caller goes on as if the hook had succeeded; false would
    // look like a failure.
    if (HookRun::isRunning(self, key))
        return true;
    // Stays in force until the function returns, so the error sink runs under it too: a report
    // that fires the same hook again does not start it a second time.
    const HookRun running(self, key);
    CommandResult result;
    // A failure of the program's code inside the hook ends the hook here, after its box.
    if (!ErrorEvent::guard(QPointer<QObject>(self), key, [&] { result = run(text, self); }))
        return false;
    if (result.ok())
        return true;
    // The user has already seen this failure, so the sink is skipped, but the caller still gets
    // false.
    if (result.shown)
        return false;
    // A scope may have installed an empty sink, and calling an empty std::function would throw.
    // The failure is then not reported, only returned as false.
    if (currentSink())
        currentSink()(result, text, hookName);
    return false;
}

void CommandRunner::registerOperation(QObject *target, const QString &name, Operation operation)
{
    if (!target)
        return;
    ObjectOperations *entry = operationsOf(target);
    if (!entry) {
        entry = &operations()[target];
        entry->object = target;
        // Connected once for each new entry, not for each operation. The captured pointer serves
        // only as the key to remove.
        QObject::connect(target, &QObject::destroyed, [target] { operations().remove(target); });
    }
    auto &list = entry->list;
    for (Registered &r : list)
        if (r.name.compare(name, Qt::CaseInsensitive) == 0) {
            // Only the function is replaced; the place in the list and the spelling of the name
            // stay.
            r.operation = std::move(operation);
            return;
        }
    list.push_back({name, std::move(operation)});
}

void CommandRunner::registerValidator(const QString &name, Validator validator) { validators()[name.toLower()] = std::move(validator); }
void CommandRunner::unregisterValidator(const QString &name) { validators().erase(name.toLower()); }
void CommandRunner::registerWindow(const QString &name, WindowOpener opener) { windows()[name.toLower()] = std::move(opener); }
void CommandRunner::unregisterWindow(const QString &name) { windows().erase(name.toLower()); }

CommandResult CommandRunner::invoke(QObject *target, const QString &name, const QVariantList &args)
{
    if (!target)
        return fail(UnknownMember, QStringLiteral("Unknown member \"%1\".").arg(name));
    // Only what the object's controller or window registered: no other method of any class.
    if (const ObjectOperations *entry = operationsOf(target))
        for (const Registered &r : entry->list)
            if (r.name.compare(name, Qt::CaseInsensitive) == 0) {
                // A copy: the operation may register or drop operations while it runs.
                const Operation operation = r.operation;
                CommandResult result;
                if (!ErrorEvent::guard(QPointer<QObject>(target), r.name, [&] { result = operation(args); })) {
                    // Turns the exception into a failure value, marked as shown so that runHook
                    // does not report it a second time.
                    result = fail(ErrorEvent::unexpectedFailure(), QStringLiteral("The operation \"%1\" failed.").arg(r.name));
                    result.shown = true;
                }
                return result;
            }
    // Reached both when the object has no entry and when the name is not in it. runCall tests for
    // this number to decide whether a window closes by default.
    return fail(UnknownMember, QStringLiteral("Unknown member \"%1\".").arg(name));
}

CommandRunner::Operation CommandRunner::noArguments(std::function<void()> work)
{
    return [work = std::move(work)](const QVariantList &args) {
        // The three builders check the arguments before they call work, so a refused call has no
        // effect.
        if (!args.isEmpty())
            return fail(WrongArguments, QStringLiteral("The operation takes no arguments."));
        work();
        return CommandResult::success();
    };
}

CommandRunner::Operation CommandRunner::oneLogical(std::function<void(bool)> work)
{
    return [work = std::move(work)](const QVariantList &args) {
        if (args.size() != 1)
            return fail(WrongArguments, QStringLiteral("The operation takes one logical argument."));
        // The type must match exactly: .T. is accepted, while the literal 1 is a double and is
        // refused. The count is checked first, so two arguments give WrongArguments whatever their
        // types.
        if (args.front().metaType().id() != QMetaType::Bool)
            return fail(TypeMismatch, QStringLiteral("Data type mismatch."));
        work(args.front().toBool());
        return CommandResult::success();
    };
}

CommandRunner::Operation CommandRunner::oneText(std::function<void(const QString &)> work)
{
    return [work = std::move(work)](const QVariantList &args) {
        if (args.size() != 1)
            return fail(WrongArguments, QStringLiteral("The operation takes one text argument."));
        // As with the logical form nothing is converted: a number without quotes is a type
        // mismatch.
        if (args.front().metaType().id() != QMetaType::QString)
            return fail(TypeMismatch, QStringLiteral("Data type mismatch."));
        work(args.front().toString());
        return CommandResult::success();
    };
}

CommandResult CommandRunner::readProperty(QObject *object, const QString &name, QVariant *out)
{
    if (!object)
        return fail(UnknownMember, QStringLiteral("Unknown member."));
    // An object's name reaches nothing; it is read, never written.
    if (name.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0) {
        *out = object->objectName();
        return CommandResult::success();
    }
    // The list is asked before any lookup, so a property that exists but is not listed stays
    // unreachable. After that the order is the owning control, the declared properties, then the
    // dynamic ones; the first that knows the name answers.
    if (!KnownProperties::contains(name))
        return notKnown(name);
    // A control that owns this object as a part may answer for it. If it declines, or the parent
    // is no such control, the object's own properties are tried.
    if (auto *owner = dynamic_cast<PartOwner *>(ObjectTree::logicalParent(object)))
        if (owner->readPart(object, name, out))
            return CommandResult::success();
    const int index = findProperty(object->metaObject(), name);
    if (index >= 0) {
        *out = object->metaObject()->property(index).read(object);
        return CommandResult::success();
    }
    const QByteArray dynamic = findDynamic(object, name);
    if (!dynamic.isEmpty()) {
        *out = object->property(dynamic.constData());
        return CommandResult::success();
    }
    return fail(PropertyNotFound, QStringLiteral("Property \"%1\" is not found.").arg(name));
}

CommandResult CommandRunner::writeProperty(QObject *object, const QString &name, const QVariant &value)
{
    if (!object)
        return fail(UnknownMember, QStringLiteral("Unknown member."));
    if (!KnownProperties::contains(name))
        return notKnown(name);
    // The same order as in readProperty, so that a name read and then written reaches the same
    // place. A value taken by the owning control skips the type check below.
    if (auto *owner = dynamic_cast<PartOwner *>(ObjectTree::logicalParent(object)))
        if (owner->writePart(object, name, value))
            return CommandResult::success();
    const int index = findProperty(object->metaObject(), name);
    if (index >= 0) {
        const QMetaProperty property = object->metaObject()->property(index);
        // A copy, because fitTo converts in place.
        QVariant v = value;
        if (!property.isWritable())
            return fail(1743, QStringLiteral("Property \"%1\" is read-only.").arg(name));
        // The conversion must come before the write. A write that Qt itself refuses is reported as
        // a mismatch as well.
        if (!fitTo(property.metaType(), &v) || !property.write(object, v))
            return fail(TypeMismatch, QStringLiteral("Data type mismatch."));
        return CommandResult::success();
    }
    const QByteArray dynamic = findDynamic(object, name);
    if (!dynamic.isEmpty()) {
        // Dynamic properties have no declared type, so the value is stored with the type it
        // brings. Only an existing one is written; an unknown name does not create a property.
        object->setProperty(dynamic.constData(), value);
        return CommandResult::success();
    }
    return fail(PropertyNotFound, QStringLiteral("Property \"%1\" is not found.").arg(name));
}

// The old sink is saved before the new one replaces it, and the destructor puts it back. Nested
// scopes must therefore end in the reverse order of their creation, as local variables do.
CommandRunner::ErrorScope::ErrorScope(ErrorSink sink) : previous_(currentSink()) { currentSink() = std::move(sink); }
CommandRunner::ErrorScope::~ErrorScope() { currentSink() = std::move(previous_); }

} // namespace karvo
