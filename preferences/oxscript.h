// The field-script dialog's controller oxForm1: reads one script from the script table when the
// dialog opens and writes it back on OK, resets it, keeps the enable rules of the pages, and
// validates the range limits with its marks, its report and the clock-driven feedback.
#pragma once

#include "framework/oxform.h"

namespace karvo {
class ceditbox;
class ccmndbtn;
} // namespace karvo

namespace karvo::preferences {

class ScriptForm;

class oxscript : public oxform {
    Q_OBJECT
    Q_PROPERTY(QString lineNumber READ lineNumber)
    Q_PROPERTY(QString baseName READ baseName)

public:
    explicit oxscript(ScriptForm *form);

    QString lineNumber() const { return lineNumber_; }
    QString baseName() const { return baseName_; }

    // count, the script key, four parameters it ignores.
    void formInit(int count, const QVariant &p1, const QVariant &p2, const QVariant &p3, const QVariant &p4,
                  const QVariant &p5) override;
    // Saves the script when the dialog was changed, then closes it. A table that cannot take
    // the script is reported and the dialog stays open with the changes.
    void OKBtnClick();
    // Closes without saving; the flag is ignored.
    void exitBtnClick(bool show) override;
    void defaultBtnClick();
    void setAllToDefaults();

    // The rules of Part "page rules": page is "1" to "5" (leading blanks allowed).
    void rangeEnabledIChange(const QString &page);
    void whenRule(int row);
    void whenNotRule(int row);
    void conditionRule(int row);

    void validatePageBtnClick();
    // The page validation over the five range pages, into one report.
    void validateFormBtnClick();
    void ShowValidationErrors();
    void counting();

    // The colours that carry meaning.
    static QColor badLimitBack() { return QColor(255, 0, 0); }
    static QColor limitBack() { return QColor(255, 255, 255); }
    static QColor passColor() { return QColor(0, 128, 0); }
    static QColor failColor() { return QColor(255, 0, 0); }

private:
    void registerOperations();
    void fillLists();
    void enableAll();
    void loadScript();
    // The rules of every page in their order: ranges 1 to 5, then When, When Not and the
    // condition of rows 1 to 3.
    void applyRules();
    // Whether the script table can be read; otherwise SCRIPT_TABLE_MISSING is shown.
    bool tableUsable() const;
    // Writes the 122 values and "complete"; false when a write did not reach the table.
    bool writeScript() const;
    void setEnabled(int page, const QString &name, bool enabled);
    bool ticked(int page, const QString &name) const;
    // The findings of one range page into the report (each line prefixed); the number found.
    int validateRange(int page, const QString &prefix);
    void showFeedback(bool passed, const QString &caption);
    void markLimit(ceditbox *box, bool bad);
    ccmndbtn *feedbackButton() const;

    ScriptForm *form_;
    QString lineNumber_;
    QString baseName_;
};

} // namespace karvo::preferences
