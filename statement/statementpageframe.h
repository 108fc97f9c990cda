// The statement window's page frame Pageframe1: thirteen pages without tabs, one shown at a
// time, turned by its ActivePage.
#pragma once

#include <QList>
#include <QWidget>

class QStackedLayout;

namespace karvo::statement {

class StatementPageFrame : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ActivePage READ activePage WRITE setActivePage)
    Q_PROPERTY(int PageCount READ pageCount)

public:
    // Creates the pages Page1 to Page<count>, each a container of the framework's tree.
    StatementPageFrame(QWidget *parent, int count);

    int activePage() const { return active_; }
    // Turns to page `page` (1 to the count) and announces its activation; another number
    // changes nothing.
    void setActivePage(int page);
    int pageCount() const { return int(pages_.size()); }
    QWidget *page(int page) const;

signals:
    void pageActivated(int page);

private:
    QStackedLayout *stack_;
    QList<QWidget *> pages_;
    int active_ = 0;
};

} // namespace karvo::statement
