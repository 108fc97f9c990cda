// The page frame: a QStackedLayout holds the pages, so the framework's own tree stays the
// only path from a control to its page and window.
#include "framework/oxpageframe.h"

#include "framework/objecttree.h"

#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace karvo {

// The order of pages_ gives the page numbers, counted from 1, while stack_ only decides which page
// is visible. The two are matched by widget pointer, so reordering pages_ leaves the stack alone.
// The optional tab bar mirrors pages_ and is refilled by rebuildTabs; code that changes it blocks
// its signals, so that currentChanged does not feed back into setActivePage.
oxpageframe::oxpageframe(QWidget *parent) : QWidget(parent), stack_(new QStackedLayout)
{
    setObjectName(QStringLiteral("Pageframe1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(stack_, 1);
    setPageCount(2);
}

void oxpageframe::makeTabs()
{
    // The tab bar is made when a window first shows it.
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->setExpanding(true);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, tabs_);
    // Tab indexes start at 0 and pages at 1. The range check drops the -1 that a tab bar without
    // tabs reports.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index < pages_.size())
            setActivePage(index + 1);
    });
    rebuildTabs();
}

void oxpageframe::setPageCount(int count)
{
    count = std::max(0, count);
    // Surplus pages go from the end, together with their controls. Each leaves the stack and the
    // object tree before the delete, so neither keeps a dangling pointer.
    while (pages_.size() > count) {
        QWidget *last = pages_.takeLast();
        stack_->removeWidget(last);
        ObjectTree::adopt(nullptr, last);
        delete last;
    }
    while (pages_.size() < count) {
        // Growing from 2 to 4 adds Page3 and Page4.
        const int n = int(pages_.size()) + 1;
        auto *page = new QWidget(this);
        page->setObjectName(QStringLiteral("Page") + QString::number(n));
        page->setProperty("Caption", QStringLiteral("Page") + QString::number(n));
        ObjectTree::adopt(this, page);
        pages_.append(page);
        stack_->addWidget(page);
    }
    rebuildTabs();
}

int oxpageframe::activePage() const
{
    const int index = pages_.indexOf(stack_->currentWidget());
    return index < 0 ? 0 : index + 1;
}

void oxpageframe::setActivePage(int page)
{
    // Asking for the page already shown returns early, so activePageChanged is emitted only on a
    // real change.
    if (page < 1 || page > pages_.size() || page == activePage())
        return;
    stack_->setCurrentWidget(pages_.at(page - 1));
    if (tabs_) {
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(page - 1);
    }
    emit activePageChanged(page);
}

bool oxpageframe::tabsShown() const { return tabs_ && !tabs_->isHidden(); }

void oxpageframe::setTabsShown(bool shown)
{
    // Hiding tabs that were never shown does not create the bar.
    if (shown && !tabs_)
        makeTabs();
    if (tabs_)
        tabs_->setVisible(shown);
}

QWidget *oxpageframe::page(int order) const
{
    return (order >= 1 && order <= pages_.size()) ? pages_.at(order - 1) : nullptr;
}

QWidget *oxpageframe::page(const QString &name) const
{
    for (QWidget *p : pages_)
        if (p->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

void oxpageframe::setPageOrder(QWidget *page, int order)
{
    const int from = int(pages_.indexOf(page));
    if (from < 0 || order < 1 || order > pages_.size())
        return;
    // Moving changes numbers, not the visible page. With A, B, C and A visible, moving C to 1
    // gives C, A, B: A stays visible as page 2, and activePageChanged is not emitted.
    QWidget *current = stack_->currentWidget();
    pages_.move(from, order - 1);
    rebuildTabs();
    if (tabs_) {
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(int(pages_.indexOf(current)));
    }
}

int oxpageframe::pageOrder(const QWidget *page) const
{
    // An unknown page has index -1 and so gives 0, which is no valid page number.
    return int(pages_.indexOf(const_cast<QWidget *>(page))) + 1;
}

void oxpageframe::setCaption(QWidget *page, const QString &caption)
{
    if (!page)
        return;
    page->setProperty("Caption", caption);
    rebuildTabs();
}

void oxpageframe::rebuildTabs()
{
    if (!tabs_)
        return;
    // Removing and adding tabs shifts the current index; unblocked, those signals would switch the
    // visible page.
    const QSignalBlocker block(tabs_);
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    for (QWidget *p : std::as_const(pages_))
        tabs_->addTab(p->property("Caption").toString());
    const int index = int(pages_.indexOf(stack_->currentWidget()));
    if (index >= 0)
        tabs_->setCurrentIndex(index);
}

} // namespace karvo
