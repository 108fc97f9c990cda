// The ruling of a statement page.
#include "statement/statementpagerules.h"

#include <QPainter>

namespace karvo::statement {

StatementPageRules::StatementPageRules(QWidget *page) : QWidget(page)
{
    setObjectName(QStringLiteral("pageRules"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void StatementPageRules::setRules(const QList<QRect> &bands, const QList<QLine> &lines)
{
    if (bands == bands_ && lines == lines_)
        return;
    bands_ = bands;
    lines_ = lines;
    update();
}

void StatementPageRules::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &p = palette();
    // A light band: halfway between the page's own colour and the rules' colour.
    const QColor window = p.color(QPalette::Window);
    const QColor mid = p.color(QPalette::Mid);
    const QColor band((window.red() * 3 + mid.red()) / 4, (window.green() * 3 + mid.green()) / 4,
                      (window.blue() * 3 + mid.blue()) / 4);
    for (const QRect &r : std::as_const(bands_))
        painter.fillRect(r, band);
    painter.setPen(QPen(mid, 1));
    painter.drawLines(lines_);
}

} // namespace karvo::statement
