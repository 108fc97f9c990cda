// The page frame of a page set: pages on a stacked layout, with a tab bar the window may show.
// The tab order is the frame's own list; the page objects keep their names (Page1..PageN).
#pragma once

#include <QList>
#include <QWidget>

class QStackedLayout;
class QTabBar;

namespace karvo {

class oxpageframe : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int PageCount READ pageCount WRITE setPageCount)
    Q_PROPERTY(int ActivePage READ activePage WRITE setActivePage)
    Q_PROPERTY(bool Tabs READ tabsShown WRITE setTabsShown)

public:
    explicit oxpageframe(QWidget *parent = nullptr);

    int pageCount() const { return int(pages_.size()); }
    // Adds pages named Page<n> at the end, or removes the last ones in tab order.
    void setPageCount(int count);
    // 1-based, in tab order; values outside 1..PageCount are ignored.
    int activePage() const;
    void setActivePage(int page);
    bool tabsShown() const;
    void setTabsShown(bool shown);

    // The page at a place of the tab order (1-based), or the page of that object name.
    Q_INVOKABLE QWidget *page(int order) const;
    QWidget *page(const QString &name) const;
    // Moves a page to another place of the tab order (1-based).
    void setPageOrder(QWidget *page, int order);
    int pageOrder(const QWidget *page) const;
    void setCaption(QWidget *page, const QString &caption);

signals:
    void activePageChanged(int page);

private:
    void makeTabs();
    void rebuildTabs();

    QTabBar *tabs_ = nullptr;
    QStackedLayout *stack_;
    QList<QWidget *> pages_;
};

} // namespace karvo
