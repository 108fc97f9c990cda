// The labelled controls' common behaviour.
#include "framework/labelledcontrol.h"

#include "framework/accesskeys.h"
#include "framework/incdec.h"
#include "framework/objecttree.h"
#include "core/globals.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace karvo {

namespace {
// The frame around the parts (the edge lines) and the room between the caption and the control.
constexpr int margin = 1;
// Used while captionSpacing_ is negative. A caption 40 wide then puts the inner control at x = 1 +
// 40 + 4 = 45.
constexpr int spacing = 4;
} // namespace

// The parts are bits of one number, so 3 asks for both. Only the flags are recorded here; label()
// and stepper() make the widgets on first use. A control without WithLabel also starts with its
// caption not shown.
LabelledControl::LabelledControl(QWidget *parent, int parts, const QString &labelCaption)
    : oxbase(parent), caption_(labelCaption), captionShown_(parts & WithLabel), hasLabel_(parts & WithLabel),
      hasStepper_(parts & WithStepper)
{
    AccessKeys::install();
}

// Makes the widget from a const method, which is why label_ is mutable and the control is cast.
// label_ has to be set before partsMoved(), because labelShown() and placeParts() choose between
// widget and painted caption by it. Afterwards the label's own text counts and caption_ is no
// longer kept up to date.
QLabel *LabelledControl::label() const
{
    if (!label_ && hasLabel_) {
        // From now on the label widget shows the caption the control painted.
        auto *self = const_cast<LabelledControl *>(this);
        label_ = new QLabel(caption_, self);
        label_->setObjectName(QStringLiteral("Label1"));
        self->adoptPart(label_, labelPassesWheel_);
        // A child made while its parent is already on the screen stays hidden until show() is
        // called. With a hidden parent nothing is needed, as the label appears together with it,
        // unless hide() was called on it.
        if (!captionShown_)
            label_->hide();
        else if (self->isVisible())
            label_->show();
        self->partsMoved();
        // The repaint removes the painted caption, which would otherwise stay visible beneath the
        // label.
        self->update();
    }
    return label_;
}

// The text goes in before the caption is shown, so the room is worked out for the new text and not
// for the old one.
void LabelledControl::setCaption(const QString &caption)
{
    setCaptionText(caption);
    setCaptionShown(!caption.isEmpty());
}

QString LabelledControl::captionText() const { return label_ ? label_->text() : caption_; }

void LabelledControl::setCaptionText(const QString &text)
{
    if (label_) {
        label_->setText(text);
        return;
    }
    if (caption_ == text)
        return;
    caption_ = text;
    // A hidden caption takes no room, so its new text needs neither placing nor painting until
    // setCaptionShown() does both.
    if (captionShown_) {
        partsMoved();
        update();
    }
}

void LabelledControl::setCaptionShown(bool shown)
{
    if (label_) {
        // isHidden() equal to shown means the label is in the opposite state of the one wanted.
        // Comparing isVisible() would mislead while the window itself is not yet shown.
        if (label_->isHidden() == shown)
            label_->setVisible(shown);
        return;
    }
    if (captionShown_ == shown)
        return;
    captionShown_ = shown;
    partsMoved();
    update();
}

// With no flags set the font metrics honour line breaks, so a caption of two lines is measured two
// lines high.
QSize LabelledControl::paintedCaptionSize() const { return fontMetrics().size(0, caption_); }

// A negative value means "not fixed", so 0 is a real width or gap. The parameter spacing hides the
// file's constant of the same name within this method.
void LabelledControl::setCaptionRoom(int width, int spacing)
{
    if (captionWidth_ == width && captionSpacing_ == spacing)
        return;
    captionWidth_ = width;
    captionSpacing_ = spacing;
    partsMoved();
}

void LabelledControl::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the caption lies on top of whatever it draws.
    oxbase::paintEvent(event);
    if (label_ || !captionShown_ || caption_.isEmpty())
        return;
    // The caption as a plain label draws it: left, centred in height, no access-key marks.
    QPainter painter(this);
    // visualAlignment() turns left into right when the layout runs from right to left.
    style()->drawItemText(&painter, captionRect_, QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter),
                          palette(), isEnabled(), caption_, foregroundRole());
}

// Relies on placeParts() having set captionRect_. Before that, and while no caption is painted,
// the rectangle is empty and no point hits it.
bool LabelledControl::onCaption(const QPoint &point) const
{
    return !label_ && captionShown_ && captionRect_.contains(point);
}

