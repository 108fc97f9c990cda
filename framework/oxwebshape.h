// The link picture: a framework picture shape whose click, anywhere on it, opens its address myURL.
#pragma once

#include "framework/cshape.h"

namespace karvo {

class oxwebshape : public cshape {
    Q_OBJECT
    Q_PROPERTY(QString myURL MEMBER m_myURL)

public:
    explicit oxwebshape(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_myURL;
    bool pressed_ = false;
};

} // namespace karvo
