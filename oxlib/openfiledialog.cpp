// Open-file dialog on QFileDialog, with a proxy model that shows only executable files for "*.exe".
#include "oxlib/openfiledialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

namespace karvo::oxlib {

namespace {

// Builds a Qt file dialog from a packed filter list and returns the chosen path. run parses the
// list into Filter pairs, turns each into a Qt name filter and starts with the first pair in
// force. Qt's name filter does the ordinary pattern matching; for a pair with "*.exe" it is
// widened to "*" and FilterProxy picks the rows instead. nameFilter and FilterProxy must therefore
// treat the executables flag alike.
constexpr int fileMustExist = 0x1000;

class FilterProxy : public QSortFilterProxyModel {
public:
    void setFilter(const OpenFileDialog::Filter &filter)
    {
        executables_ = filter.executables;
        patterns_.clear();
        // The expressions are anchored, so a pattern has to match the whole file name; case is
        // ignored.
        for (const QString &p : filter.patterns)
            patterns_.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                                QRegularExpression::CaseInsensitiveOption));
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        if (!executables_)
            return true;
        const auto *model = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (!model)
            return true;
        const QFileInfo info = model->fileInfo(model->index(row, 0, parent));
        // Folders stay visible so that the user can still move through them.
        if (info.isDir())
            return true;
        if (info.isExecutable())
            return true;
        // The pair's other patterns still count: with "*.exe;*.txt" a file readme.txt is shown
        // although it is not executable.
        for (const QRegularExpression &re : patterns_)
            if (re.match(info.fileName()).hasMatch())
                return true;
        return false;
    }

private:
    bool executables_ = false;
    QList<QRegularExpression> patterns_;
};

} // namespace

// "Programs", NUL, "*.exe; *.com", NUL, "All", NUL, "*.*", NUL, NUL gives Programs with the
// executables flag and "*.com", then All with "*". A description with no NUL after it is dropped,
// while a last pattern text without one is read to the end of the list.
QList<OpenFileDialog::Filter> OpenFileDialog::parseFilters(const std::string &list)
{
    QList<Filter> filters;
    std::size_t pos = 0;
    while (pos < list.size()) {
        const std::size_t descEnd = list.find('\0', pos);
        const std::string description = list.substr(pos, descEnd == std::string::npos ? std::string::npos : descEnd - pos);
        if (description.empty() || descEnd == std::string::npos)
            break;
        pos = descEnd + 1;
        const std::size_t patEnd = list.find('\0', pos);
        const std::string patterns = list.substr(pos, patEnd == std::string::npos ? std::string::npos : patEnd - pos);
        pos = patEnd == std::string::npos ? list.size() : patEnd + 1;

        Filter filter;
        filter.description = QString::fromUtf8(description);
        // "*.*" means every file on the platform, but as a plain wildcard it would miss names
        // without a dot, so it becomes "*".
        for (QString p : QString::fromUtf8(patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p.compare(QLatin1String("*.exe"), Qt::CaseInsensitive) == 0)
                filter.executables = true;
            else if (!p.isEmpty())
                filter.patterns.append(p == QLatin1String("*.*") ? QStringLiteral("*") : p);
        }
        filters.append(filter);
    }
    return filters;
}

QString OpenFileDialog::nameFilter(const Filter &filter)
{
    // The proxy narrows "*" down to the executables.
    const QString patterns = filter.executables || filter.patterns.isEmpty() ? QStringLiteral("*")
                                                                            : filter.patterns.join(QLatin1Char(' '));
    return filter.description + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

QString OpenFileDialog::run(QWidget *owner, const std::string &filterList, const QString &title,
                            const QString &initialFolder, int flags)
{
    // The cast gives null both without an application object and with one that has no widget
    // support.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QString();
    const QList<Filter> filters = parseFilters(filterList);

    QFileDialog dialog(owner, title, initialFolder);
    // Qt's own dialog: only it takes the proxy that narrows "*.exe" down to executables.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts a typed name that does not exist yet.
    dialog.setFileMode((flags & fileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    auto *proxy = new FilterProxy;
    dialog.setProxyModel(proxy); // the dialog owns it
    if (!filters.isEmpty()) {
        QStringList names;
        for (const Filter &f : filters)
            names.append(nameFilter(f));
        dialog.setNameFilters(names);
        dialog.selectNameFilter(names.first());
        proxy->setFilter(filters.first());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [proxy, names, filters](const QString &name) {
            const auto index = names.indexOf(name);
            if (index >= 0)
                proxy->setFilter(filters.at(index));
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace karvo::oxlib
