// The form base of the component library: a plain window captioned "Form"; nothing opens it.
#pragma once

#include <QWidget>

namespace karvo {

class formbase : public QWidget {
    Q_OBJECT

public:
    explicit formbase(QWidget *parent = nullptr) : QWidget(parent) { setWindowTitle(QStringLiteral("Form")); }
};

} // namespace karvo