// Only remembers where the press began. The click is decided on release, and both must lie on the
// painted caption.
void LabelledControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        captionPressed_ = onCaption(event->position().toPoint());
    oxbase::mousePressEvent(event);
}

void LabelledControl::mouseReleaseEvent(QMouseEvent *event)
{
    // Worked out before captionPressed_ is reset, since the answer depends on it. label() then
    // makes the widget, so from the first click on, eventFilter() reports the clicks through
    // labelPressed_ instead.
    const bool clicked = event->button() == Qt::LeftButton && captionPressed_ && onCaption(event->position().toPoint());
    captionPressed_ = false;
    oxbase::mouseReleaseEvent(event);
    // A click on the painted caption is the label's click.
    if (clicked)
        partClicked(label());
}

void LabelledControl::contextMenuEvent(QContextMenuEvent *event)
{
    // onCaption() is asked first so that a menu request elsewhere on the control does not make the
    // label widget.
    if (onCaption(event->pos()) && partContextMenu(label(), event->globalPos())) {
        event->accept();
        return;
    }
    oxbase::contextMenuEvent(event);
}

incdec *LabelledControl::stepper() const
{
    if (!stepper_ && hasStepper_) {
        auto *self = const_cast<LabelledControl *>(this);
        stepper_ = new incdec(self);
        ObjectTree::adopt(self, stepper_);
    }
    return stepper_;
}

// Asking by name is enough to make the part, in any letter case. A part the constructor did not
// ask for is left to the base class.
QObject *LabelledControl::lazyPart(const QString &name)
{
    if (hasLabel_ && name.compare(QLatin1String("Label1"), Qt::CaseInsensitive) == 0)
        return label();
    if (hasStepper_ && name.compare(QLatin1String("Incdec1"), Qt::CaseInsensitive) == 0)
        return stepper();
    return oxbase::lazyPart(name);
}

// inner_ is set before partsMoved(), which lays out whatever inner_ points to. The list of child
// widgets is taken once, so a piece the platform control makes later is not watched.
void LabelledControl::setInner(QWidget *inner, const QString &name)
{
    inner_ = inner;
    inner->setObjectName(name);
    adoptPart(inner, false);
    // The platform control's own pieces (a spinner's text, a box's viewport) show the help text too.
    for (QWidget *piece : inner->findChildren<QWidget *>())
        watchPart(piece);
    partsMoved();
}

// The name is read first and the old control let go before the new one takes that name. The old
// widget is only hidden, so pointers to it hold until the caller deletes it.
void LabelledControl::replaceInner(QWidget *inner)
{
    QWidget *old = inner_;
    const QString name = old->objectName();
    ObjectTree::adopt(nullptr, old);
    old->hide();
    if (isVisible())
        inner->show();
    setInner(inner, name);
}

// Asks isHidden(), not isVisible(), so a label counts as shown even before its window is on the
// screen.
bool LabelledControl::labelShown() const { return label_ ? !label_->isHidden() : captionShown_; }

// Sums the widths and takes the greater height. A caption of 40 x 16 and an inner control of 100 x
// 22 with the usual gap give 40 + 4 + 100 + 2 = 146 by 22 + 2 = 24. The gap counts only when both
// are shown.
QSize LabelledControl::partsSize(bool minimum) const
{
    const auto sizeOf = [minimum](const QWidget *w) {
        QSize s = minimum ? w->minimumSizeHint() : w->sizeHint();
        // A size the window fixed counts as it is.
        return s.expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
    };
    QSize size(0, 0);
    if (labelShown()) {
        size = label_ ? sizeOf(label_) : paintedCaptionSize();
        if (captionWidth_ >= 0)
            size.setWidth(captionWidth_);
    }
    const int gap = captionSpacing_ >= 0 ? captionSpacing_ : spacing;
    if (inner_ && !inner_->isHidden()) {
        const QSize i = sizeOf(inner_);
        size.setWidth(size.width() + (labelShown() ? gap : 0) + i.width());
        size.setHeight(std::max(size.height(), i.height()));
    }
    return size + QSize(2 * margin, 2 * margin);
}

QSize LabelledControl::sizeHint() const { return partsSize(false); }

QSize LabelledControl::minimumSizeHint() const { return partsSize(true); }

