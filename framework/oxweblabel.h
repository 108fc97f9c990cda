// The link label: a framework label whose click, anywhere on it, opens its address myURL.
#pragma once

#include "framework/clabel.h"

namespace karvo {

class oxweblabel : public clabel {
    Q_OBJECT
    Q_PROPERTY(QString myURL MEMBER m_myURL)

public:
    explicit oxweblabel(QWidget *parent = nullptr);

protected:
    // The label's own click hook does not run; the click reaches the container.
    void partClicked(QWidget *) override {}
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_myURL;
    bool pressed_ = false;
};

} // namespace karvo
