// The keys of the Edit commands (Copy, Cut, Paste, Select All, Kill Selection, Undo). In a text
// box they run the program's Edit commands, as the Edit menu does, instead of the toolkit's
// own clipboard and undo handling. The shell installs the commands.
#pragma once

#include <functional>
#include <optional>

class QKeyEvent;

namespace karvo {

class EditKeys {
public:
    enum class Command { Copy, Cut, Paste, SelectAll, Kill, Undo, Redo };
    using Runner = std::function<void(Command)>;

    // The Edit command a key stands for (the menu's keys and the platform's usual ones).
    static std::optional<Command> commandOf(const QKeyEvent *event);

    // Installs the commands; an empty runner removes them.
    static void install(Runner runner);
    static bool installed();
    // Runs the command; false when none is installed.
    static bool run(Command command);
};

} // namespace karvo
