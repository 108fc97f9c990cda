// Lays out one statement page on the column grid: every control in its row and at its grid place,
// rows one box high (a box of several lines takes three rows, a heading as many as its lines need),
// the page's foot at the bottom; and tells the page's ruling where the bands and rules go.
#pragma once

#include "statement/statementgrid.h"

#include <QLayout>
#include <QList>
#include <QPointer>

namespace karvo {
class LabelledControl;
}

namespace karvo::statement {

class StatementPageRules;

class StatementPageLayout : public QLayout {
    Q_OBJECT

public:
    // How a control takes part in the ruling.
    enum class Role {
        Plain,
        Band,  // a heading: its row stands on a grey band
        Wraps, // a heading whose text wraps inside its place (the amount columns' headings)
    };

    StatementPageLayout(QWidget *page, int pageNumber);
    ~StatementPageLayout() override;

    // A control at a grid place of a row (the foot row: below every other, at the page's bottom).
    void addControl(LabelledControl *control, int row, const QString &place, Role role, bool multiLine);
    void setRules(StatementPageRules *rules) { rules_ = rules; }

    StatementGrid grid(int width) const;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(entries_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }

    static constexpr int footRow = 90;

private:
    struct Entry {
        QLayoutItem *item = nullptr;
        LabelledControl *control = nullptr;
        int row = 0;
        int rows = 1;
        QString place;
        Role role = Role::Plain;
    };

    QFontMetrics metrics() const;
    // Heights of the rows 0 to the last, for a page of that width.
    QList<int> rowHeights(const StatementGrid &grid) const;
    int heightFor(int width) const;
    int entryHeight(const Entry &e, const StatementGrid &grid) const;
    static void place(LabelledControl *control, const StatementGrid::Place &where, int y, int height);

    StatementGrid::Kind kind_;
    QList<Entry> entries_;
    QPointer<StatementPageRules> rules_;
};

} // namespace karvo::statement
