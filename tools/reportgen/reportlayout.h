// The report layout source read and laid out: the report's pages, each a list of items with
// their positions in points from the top-left corner of a Letter page. karvo-reportgen writes
// the report catalogue, the page tables and the matrix table from it; the print preview's
// chapter file can be generated from the same items. The source's format is described at the
// top of data/reports/hud1.layout.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace karvo::reportgen {

// What the statement field table says of a field that a report prints.
enum class FieldKind { Text, MultiLineText, Choice /* option group or check box */ };

struct BoxGeometry {
    double top = 0, left = 0, width = 0, height = 0;
};

struct LayoutItem {
    // The page table's kind: "comment", "hline", "vline", "singlelineeditbox",
    // "multilineeditbox" or "checkbox".
    QString kind;
    // The statement field's name; for a comment its text; for a rule "hline" or "vline".
    QString name;
    BoxGeometry box;               // unused by a check box
    QString extra;                 // the driver's style words
    QList<BoxGeometry> values;     // a check box's value boxes, value 1 first
    QString format;                // a value's matrix format
    int line = 0;                  // the source line, for messages

    bool isValue() const
    {
        return kind == QLatin1String("singlelineeditbox") || kind == QLatin1String("multilineeditbox")
               || kind == QLatin1String("checkbox");
    }
};

struct LayoutPage {
    int number = 0;
    QString type;   // "ocx", "opocx" or "wex"
    QString table;  // the page table's name in Kvoforms (empty for "wex")
    QList<LayoutItem> items;
};

struct MatrixField {
    QString name;
    QString format;
};

class ReportLayout {
public:
    // Reads a layout source; kinds gives the printed statement fields (a value of any other
    // name is refused). False with *error naming the file and line.
    bool load(const QString &path, const QHash<QString, FieldKind> &kinds, QString *error);
    bool parse(const QString &text, const QString &name, const QHash<QString, FieldKind> &kinds, QString *error);

    QString report() const { return report_; }
    QString images() const { return images_; }
    QString menus() const { return menus_; }
    QString matrix() const { return matrix_; }
    const QList<LayoutPage> &pages() const { return pages_; }
    // Every printed field once, in the order first placed, with its format.
    const QList<MatrixField> &matrixFields() const { return matrixFields_; }

    static constexpr double pageWidth = 612;
    static constexpr double pageHeight = 792;

private:
    class Parser;
    friend class Parser;

    QString report_;
    QString images_;
    QString menus_;
    QString matrix_;
    QList<LayoutPage> pages_;
    QList<MatrixField> matrixFields_;
};

} // namespace karvo::reportgen