// The layout around the control is told in both cases, because its size hint may have changed even
// while it is hidden.
void LabelledControl::partsMoved()
{
    // Sizes are asked for (a caption's text laid out) only once the control is on the screen.
    if (isVisible())
        placeParts();
    else
        partsUnplaced_ = true;
    updateGeometry();
}

// Works from left to right. In a control 200 wide the room runs from 1 to 198; a caption 40 wide
// ends at 40, x becomes 45, and the inner control gets 198 + 1 - 45 = 154.
void LabelledControl::placeParts()
{
    partsUnplaced_ = false;
    const QRect room = rect().adjusted(margin, margin, -margin, -margin);
    int x = room.left();
    const auto place = [&room](QWidget *w, int left, int width) {
        // The height is held within the part's own limits and the rest is split above and below. A
        // part fixed at 22 in a room of 30 starts 4 lower than the room.
        const int h = std::clamp(room.height(), w->minimumHeight(), w->maximumHeight());
        w->setGeometry(left, room.top() + (room.height() - h) / 2, width, h);
    };
    const bool innerShown = inner_ && !inner_->isHidden();
    // Cleared first, so a caption that is hidden or has become a widget leaves no area behind that
    // onCaption() would still accept.
    captionRect_ = QRect();
    if (labelShown()) {
        int wanted = captionWidth_;
        if (wanted < 0)
            wanted = label_ ? label_->sizeHint().width() : paintedCaptionSize().width();
        // Without a shown inner control the caption takes the whole room; otherwise it is cut to
        // the room when its wanted width is greater.
        const int w = innerShown ? std::min(wanted, room.width()) : room.width();
        if (label_)
            place(label_, x, w);
        else
            captionRect_ = QRect(x, room.top(), w, room.height());
        x += w + (captionSpacing_ >= 0 ? captionSpacing_ : spacing);
    }
    // QRect::right() is the last pixel inside, hence the + 1. The lower limit of 0 covers a
    // caption that leaves nothing.
    if (innerShown)
        place(inner_, x, std::max(0, room.right() + 1 - x));
}

void LabelledControl::resizeEvent(QResizeEvent *event)
{
    oxbase::resizeEvent(event);
    if (isVisible())
        placeParts();
    else
        partsUnplaced_ = true;
}

bool LabelledControl::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // Catches up once on all the placing that partsMoved() and resizeEvent() put off while the
        // control was hidden.
        if (partsUnplaced_)
            placeParts();
        break;
    case QEvent::LayoutRequest:
        // A part whose size changed (a caption, a button's face) asks its parent for room.
        partsMoved();
        break;
    default:
        break;
    }
    return oxbase::event(event);
}

// Mouse tracking delivers moves without a pressed button, and the filter sends the part's events
// through eventFilter() before the part sees them.
void LabelledControl::watchPart(QWidget *part)
{
    part->setMouseTracking(true);
    part->installEventFilter(this);
}

bool LabelledControl::defaultApplies() const
{
    return dataToString(m_hasDefault).toUpper() == QLatin1String("T");
}

void LabelledControl::setToDefault()
{
    if (defaultApplies())
        setValue(m_myDefault);
}

// Named keys come first, then Ctrl with a letter, then the typed text. The codes are not unique:
// Ctrl+C and Page Down both give 3, Ctrl+G and Delete both give 7.
int LabelledControl::keyCode(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Tab: return 9;
    case Qt::Key_Backtab: return 15;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 127;
    case Qt::Key_Delete: return 7;
    case Qt::Key_Insert: return 22;
    case Qt::Key_Up: return 5;
    case Qt::Key_Down: return 24;
    case Qt::Key_Left: return 19;
    case Qt::Key_Right: return 4;
    case Qt::Key_Home: return 1;
    case Qt::Key_End: return 6;
    case Qt::Key_PageUp: return 18;
    case Qt::Key_PageDown: return 3;
    default: break;
    }
    // Ctrl with a letter gives its place in the alphabet, so Ctrl+A is 1 and Ctrl+Z is 26.
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return event->key() - Qt::Key_A + 1;
    // A key that produces no text and is not listed above gives 0. Of a longer text only the first
    // UTF-16 unit counts.
    const QString text = event->text();
    return text.isEmpty() ? 0 : int(text.at(0).unicode());
}

// Only blanks at the end are dropped: "ab  " equals "ab", but " ab" does not, and letter case
// counts.
bool LabelledControl::sameItemText(QStringView a, QStringView b)
{
    auto trimmed = [](QStringView t) {
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };
    return trimmed(a) == trimmed(b);
}

