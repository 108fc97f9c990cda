// The calculation model of one statement window: the texts of its fields by name, the automatic line
// calculations, the state tax stamps of line 1203, the totals and carried lines, and the entry points
// that the window's hooks call. No widget lives here; the window binds the texts to its controls and
// updates the boxes the model wrote (written fields) without marking the statement changed.
#pragma once

#include "statement/model/amount.h"
#include "statement/model/calcsettings.h"
#include "statement/model/calcsettingssource.h"
#include "statement/model/fieldindex.h"
#include "statement/model/fieldstore.h"
#include "statement/model/menunouns.h"
#include "statement/model/numbercheck.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace karvo::stmtmodel {

class StatementModel
{
public:
    // The settings are asked for afresh at every calculation; a null source means every switch off.
    explicit StatementModel(const CalcSettingsSource *settings = nullptr);

    void setSettingsSource(const CalcSettingsSource *settings) { m_settings = settings; }

    FieldStore &fields() { return m_fields; }
    const FieldStore &fields() const { return m_fields; }
    MenuNouns &menuNouns() { return m_nouns; }
    const MenuNouns &menuNouns() const { return m_nouns; }
    FieldIndex &fieldIndex() { return m_index; }

    // Loading: every stored field's text; the remembered texts become the loaded ones.
    void load(const QHash<QString, QString> &values);
    QString text(const QString &name) const { return m_fields.text(name); }
    // The agent's own edit of a field (typed or chosen from the noun menu).
    void setText(const QString &name, const QString &text) { m_fields.setText(name, text); }

    // Line I gets today's date as mm/dd/yy when it is empty; the window calls it only while the main
    // setting "todaysDateCheckbox" reads "T" (a settlement date already there is kept).
    void fillSettlementDate(const QDate &today);

    // Entry points of the hooks. Collect the menu nouns after loading and before recalcAll; set a
    // control's new value (setText) before its change or click runs.
    void fieldFocused(const QString &name);
    void fieldLeft(const QString &name);
    // After a user change: runs the change hook; gives the colours for a number-checked box.
    std::optional<BoxColours> fieldChanged(const QString &name);
    void fieldClicked(const QString &name);
    // The calculations of the opening, in their order: line 1203's switch, every calculation with
    // "none", line 202 and the totals.
    void recalcAll();

    // Fields whose text the calculations changed since the last call; the window copies them into
    // its boxes without marking anything changed.
    QStringList takeWrittenFields() { return m_fields.takeWritten(); }
    QStringList takeEnabledChanges() { return m_fields.takeEnabledChanges(); }
    bool isEnabled(const QString &name) const { return m_fields.enabled(name); }

    // The routines, by the names the hooks use.
    void autoCalcCommission(const QString &trigger);
    void calcLoanOriginationFee(const QString &trigger);
    void calcLoanDiscount(const QString &trigger);
    void autoCalcInterest(const QString &trigger);
    void autoCalcHazard(const QString &trigger);
    void autoCalcMortgage(const QString &trigger);
    void autoCalcCityTax(const QString &trigger);
    void autoCalcCountyTax(const QString &trigger);
    void autoCalcAssessments(const QString &trigger);
    void autoCalcLine1006(const QString &trigger);
    void autoCalcRecordingFees(const QString &trigger);
    void autoCityCntyStamps(const QString &trigger);
    void autoStateTaxStamps(const QString &trigger);
    void line1203TransferValuesClick();
    void line1203RoundRobin(const QString &trigger);
    void line1203EnableCheckBoxClick();
    void line1203AutoManual();
    void calcLine202();
    void calcPriceChange(const QString &trigger);
    void compMatrix();
    void refreshall() { ++m_refreshRuns; }

    // The noun test, and the number check's colours for a field's text.
    int scanForNouns(const QString &text) const { return m_nouns.scanForNouns(text); }
    std::optional<BoxColours> verifyMyNumber(const QString &name) const;

    QString disabled1203Borrower() const { return m_disabled1203Borrower; }
    QString disabled1203Seller() const { return m_disabled1203Seller; }

    // How often the totals and the refresh ran (the window refreshes its pages after the totals).
    int compMatrixRuns() const { return m_totalsRuns; }
    int refreshRuns() const { return m_refreshRuns; }

    // Names of the texts of the window that the totals write but that are not stored.
    static QString line120Label() { return QStringLiteral("Clabel8"); }   // the label of page 2
    static QString line420Label() { return QStringLiteral("Clabel10"); }

private:
    struct Split {
        Amount b, s;
    };

    CalcSettings settings() const;
    QString trimmed(const QString &name) const { return m_fields.text(name).trimmed(); }
    Amount reading(const QString &name) const { return Amount::read(m_fields.text(name)); }
    bool isBlank(const QString &name) const { return trimmed(name).isEmpty(); }
    bool nounIn(std::initializer_list<QString> names) const;
    int option(const QString &name) const;
    bool ticked(const QString &name) const;
    void writeAmount(const QString &name, const Amount &value);
    void writeUnits(const QString &name, const Amount &value);
    void splitRule(const QString &trigger, const Amount &total, const QString &bName, const QString &sName,
                   const QString &bShare, const QString &sShare, Split &split) const;
    void feeRule(const QString &trigger, const QString &rateBox, const QString &bName, const QString &sName);
    void reserveLine(const QString &trigger, int line, QString CalcSettings::*sw, QString CalcSettings::*bShare,
                     QString CalcSettings::*sShare);
    void runLeave(const QString &name);

    const CalcSettingsSource *m_settings = nullptr;
    FieldStore m_fields;
    MenuNouns m_nouns;
    FieldIndex m_index;
    QString m_disabled1203Borrower;
    QString m_disabled1203Seller;
    int m_totalsRuns = 0;
    int m_refreshRuns = 0;
};

} // namespace karvo::stmtmodel
