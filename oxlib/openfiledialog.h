// The open-file dialog: a Qt file dialog built from the platform's filter list (description NUL pattern
// NUL ... NUL), where a "*.exe" pattern means executable files.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

class QWidget;

namespace karvo::oxlib {

class OpenFileDialog {
public:
    struct Filter {
        QString description;
        QStringList patterns; // wildcard patterns other than "*.exe"
        bool executables = false;
    };

    // The pairs of a filter list; an empty description ends it.
    static QList<Filter> parseFilters(const std::string &list);
    // The text the dialog shows and filters by for one pair.
    static QString nameFilter(const Filter &filter);

    // Runs the dialog modally and gives the chosen file's full path, "" on cancel or when no dialog can be
    // shown (no widget application). flags: 0x1000 means the file must exist.
    static QString run(QWidget *owner, const std::string &filterList, const QString &title,
                       const QString &initialFolder, int flags);
};

} // namespace karvo::oxlib