namespace {
// The controls whose focus is away, each waiting to come back or to be left for good.
QList<QPointer<LabelledControl>> &awayControls()
{
    // One list shared by all labelled controls. Its guarded pointers turn null when a control is
    // deleted, so whoever walks it must test each entry.
    static QList<QPointer<LabelledControl>> away;
    return away;
}
} // namespace

// The nearest window of the window area wins over the top-level window, so two such windows within
// one main window are separate scopes.
const QWidget *LabelledControl::focusScope(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (qobject_cast<const QMdiSubWindow *>(w))
            return w;
    return widget ? widget->window() : nullptr;
}

bool LabelledControl::focusGoesAway(const QWidget *part, Qt::FocusReason reason)
{
    if (isSpuriousFocusChange(reason))
        return true;
    const QWidget *scope = focusScope(part);
    // The focus widget is already the new one while the old one hears of its loss.
    if (const QWidget *next = QApplication::focusWidget()) {
        // A window of the window area that is raised takes the focus itself for a moment and
        // hands it back to the control that had it.
        if (qobject_cast<const QMenuBar *>(next) || qobject_cast<const QMenu *>(next) || next == scope)
            return true;
        // The next widget in the same scope means a real leave; one in another scope means the
        // focus is only away.
        return focusScope(next) != scope;
    }
    // No focus anywhere: a window of the window area that is switched away from clears its
    // focus first; a hidden control in a window that stays active is simply left.
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(scope))
        return !(sub->windowState() & Qt::WindowActive);
    return scope && !scope->isActiveWindow();
}

void LabelledControl::focusIn(QWidget *part, Qt::FocusReason reason)
{
    // Must come before the loop below, which would otherwise report this very control as left.
    if (awayPart_ == part) {
        // The focus is back from a menu or another window: the control was never left.
        awayPart_.clear();
        awayControls().removeAll(this);
        return;
    }
    // Entering a control of the window ends the focus that went away from another one.
    const QWidget *scope = focusScope(part);
    // A copy is walked because finishAway() takes its control out of the shared list during the
    // loop.
    const QList<QPointer<LabelledControl>> away = awayControls();
    // The old control's leave thus runs before the new one's entry. This also covers another part
    // of the same control whose focus was away.
    for (const QPointer<LabelledControl> &other : away)
        if (other && other->awayPart_ && focusScope(other->awayPart_) == scope)
            other->finishAway();
    partFocusIn(part, reason);
}

void LabelledControl::focusOut(QWidget *part, Qt::FocusReason reason)
{
    if (focusGoesAway(part, reason)) {
        awayPart_ = part;
        // Entries of deleted controls are swept out here, and the test below keeps a control from
        // being listed twice.
        awayControls().removeAll(nullptr);
        if (!awayControls().contains(this))
            awayControls().append(this);
        return;
    }
    partFocusOut(part, reason);
}

void LabelledControl::finishAway()
{
    // The waiting state is cleared before partFocusOut() runs, so a focus change caused by that
    // call does not find this control still waiting and finish it twice.
    QPointer<QWidget> part = awayPart_;
    awayPart_.clear();
    awayControls().removeAll(this);
    if (part)
        partFocusOut(part, Qt::OtherFocusReason);
}

QVariant LabelledControl::convertRead(const QVariant &inner) const
{
    // A set myType decides the type read; otherwise the inner control's own type does. Without a
    // stepper the value passes through unchanged.
    const QString type = m_myType.isEmpty() ? innerType() : m_myType;
    return hasStepper_ ? incdec::textToData(incdec::dataToText(inner), type) : inner;
}

// Ignores myType on purpose of the direction: the value goes into the inner control, so that
// control's type decides.
QVariant LabelledControl::convertWrite(const QVariant &value) const
{
    return hasStepper_ ? incdec::textToData(incdec::dataToText(value), innerType()) : value;
}

void LabelledControl::trackFocus()
{
    if (QObject *w = formWindow())
        w->setProperty("currentOXFormControl", objectName());
}

void LabelledControl::gotFocusSteps(QWidget *inner, bool track)
{
    // The window property is set before the hook runs, so myGotFocus already reads this control's
    // name there.
    if (track)
        trackFocus();
    showHelpText();
    runHook(m_myGotFocus, inner, "myGotFocus");
}

