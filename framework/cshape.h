// The picture shape: a picture container Container1, no label, no hooks of its own.
#pragma once

#include "framework/oxbase.h"

#include <QLabel>

namespace karvo {

class cshape : public oxbase {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)

public:
    explicit cshape(QWidget *parent = nullptr);

    QLabel *container() const { return container_; }
    QString picture() const { return picture_; }
    // The picture file, a stored path (below the start folder with a leading backslash).
    void setPicture(const QString &file);

private:
    QLabel *container_ = nullptr;
    QString picture_;
};

} // namespace karvo
