// The Edit and Help commands: the clipboard, select all, delete and a one-level undo on the text
// control that has the focus in any window; Find and Find Again on the statement window in
// front; the preferences dialog, the help file, the About dialog and the update dialog;
// fastDoEvents.
#pragma once

#include "framework/editkeys.h"

#include <QString>
#include <functional>

class QUrl;

namespace karvo {

void copyEdit();
void cutEdit();
void pasteEdit();
void selectEdit();
void killEdit();
void undoEdit();
void findEdit();
void findAgainEdit();
void prefrencesEdit();
void helpHelp();
void aboutHelp();
// The Update pad: opens a new update dialog.
void updateProgram();

// Lets pending window events run (painting, timers) but no user input, so that a text just set
// is shown before a long step goes on and no command runs in the middle of another.
void fastDoEvents();

// The help file beside the program and the topic it opens at.
QString helpFileName();
QString helpFirstTopic();
// Opens the help address; the default hands it to the desktop. Tests install their own.
using HelpOpener = std::function<bool(const QUrl &url)>;
void setHelpOpener(HelpOpener opener);

// Runs the Edit command of a text box's key (the box's Ctrl+C, Ctrl+V, Delete...).
void runEditKey(EditKeys::Command command);

// Wires the search dialog into Edit > Find, the validators into the command runner and the
// script-errors window into the windows that command texts may open. Start-up calls it once.
void installEditServices();

} // namespace karvo
