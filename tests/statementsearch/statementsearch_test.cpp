// The statement search on a window of thirteen pages of boxes, as plain data.
#include "statement/model/searcherrornumbers.h"
#include "statement/model/statementsearch.h"

#include <gtest/gtest.h>

#include <ostream>

namespace karvo::stmtmodel {
// Checks the search over a list of plain box records: how a request is parsed, the order boxes are
// visited in, and how a search starts, goes on and ends. findinform begins a search and
// findagaininform continues it from state kept in the search object, while the test owns the box
// list and passes it in at each call. PrintTo stands in SearchError's own namespace because
// GoogleTest finds it there by argument-dependent lookup, and failed comparisons then show the
// number.
inline void PrintTo(SearchError e, std::ostream *os) { *os << "SearchError(" << int(e) << ")"; }
} // namespace karvo::stmtmodel

namespace {

using namespace karvo::stmtmodel;

// Three boxes per page, "pPbB" (page P, box B), given in reverse tab order so that the
// search has to sort them; texts are empty unless a test writes them.
class SearchTest : public ::testing::Test {
protected:
    // The tab value rises with the box number while the control number falls: box 1 gets 10 and 3,
    // box 3 gets 30 and 1. Sorting by the wrong one of the two would therefore show.
    void SetUp() override
    {
        for (int page = 1; page <= 13; ++page)
            for (int box = 3; box >= 1; --box)
                fields.append({name(page, box), page, box * 10, 4 - box, QString()});
    }

    static QString name(int page, int box) { return QStringLiteral("p%1b%2").arg(page).arg(box); }
    // Returns a reference into the list, so a test can write a box's text in place. It must not be
    // kept across an append, which may move the elements.
    SearchField &field(int page, int box)
    {
        for (SearchField &f : fields)
            if (f.name == name(page, box))
                return f;
        // ADD_FAILURE marks the test as failed but does not stop it, so a valid reference still
        // has to be returned.
        ADD_FAILURE() << "no field " << name(page, box).toStdString();
        return fields.front();
    }
    static QString hitName(const SearchResult &r) { return r.hit ? r.hit->field : QStringLiteral("(none)"); }

