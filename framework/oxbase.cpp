// The control base: storage by key, the command channel, hooks, dirty marking, help text,
// wheel routing and the error box.
#include "framework/oxbase.h"

#include "classes/conversions.h"
#include "classes/errorevent.h"
#include "classes/runtimeerrors.h"
#include "framework/commandrunner.h"
#include "framework/messageboxes.h"
#include "framework/objecttree.h"
#include "framework/statusline.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settingsstore.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <array>

namespace karvo {

namespace {

// The run-time error numbers the control base explains.
constexpr std::array<int, 75> explainedNumbers = {
    1,   3,   4,   5,   6,   7,   9,   10,  11,  12,  13,  15,  16,  17,  18,  19,  20,  21,  22,
    23,  24,  26,  27,  30,  31,  34,  36,  37,  38,  39,  41,  42,  43,  44,  45,  46,  47,  50,
    52,  54,  55,  56,  58,  61,  62,  67,  78,  91,  94,  95,  96,  101, 102, 103, 104, 107, 108,
    109, 110, 111, 112, 114, 115, 116, 117, 119, 120, 121, 124, 125, 127, 130, 138, 152, 164};

// Pads to ten characters on the left, so 34 becomes eight spaces and "34". A longer number is not
// cut.
QString rightAligned(int number) { return QString::number(number).rightJustified(10, QLatin1Char(' ')); }

} // namespace

QString typeLetterOf(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool: return QStringLiteral("L");
    case QMetaType::QDate: return QStringLiteral("D");
    case QMetaType::QString: return QStringLiteral("C");
    default: return isNumberValue(value) ? QStringLiteral("N") : QString();
    }
}

oxbase::oxbase(QWidget *parent) : oxbase(parent, Edges::Drawn) {}

namespace {
// The error event's box for the framework's own objects: a failure inside a control, one of
// its parts or a controller names that control.
bool frameworkErrorBox(QObject *object, int number, const QString &method, int line)
{
    // Starts with the object itself and climbs Qt parents, not the framework tree, so the nearest
    // enclosing control shows the box under its own name. Null, or a chain without a control,
    // returns false and shows nothing.
    for (QObject *o = object; o; o = o->parent())
        if (auto *control = qobject_cast<oxbase *>(o)) {
            control->errorBox(number, method, line);
            return true;
        }
    return false;
}
} // namespace

oxbase::oxbase(QWidget *parent, Edges edges) : QWidget(parent), drawsEdges_(edges == Edges::Drawn)
{
    // A static local is initialised once, so the first control built registers the error box for
    // the whole process and later constructions skip it. The comma expression merely supplies the
    // bool.
    static const bool boxInstalled = (ErrorEvent::setFrameworkBox(&frameworkErrorBox), true);
    Q_UNUSED(boxInstalled);
    // A control built without a parent stays out of the framework tree until something adopts it.
    if (parent)
        ObjectTree::adopt(parent, this);
    // Without tracking, Qt reports moves only while a button is held, and the help text would not
    // follow a plain hover.
    if (drawsEdges_)
        setMouseTracking(true);
}

oxbase::~oxbase() = default;

// ---- edge lines ---------------------------------------------------------------------------

oxedge *oxbase::edge(oxedge::Side side) const
{
    if (!drawsEdges_)
        return nullptr;
    // The shown flag and the colour live in this entry, not in the edge object, so painting works
    // before any object exists. The object is made on first request, which is also when it joins
    // the child list; edges_ is mutable to allow this in a const method.
    EdgeLine &line = edges_[side];
    if (!line.object) {
        auto *self = const_cast<oxbase *>(this);
        line.object = new oxedge(self, side);
        ObjectTree::adopt(self, line.object);
    }
    return line.object;
}

