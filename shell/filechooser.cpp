// The open-file dialog of getFName.
#include "shell/filechooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace karvo {

// Runs the modal open dialog, starting in the given folder or else in the home folder, and returns
// the first selected path, or the empty text when nothing was accepted.
QString QtFileChooser::startFolder(const QString &initialFolder)
{
    if (!initialFolder.isEmpty() && QFileInfo(initialFolder).isDir())
        return QFileInfo(initialFolder).absoluteFilePath();
    return QDir::homePath();
}

QString QtFileChooser::chooseFile(QWidget *parent, const QString &initialFolder)
{
    QFileDialog dialog(parent, QStringLiteral("Open Karvo Data File"), startFolder(initialFolder));
    // AnyFile also accepts a typed name that does not exist, so the caller has to check the
    // returned path before opening it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("Karvo Data Files (*.dbf *.DBF)"), QStringLiteral("All Files (*)")});
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Open File"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Open"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancel"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace karvo
