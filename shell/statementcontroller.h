// What the shell asks of a statement window's controller (the window of form name KarvoForm).
#pragma once

#include <QList>
#include <QString>

#include <utility>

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
    // The stored value text of the window's field of that name ("" when it has none): what the
    // print dialog prints from an open statement.
    virtual QString getField(const QString &name) const
    {
        Q_UNUSED(name);
        return {};
    }
    // The print run handed a printout of this window to the print driver, in this job file; the
    // window tells where it went once the driver has said so.
    virtual void printoutStarted(const QString &jobFile) { (void)jobFile; }
    // Every stored control of every page, in page and control order: its name and its stored
    // value text.
    virtual QList<std::pair<QString, QString>> storedFields() const { return {}; }
};

} // namespace karvo