QObject *oxbase::lazyPart(const QString &name)
{
    // A match creates the edge object if needed. For a control without edge lines even a matching
    // name gives null.
    for (int side = 0; side < oxedge::sides; ++side)
        if (name.compare(QLatin1String(oxedge::nameOf(oxedge::Side(side))), Qt::CaseInsensitive) == 0)
            return edge(oxedge::Side(side));
    return nullptr;
}

void oxbase::setEdgeShown(oxedge::Side side, bool shown)
{
    if (edges_[side].shown == shown)
        return;
    edges_[side].shown = shown;
    update();
}

void oxbase::setEdgeColour(oxedge::Side side, const QColor &colour)
{
    // An invalid colour puts the line back to the palette's Mid.
    edges_[side].colour = colour;
    update();
}

bool oxbase::onEdge(const QPoint &p) const
{
    if (!drawsEdges_ || !rect().contains(p))
        return false;
    // Coordinates start at 0, so in a control 100 wide the right line is x = 99. A corner counts
    // when either of its two sides is shown.
    return (p.y() == 0 && edges_[oxedge::Top].shown) || (p.y() == height() - 1 && edges_[oxedge::Bottom].shown)
        || (p.x() == 0 && edges_[oxedge::Left].shown) || (p.x() == width() - 1 && edges_[oxedge::Right].shown);
}

void oxbase::paintEvent(QPaintEvent *)
{
    if (!drawsEdges_)
        return;
    QPainter painter(this);
    const QColor mid = palette().color(QPalette::Mid);
    const auto colourOf = [&](oxedge::Side side) {
        return edges_[side].colour.isValid() ? edges_[side].colour : mid;
    };
    const int w = width();
    const int h = height();
    // The vertical lines are painted after the horizontal ones, so a corner pixel shared by two
    // visible lines takes the left or right colour.
    if (edges_[oxedge::Top].shown)
        painter.fillRect(0, 0, w, 1, colourOf(oxedge::Top));
    if (edges_[oxedge::Bottom].shown)
        painter.fillRect(0, h - 1, w, 1, colourOf(oxedge::Bottom));
    if (edges_[oxedge::Left].shown)
        painter.fillRect(0, 0, 1, h, colourOf(oxedge::Left));
    if (edges_[oxedge::Right].shown)
        painter.fillRect(w - 1, 0, 1, h, colourOf(oxedge::Right));
}

// The type follows the value held at this moment, so a control must already hold a value of the
// right type before a load converts stored text.
QString oxbase::valueType() const { return typeLetterOf(value()); }

QObject *oxbase::formWindow() const { return ObjectTree::windowOf(const_cast<oxbase *>(this)); }

// ---- storage ----------------------------------------------------------------------------

QString oxbase::storageFile(const QString &file) const
{
    // The window controller puts myCFGPath into the command it sends; here it is the fallback.
    const QString chosen = !file.isEmpty() ? file : m_myCFGPath;
    return chosen.isEmpty() ? QString() : resolvePath(chosen);
}

QString oxbase::menuRulePath(const QString &rule)
{
    // Only the five prefix characters are compared without case; the rest keeps its case and loses
    // outer blanks. "menu: lists/a" resolves "lists/a".
    if (rule.left(5).toUpper() != QLatin1String("MENU:"))
        return QString();
    const QString path = rule.mid(5).trimmed();
    return path.isEmpty() ? QString() : resolvePath(path);
}

QString oxbase::storageKey(const QString &key) const
{
    // The first non-empty name wins: the caller's key, then myStorageName, myName and the object
    // name. Changing the order would make existing stored values unreachable under their old keys.
    if (!key.isEmpty())
        return key;
    if (!m_myStorageName.isEmpty())
        return m_myStorageName;
    if (!m_myName.isEmpty())
        return m_myName;
    return objectName();
}

void oxbase::loadCFG(const QString &file, const QString &key)
{
    const QString path = storageFile(file);
    const QString name = storageKey(key);
    if (path.isEmpty() || name.isEmpty())
        return;
    loadStoredText(readCFG(path, name));
}

