// Draws the program's icon and the notice pictures with QPainter, so no binary ships for them.
#include "shell/pictures.h"

#include "core/globals.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace karvo {

namespace {
// Paints the icon, the notice pictures and the splash at run time, all from one motif, drawSheet,
// in the three colours below. Pictures::picture first tries a file of the given name in the
// globals' cwd and turns to Pictures::drawn when that file is absent or does not load.
// Pictures::drawn chooses between the splash and a notice text by how the name begins. Nothing is
// cached, so each call loads or paints afresh.
const QColor navy(0x1d, 0x3b, 0x6e);
const QColor paper(0xfb, 0xf8, 0xef);
const QColor gold(0xc8, 0x9b, 0x2c);

// A sheet of the statement: a page with ruled lines and a house over it.
void drawSheet(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(navy, r.width() / 40));
    p.setBrush(paper);
    p.drawRoundedRect(r, r.width() / 12, r.width() / 12);
    p.setPen(QPen(navy.lighter(160), r.width() / 60));
    // The lines lie at 0.58, 0.68, 0.78 and 0.88 of the height, clear of the house. On the
    // notice's 66 by 86 sheet the house ends about 37 below the top edge and the first line comes
    // at about 50.
    for (int i = 0; i < 4; ++i) {
        const qreal y = r.top() + r.height() * (0.58 + 0.1 * i);
        p.drawLine(QPointF(r.left() + r.width() * 0.15, y), QPointF(r.right() - r.width() * 0.15, y));
    }
    QPainterPath house;
    // The house is measured in w, half the sheet's width, for its heights too, so it keeps its
    // shape whatever the sheet's proportions.
    const qreal cx = r.center().x(), top = r.top() + r.height() * 0.12, w = r.width() * 0.5;
    house.moveTo(cx, top);
    house.lineTo(cx + w / 2, top + w * 0.4);
    house.lineTo(cx + w * 0.38, top + w * 0.4);
    house.lineTo(cx + w * 0.38, top + w * 0.8);
    house.lineTo(cx - w * 0.38, top + w * 0.8);
    house.lineTo(cx - w * 0.38, top + w * 0.4);
    house.lineTo(cx - w / 2, top + w * 0.4);
    house.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(house);
}

QPixmap drawNotice(const QString &text)
{
    QPixmap pixmap(320, 110);
    pixmap.fill(paper);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet takes x 12 to 78 and the text starts at 90, so widening one means moving the
    // other.
    drawSheet(p, QRectF(12, 12, 66, 86));
    p.setPen(navy);
    QFont font(QStringLiteral("Liberation Serif"), 15, QFont::Bold);
    p.setFont(font);
    p.drawText(QRectF(90, 10, 222, 90), Qt::AlignVCenter | Qt::TextWordWrap, text);
    return pixmap;
}

QPixmap drawSplash()
{
    QPixmap pixmap(420, 240);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0, navy);
    sky.setColorAt(1, navy.lighter(170));
    // The gradient covers the whole pixmap, which matters because a new QPixmap starts with
    // undefined content.
    p.fillRect(pixmap.rect(), sky);
    drawSheet(p, QRectF(24, 30, 130, 176));
    p.setPen(paper);
    p.setFont(QFont(QStringLiteral("Liberation Serif"), 34, QFont::Bold));
    p.drawText(QRectF(170, 40, 240, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Karvo"));
    p.setFont(QFont(QStringLiteral("Liberation Serif"), 14));
    p.drawText(QRectF(170, 100, 240, 80), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Uniform Settlement Statement"));
    return pixmap;
}
} // namespace

QIcon Pictures::icon()
{
    QIcon icon;
    for (int size : {16, 32, 64}) {
        QPixmap pixmap(size, size);
        // Clears the undefined start content and leaves the margin round the sheet see-through.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        drawSheet(p, QRectF(size * 0.1, size * 0.04, size * 0.8, size * 0.92));
        // The painter must let go of the pixmap before the icon takes it.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPixmap Pictures::drawn(const QString &name)
{
    // Lower case and a match on the beginning make number and extension irrelevant: "Splash2.JPG"
    // becomes "splash2.jpg" and still gives the splash.
    const QString key = name.toLower();
    if (key.startsWith(QLatin1String("splash")))
        return drawSplash();
    if (key.startsWith(QLatin1String("updatingsystem")))
        return drawNotice(QStringLiteral("Closing form and updating Karvo"));
    if (key.startsWith(QLatin1String("savingas")))
        return drawNotice(QStringLiteral("Saving to a new file"));
    if (key.startsWith(QLatin1String("loadingprintpreview")))
        return drawNotice(QStringLiteral("Loading the print preview"));
    // Any other name, the empty one included, ends here, so the caller always gets a drawing.
    return drawNotice(QStringLiteral("Please be patient"));
}

QPixmap Pictures::picture(const QString &name)
{
    const QString path = globals().cwd + QLatin1Char('/') + name;
    if (QFileInfo::exists(path)) {
        // A file that exists but is no readable image gives a null pixmap and falls through to the
        // drawing.
        QPixmap pixmap(path);
        if (!pixmap.isNull())
            return pixmap;
    }
    return drawn(name);
}

} // namespace karvo
