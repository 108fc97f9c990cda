// The update dialog "updateKvo" (form object Form1): Check For Update, the messages box, Apply
// Update and Close, its controller oxForm1 and the internet wrapper Api1. Modeless; every
// opening makes a new dialog, which checks once.
#pragma once

#include <QWidget>

namespace karvo {
class ccmndbtn;
class ceditbox;
} // namespace karvo

namespace karvo::wininet {
class api;
}

namespace karvo::update {

class oxupdatekvo;

class UpdateKvo : public QWidget {
    Q_OBJECT

public:
    static QString windowStatusText() { return QStringLiteral("Update the Karvo program and its components"); }

    // Opens a new update dialog, centred, and returns at once.
    static UpdateKvo *open();
    // Makes the Update pad open it.
    static void install();

    ccmndbtn *updateBtn() const { return updateBtn_; }
    ceditbox *messagesBox() const { return messagesBox_; }
    ccmndbtn *applyBtn() const { return applyBtn_; }
    ccmndbtn *closeBtn() const { return closeBtn_; }
    oxupdatekvo *controller() const { return controller_; }
    wininet::api *api1() const { return api_; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    UpdateKvo();

    ccmndbtn *updateBtn_;
    ceditbox *messagesBox_;
    ccmndbtn *applyBtn_;
    ccmndbtn *closeBtn_;
    oxupdatekvo *controller_;
    wininet::api *api_;
};

} // namespace karvo::update
