// The open-file dialog behind getFName, replaceable so that tests can script the answer.
#pragma once

#include <QString>

class QWidget;

namespace karvo {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen path, or the empty text when the user cancelled. The dialog opens in
    // initialFolder (getFName's initial folder), so that a bare name typed there lies in it.
    virtual QString chooseFile(QWidget *parent, const QString &initialFolder) = 0;
};

// The Qt file dialog with the statement file types.
class QtFileChooser final : public FileChooser {
public:
    QString chooseFile(QWidget *parent, const QString &initialFolder) override;

    // The folder the dialog shows first: the initial folder when it is one, else the home
    // folder (never wherever the program happens to run, nor the program's own folder).
    static QString startFolder(const QString &initialFolder);
};

} // namespace karvo
