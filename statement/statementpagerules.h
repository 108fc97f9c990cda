// The ruling of a statement page as the printed form has it: grey bands behind the headings, a
// rule under every line, rules left of the amount columns. It paints the page's background only;
// the pointer and the keyboard pass through it to the page and its controls.
#pragma once

#include <QLine>
#include <QList>
#include <QRect>
#include <QWidget>

namespace karvo::statement {

class StatementPageRules : public QWidget {
    Q_OBJECT

public:
    explicit StatementPageRules(QWidget *page);

    void setRules(const QList<QRect> &bands, const QList<QLine> &lines);
    const QList<QRect> &bands() const { return bands_; }
    const QList<QLine> &lines() const { return lines_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QRect> bands_;
    QList<QLine> lines_;
};

} // namespace karvo::statement
