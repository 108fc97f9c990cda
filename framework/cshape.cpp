// The picture shape.
#include "framework/cshape.h"

#include "core/paths.h"

#include <QHBoxLayout>
#include <QPixmap>

namespace karvo {

// Fills the control with one scaled picture label, inside a one-pixel margin, and loads its pixmap
// anew on each setPicture.
cshape::cshape(QWidget *parent) : oxbase(parent)
{
    m_hasStorage = false;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    container_ = new QLabel(this);
    container_->setObjectName(QStringLiteral("Container1"));
    container_->setScaledContents(true);
    layout->addWidget(container_);
    adoptPart(container_, true);
}

void cshape::setPicture(const QString &file)
{
    picture_ = file;
    // A file that cannot be loaded also gives a null pixmap, yet picture_ keeps its path.
    container_->setPixmap(file.isEmpty() ? QPixmap() : QPixmap(resolvePath(file)));
}

} // namespace karvo
