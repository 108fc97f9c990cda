// What the field-script dialog stores and how: the names of the stored controls of its range
// pages and of its Finally page, the items of its lists, and the keys of the script table.
#pragma once

#include <QString>
#include <QStringList>

namespace karvo::preferences {

class ScriptLayout {
public:
    static constexpr int rangePages = 5;
    static constexpr int finallyPage = 6;
    static constexpr int conditionRows = 3;

    // The 16 stored controls of each range page, in the page's order.
    static const QStringList &rangeControls();
    // The 15 controls the range box switches: every stored control of the page but the box.
    static const QStringList &rangeSwitched();
    // The 14 check boxes of condition row k (1 to 3), in the page's order: the condition box,
    // When, its five range boxes, When Not, its five range boxes, Add Into.
    static QStringList conditionRow(int row);
    static QString conditionBox(int row);
    static QString whenBox(int row);
    static QString whenNotBox(int row);
    static QString addIntoBox(int row);
    // The When (or When Not) box of the row that refers to range page `range`.
    static QString whenRangeBox(int row, int range);
    static QString whenNotRangeBox(int row, int range);
    // The 42 stored check boxes of the Finally page.
    static QStringList finallyControls();
    // The stored controls of page 1 to 6.
    static QStringList storedControls(int page);
    // 16 on each range page and 42 on the Finally page: 122.
    static int recordCount();

    static const QStringList &lowerLimitKinds();
    static const QStringList &upperLimitKinds();
    static const QStringList &actions();

    // B + "p" + page digit + control name: the key a control is stored under.
    static QString valueKey(const QString &baseName, int page, const QString &control);
    static QString captionKey(const QString &baseName) { return baseName + QStringLiteral("caption"); }
    static QString labelKey(const QString &baseName) { return baseName + QStringLiteral("label"); }
    static QString completeKey(const QString &baseName) { return baseName + QStringLiteral("complete"); }
};

} // namespace karvo::preferences
