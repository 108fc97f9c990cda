// The texts of Notes C, 2 and 3 of the federal settlement statement, in the lines the
// statement window shows them (at most 82 characters each).
#include "statement/statementnotes.h"

namespace karvo::statement {

namespace {

// Serves fixed texts from constant arrays. lines() picks the array for a note and copies it into a
// new QStringList through toList; text() joins that same list, so the two cannot differ; title()
// has its own switch and touches no array. Nothing is cached or shared between calls, so they may
// come in any order, and a caller may change the list it gets.
const char *const noteCLines[] = {
    "This form is furnished to give you a statement of actual settlement costs. Amounts",
    "paid to and by the settlement agent are shown. Items marked \"(p.o.c.)\" were paid",
    "outside the closing; they are shown here for informational purposes and are not",
    "included in the totals.",
};

// A line that continues a "- " item starts with two spaces, which are part of the text and set it
// under the item's first word. No line ends in a line feed, since text() adds the breaks.
const char *const note2Lines[] = {
    "Section 5 of the Real Estate Settlement Procedures Act (RESPA) requires the",
    "following:",
    "- HUD must develop a Special Information Booklet to help persons borrowing money",
    "  to finance the purchase of residential real estate to better understand the",
    "  nature and costs of real estate settlement services;",
    "- Each lender must provide the booklet to all applicants from whom it receives or",
    "  for whom it prepares a written application to borrow money to finance the",
    "  purchase of residential real estate;",
    "- Lenders must prepare and distribute with the Booklet a Good Faith Estimate of",
    "  the settlement costs that the borrower is likely to incur in connection with the",
    "  settlement. These disclosures are mandatory.",
};

const char *const note3Lines[] = {
    "Section 4(a) of RESPA mandates that HUD develop and prescribe this standard form",
    "to be used at the time of loan settlement to provide full disclosure of all",
    "charges imposed upon the borrower and seller. These are third party disclosures",
    "that are designed to provide the borrower with pertinent information during the",
    "settlement process in order to be a better shopper.",
    "The Public Reporting Burden for this collection of information is estimated to",
    "average one hour per response, including the time for reviewing instructions,",
    "searching existing data sources, gathering and maintaining the data needed, and",
    "completing and reviewing the collection of information.",
    "This agency may not collect this information, and you are not required to complete",
    "this form, unless it displays a currently valid OMB control number. The",
    "information requested does not lend itself to confidentiality.",
};

// Taking the array by reference lets N be deduced, so a line added to a text needs no count kept
// beside it. As a plain pointer the length would be lost and the loop would not compile.
template <std::size_t N>
QStringList toList(const char *const (&lines)[N])
{
    QStringList list;
    for (const char *line : lines)
        list.append(QString::fromUtf8(line));
    return list;
}

} // namespace

QStringList StatementNotes::lines(Note note)
{
    switch (note) {
    case Note::C:
        return toList(noteCLines);
    case Note::Two:
        return toList(note2Lines);
    case Note::Three:
        return toList(note3Lines);
    }
    // Reached just for a value that is none of the three enumerators, such as a cast integer;
    // text() then gives an empty string.
    return {};
}

QString StatementNotes::title(Note note)
{
    switch (note) {
    case Note::C:
        return QStringLiteral("Note C");
    case Note::Two:
        return QStringLiteral("Note 2");
    case Note::Three:
        return QStringLiteral("Note 3");
    }
    return {};
}

QString StatementNotes::text(Note note)
{
    // Breaks stand between lines, with none after the last: the four lines of Note C get three.
    return lines(note).join(u'\n');
}

} // namespace karvo::statement
