// Collecting the menu nouns from the menu tables, and the noun test of the calculations.
#include "statement/model/menunouns.h"

#include "statement/model/amount.h"
#include "statement/model/exacttext.h"

namespace karvo::stmtmodel {

void MenuNouns::clear()
{
    m_nouns.clear();
    m_paths.clear();
}

void MenuNouns::add(const QString &noun)
{
    if (!m_nouns.contains(noun))
        m_nouns.append(noun);
}

void MenuNouns::collect(const QStringList &rightClickRules, const TableReader &readKey)
{
    clear();
    for (const QString &rule : rightClickRules) {
        // Upper case makes two rules that differ only in letter case name the same path, so the
        // table is read once.
        const QString upper = rule.toUpper();
        if (!upper.startsWith(QLatin1String("MENU:")))
            continue;
        const QString path = upper.mid(5);
        if (m_paths.contains(path))
            continue;
        // The path is recorded even when there is no reader to fetch its nouns.
        m_paths.append(path);
        if (!readKey)
            continue;
        // A count of zero or less leaves the loop below without a pass.
        long long count = Amount::read(readKey(path, QStringLiteral("numbars"))).wholeUnits();
        if (count > kMaxEntries)
            count = kMaxEntries;
        for (long long i = 1; i <= count; ++i) {
            // Entries are keyed bar1, bar2 and so on up to the count.
            const QString value = readKey(path, QStringLiteral("bar") + QString::number(i)).trimmed();
            // The five characters of the prefix are tested in any letter case and cut off, so
            // "NOUN-POC" adds "POC".
            if (value.left(5).compare(QLatin1String("NOUN-"), Qt::CaseInsensitive) == 0)
                add(ExactText::withoutTrailingBlanks(value.mid(5)));
        }
    }
}

int MenuNouns::scanForNouns(const QString &text) const
{
    if (text.trimmed().isEmpty())
        return 0;
    const QString t = ExactText::withoutTrailingBlanks(text);
    for (qsizetype i = 0; i < m_nouns.size(); ++i) {
        // One is added to the list position so that 0 stays free for no match.
        if (m_nouns[i] == t)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

} // namespace karvo::stmtmodel
