// Where the "Oxframe Error" box goes: a modal stop box by default; tests put in their own.
#pragma once

#include <QString>

namespace karvo {

class ErrorBoxPresenter {
public:
    virtual ~ErrorBoxPresenter() = default;
    // Shows the box (title, text with CR line ends) and returns when the user has closed it.
    virtual void showErrorBox(const QString &title, const QString &text) = 0;

    // The presenter in use (never null); setCurrent(nullptr) restores the default.
    static ErrorBoxPresenter &current();
    // Returns the presenter that was in use before; the caller keeps ownership of its own.
    static ErrorBoxPresenter *setCurrent(ErrorBoxPresenter *presenter);
};

} // namespace karvo