void oxbase::loadStoredText(const QString &text)
{
    // The flag decides which side of the load oldValue remembers. With 3 in the control and a
    // stored text that converts to 5, false keeps 3 and true keeps 5. The second case reads
    // value() again because an overridden setValue may store something other than what it was
    // given.
    if (!m_setOldValueToLoadOrCurrent)
        m_oldValue = value();
    setValue(stringToData(text, valueType()));
    if (m_setOldValueToLoadOrCurrent)
        m_oldValue = value();
}

void oxbase::saveCFG(const QString &file, const QString &key)
{
    const QString path = storageFile(file);
    const QString name = storageKey(key);
    // Cleared before the early return, so a save skipped for lack of a file or key does not report
    // the success of an earlier one.
    saveWritten_ = false;
    if (path.isEmpty() || name.isEmpty())
        return;
    saveWritten_ = writeCFG(path, name, dataToString(value()));
}

// ---- command channel --------------------------------------------------------------------

void oxbase::setAction(const QString &command)
{
    // The first character is the sender's quote; the stored text stays as it was.
    const QString rest = command.mid(1);
    // Verbs are matched by prefix and with letter case; a command that starts with none of them is
    // ignored.
    if (rest.startsWith(QLatin1String("default"))) {
        setToDefault();
        return;
    }
    if (rest.startsWith(QLatin1String("resetDirty"))) {
        resetDirty();
        return;
    }
    const bool read = rest.startsWith(QLatin1String("read"));
    const bool save = rest.startsWith(QLatin1String("save"));
    if (!read && !save)
        return;
    // "verb"file"key" : the part between the quote closing the verb and the last character.
    const int closing = rest.indexOf(QLatin1Char('"'));
    // For "read"a.dbf"k" the rest is read"a.dbf"k", the part after the verb's quote is a.dbf"k",
    // and dropping the last character leaves a.dbf"k, hence file a.dbf and key k. A bare "read"
    // leaves both empty, so the storage fallbacks apply.
    QString part = closing < 0 ? QString() : rest.mid(closing + 1);
    part.chop(1);
    const int quote = part.indexOf(QLatin1Char('"'));
    const QString file = quote < 0 ? part : part.left(quote);
    const QString key = quote < 0 ? QString() : part.mid(quote + 1);
    if (read)
        loadCFG(file, key);
    else
        saveCFG(file, key);
}

// ---- conversions ------------------------------------------------------------------------

QString oxbase::dataToString(const QVariant &value) const { return karvo::dataToString(value); }

// The karvo:: qualifier is essential here and in the neighbouring wrappers: the bare name would
// find the member itself and recurse without end.
QVariant oxbase::stringToData(const QString &text, const QString &type) const { return karvo::stringToData(text, type); }

QVariant oxbase::setCharacterProperty(const QVariant &value, const QVariant &defaultValue) const
{
    return karvo::setCharacterProperty(value, defaultValue);
}

double oxbase::setNumericProperty(const QVariant &value, const QVariant &defaultValue) const
{
    return karvo::setNumericProperty(value, defaultValue);
}

// ---- dirty protocol and hooks -----------------------------------------------------------

void oxbase::markDirty()
{
    // Controls without storage leave all three marks alone: the window's, their own and the global
    // one. resetDirty clears only the control's own.
    if (!m_hasStorage)
        return;
    if (QObject *w = formWindow())
        w->setProperty("imDirty", true);
    m_imDirty = true;
    globals().formDirty = true;
}

void oxbase::userChanged(QObject *runningPart)
{
    // The marks are set first, so the change command already sees the dirty state. The command
    // runs for controls without storage too.
    markDirty();
    runHook(m_myIChangeCommand, runningPart, "myIChangeCommand");
}

bool oxbase::runHook(const QString &text, QObject *running, const char *hookName)
{
    return CommandRunner::runHook(text, running ? running : this, QString::fromLatin1(hookName));
}

