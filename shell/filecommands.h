// The File commands, the recent-files list and the opening of statement windows.
#pragma once

#include <QString>
#include <optional>

class QMdiSubWindow;

namespace karvo {

void newFile();
void openFile();
void closeFile();
void saveFile();
void saveAsFile();
void printFile(const std::optional<QString> &caption = std::nullopt);
void propertiesFile();
void applicationExit();
// Asks every statement window to close, in window-list order, as its close box does; false when
// one stays open (the program then goes on, and an update starts no installer).
bool closeStatementWindowsForExit();
void openAForm(const QString &path);
// A recent-files entry, as the list holds it (possibly relative to the start folder).
void reOpenFile(const QString &entry);
// Opens a statement window on the file; the new window, active, or nullptr when none opened.
QMdiSubWindow *dokarvoform(const QString &path);
void addListName(const QString &path);
QString getFName(const QString &initialFolder, std::optional<bool> folderChange = std::nullopt);
void printPreviewFile(const std::optional<QString> &source = std::nullopt,
                      const std::optional<QString> &origin = std::nullopt);

// The blank template of a new statement.
QString blankTemplatePath();
// Counts the statement windows into numforms.
void recountForms();

} // namespace karvo
