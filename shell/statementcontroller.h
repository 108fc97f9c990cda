// What the shell asks of a statement window's controller (the window of form name KarvoForm).
#pragma once

namespace karvo {

class StatementController {
public:
    virtual ~StatementController() = default;
    virtual void exitBtnClick(bool show) = 0;
    virtual void saveBtnClick(bool show) = 0;
    virtual void saveAsBtnClick(bool show) = 0;
    virtual void findinform() = 0;
    virtual void findagaininform() = 0;
    // The page set's active page, 1-based.
    virtual int activePage() const = 0;
    virtual void setActivePage(int page) = 0;
};

} // namespace karvo
