// The search of a statement window.
#include "statement/model/statementsearch.h"

#include <algorithm>

namespace karvo::stmtmodel {

namespace {

// Zero padding makes the order of the texts agree with the order of the numbers: 7 becomes "0007"
// and sorts before "0012". The clamp keeps the width at four, which npControl relies on when it
// cuts the first eight characters off an entry.
QString fourDigits(int n) { return QString::number(std::clamp(n, 0, 9999)).rightJustified(4, QLatin1Char('0')); }

struct Entry {
    QString text;
    int field; // index into the fields handed in
};

// The visit list with each entry's field; stable, so equal entries keep the window's order.
QList<Entry> visitEntries(const QList<SearchField> &fields)
{
    QList<Entry> entries;
    entries.reserve(fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        const SearchField &f = fields.at(i);
        // Page 2, tab index 15 and control 3 give "00020015 3 name". The first eight characters
        // are the key that npControl compares; the rest only orders boxes with the same page and
        // tab index.
        entries.append({fourDigits(f.page) + fourDigits(f.tabIndex) + QLatin1Char(' ')
                            + QString::number(f.controlIndex) + QLatin1Char(' ') + f.name,
                        i});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.text < b.text; });
    return entries;
}

QStringList textsOf(const QList<Entry> &entries)
{
    QStringList texts;
    texts.reserve(entries.size());
    for (const Entry &e : entries)
        texts.append(e.text);
    return texts;
}

} // namespace

// "s1T price" gives forwards, match case and "price". Any other second character means backwards,
// and any other third one ignores case. A request that is too short gives an empty text, which
// findinform refuses.
SearchRequest SearchRequest::parse(const QString &request)
{
    SearchRequest r;
    r.forwards = request.mid(1, 1) == QLatin1String("1");
    r.matchCase = request.mid(2, 1) == QLatin1String("T");
    r.text = request.mid(3).trimmed();
    return r;
}

QStringList StatementSearch::sortEditableControls(const QList<SearchField> &fields)
{
    return textsOf(visitEntries(fields));
}

// The list must be sorted. Forwards takes the first entry not below the key, backwards the last
// one not above it; if there is none, the walk starts at the first or the last entry. With the
// keys 00010005 and 00010010, the key 00010007 gives 2 forwards and 1 backwards. An empty list
// gives 0.
int StatementSearch::npControl(const QStringList &visitList, const QString &key, bool forwards)
{
    const qsizetype n = visitList.size();
    if (n == 0)
        return 0;
    if (forwards) {
        for (qsizetype i = 0; i < n; ++i)
            if (visitList.at(i).left(8) >= key)
                return int(i + 1);
        return 1;
    }
    for (qsizetype i = n - 1; i >= 0; --i)
        if (visitList.at(i).left(8) <= key)
            return int(i + 1);
    return int(n);
}

int StatementSearch::searchIn(const QString &haystack, const QString &needle, bool matchCase, int after)
{
    // A 1-based hit position is also the 0-based index of the character after the hit's start, so
    // passing the last hit as "after" moves on by one character and finds overlapping hits: "aa"
    // in "aaa" is found at 1, then at 2.
    const int from = std::max(after, 0);
    if (needle.isEmpty() || from > haystack.size())
        return 0;
    // Case folding character by character keeps the positions of the value.
    const qsizetype hit = haystack.indexOf(needle, from, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return hit < 0 ? 0 : int(hit) + 1;
}

SearchResult StatementSearch::findinform(const QString &request, const QList<SearchField> &fields, int activePage,
                                         const QString &startField)
{
    const SearchRequest parsed = SearchRequest::parse(request);
    if (parsed.text.isEmpty())
        return {SearchError::NO_SEARCH_TERM, std::nullopt};
    const QStringList visitList = sortEditableControls(fields);
    if (visitList.isEmpty())
        return {SearchError::UNSEARCHABLE_FORM, std::nullopt};

    // Stored only after both refusals above, so a refused request leaves the previous search ready
    // for Find Again.
    searchString_ = parsed.text;
    searchDirection_ = parsed.forwards;
    searchMatchCase_ = parsed.matchCase;

    // The start key: the active page and the tab index of the last box of that name on it.
    int tabIndex = 0;
    int bestIndex = -1;
    for (const SearchField &f : fields) {
        if (f.page == activePage && f.name == startField && f.controlIndex > bestIndex) {
            bestIndex = f.controlIndex;
            tabIndex = f.tabIndex;
        }
    }
    // Without such a box the tab index stays 0, so a forward walk starts at the first box of the
    // active page, or on a later page if this one has none.
    const QString key = fourDigits(activePage) + fourDigits(tabIndex);
    const int start = npControl(visitList, key, searchDirection_);

    searchFromControl_ = start;
    searchToControl_ = start;
    lastPos_ = 0;
    lastLength_ = 0;
    searchCurrentControl_ = 0;
    return searchMe(fields);
}

SearchResult StatementSearch::findagaininform(const QList<SearchField> &fields)
{
    // searchMe leaves lastPos_ at 0 when it finds nothing, so Find Again works only after a hit.
    if (searchCurrentControl_ == 0 || lastPos_ == 0)
        return {SearchError::MUST_START_SEARCH, std::nullopt};
    const qsizetype n = fields.size();
    if (n == 0 || searchFromControl_ > n || searchToControl_ > n) {
        // The window's boxes are not the ones the search was started on.
        reset();
        return {SearchError::MUST_START_SEARCH, std::nullopt};
    }
    SearchResult result = searchMe(fields);
    // The text was found before: what is missing now is another place after the last one.
    if (result.error == SearchError::SEARCH_TERM_NOT_FOUND)
        result.error = SearchError::NO_FURTHER_HITS;
    return result;
}

SearchResult StatementSearch::searchMe(const QList<SearchField> &fields)
{
    const QList<Entry> entries = visitEntries(fields);
    const int n = int(entries.size());
    if (n == 0)
        return {SearchError::UNSEARCHABLE_FORM, std::nullopt};
    int current = std::clamp(searchFromControl_, 1, n);
    // The end stays at the box where the search began while searchFromControl_ moves to each hit,
    // so repeated Find Again calls together make one circle.
    const int to = std::clamp(searchToControl_, 1, n);
    // At most one full circle plus the rest of the box of the last hit.
    for (int steps = 0; steps <= n; ++steps) {
        searchCurrentControl_ = current;
        const Entry &entry = entries.at(current - 1);
        const SearchField &field = fields.at(entry.field);
        // Only the first box is searched from after the last hit. A miss sets lastPos_ to 0, so
        // the next box is searched from its first character.
        lastPos_ = searchIn(field.text, searchString_, searchMatchCase_, lastPos_);
        if (lastPos_ != 0) {
            searchFromControl_ = current;
            SearchHit hit;
            hit.field = field.name;
            hit.page = field.page;
            hit.controlIndex = field.controlIndex;
            hit.fieldIndex = entry.field;
            hit.position = lastPos_;
            hit.length = int(searchString_.size());
            return {SearchError::None, hit};
        }
        if (searchDirection_)
            current = current == n ? 1 : current + 1;
        else
            current = current == 1 ? n : current - 1;
        // Tested after the move, so the starting box itself is searched first: with three entries
        // and a forward start at 2 the walk visits 2, 3 and 1 and stops on coming back to 2.
        if (current == to)
            break;
    }
    searchCurrentControl_ = current;
    lastPos_ = 0;
    return {SearchError::SEARCH_TERM_NOT_FOUND, std::nullopt};
}

} // namespace karvo::stmtmodel
