// The scroll bars' value model and their drawn track.
#include "framework/oxscrollbar.h"

#include "classes/conversions.h"
#include "framework/labelledcontrol.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>

namespace karvo {

namespace {
// Keeps a number between two bounds and mirrors it in a thumb that travels between two buttons.
// Keys, button clicks, track presses, drags and accepted new bounds all end in setValue, which
// clamps the number, runs the change hook and then places the thumb. A drag runs the other way
// first: the thumb moves, and valueFromThumb turns its place into a number. The parts exist only
// after buildParts; until then the track methods return 0 and placeThumb does nothing.
double numberOf(const QVariant &v) { return readNumber(dataToString(v)); }
} // namespace

oxscrollbar::oxscrollbar(QWidget *parent) : oxbase(parent)
{
    m_hasStorage = false;
    m_myType = QStringLiteral("N");
    m_value = value_;
    setFocusPolicy(Qt::StrongFocus);
}

// The value comes last so that it is clamped to the final bounds. Each accepted bound and the
// value itself go through setValue, so the change hook can run three times here.
void oxscrollbar::creationStep()
{
    setLargeChange(setNumericProperty(large_, 10));
    setSmallChange(setNumericProperty(small_, 1));
    setScrollBarMax(setNumericProperty(max_, 100));
    setScrollBarMin(setNumericProperty(min_, 1));
    setValue(setNumericProperty(value_, 1));
}

QVariant oxscrollbar::value() const
{
    return stringToData(dataToString(value_), m_myType.isEmpty() ? QStringLiteral("N") : m_myType);
}

void oxscrollbar::setValue(const QVariant &value)
{
    // std::clamp needs min_ <= max_, which the two bound setters keep. With bounds 1 and 100, 250
    // becomes 100.
    value_ = std::clamp(numberOf(value), min_, max_);
    m_value = value_;
    // Runs on every assignment, even of the same number. If the hook assigns another value,
    // placeThumb below still uses the latest one.
    changeHook();
    placeThumb();
}

void oxscrollbar::setScrollBarMax(const QVariant &bound)
{
    const double n = numberOf(bound);
    // Written as a negated test so that a NaN is refused too. The span stays above 0, which
    // placeThumb needs for its division.
    if (!(n > min_ && n - min_ < maxSpan))
        return;
    max_ = n;
    // Pulls the value into the new range: 80 becomes 50 when the upper bound drops to 50. The hook
    // runs even if the number stays.
    setValue(value_);
}

void oxscrollbar::setScrollBarMin(const QVariant &bound)
{
    const double n = numberOf(bound);
    // Checked against the present upper bound, so going from 1..100 to 200..300 needs the upper
    // bound first; a lower bound of 200 would be ignored against 100.
    if (!(n < max_ && max_ - n < maxSpan))
        return;
    min_ = n;
    setValue(value_);
}

double oxscrollbar::checkedStep(const QVariant &step)
{
    const double n = numberOf(step);
    // A step out of range becomes 1, not the nearest limit: 40000 gives 1, as do 0 and 0.5.
    return n >= 1 && n <= 32767 ? n : 1;
}

void oxscrollbar::changeHook() { runHook(m_myIChangeCommand, this, "myIChangeCommand"); }

// ---- the drawn parts ----------------------------------------------------------------------

void oxscrollbar::buildParts(Qt::Orientation orientation, const char *upName, const char *downName)
{
    // Set first, because along, startOf and lengthOf pick their axis by it.
    orientation_ = orientation;
    const bool vertical = orientation == Qt::Vertical;
    up_ = new QToolButton(this);
    up_->setObjectName(QString::fromLatin1(upName));
    up_->setArrowType(vertical ? Qt::UpArrow : Qt::LeftArrow);
    down_ = new QToolButton(this);
    down_->setObjectName(QString::fromLatin1(downName));
    down_->setArrowType(vertical ? Qt::DownArrow : Qt::RightArrow);
    auto *thumb = new QFrame(this);
    thumb->setObjectName(QStringLiteral("Image1"));
    thumb->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The background must be painted for the role change in the focus handlers to show as a
    // colour.
    thumb->setAutoFillBackground(true);
    thumb->setBackgroundRole(QPalette::Button);
    thumb_ = thumb;
    for (QWidget *part : {static_cast<QWidget *>(up_), static_cast<QWidget *>(down_), thumb_}) {
        // The bar itself keeps the focus, so that its own keyPressEvent gets the keys.
        part->setFocusPolicy(Qt::NoFocus);
        adoptPart(part, false);
    }
    // Up and left lower the number, down and right raise it. The step is read at the click, so a
    // later smallChange counts at once.
    connect(up_, &QToolButton::clicked, this, [this] { bumpUp(small_); });
    connect(down_, &QToolButton::clicked, this, [this] { bumpDown(small_); });
    setMinimumSize(vertical ? QSize(16, 64) : QSize(64, 16));
}

void oxscrollbar::resizeEvent(QResizeEvent *event)
{
    if (up_) {
        const int w = width();
        const int h = height();
        if (orientation_ == Qt::Vertical) {
            // Buttons and thumb are squares as wide as the bar. On a bar of 16 by 200 the lower
            // button starts at 184, and the thumb may go from 16 to 168.
            up_->setGeometry(0, 0, w, w);
            down_->setGeometry(0, h - w, w, w);
            thumb_->setGeometry(0, thumb_->y(), w, w);
        } else {
            up_->setGeometry(0, 0, h, h);
            down_->setGeometry(w - h, 0, h, h);
            thumb_->setGeometry(thumb_->x(), 0, h, h);
        }
        placeThumb();
    }
    oxbase::resizeEvent(event);
}

int oxscrollbar::trackStart() const { return up_ ? startOf(up_) + lengthOf(up_) : 0; }
// Leaves room for the thumb before the second button. On a very short bar this falls below
// trackStart, and the callers allow for that.
int oxscrollbar::trackEnd() const { return down_ ? startOf(down_) - lengthOf(thumb_) : 0; }
int oxscrollbar::thumbPosition() const { return thumb_ ? startOf(thumb_) : 0; }

void oxscrollbar::moveThumbTo(int position)
{
    if (orientation_ == Qt::Vertical)
        thumb_->move(thumb_->x(), position);
    else
        thumb_->move(position, thumb_->y());
}

void oxscrollbar::placeThumb()
{
    if (!thumb_)
        return;
    // 0 at the lower bound, 1 at the upper. With bounds 1..100 and a track of 16..168, the value
    // 34 gives 33/99, so the thumb goes to 16 + 51 = 67.
    const double fraction = (value_ - min_) / (max_ - min_);
    moveThumbTo(trackStart() + int(std::lround(fraction * (trackEnd() - trackStart()))));
}

void oxscrollbar::valueFromThumb()
{
    const int span = trackEnd() - trackStart();
    // Without room to travel the thumb's place says nothing, and the division below would fail.
    if (span <= 0) {
        setValue(min_);
        return;
    }
    setValue(min_ + double(thumbPosition() - trackStart()) / span * (max_ - min_));
}

// ---- mouse, keys and focus --------------------------------------------------------------------

void oxscrollbar::mousePressEvent(QMouseEvent *event)
{
    oxbase::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    if (!thumb_)
        return;
    // A press beyond the thumb pages towards the upper bound, one before it towards the lower.
    if (along(event->position().toPoint()) > thumbPosition())
        bumpDown(large_);
    else
        bumpUp(large_);
    // Reads the number back from the thumb's whole pixel, which runs the hook a second time. On a
    // 152 pixel track with bounds 1..100, paging from 1 by 10 gives 11, then about 10.77.
    valueFromThumb();
}

void oxscrollbar::mouseReleaseEvent(QMouseEvent *event)
{
    oxbase::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && pressed_ && rect().contains(event->position().toPoint()))
        runHook(m_myKCCommand, this, "myKCCommand");
    pressed_ = false;
}

