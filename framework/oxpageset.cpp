// The page set control.
#include "framework/oxpageset.h"

#include "framework/objecttree.h"
#include "framework/oxpageframe.h"

#include <QVBoxLayout>

namespace karvo {

// Puts the page frame inside the control and lets a layout without margins stretch it over the
// whole area; pageframeObject gives the frame out as a plain QObject.
oxpageset::oxpageset(QWidget *parent) : oxbase(parent), pageframe_(new oxpageframe(this))
{
    setObjectName(QStringLiteral("oxPageset1"));
    ObjectTree::adopt(this, pageframe_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pageframe_);
}

QObject *oxpageset::pageframeObject() const { return pageframe_; }

} // namespace karvo
