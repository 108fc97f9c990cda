// The checks the record-table, chapter and file-name picker classes make on the arguments of their
// operations: how many, of what type, not blank. Each check names the code that its operation
// reports when it fails, so an operation's checks read as one line and keep their order.
#pragma once

#include <QVariant>
#include <QVariantList>

namespace karvo::argcheck {

inline bool isText(const QVariant &v) { return v.metaType().id() == QMetaType::QString; }
// Empty or blanks only.
inline bool isBlank(const QVariant &v) { return v.toString().trimmed().isEmpty(); }
inline bool isLogical(const QVariant &v) { return v.metaType().id() == QMetaType::Bool; }

// The codes of the three checks on a list of text arguments, in the order they are made.
struct TextCodes {
    int count;   // not exactly the number of arguments asked for
    int notText; // an argument is not a text
    int blank;   // an argument that must say something is blank
};

// 0 when args holds exactly count texts of which the first mustSay are not blank (all of them
// when mustSay is left out); otherwise the code of the first check that fails.
inline int texts(const QVariantList &args, qsizetype count, TextCodes codes, qsizetype mustSay = -1)
{
    if (args.size() != count)
        return codes.count;
    for (const QVariant &arg : args)
        if (!isText(arg))
            return codes.notText;
    for (qsizetype i = 0; i < (mustSay < 0 ? count : mustSay); ++i)
        if (isBlank(args[i]))
            return codes.blank;
    return 0;
}

} // namespace karvo::argcheck
