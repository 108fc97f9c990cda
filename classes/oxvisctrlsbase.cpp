// The edge shapes of the visual control base are plain named members.
#include "classes/oxvisctrlsbase.h"

namespace karvo {

oxvisctrlsbase::oxvisctrlsbase(QObject *parent) : oxcontrolsbase(parent)
{
    // Each shape is a child of the control, so it is deleted with it and can be found by its
    // object name.
    for (const QString &name : edgeShapeNames()) {
        auto *shape = new QObject(this);
        shape->setObjectName(name);
    }
}

QStringList oxvisctrlsbase::edgeShapeNames()
{
    // The four sides come first, then two shapes for each corner. A name added here becomes one
    // more child object in every visual control.
    return {QStringLiteral("leftborder"),         QStringLiteral("rightborder"),
            QStringLiteral("topborder"),          QStringLiteral("bottomborder"),
            QStringLiteral("topleftcorner1"),     QStringLiteral("topleftcorner2"),
            QStringLiteral("toprightcorner1"),    QStringLiteral("toprightcorner2"),
            QStringLiteral("bottomleftcorner1"),  QStringLiteral("bottomleftcorner2"),
            QStringLiteral("bottomrightcorner1"), QStringLiteral("bottomrightcorner2")};
}

} // namespace karvo
