// The About window "about": the about lines of Inis/about.dbf, credits for the window framework
// and the print driver, and two link pictures (the program's web address, a placeholder while the
// project has no web site, and the supplier of its internet library). Modeless; every opening
// makes a new window.
#pragma once

#include <QWidget>

namespace karvo {

class ccmndbtn;
class ceditbox;
class cshape;
class oxabout;
class oxwebshape;

class AboutWindow : public QWidget {
    Q_OBJECT

public:
    // The addresses the link pictures open; the program's is a placeholder (the project has no site).
    static QString programAddress();
    static QString libraryAddress();
    static QString windowStatusText() { return QStringLiteral("All about Karvo"); }

    // Opens a new About window and returns at once.
    static AboutWindow *open();
    // Makes Help > About KVO open it.
    static void install();

    ceditbox *aboutBox() const { return about_; }
    ccmndbtn *okBtn() const { return ok_; }
    cshape *frameworkCredit() const { return frameworkCredit_; }
    cshape *printCredit() const { return printCredit_; }
    oxwebshape *programLink() const { return programLink_; }
    oxwebshape *libraryLink() const { return libraryLink_; }
    oxabout *controller() const { return controller_; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    AboutWindow();

    ceditbox *about_;
    ccmndbtn *ok_;
    cshape *frameworkCredit_;
    cshape *printCredit_;
    oxwebshape *programLink_;
    oxwebshape *libraryLink_;
    oxabout *controller_;
};

} // namespace karvo
