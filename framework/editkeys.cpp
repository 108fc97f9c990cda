// The Edit commands' keys.
#include "framework/editkeys.h"

#include <QKeyEvent>

namespace karvo {

namespace {
// Maps key events to Edit commands and passes them to one runner shared by the whole program. An
// editor asks commandOf first, then calls run, whose result tells it whether to handle the key
// itself.
EditKeys::Runner &runner()
{
    static EditKeys::Runner installedRunner;
    return installedRunner;
}
} // namespace

std::optional<EditKeys::Command> EditKeys::commandOf(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        return Command::Copy;
    if (event->matches(QKeySequence::Cut))
        return Command::Cut;
    if (event->matches(QKeySequence::Paste))
        return Command::Paste;
    if (event->matches(QKeySequence::SelectAll))
        return Command::SelectAll;
    if (event->matches(QKeySequence::Undo))
        return Command::Undo;
    if (event->matches(QKeySequence::Redo))
        return Command::Redo;
    // The keypad flag is masked out so that the keypad's Delete counts too; with Shift or Ctrl
    // held, Delete is not Kill.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        return Command::Kill;
    return std::nullopt;
}

void EditKeys::install(Runner r) { runner() = std::move(r); }

bool EditKeys::installed() { return bool(runner()); }

bool EditKeys::run(Command command)
{
    if (!runner())
        return false;
    // The program has one level of Undo and no Redo: the key does nothing.
    if (command != Command::Redo)
        runner()(command);
    // Redo also returns true, which keeps the key from the toolkit's own redo.
    return true;
}

} // namespace karvo
