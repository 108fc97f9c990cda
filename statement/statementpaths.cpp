// File-name rules of the statement window's Save and Save As.
#include "statement/statementpaths.h"

#include "core/paths.h"

#include <QFileInfo>

namespace karvo::statement {

namespace {

// With no separator both searches give -1, so the start is 0 and the whole path is the file name.
// For "a/b.dbf" it is 2.
qsizetype nameStart(const QString &path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}

} // namespace

bool StatementPaths::isBlankTemplate(const QString &path)
{
    return bareFileName(path.trimmed()).compare(QLatin1String(blankTemplateName), Qt::CaseInsensitive) == 0;
}

QString StatementPaths::bareFileName(const QString &path)
{
    return path.mid(nameStart(path));
}

QString StatementPaths::withDbfExtension(const QString &path)
{
    return hasExtension(path, QStringLiteral(".dbf")) ? path : path + QStringLiteral(".dbf");
}

QString StatementPaths::saveAsPath(const QString &chosen)
{
    // The extension goes on before the blanks are replaced: "My Docs/May loan" becomes "My
    // Docs/May_loan.dbf", its folder untouched.
    const QString path = withDbfExtension(chosen);
    const qsizetype start = nameStart(path);
    return path.left(start) + path.mid(start).replace(u' ', u'_');
}

QString StatementPaths::cancelledSavePath(const QString &startFolder, const QString &caption)
{
    QString folder = startFolder;
    // An empty folder gets no slash, since that would turn a bare name into a path at the root.
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return saveAsPath(folder + bareFileName(caption));
}

QString StatementPaths::rememberedFolder(const QString &filePath)
{
    const QString folder = QFileInfo(resolvePath(filePath)).absolutePath();
    const QString stored = storedFolder(folder);
    // The trailing separator lets a caller join folder and file name directly; testing for one
    // first avoids doubling it, as with the root "/".
    if (stored.startsWith(u'\\'))
        return stored.endsWith(u'\\') ? stored : stored + u'\\';
    return stored.endsWith(u'/') ? stored : stored + u'/';
}

} // namespace karvo::statement
