// Builds the controls of a statement page from the field table: one framework control per row,
// named, captioned, hooked and placed in the page's grid, in the page's control and tab order.
#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace karvo {
class oxbase;
}

namespace karvo::statement {

struct StatementField;

class StatementPageBuilder {
public:
    // Creates the controls of page `page` (1 to 13) inside `container`, which becomes their
    // container in the framework's tree and gets a grid layout. Gives the controls in the page's
    // control order.
    static QList<oxbase *> build(QWidget *container, int page);

    // A caption with the access-key mark "\<" in the form Qt shows ("&"); a "&" of the text
    // itself stays visible.
    static QString qtCaption(const QString &caption);

private:
    static oxbase *create(const StatementField &field, QWidget *container);
};

} // namespace karvo::statement
