// The visit list sorts as text, so it runs page by page and, within a page, in tab order.
#include "statement/statementsearch.h"

#include "statement/karvoform.h"
#include "statement/oxkarvo.h"

#include "framework/oxpageframe.h"

#include "framework/ceditbox.h"
#include "shell/core/errorlist.h"
#include "shell/core/globals.h"
#include "shell/kvoerrorwindow.h"

#include <algorithm>

namespace karvo::statement {

namespace {

QString fourDigits(int n)
{
    // The padding makes text order agree with number order: "0002" sorts before "0010", where "2"
    // would sort after "10". This holds for 0 to 9999; longer numbers are not cut and would shift
    // the fields behind them.
    return QString::number(n).rightJustified(4, u'0');
}

} // namespace

// With the current entry at 0, findAgain asks for a new search instead of walking on.
void StatementSearch::reset()
{
    searchCurrentControl_ = 0;
    lastPos_ = 0;
}

int StatementSearch::sortEditableControls()
{
    workArray_.clear();
    for (int page = 1; page <= form_->pageFrame()->pageCount(); ++page) {
        int index = 0;
        for (oxbase *c : form_->pageControls(page)) {
            // Counts before the searchable test, so the index is the control's place among all
            // controls of the page. searchMe and showHit use it to fetch the control again.
            ++index;
            if (!c->property("searchable").toBool())
                continue;
            // Page 2, tab index 15, seventh control gives "00020015 7 " and the name. Readers rely
            // on these widths: the visit key is the first eight characters and the index starts at
            // character 9.
            workArray_.append(fourDigits(page) + fourDigits(c->property("myTabOrder").toInt()) + u' '
                              + QString::number(index) + u' ' + c->objectName());
        }
    }
    std::sort(workArray_.begin(), workArray_.end());
    return int(workArray_.size());
}

// Takes the nearest entry at or beyond the key in the walking direction, wrapping round when there
// is none. With keys 00010002, 00010005 and 00020001, the key 00010003 gives entry 2 forwards and
// 1 backwards; 00020009 forwards wraps to 1. An empty list gives 0.
int StatementSearch::npControl(const QString &key, bool forwards) const
{
    const int count = int(workArray_.size());
    if (forwards) {
        for (int i = 0; i < count; ++i)
            if (workArray_[i].left(8) >= key)
                return i + 1;
        return count ? 1 : 0;
    }
    for (int i = count - 1; i >= 0; --i)
        if (workArray_[i].left(8) <= key)
            return i + 1;
    return count;
}

void StatementSearch::searchInit(const QString &request, const QString &startField)
{
    form_->setProperty("usePagesInSearch", true);
    // In "s1Tloan" the "1" means forwards, the "T" means match case and "loan" is the term. A term
    // of blanks alone is empty after trimming and is refused.
    searchDirection_ = request.mid(1, 1) == u"1";
    searchMatchCase_ = request.mid(2, 1) == u"T";
    searchString_ = request.mid(3).trimmed();
    if (searchString_.isEmpty()) {
        kvoError(errors::NO_SEARCH_TERM);
        return;
    }
    if (sortEditableControls() == 0) {
        kvoError(errors::UNSEARCHABLE_FORM);
        return;
    }
    const int page = form_->pageFrame()->activePage();
    // Stays when the start field is not on the active page. The key then sorts ahead of the page's
    // entries with a higher tab index, so a forward walk begins at the top of the page.
    QString tab = QStringLiteral("0000");
    for (oxbase *c : form_->pageControls(page))
        if (c->objectName() == startField)
            tab = fourDigits(c->property("myTabOrder").toInt());
    // Both ends start at the same entry. A hit later moves searchFromControl_, while
    // searchToControl_ stays and marks where the circle closes.
    searchFromControl_ = searchToControl_ = npControl(fourDigits(page) + tab, searchDirection_);
    lastPos_ = 0;
    lastLength_ = 0;
    searchCurrentControl_ = 0;
    searchMe();
}

void StatementSearch::findAgain()
{
    // A search that ended without a hit leaves lastPos_ at 0, so it cannot be continued either.
    if (searchCurrentControl_ == 0 || lastPos_ == 0) {
        kvoError(errors::MUST_START_SEARCH);
        return;
    }
    searchMe();
}

void StatementSearch::searchMe()
{
    searchCurrentControl_ = searchFromControl_;
    // The list is built anew for each walk, and the entry number kept from the last one may no
    // longer fit, hence the range test.
    const int count = sortEditableControls();
    if (count == 0 || searchCurrentControl_ < 1 || searchCurrentControl_ > count)
        return;
    for (;;) {
        const QString &entry = workArray_[searchCurrentControl_ - 1];
        const int page = entry.left(4).toInt();
        const int index = entry.mid(9).section(u' ', 0, 0).toInt();
        auto *box = qobject_cast<ceditbox *>(form_->pageControls(page).value(index - 1));
        // After a hit lastPos_ is not 0, so findAgain looks in the same box first, going by that
        // position. A miss sets it to 0, and the next box starts afresh.
        lastPos_ = box ? box->searchMe(QVariantList{searchString_, searchMatchCase_, lastPos_}) : 0;
        if (lastPos_ != 0) {
            searchFromControl_ = searchCurrentControl_;
            showHit(searchCurrentControl_);
            return;
        }
        if (searchDirection_)
            searchCurrentControl_ = searchCurrentControl_ == count ? 1 : searchCurrentControl_ + 1;
        else
            searchCurrentControl_ = searchCurrentControl_ == 1 ? count : searchCurrentControl_ - 1;
        // Tested after the step, so the starting entry is searched before it can end the walk.
        // With three entries and a start at 2, forwards visits 2, 3 and 1, then stops.
        if (searchCurrentControl_ == searchToControl_)
            break;
    }
    kvoError(errors::SEARCH_TERM_NOT_FOUND);
}

void StatementSearch::showHit(int entry)
{
    const QString &text = workArray_[entry - 1];
    const int page = text.left(4).toInt();
    const int index = text.mid(9).section(u' ', 0, 0).toInt();
    auto *box = qobject_cast<ceditbox *>(form_->pageControls(page).value(index - 1));
    if (!box)
        return;
    // The page is brought to the front before the focus is set, as a box on a hidden page cannot
    // take the keyboard.
    if (form_->pageFrame()->activePage() != page)
        form_->pageFrame()->setActivePage(page);
    box->edit()->setFocus(Qt::OtherFocusReason);
    // lastPos_ counts from 1, with 0 meaning no hit, while the selection starts from 0: a hit at 5
    // selects from 4.
    box->setSelStart(lastPos_ - 1);
    box->setSelLength(int(searchString_.size()));
    form_->controller()->playSound(globals().cwd + QStringLiteral("/Click.wav"));
}

} // namespace karvo::statement
