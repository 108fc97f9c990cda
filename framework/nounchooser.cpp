// The default noun chooser: a QMenu in "Times New Roman" 12 at the pointer.
#include "framework/nounchooser.h"

#include <QAction>
#include <QFont>
#include <QMenu>

namespace karvo {

namespace {
NounChooser *installed = nullptr;
}

// Each action carries its list index as data, so equal entries stay distinct and the result does
// not depend on the text. exec() blocks and returns null when the menu is dismissed, which becomes
// -1, as it does for an empty list.
int NounChooser::choose(const QStringList &entries, const QPoint &globalPos)
{
    QMenu menu;
    menu.setObjectName(QStringLiteral("myPopupMenu"));
    menu.setFont(QFont(QStringLiteral("Times New Roman"), 12));
    menu.setContentsMargins(4, 4, 4, 4);
    for (int i = 0; i < entries.size(); ++i)
        menu.addAction(entries.at(i))->setData(i);
    QAction *chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toInt() : -1;
}

NounChooser *NounChooser::current()
{
    static NounChooser standard;
    return installed ? installed : &standard;
}

void NounChooser::install(NounChooser *chooser) { installed = chooser; }

} // namespace karvo
