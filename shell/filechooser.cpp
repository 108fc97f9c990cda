// The open-file dialog of getFName.
#include "shell/filechooser.h"

#include <QFileDialog>

namespace karvo {

QString QtFileChooser::chooseFile(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("Open Karvo Data File"));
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
