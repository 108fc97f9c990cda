// The open-file dialog behind getFName, replaceable so that tests can script the answer.
#pragma once

#include <QString>

class QWidget;

namespace karvo {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen path, or the empty text when the user cancelled.
    virtual QString chooseFile(QWidget *parent) = 0;
};

// The Qt file dialog with the statement file types.
class QtFileChooser final : public FileChooser {
public:
    QString chooseFile(QWidget *parent) override;
};

} // namespace karvo
