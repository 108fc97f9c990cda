// The labelled controls' common behaviour.
#include "framework/labelledcontrol.h"

#include "framework/incdec.h"
#include "framework/objecttree.h"
#include "core/globals.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QMouseEvent>

namespace karvo {

LabelledControl::LabelledControl(QWidget *parent, int parts, const QString &labelCaption) : oxbase(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(4);
    if (parts & WithLabel) {
        label_ = new QLabel(labelCaption, this);
        label_->setObjectName(QStringLiteral("Label1"));
        layout->addWidget(label_);
        adoptPart(label_, false);
    }
    if (parts & WithStepper) {
        stepper_ = new incdec(this);
        ObjectTree::adopt(this, stepper_);
    }
}

void LabelledControl::setInner(QWidget *inner, const QString &name)
{
    inner_ = inner;
    inner->setObjectName(name);
    static_cast<QHBoxLayout *>(layout())->addWidget(inner, 1);
    adoptPart(inner, false);
    // The platform control's own pieces (a spinner's text, a box's viewport) show the help text too.
    for (QWidget *piece : inner->findChildren<QWidget *>())
        watchPart(piece);
}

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
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return event->key() - Qt::Key_A + 1;
    const QString text = event->text();
    return text.isEmpty() ? 0 : int(text.at(0).unicode());
}

bool LabelledControl::sameItemText(QStringView a, QStringView b)
{
    auto trimmed = [](QStringView t) {
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };
    return trimmed(a) == trimmed(b);
}

bool LabelledControl::isSpuriousFocusChange(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

QVariant LabelledControl::convertRead(const QVariant &inner) const
{
    const QString type = m_myType.isEmpty() ? innerType() : m_myType;
    return stepper_ ? stepper_->sToData(stepper_->dToString(inner), type) : inner;
}

QVariant LabelledControl::convertWrite(const QVariant &value) const
{
    return stepper_ ? stepper_->sToData(stepper_->dToString(value), innerType()) : value;
}

void LabelledControl::trackFocus()
{
    if (QObject *w = formWindow())
        w->setProperty("currentOXFormControl", objectName());
}

void LabelledControl::gotFocusSteps(QWidget *inner, bool track)
{
    if (track)
        trackFocus();
    showHelpText();
    runHook(m_myGotFocus, inner, "myGotFocus");
}

void LabelledControl::lostFocusSteps(QWidget *inner)
{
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

bool LabelledControl::familyKeyPress(QKeyEvent *event, QObject *running, bool stepping)
{
    if (isModifierKey(event))
        return false; // a modifier alone is no key press of the control
    m_myKeypress = keyCode(event);
    if (stepping && stepper_ && !m_myIncDec.isEmpty() && (event->modifiers() & Qt::ControlModifier)
        && (event->key() == Qt::Key_D || event->key() == Qt::Key_L)) {
        stepInner(event->key() == Qt::Key_D);
        return true;
    }
    runHook(m_myKCCommand, running, "myKCCommand");
    return false;
}

void LabelledControl::stepInner(bool up)
{
    const QVariant current = innerValue();
    const QString type = m_myType.isEmpty() ? QStringLiteral("C") : m_myType;
    const QVariantList args{current, m_myIncDec, type};
    setInnerValue(up ? stepper_->incit(args) : stepper_->decit(args));
    programmaticChange();
}

bool LabelledControl::readPart(QObject *part, const QString &name, QVariant *out) const
{
    if (part == inner_ && name.compare(QLatin1String("value"), Qt::CaseInsensitive) == 0 && innerValue().isValid()) {
        *out = innerValue();
        return true;
    }
    return false;
}

bool LabelledControl::writePart(QObject *part, const QString &name, const QVariant &value)
{
    if (part == inner_ && name.compare(QLatin1String("value"), Qt::CaseInsensitive) == 0) {
        setInnerValue(value);
        programmaticChange();
        return true;
    }
    return false;
}

bool LabelledControl::eventFilter(QObject *watched, QEvent *event)
{
    auto *part = qobject_cast<QWidget *>(watched);
    if (part && watched != topBorder() && watched != bottomBorder() && watched != leftBorder() && watched != rightBorder()) {
        switch (event->type()) {
        case QEvent::FocusIn:
            partFocusIn(part, static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::FocusOut:
            partFocusOut(part, static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::KeyPress:
            if (partKeyPress(part, static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                labelPressed_ = part == label_;
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && part == label_ && labelPressed_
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
    } else if (part && event->type() == QEvent::MouseButtonDblClick) {
        partDoubleClicked(part); // an edge
    }
    return oxbase::eventFilter(watched, event);
}

} // namespace karvo
