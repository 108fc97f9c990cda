// The Edit and Help commands on the text control that has the focus, and the search commands.
#pragma once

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

} // namespace karvo
