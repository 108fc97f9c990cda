// Unique captions of statement windows, and the Window and Section commands.
#pragma once

#include <QString>

class QMdiSubWindow;

namespace karvo {

class StatementController;

void assignNewcaption();
void assignopencaption();
// The caption rules applied to a given window (the notices act on the window they were started for).
void assignCaption(QMdiSubWindow *window, bool opening);
void closeAllWindow();
void selectWindow(const QString &entryCaption);
// A Window entry's own window; error 21 when it has closed since the popup was built.
void selectWindow(QMdiSubWindow *window);
void showSection(int page);
// The controller of the statement window in front; without one it opens error 4 (no window at
// all) or 5 (another window in front) and gives nullptr.
StatementController *statementInFront();

} // namespace karvo
