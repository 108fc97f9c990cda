// The noun menu's chooser behind a small interface, so that tests script the choice.
#pragma once

#include <QPoint>
#include <QStringList>

namespace karvo {

class NounChooser {
public:
    virtual ~NounChooser() = default;
    // Shows the entries as a pop-up menu at the pointer and waits. Returns the index of the
    // chosen entry, or -1 when the menu was dismissed.
    virtual int choose(const QStringList &entries, const QPoint &globalPos);

    static NounChooser *current();
    // Installs chooser (not owned); null restores the pop-up menu.
    static void install(NounChooser *chooser);
};

} // namespace karvo
