// What the shell asks of a statement window's controller (the window of form name KarvoForm).
#pragma once

#include <QString>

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
    // The statement file the window was last opened from or saved to (for a new statement, the
    // blank template), as a full path; "" when the window does not say.
    virtual QString statementFile() const { return {}; }
    // The window's elapsed editing time as its clock shows it ("HHH:MM:SS").
    virtual QString editingTime() const { return {}; }
};

} // namespace karvo
