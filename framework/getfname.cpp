// The file-name picker.
#include "framework/getfname.h"

#include "core/paths.h"
#include "framework/argumentchecks.h"

#include <QApplication>
#include <QFileDialog>

namespace karvo {

namespace {

// "*.dbf" matches DBF and dbf alike: extension tests ignore letter case.
QString anyCasePattern(const QString &extension)
{
    // Each letter becomes a bracket pair of its lower and upper case and other characters are
    // copied, so "*.dbf" turns into "*.[dD][bB][fF]".
    QString pattern;
    for (const QChar c : extension) {
        if (c.isLetter())
            pattern += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern;
}

QString qtDialog(const QString &title, const QStringList &filters, const QString &folder)
{
    QFileDialog dialog(QApplication::activeWindow(), title, folder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Open File(s)"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Open"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancel"));
    // Cancelling and an empty selection both come back as a null string, which getFileName takes
    // as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

getfname::Dialog &installedDialog()
{
    // Set to qtDialog on first use and returned by reference, so installDialog can replace the
    // function that later getFileName calls run.
    static getfname::Dialog dialog = qtDialog;
    return dialog;
}

} // namespace

// An empty function puts qtDialog back, so getFileName has something to call whatever was
// installed.
void getfname::installDialog(Dialog dialog) { installedDialog() = dialog ? std::move(dialog) : Dialog(qtDialog); }

getfname::getfname(QWidget *parent) : oxbase(parent, Edges::None)
{
    setObjectName(QStringLiteral("Getfname"));
    m_hasStorage = false;
    hide();
}

bool getfname::fail(int code)
{
    // Callers return right after this and before they assign, so a refused value leaves the old
    // one in place.
    code_ = code;
    return false;
}

void getfname::setCaption(const QVariantList &args)
{
    // Cleared first, so a call that succeeds leaves 0 and not the code of an earlier refusal.
    code_ = 0;
    if (const int refused = argcheck::texts(args, 1, {6, 7, 8}))
        return void(fail(refused));
    caption_ = args[0].toString();
}

void getfname::setInitialDirectory(const QVariantList &args)
{
    code_ = 0;
    if (const int refused = argcheck::texts(args, 1, {12, 13, 14}))
        return void(fail(refused));
    initialDirectory_ = args[0].toString();
}

void getfname::setAllowDirectoryChange(const QVariantList &args)
{
    code_ = 0;
    if (args.size() != 1)
        return void(fail(4));
    if (!argcheck::isLogical(args[0]))
        return void(fail(5));
    allowDirectoryChange_ = args[0].toBool();
}

int getfname::countExtensions() const { return int(extensions_.size()); }

void getfname::addExtension(const QVariantList &args)
{
    code_ = 0;
    if (const int refused = argcheck::texts(args, 2, {1, 2, 3}))
        return void(fail(refused));
    // The arguments come as extension, description but the row holds description, extension:
    // ("dbf", "Tables") is stored as {"Tables", "dbf"}.
    extensions_.append({args[1].toString(), args[0].toString()});
}

void getfname::clearExtensions()
{
    code_ = 0;
    extensions_.clear();
}

QString getfname::enumerateExtensions()
{
    // Past the last row the position goes back to 0, so the read after the empty answer starts
    // again at the first row.
    if (enumerateWork_ >= extensions_.size()) {
        enumerateWork_ = 0;
        return QString();
    }
    // The increment happens before the number is written, so rows count from 1: the first reads
    // "1,Tables,dbf".
    const auto &row = extensions_.at(enumerateWork_++);
    return QString::number(enumerateWork_) + QLatin1Char(',') + row.first + QLatin1Char(',') + row.second;
}

QString getfname::filterText() const
{
    QString text;
    for (const auto &row : extensions_)
        text += row.first + QLatin1Char(':') + row.second.toUpper() + QLatin1Char(';');
    return text;
}

void getfname::getFileName()
{
    code_ = 0;
    // The first thing missing decides the code. On these refusals the dialog does not open, and
    // filename_ and canceled_ keep the result of the previous call.
    if (caption_.isEmpty())
        return void(fail(9));
    if (extensions_.isEmpty())
        return void(fail(10));
    if (initialDirectory_.isEmpty())
        return void(fail(11));
    QStringList filters;
    for (const auto &row : extensions_) {
        QString extension = row.second.trimmed();
        // "dbf" and ".dbf" both become "*.dbf", while a text with its own star is used as it
        // stands.
        if (!extension.contains(QLatin1Char('*')))
            extension = QStringLiteral("*.") + (extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension);
        filters.append(row.first + QStringLiteral(" (") + anyCasePattern(extension) + QLatin1Char(')'));
    }
    const QString chosen = installedDialog()(caption_, filters, resolvePath(initialDirectory_)).trimmed();
    if (chosen.isEmpty()) {
        // A cancel is not an error: the code stays 0, and only canceled_ and the emptied filename_
        // tell of it.
        canceled_ = true;
        filename_.clear();
        return;
    }
    // No separator is put between the folder and a bare name, so "data/" and "a.dbf" give
    // "data/a.dbf".
    canceled_ = false;
    // A bare name gets the initial folder in front of it.
    filename_ = hasFolderPart(chosen) ? chosen : initialDirectory_ + chosen;
}

} // namespace karvo