// ---- help text and mouse ------------------------------------------------------------------

void oxbase::showHelpText() const
{
    // An empty text leaves whatever the status line showed before.
    if (!m_myHelpText.isEmpty())
        StatusLine::current()->setText(m_myHelpText);
}

// Returning true lets the move hook go on. An override that returns false stops it, but is asked
// only while mouseMoveUseCallback is set.
bool oxbase::mouseMoveCallback(int, int, int, int) { return true; }

void oxbase::containerMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint posInContainer)
{
    showHelpText();
    const int button = int(buttons.toInt());
    // Qt keeps Shift, Ctrl and Alt in bits 25 to 27; shifting them down gives 1, 2 and 4, so Shift
    // with Ctrl is 3. The mask drops the higher modifier bits.
    const int shift = int(modifiers.toInt() >> 25) & 0x7;
    // Positions as the window reports them: the container's own rectangle in its parent.
    const QPoint pos = posInContainer + QPoint(x(), y());
    if (m_mouseMoveUseCallback && !mouseMoveCallback(button, shift, pos.x(), pos.y()))
        return;
    const QString hook = m_myMouseMove.trimmed();
    if (hook.isEmpty())
        return;
    // Both sides are in the parent's coordinates and the comparison is strict. At x = 10 and width
    // 100, positions 11 to 109 run the hook, so the control's first column and first row do not.
    if (!(x() < pos.x() && pos.x() < x() + width() && y() < pos.y() && pos.y() < y() + height()))
        return;
    // A hook without a parenthesis runs exactly as written and receives no mouse data.
    if (!hook.contains(QLatin1Char('('))) {
        runHook(hook, this, "myMouseMove");
        return;
    }
    // The hook is cut before its first closing parenthesis and the mouse data is appended as
    // further arguments. doMove("a") becomes doMove("a",1,0,5,7,"F"), while doMove() gets an empty
    // string as its first argument. Positions are turned back into the control's own coordinates
    // here.
    const int close = hook.indexOf(QLatin1Char(')'));
    QString call = close < 0 ? hook : hook.left(close);
    call += call.endsWith(QLatin1Char('(')) ? QStringLiteral("\"\",") : QStringLiteral(",");
    call += QStringLiteral("%1,%2,%3,%4,\"%5\")")
                .arg(button)
                .arg(shift)
                .arg(pos.x() - x())
                .arg(pos.y() - y())
                .arg(m_mouseIsDown ? QLatin1Char('T') : QLatin1Char('F'));
    runHook(call, this, "myMouseMove");
}

void oxbase::mouseMoveEvent(QMouseEvent *event)
{
    containerMouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
    // The move ends here: the page or window under the control would put its own text over the
    // control's help.
    event->accept();
}

void oxbase::mousePressEvent(QMouseEvent *event)
{
    // Remembered for the last argument of the move hook, which says T while the button is down and
    // F otherwise.
    m_mouseIsDown = true;
    QWidget::mousePressEvent(event);
}

void oxbase::mouseReleaseEvent(QMouseEvent *event)
{
    m_mouseIsDown = false;
    QWidget::mouseReleaseEvent(event);
}

void oxbase::forwardMouseWheel(int direction, int shift, int x, int y)
{
    // With any setting other than 1 or 2, including the initial 0, there is no target and the turn
    // is dropped. The same happens when the window has no child named oxForm1.
    QObject *target = nullptr;
    if (m_passMouseWheel == 1)
        target = formWindow();
    else if (m_passMouseWheel == 2)
        target = ObjectTree::child(formWindow(), QStringLiteral("oxForm1"));
    if (!target)
        return;
    // A window without a wheel handler drops the turn.
    CommandRunner::invoke(target, QStringLiteral("MouseWheel"), {direction, shift, x, y});
}

