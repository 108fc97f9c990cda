// The preferences dialog's controller oxForm1: loads every page from the main settings table and
// the blank statement, writes them back on OK and reloads the automatic-calculation globals,
// applies Defaults, and keeps the enable rule, the percentage pair rule and the printing page.
#pragma once

#include "preferences/spinnermatrix.h"

#include "framework/oxform.h"

#include <QStringList>

#include <functional>

namespace karvo {
class ccspinner;
}

namespace karvo::preferences {

class Preferences2;

class oxpref2 : public oxform {
    Q_OBJECT

public:
    // The native open-file dialog: filter list (pairs ended by NULs), title, start folder and
    // flags in; the chosen path out, "" when cancelled. Tests put their own in.
    using OpenFileDialog = std::function<QString(const QByteArray &filters, const QString &title,
                                                 const QString &folder, int flags)>;
    static void setOpenFileDialog(OpenFileDialog dialog);

    explicit oxpref2(Preferences2 *form);

    void formInit(int count, const QVariant &p1, const QVariant &p2, const QVariant &p3, const QVariant &p4,
                  const QVariant &p5) override;
    // Writes every setting, reloads the 37 globals and closes. A settings table or blank
    // statement that cannot be written is reported; nothing is written then and the dialog
    // stays open.
    void OKBtnClick();
    void cancelBtnClick();
    void defaultBtnClick();

    void switchForEnabled();
    void calcSpinnerMatrix(const QString &name);
    void buildSpinnerMatrix();
    const SpinnerMatrix &ctrls() const { return ctrls_; }

    void browseBtnClick();
    void currprintercomboboxinteractivechange();
    void currentPaperSizeComboInteractiveChange();
    void currentPaperSourceInteractiveChange();
    void currentPageOrientationInteractiveChange();
    void formDestroy() {}

    // The names of the installed printers, as the printer list gave them.
    const QStringList &d() const { return d_; }

    // The two tables, built from the start folder.
    static QString settingsTable();
    static QString blankStatement();

private:
    void registerOperations();
    void loadPage(int pageObject, const QString &file);
    // False when a write did not reach the file.
    bool savePage(int pageObject, const QString &file);
    bool saveControl(int pageObject, const QString &name, const QString &file);
    void loadControl(int pageObject, const QString &name, const QString &file);
    void loadPrinting();
    // Lists the installed printers in the printer control and settles currPtr.
    void listPrinters();
    bool savePrinting();
    // The printer list's answer for a setting of the printer; 0: not available.
    int printerSetting(const QString &printer, const char *word) const;
    // Shows the code in its list (none for 0 or an item the list lacks), the list enabled
    // only while the printer answers.
    void showCode(const char *list, int code, bool available);
    void showOrientation(int option, bool available);
    ccspinner *spinnerAt(const SpinnerMatrix::Place &place) const;
    void notFound(const QString &text) const;

    Preferences2 *form_;
    SpinnerMatrix ctrls_;
    QStringList d_;
};

} // namespace karvo::preferences
