// The controller oxForm1 of the search dialog: presets the dialog from the last search request
// and builds the answer ("s", direction digit, "T"/"F", text; "a"; or "") as its buttons close it.
#pragma once

#include "framework/oxform.h"

namespace karvo {

class SearchForm;

class oxsearchform : public oxform {
    Q_OBJECT

public:
    explicit oxsearchform(SearchForm *form);

    void formInit(int count, const QVariant &p1, const QVariant &p2, const QVariant &p3, const QVariant &p4,
                  const QVariant &p5) override;
    // The operations of the dialog's buttons.
    void searchBtnClick();
    void searchAgainBtnClick();
    void cancelBtnClick();

private:
    // Sets the window's answer and closes it.
    void answer(const QString &ans);

    SearchForm *form_;
};

} // namespace karvo
