// Visual control base of the component tree: border settings and twelve edge shapes; no code.
#pragma once

#include "classes/oxcontrolsbase.h"

namespace karvo {

class oxvisctrlsbase : public oxcontrolsbase {
    Q_OBJECT
    Q_PROPERTY(int borderwidth MEMBER m_borderwidth)
    Q_PROPERTY(bool bordersjoincorners MEMBER m_bordersjoincorners)
    Q_PROPERTY(bool bordersmaintainproportion MEMBER m_bordersmaintainproportion)
    Q_PROPERTY(double borderscornerproporation MEMBER m_borderscornerproporation)
    Q_PROPERTY(bool borderscornerslocked MEMBER m_borderscornerslocked)

public:
    explicit oxvisctrlsbase(QObject *parent = nullptr);

    // The names of the twelve edge shapes, in the order they are created.
    static QStringList edgeShapeNames();

private:
    int m_borderwidth = 0;
    bool m_bordersjoincorners = false;
    bool m_bordersmaintainproportion = true;
    double m_borderscornerproporation = 0;
    bool m_borderscornerslocked = false;
};

} // namespace karvo