bool oxscrollbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != thumb_ || !thumb_)
        return oxbase::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton)
            break;
        // Measured in the bar's coordinates, since the thumb's own would move along with it during
        // the drag.
        pressAt_ = along(mapFromGlobal(press->globalPosition().toPoint()));
        m_oldPosition = thumbPosition();
        m_imSliding = true;
        m_mouseIsDown = true;
        return true;
    }
    case QEvent::MouseMove: {
        oxbase::eventFilter(watched, event); // the help text
        if (!m_imSliding)
            return true;
        auto *move = static_cast<QMouseEvent *>(event);
        const int moved = along(mapFromGlobal(move->globalPosition().toPoint())) - pressAt_;
        // The inner max keeps the clamp's limits in order on a bar too short for its thumb. A
        // thumb at 92 pressed at 100 and dragged to 130 goes to 122.
        const int position = std::clamp(m_oldPosition + moved, trackStart(), std::max(trackStart(), trackEnd()));
        if (position != thumbPosition()) {
            moveThumbTo(position);
            // Runs the hook at each new position of the drag; the release can run it once more.
            valueFromThumb();
            m_valueChanged = true;
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!m_imSliding)
            break;
        m_imSliding = false;
        m_mouseIsDown = false;
        // Nothing in this class turns valueChanged off, so after one real drag a press and release
        // without movement runs the hook too.
        if (m_valueChanged)
            changeHook();
        return true;
    default:
        break;
    }
    return oxbase::eventFilter(watched, event);
}

void oxscrollbar::keyPressEvent(QKeyEvent *event)
{
    const bool vertical = orientation_ == Qt::Vertical;
    const int key = event->key();
    if (key == (vertical ? Qt::Key_Up : Qt::Key_Left))
        bumpUp(small_);
    else if (key == (vertical ? Qt::Key_Down : Qt::Key_Right))
        bumpDown(small_);
    else if (key == Qt::Key_PageUp)
        bumpUp(large_);
    else if (key == Qt::Key_PageDown)
        bumpDown(large_);
    else if (key == Qt::Key_Home)
        setValue(min_);
    else if (key == Qt::Key_End)
        setValue(max_);
    else
        return oxbase::keyPressEvent(event);
    event->accept();
}

bool oxscrollbar::event(QEvent *event)
{
    // Caught here because QWidget::event uses Tab for moving the focus before keyPressEvent would
    // see it.
    if (m_ignoreTabs && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            key->accept();
            return true;
        }
    }
    return oxbase::event(event);
}

void oxscrollbar::focusInEvent(QFocusEvent *event)
{
    oxbase::focusInEvent(event);
    // The thumb in the highlight colour shows where the keys go.
    if (thumb_)
        thumb_->setBackgroundRole(QPalette::Highlight);
    // The colour above follows every focus change, while the help text and the hook wait for a
    // real one.
    if (LabelledControl::isSpuriousFocusChange(event->reason()))
        return;
    showHelpText();
    runHook(m_myGotFocus, this, "myGotFocus");
}

void oxscrollbar::focusOutEvent(QFocusEvent *event)
{
    oxbase::focusOutEvent(event);
    if (thumb_)
        thumb_->setBackgroundRole(QPalette::Button);
    if (!LabelledControl::isSpuriousFocusChange(event->reason()))
        runHook(m_myLostFocus, this, "myLostFocus");
}

} // namespace karvo