    QList<SearchField> fields;
    StatementSearch search;
};

// The second character gives the direction, the third the case rule, and the rest is the text with
// its outer blanks removed. Missing characters count as backwards, ignoring case, and no text.
TEST_F(SearchTest, RequestParts)
{
    struct Case {
        const char *request;
        bool forwards, matchCase;
        const char *text;
    } cases[] = {
        {"s1Tabc", true, true, "abc"},
        {"s2Fabc", false, false, "abc"},
        {"s1F  two words  ", true, false, "two words"},
        {"s9xabc", false, false, "abc"}, // anything but "1" is backwards, anything but "T" ignores case
        {"s1t", true, false, ""},
        {"s", false, false, ""},
        {"", false, false, ""},
    };
    for (const Case &c : cases) {
        const SearchRequest r = SearchRequest::parse(QString::fromLatin1(c.request));
        EXPECT_EQ(r.forwards, c.forwards) << c.request;
        EXPECT_EQ(r.matchCase, c.matchCase) << c.request;
        EXPECT_EQ(r.text, QString::fromLatin1(c.text)) << c.request;
    }
}

// Entries are strings that sort as text, so page and tab value are padded to four digits each;
// unpadded, page 10 would come before page 2. The control number and the name follow.
TEST_F(SearchTest, VisitListRunsByPageThenTabOrder)
{
    const QStringList list = StatementSearch::sortEditableControls(fields);
    ASSERT_EQ(list.size(), 39);
    EXPECT_EQ(list.at(0), QStringLiteral("00010010 3 p1b1"));
    EXPECT_EQ(list.at(2), QStringLiteral("00010030 1 p1b3"));
    EXPECT_EQ(list.at(38), QStringLiteral("00130030 1 p13b3"));
    // Positions count from 1: page 2, box 2 comes after the three boxes of page 1, so it is fifth.
    EXPECT_EQ(StatementSearch::npControl(list, QStringLiteral("00020020"), true), 5);
    // A key between two boxes goes to the next one in the search direction: 25 lies between boxes
    // 2 and 3, giving 6 forwards and 5 backwards.
    EXPECT_EQ(StatementSearch::npControl(list, QStringLiteral("00020025"), true), 6);
    EXPECT_EQ(StatementSearch::npControl(list, QStringLiteral("00020025"), false), 5);
    // Keys beyond either end wrap round, to the first entry forwards and to the last one
    // backwards.
    EXPECT_EQ(StatementSearch::npControl(list, QStringLiteral("00140000"), true), 1);
    EXPECT_EQ(StatementSearch::npControl(list, QStringLiteral("00000000"), false), 39);
}

// The search starts in the very last box, so the hit on page 1 can only be reached by wrapping.
TEST_F(SearchTest, ForwardsWrapsFromPage13ToPage1)
{
    field(1, 2).text = QStringLiteral("Smith Road");
    field(13, 1).text = QStringLiteral("nothing here");
    const SearchResult r = search.findinform(QStringLiteral("s1Fsmith"), fields, 13, name(13, 3));
    ASSERT_TRUE(r.found());
    EXPECT_EQ(r.error, SearchError::None);
    EXPECT_EQ(r.hit->field, name(1, 2));
    EXPECT_EQ(r.hit->page, 1);
    // The position counts from 1, whereas selStart counts from 0 as a text selection needs.
    EXPECT_EQ(r.hit->position, 1);
    EXPECT_EQ(r.hit->selStart(), 0);
    EXPECT_EQ(r.hit->length, 5);
    // The index refers to the caller's list in its own order, not to the sorted visit list.
    EXPECT_EQ(fields.at(r.hit->fieldIndex).name, name(1, 2));
}

// Follows one search through a full circle. A second hit in the same box comes before any other
// box, and "tax before the start" on page 2 is reached last.
TEST_F(SearchTest, TwoHitsInOneBoxThenTheOtherBoxesThenTheEnd)
{
    field(3, 2).text = QStringLiteral("tax and more tax");
    field(7, 1).text = QStringLiteral("county tax");
    field(2, 1).text = QStringLiteral("tax before the start");

    SearchResult r = search.findinform(QStringLiteral("s1Ftax"), fields, 3, name(3, 1));
    ASSERT_TRUE(r.found());
    EXPECT_EQ(hitName(r), name(3, 2));
    EXPECT_EQ(r.hit->position, 1);

    r = search.findagaininform(fields);
    ASSERT_TRUE(r.found());
    EXPECT_EQ(hitName(r), name(3, 2));
    // "tax and more " is 13 characters long, so the second hit begins at 14.
    EXPECT_EQ(r.hit->position, 14);

    r = search.findagaininform(fields);
    EXPECT_EQ(hitName(r), name(7, 1));
    EXPECT_EQ(r.hit->position, 8);

    r = search.findagaininform(fields); // round the circle past page 13
    EXPECT_EQ(hitName(r), name(2, 1));

    r = search.findagaininform(fields);
    EXPECT_EQ(r.error, SearchError::NO_FURTHER_HITS);
    EXPECT_EQ(searchErrorNumber(r.error), karvo::errors::NO_FURTHER_HITS);
    // Running out of hits also resets the search, so one more call asks for a new start instead of
    // repeating the same error.
    EXPECT_EQ(search.lastPos(), 0);
    r = search.findagaininform(fields);
    EXPECT_EQ(r.error, SearchError::MUST_START_SEARCH);
}

// The box is on page 5 and the search starts on page 1, so the backwards cases reach it by going
// round through page 13.
TEST_F(SearchTest, MatchCase)
{
    field(5, 3).text = QStringLiteral("ACME TITLE");
    struct Case {
        const char *request;
        bool found;
    } cases[] = {
        {"s1Facme", true},
        {"s1Tacme", false},
        {"s1TACME", true},
        {"s2Facme", true},
        {"s2Tacme", false},
    };
    for (const Case &c : cases) {
        const SearchResult r = search.findinform(QString::fromLatin1(c.request), fields, 1, name(1, 1));
        EXPECT_EQ(r.found(), c.found) << c.request;
        EXPECT_EQ(r.error, c.found ? SearchError::None : SearchError::SEARCH_TERM_NOT_FOUND) << c.request;
        if (r.found()) {
            EXPECT_EQ(hitName(r), name(5, 3)) << c.request;
        }
    }
}

TEST_F(SearchTest, CaseFoldingKeepsPositions)
{
    field(4, 1).text = QStringLiteral("Straße Nr. 5, STRASSE");
    const SearchResult r = search.findinform(QStringLiteral("s1Fnr."), fields, 4, name(4, 1));
    ASSERT_TRUE(r.found());
    // The N is the eighth character. Folding that expanded the sharp s to two letters would report
    // 9 and shift the selection.
    EXPECT_EQ(r.hit->position, 8);
}

// The direction applies to the order of boxes only: on page 5 the hit at 7 comes before the one at
// 22.
TEST_F(SearchTest, BackwardsVisitsEarlierBoxesButEachBoxLeftToRight)
{
    field(6, 1).text = QStringLiteral("lender");
    field(5, 3).text = QStringLiteral("first lender, second lender");
    field(9, 2).text = QStringLiteral("lender later");

    SearchResult r = search.findinform(QStringLiteral("s2Flender"), fields, 6, name(6, 1));
    EXPECT_EQ(hitName(r), name(6, 1)) << "the start box is searched first";
    r = search.findagaininform(fields);
    EXPECT_EQ(hitName(r), name(5, 3));
    EXPECT_EQ(r.hit->position, 7);
    r = search.findagaininform(fields);
    EXPECT_EQ(hitName(r), name(5, 3));
    EXPECT_EQ(r.hit->position, 22);
    r = search.findagaininform(fields); // backwards past page 1 to page 13 and down to page 9
    EXPECT_EQ(hitName(r), name(9, 2));
    r = search.findagaininform(fields);
    EXPECT_EQ(r.error, SearchError::NO_FURTHER_HITS) << "the start box is not searched again";
}

// The start name belongs to page 9, which is never the active page here, so the active page alone
// decides. Every box matches, which makes the first hit show exactly where the search begins.
TEST_F(SearchTest, StartFieldNotOnTheActivePage)
{
    for (SearchField &f : fields)
        f.text = QStringLiteral("x");
    struct Case {
        const char *request;
        int activePage;
        int expectPage, expectBox;
    } cases[] = {
        {"s1Fx", 4, 4, 1},  // the first box of the active page
        {"s2Fx", 4, 3, 3},  // the last box of the pages before it
        {"s2Fx", 1, 13, 3}, // from page 1: the last box of page 13
    };
    for (const Case &c : cases) {
        const SearchResult r = search.findinform(QString::fromLatin1(c.request), fields, c.activePage, name(9, 2));
        EXPECT_EQ(hitName(r), name(c.expectPage, c.expectBox)) << c.request << " page " << c.activePage;
    }
}

TEST_F(SearchTest, TheLastBoxOfTheStartNameOnTheActivePageCounts)
{
    // Two boxes named "dup" on page 2: the later one in the control order sets the start.
    fields.append({QStringLiteral("dup"), 2, 15, 4, QStringLiteral("dup one")});
    fields.append({QStringLiteral("dup"), 2, 25, 5, QStringLiteral("dup two")});
    const SearchResult r = search.findinform(QStringLiteral("s1Fdup"), fields, 2, QStringLiteral("dup"));
    ASSERT_TRUE(r.found());
    // Both boxes share a name, so only the text reached through the index tells them apart. "dup
    // one" has the lower tab value and would be hit first if it set the start.
    EXPECT_EQ(fields.at(r.hit->fieldIndex).text, QStringLiteral("dup two"));
}

// Each way of failing has its own error and number, and none of them leaves a search that can be
// continued. The case without boxes looks for "escrow", which page 8 holds, so only the empty list
// can be the cause.
TEST_F(SearchTest, Failures)
{
    field(8, 2).text = QStringLiteral("escrow");
    struct Case {
        const char *name;
        const char *request;
        bool noFields;
        SearchError expect;
        int number;
    } cases[] = {
        {"empty text", "s1F", false, SearchError::NO_SEARCH_TERM, karvo::errors::NO_SEARCH_TERM},
        {"only blanks", "s1T   ", false, SearchError::NO_SEARCH_TERM, karvo::errors::NO_SEARCH_TERM},
        {"no boxes", "s1Fescrow", true, SearchError::UNSEARCHABLE_FORM, karvo::errors::UNSEARCHABLE_FORM},
        {"no hit", "s1Fdeed", false, SearchError::SEARCH_TERM_NOT_FOUND, karvo::errors::SEARCH_TERM_NOT_FOUND},
    };
    for (const Case &c : cases) {
        // A new object for each case keeps an earlier search from answering the findagaininform
        // call below.
        StatementSearch fresh;
        const SearchResult r =
            fresh.findinform(QString::fromLatin1(c.request), c.noFields ? QList<SearchField>() : fields, 1, QString());
        EXPECT_EQ(r.error, c.expect) << c.name;
        EXPECT_FALSE(r.found()) << c.name;
        EXPECT_EQ(searchErrorNumber(r.error), c.number) << c.name;
        EXPECT_EQ(fresh.findagaininform(fields).error, SearchError::MUST_START_SEARCH) << c.name;
    }
    EXPECT_EQ(searchErrorNumber(SearchError::None), 0);
}

TEST_F(SearchTest, FindAgainNeedsAHit)
{
    EXPECT_EQ(search.findagaininform(fields).error, SearchError::MUST_START_SEARCH) << "before any search";
    field(2, 2).text = QStringLiteral("payoff");
    ASSERT_TRUE(search.findinform(QStringLiteral("s1Fpayoff"), fields, 1, QString()).found());
    // A new search that is refused leaves the last search to go on with.
    EXPECT_EQ(search.findinform(QStringLiteral("s1F "), fields, 1, QString()).error, SearchError::NO_SEARCH_TERM);
    // The answer is about "payoff", whose single hit has been used up; had the refused request
    // cleared the search, it would be MUST_START_SEARCH.
    EXPECT_EQ(search.findagaininform(fields).error, SearchError::NO_FURTHER_HITS);
    // The window's boxes changed under a running search: no crash, a fresh start is asked for.
    ASSERT_TRUE(search.findinform(QStringLiteral("s1Fpayoff"), fields, 13, QString()).found());
    // Only the first two of the 39 boxes are passed, so the list no longer fits the running
    // search.
    EXPECT_EQ(search.findagaininform(fields.mid(0, 2)).error, SearchError::MUST_START_SEARCH);
}

} // namespace