void oxbase::wheelEvent(QWheelEvent *event)
{
    // Adding the control's own position gives parent coordinates, the same system the event filter
    // uses for turns over a part.
    const QPoint p = event->position().toPoint() + QPoint(this->x(), this->y());
    forwardMouseWheel(event->angleDelta().y(), int(event->modifiers().toInt() >> 25) & 0x7, p.x(), p.y());
    // Accepted even when nothing was forwarded, so Qt does not offer the turn to the parent
    // widget.
    event->accept();
}

void oxbase::adoptPart(QObject *part, bool passWheel)
{
    ObjectTree::adopt(this, part);
    // Tracking is not inherited from the parent widget, so each part needs its own.
    if (auto *widget = qobject_cast<QWidget *>(part))
        widget->setMouseTracking(true);
    part->installEventFilter(this);
    // A repeated call with another passWheel value switches the part over, and the contains test
    // keeps it from being listed twice.
    if (passWheel && !wheelParts_.contains(part))
        wheelParts_.append(part);
    else if (!passWheel)
        wheelParts_.removeAll(part);
}

void oxbase::setShowsNoHelp(QObject *part, bool none)
{
    // The event filter skips the whole move handling for a listed part, so moves over it do not
    // run the mouse-move hook either.
    if (none && !quietParts_.contains(part))
        quietParts_.append(part);
    else if (!none)
        quietParts_.removeAll(part);
}

bool oxbase::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::Wheel)
        return QWidget::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return QWidget::eventFilter(watched, event);
    if (type == QEvent::MouseMove && !quietParts_.contains(watched)) {
        auto *move = static_cast<QMouseEvent *>(event);
        // mapTo needs this control to be a widget ancestor of the part. The move is only observed
        // and still reaches the part, unlike a forwarded wheel turn.
        containerMouseMove(move->buttons(), move->modifiers(), widget->mapTo(this, move->position().toPoint()));
    } else if (type == QEvent::Wheel && wheelParts_.contains(watched)) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint p = widget->mapTo(this, wheel->position().toPoint()) + QPoint(x(), y());
        forwardMouseWheel(wheel->angleDelta().y(), int(wheel->modifiers().toInt() >> 25) & 0x7, p.x(), p.y());
        // True keeps the turn from the part, which would otherwise scroll or change its value as
        // well as the forwarding target.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- error box --------------------------------------------------------------------------

QString oxbase::errorExplanation(int number) const
{
    // A number outside the list has no explanation, which the box text shows as a blank line.
    if (std::find(explainedNumbers.begin(), explainedNumbers.end(), number) == explainedNumbers.end())
        return QString();
    // These two numbers use the control's own wording instead of the shared table, so they must be
    // tested before the shared lookup.
    if (number == 34)
        return QStringLiteral("Operation is invalid for a Memo, General, or Picture field. ");
    if (number == 111)
        return QStringLiteral("Cannot update the cursor. ");
    return karvo::errorExplanation(number);
}

QString oxbase::errorBoxText(int number, const QString &method, int line) const
{
    const QChar cr = QLatin1Char('\r');
    QString text;
    text += QStringLiteral("Fatal Internal Error - Call Support") + cr;
    text += cr;
    text += QStringLiteral("Error Number: ") + rightAligned(number) + cr;
    // The line is added even when the explanation is empty, so the module, method and line entries
    // keep their places.
    text += errorExplanation(number) + cr;
    text += QStringLiteral("Module Name :") + objectName() + cr;
    text += QStringLiteral("Method Name :") + method + cr;
    text += QStringLiteral("Line Number :") + rightAligned(line) + cr;
    text += m_errorLine;
    return text;
}

void oxbase::errorBox(int number, const QString &method, int line) const
{
    MessageBoxes::current()->show(errorBoxText(number, method, line), QString(), MessageBoxes::Buttons::Ok, MessageBoxes::Icon::None);
}

} // namespace karvo
