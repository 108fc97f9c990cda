// One of the four edge lines of a control (topBorder, bottomBorder, leftBorder, rightBorder):
// the control draws it; this object is what a window or a command text hides or colours. It is
// made the first time something asks for it.
#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>

namespace karvo {

class oxbase;

class oxedge : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ isShown WRITE setShown)
    Q_PROPERTY(QVariant BorderColor READ colourValue WRITE setColourValue)

public:
    enum Side { Top, Bottom, Left, Right };
    static constexpr int sides = 4;
    static const char *nameOf(Side side);

    oxedge(oxbase *owner, Side side);

    Side side() const { return side_; }
    bool isShown() const;
    void setShown(bool shown);
    // An invalid colour draws the line in the palette's Mid.
    QColor colour() const;
    void setColour(const QColor &colour);
    // As a description line gives it: a colour number (red + 256 green + 65536 blue) or a colour.
    QVariant colourValue() const { return colour(); }
    void setColourValue(const QVariant &value);

private:
    oxbase *owner_;
    Side side_;
};

} // namespace karvo
