// The default error box: a modal message box with the stop icon and an OK button.
#include "classes/errorboxpresenter.h"

#include "classes/serviceslot.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace karvo {

namespace {

class MessageBoxPresenter final : public ErrorBoxPresenter {
public:
    void showErrorBox(const QString &title, const QString &text) override
    {
        QString shown = text;
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            // No widgets to show it with: the text still reaches someone.
            std::fprintf(stderr, "%s\n%s\n", qUtf8Printable(title), qUtf8Printable(shown));
            return;
        }
        QMessageBox box(QMessageBox::Critical, title, shown, QMessageBox::Ok);
        box.exec();
    }
};

MessageBoxPresenter &defaultPresenter()
{
    static MessageBoxPresenter presenter;
    return presenter;
}

ServiceSlot<ErrorBoxPresenter> installed;

} // namespace

ErrorBoxPresenter &ErrorBoxPresenter::current()
{
    return installed.current(defaultPresenter());
}

ErrorBoxPresenter *ErrorBoxPresenter::setCurrent(ErrorBoxPresenter *presenter) { return installed.install(presenter); }

} // namespace karvo