void LabelledControl::lostFocusSteps(QWidget *inner)
{
    // The undo text is gone before myLostFocus runs, and the display mask is applied after it, so
    // a mask the hook changes takes effect at once.
    globals().theUndoText.clear();
    runHook(m_myLostFocus, inner, "myLostFocus");
    inner->setProperty("format", m_myDisplayMask);
    inner->update();
}

bool LabelledControl::isModifierKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Control: case Qt::Key_Shift: case Qt::Key_Alt: case Qt::Key_Meta: case Qt::Key_AltGr:
    case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock: case Qt::Key_Super_L: case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

// The key code is stored before anything runs, so both a step and myKCCommand can read it. Ctrl+D
// steps up and Ctrl+L down; a key taken for stepping does not run the hook.
bool LabelledControl::familyKeyPress(QKeyEvent *event, QObject *running, bool stepping)
{
    if (isModifierKey(event))
        return false; // a modifier alone is no key press of the control
    m_myKeypress = keyCode(event);
    if (stepping && hasStepper_ && !m_myIncDec.isEmpty() && (event->modifiers() & Qt::ControlModifier)
        && (event->key() == Qt::Key_D || event->key() == Qt::Key_L)) {
        stepInner(event->key() == Qt::Key_D);
        return true;
    }
    runHook(m_myKCCommand, running, "myKCCommand");
    return false;
}

// An unset myType steps as "C". The order of the arguments is value, step, type.
// programmaticChange() comes last, when the new value is in place.
void LabelledControl::stepInner(bool up)
{
    const QVariant current = innerValue();
    const QString type = m_myType.isEmpty() ? QStringLiteral("C") : m_myType;
    const QVariantList args{current, m_myIncDec, type};
    setInnerValue(up ? stepper()->incit(args) : stepper()->decit(args));
    programmaticChange();
}

bool LabelledControl::readPart(QObject *part, const QString &name, QVariant *out) const
{
    // An invalid inner value counts as "not answered here", so false is returned and out is left
    // untouched.
    if (part == inner_ && name.compare(QLatin1String("value"), Qt::CaseInsensitive) == 0 && innerValue().isValid()) {
        *out = innerValue();
        return true;
    }
    return false;
}

bool LabelledControl::writePart(QObject *part, const QString &name, const QVariant &value)
{
    if (part == inner_ && name.compare(QLatin1String("value"), Qt::CaseInsensitive) == 0) {
        // The inner control holds its own type: a logical written into a text box is "T" or "F".
        setInnerValue(convertWrite(value));
        programmaticChange();
        return true;
    }
    return false;
}

// An event is held back from the part only when partKeyPress() or partContextMenu() takes it; the
// others still go on to the base class.
bool LabelledControl::eventFilter(QObject *watched, QEvent *event)
{
    auto *part = qobject_cast<QWidget *>(watched);
    // These two events arrive even while the control itself is hidden, so partsMoved() hears of
    // the change and marks the placing as due.
    if (part && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        && (part == label_ || part == inner_)) {
        // A caption shown or hidden gives its room to the control, or takes it back.
        partsMoved();
    }
    if (part) {
        switch (event->type()) {
        case QEvent::FocusIn:
            focusIn(part, static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::FocusOut:
            focusOut(part, static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::KeyPress:
            if (partKeyPress(part, static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::MouseButtonPress:
            // Every left press sets this anew, so a press on another part cancels an earlier one
            // on the label.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                labelPressed_ = label_ && part == label_;
            break;
        case QEvent::MouseButtonRelease:
            // The position is relative to the label, and a release outside it is no click.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && label_ && part == label_ && labelPressed_
                && label_->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
                labelPressed_ = false;
                partClicked(part);
            }
            break;
        case QEvent::MouseButtonDblClick:
            partDoubleClicked(part);
            break;
        case QEvent::ContextMenu:
            if (partContextMenu(part, static_cast<QContextMenuEvent *>(event)->globalPos()))
                return true;
            break;
        default:
            break;
        }
    }
    return oxbase::eventFilter(watched, event);
}

} // namespace karvo

namespace karvo {

void LabelledControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click on an edge line is the control's own, one on the caption the label's.
    if (onEdge(event->position().toPoint()))
        partDoubleClicked(this);
    else if (onCaption(event->position().toPoint()))
        partDoubleClicked(label());
    oxbase::mouseDoubleClickEvent(event);
}

} // namespace karvo
