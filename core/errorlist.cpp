// The table behind the error constants, checked at compile time for order and gaps.
#include "core/errorlist.h"

#include <algorithm>
#include <array>

namespace karvo::errors {

namespace {

// Expands the error list into a compile-time array and answers lookups from it. The array index
// doubles as the error number, which the static assertions guarantee, so find() needs no search
// and highest() just takes the last entry. A gap, a wrong order or an overlong text stops the
// build instead of showing up at run time.
#define KARVO_ERROR_ENTRY(name, number, title, explanation) Entry{number, #name, title, explanation},
constexpr std::array entries{KARVO_ERROR_LIST(KARVO_ERROR_ENTRY)};
#undef KARVO_ERROR_ENTRY

// Numbers run 0, 1, 2 ... without a gap, so every number up to the highest has texts.
constexpr bool numbersRunInOrder()
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].number != static_cast<int>(i))
            return false;
    }
    return true;
}
static_assert(numbersRunInOrder(), "error numbers must run 0, 1, 2 ... in list order");
// The order check alone would not notice two errors trading places; this ties these five names to
// their numbers.
static_assert(STATEMENT_FILE_NOT_FOUND == 3 && NO_WINDOW_OPEN == 4 && NOT_A_STATEMENT_WINDOW == 5
                  && NO_TABLE_SLOT_AT_START == 16 && NO_WINDOW_WITH_CAPTION == 21,
              "the fixed error numbers");

constexpr bool textsFitTheTable()
{
    return std::all_of(entries.begin(), entries.end(), [](const Entry &e) {
        // size() counts UTF-8 bytes, not characters, so an accented letter uses up more than one.
        return e.title.size() + 12 <= 254 && e.explanation.size() <= 254;
    });
}
static_assert(textsFitTheTable(), "error texts must fit the error table's value field");

} // namespace

// The array has static storage, so the span and the pointers from find() stay valid for the whole
// run.
std::span<const Entry> list() { return entries; }

const Entry *find(int number)
{
    // Checked before the cast, as a negative number would turn into a huge index. The caller gets
    // null, not entry 0, and has to choose the fallback itself.
    if (number < 0 || number >= static_cast<int>(entries.size()))
        return nullptr;
    return &entries[static_cast<std::size_t>(number)];
}

int highest() { return entries.back().number; }

QString numberText(const Entry &entry)
{
    // The title is put in last, so a percent sign in it is not taken for a placeholder. Its length
    // is passed because a string_view need not end in a zero byte.
    return QStringLiteral("Error %1: %2")
        .arg(entry.number)
        .arg(QString::fromUtf8(entry.title.data(), static_cast<qsizetype>(entry.title.size())));
}

} // namespace karvo::errors
