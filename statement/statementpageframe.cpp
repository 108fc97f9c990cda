// A stacked set of pages; a QTabWidget would put containers of its own between the pages and
// their controls and break the `parent` chains of the hooks.
#include "statement/statementpageframe.h"

#include "framework/objecttree.h"

#include <QStackedLayout>

namespace karvo::statement {

StatementPageFrame::StatementPageFrame(QWidget *parent, int count)
    : QWidget(parent), stack_(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("Pageframe1"));
    if (parent)
        ObjectTree::adopt(parent, this);
    for (int i = 1; i <= count; ++i) {
        auto *p = new QWidget(this);
        p->setObjectName(QStringLiteral("Page%1").arg(i));
        ObjectTree::adopt(this, p);
        stack_->addWidget(p);
        pages_.append(p);
    }
}

QWidget *StatementPageFrame::page(int page) const
{
    return page >= 1 && page <= pageCount() ? pages_[page - 1] : nullptr;
}

void StatementPageFrame::setActivePage(int page)
{
    if (!this->page(page))
        return;
    active_ = page;
    stack_->setCurrentIndex(page - 1);
    emit pageActivated(page);
}

} // namespace karvo::statement
