// The shared part of the preferences and field-script dialogs.
#include "preferences/pageddialog.h"

#include "framework/accesskeys.h"
#include "framework/ccmndbtn.h"
#include "framework/oxpageframe.h"
#include "framework/oxpageset.h"

#include <QMdiSubWindow>
#include <QTabBar>

namespace karvo::preferences {

// Gives a dialog its tabbed page set, finds controls and buttons by name and closes the dialog
// through its frame. buildPageSet must run once before page controls are added, since it creates
// the frame and one empty control list per page. Mouse tracking and the event filters let the
// derived dialog see moves over tabs and pages.
PagedDialog::PagedDialog()
{
    setMouseTracking(true);
    AccessKeys::install();
}

oxpageset *PagedDialog::buildPageSet(int count)
{
    auto *pageset = new oxpageset(this);
    pageset->setProperty("hasStorage", false);
    pageset->setProperty("myHelpText", QString());
    frame_ = pageset->pageframe();
    frame_->setPageCount(count);
    frame_->setTabsShown(true);
    frame_->setMouseTracking(true);
    frame_->installEventFilter(this);
    // The tabs take their mouse moves themselves.
    if (auto *tabs = frame_->findChild<QTabBar *>(QStringLiteral("tabs"))) {
        tabs->setMouseTracking(true);
        tabs->installEventFilter(this);
    }
    for (int page = 1; page <= count; ++page) {
        QWidget *container = frame_->page(page);
        container->setMouseTracking(true);
        container->installEventFilter(this);
        pages_.append(QList<oxbase *>());
    }
    return pageset;
}

const QList<oxbase *> &PagedDialog::pageControls(int page) const
{
    // A page number out of range gives this shared empty list, so callers can loop over the
    // reference without a check.
    static const QList<oxbase *> none;
    return page >= 1 && page <= pages_.size() ? pages_[page - 1] : none;
}

oxbase *PagedDialog::control(int page, const QString &name) const
{
    // With a repeated name the first control in page order wins.
    for (oxbase *c : pageControls(page))
        if (c->objectName() == name)
            return c;
    return nullptr;
}

ccmndbtn *PagedDialog::button(const QString &name) const
{
    for (ccmndbtn *b : buttons_)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

void PagedDialog::closeDialog()
{
    // Closing the inner widget alone would leave its frame behind.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

QList<QWidget *> PagedDialog::pageList() const
{
    QList<QWidget *> pages;
    for (int order = 1; order <= frame_->pageCount(); ++order)
        pages.append(frame_->page(order));
    return pages;
}

} // namespace karvo::preferences
