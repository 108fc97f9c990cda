// The search dialog's controller.
#include "shell/oxsearchform.h"

#include "classes/conversions.h"
#include "framework/ccheckbox.h"
#include "framework/ceditbox.h"
#include "framework/commandrunner.h"
#include "framework/coptiongroup.h"
#include "shell/searchform.h"

namespace karvo {

// Carries the search dialog's settings in and out as one short text. formInit spreads a request
// over the fields; the button operations, registered by name, build the reply, and answer() leaves
// it in the form's "ans" property and ends the dialog.
oxsearchform::oxsearchform(SearchForm *form) : oxform(form), form_(form)
{
    setObjectName(QStringLiteral("oxForm1"));
    // The dialog's buttons call these.
    CommandRunner::registerOperation(this, QStringLiteral("searchBtnClick"), CommandRunner::noArguments([this] { searchBtnClick(); }));
    CommandRunner::registerOperation(this, QStringLiteral("searchAgainBtnClick"),
                                     CommandRunner::noArguments([this] { searchAgainBtnClick(); }));
    CommandRunner::registerOperation(this, QStringLiteral("cancelBtnClick"), CommandRunner::noArguments([this] { cancelBtnClick(); }));
}

void oxsearchform::formInit(int, const QVariant &p1, const QVariant &, const QVariant &, const QVariant &,
                            const QVariant &)
{
    form_->setProperty("ans", QString());
    const QString request = isTextValue(p1) ? p1.toString() : QString();
    // A request too short to hold a direction gives the defaults: direction 1, case ignored, no
    // text.
    if (request.size() < 2) {
        form_->direction()->setValue(1);
        form_->matchCase()->setValue(false);
        form_->searchBox()->setValue(QString());
        return;
    }
    // "s1Tabc" gives direction 1, match case on and the text "abc"; the first character is not
    // looked at.
    form_->direction()->setValue(readNumber(QStringView(request).mid(1, 1)));
    form_->matchCase()->setValue(request.mid(2, 1) == QLatin1String("T"));
    form_->searchBox()->setValue(request.mid(3));
}

void oxsearchform::searchBtnClick()
{
    const QString direction = dataToString(form_->direction()->value());
    const QString matchCase = form_->matchCase()->value().toBool() ? QStringLiteral("T") : QStringLiteral("F");
    // The reply has the layout formInit reads, so it can serve as a later request.
    answer(QStringLiteral("s") + direction + matchCase + form_->searchBox()->edit()->text());
}

void oxsearchform::searchAgainBtnClick() { answer(QStringLiteral("a")); }

void oxsearchform::cancelBtnClick() { answer(QString()); }

void oxsearchform::answer(const QString &ans)
{
    // Set before done(), which emits its signals at once. Only Cancel answers with an empty text;
    // a search for nothing still gives "s1F" and is accepted.
    form_->setProperty("ans", ans);
    form_->done(ans.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

} // namespace karvo
