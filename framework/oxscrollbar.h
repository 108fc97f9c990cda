// The scroll bars' value model: a number kept between two bounds and moved by a small and a
// large step; every assignment of the value runs the change hook. The vertical and horizontal
// bars (oxvscrolbar, oxhscrollbar) draw themselves out of framework parts on this base: two
// buttons and a thumb that can be dragged along the track between them.
#pragma once

#include "framework/oxbase.h"

class QToolButton;

namespace karvo {

class oxscrollbar : public oxbase {
    Q_OBJECT
    Q_PROPERTY(QVariant scrollBarMin READ scrollBarMin WRITE setScrollBarMin)
    Q_PROPERTY(QVariant scrollBarMax READ scrollBarMax WRITE setScrollBarMax)
    Q_PROPERTY(QVariant largeChange READ largeChange WRITE setLargeChange)
    Q_PROPERTY(QVariant smallChange READ smallChange WRITE setSmallChange)
    Q_PROPERTY(bool ignoreTabs MEMBER m_ignoreTabs)
    Q_PROPERTY(bool imSliding MEMBER m_imSliding)
    Q_PROPERTY(bool valueChanged MEMBER m_valueChanged)
    Q_PROPERTY(int oldPosition MEMBER m_oldPosition)

public:
    // The widest span between the bounds, exclusive.
    static constexpr double maxSpan = 2147483600.0;

    explicit oxscrollbar(QWidget *parent = nullptr);

    // The creation step, run once the window has set its properties: an empty step, bound or
    // value (0, "" or false) takes its default, any other becomes the number its text begins with.
    virtual void creationStep();

    QVariant value() const override;
    void setValue(const QVariant &value) override;
    QVariant scrollBarMin() const { return min_; }
    QVariant scrollBarMax() const { return max_; }
    QVariant largeChange() const { return large_; }
    QVariant smallChange() const { return small_; }
    void setScrollBarMin(const QVariant &bound);
    void setScrollBarMax(const QVariant &bound);
    void setLargeChange(const QVariant &step) { large_ = checkedStep(step); }
    void setSmallChange(const QVariant &step) { small_ = checkedStep(step); }

    double number() const { return value_; }
    void bumpUp(double amount) { setValue(value_ - amount); }
    void bumpDown(double amount) { setValue(value_ + amount); }

    // The drawn parts (null on the plain value model).
    QToolButton *upButton() const { return up_; }
    QToolButton *downButton() const { return down_; }
    QWidget *thumb() const { return thumb_; }
    // Where the thumb's leading edge may go, in the bar's coordinates along its axis.
    int trackStart() const;
    int trackEnd() const;
    int thumbPosition() const;

protected:
    // Builds the two buttons and the thumb along the orientation.
    void buildParts(Qt::Orientation orientation, const char *upName, const char *downName);
    // Places the thumb for the value, and the value for the thumb's place.
    void placeThumb();
    void valueFromThumb();

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // With the focus on the bar, the arrow keys along it step it, Page Up and Page Down page it,
    // and Home and End take it to its bounds: each through the value assignment.
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    bool m_ignoreTabs = false;
    bool m_imSliding = false;
    bool m_valueChanged = false;
    int m_oldPosition = 0;
    int pressAt_ = 0; // mouseY of the vertical bar, mouseX of the horizontal one

private:
    static double checkedStep(const QVariant &step);
    int along(const QPoint &p) const { return orientation_ == Qt::Vertical ? p.y() : p.x(); }
    int lengthOf(const QWidget *w) const { return orientation_ == Qt::Vertical ? w->height() : w->width(); }
    int startOf(const QWidget *w) const { return orientation_ == Qt::Vertical ? w->y() : w->x(); }
    void moveThumbTo(int position);
    void changeHook();

    double value_ = 1;
    double min_ = 1;
    double max_ = 100;
    double large_ = 10;
    double small_ = 1;
    Qt::Orientation orientation_ = Qt::Vertical;
    QToolButton *up_ = nullptr;
    QToolButton *down_ = nullptr;
    QWidget *thumb_ = nullptr;
    bool pressed_ = false;
};

} // namespace karvo
