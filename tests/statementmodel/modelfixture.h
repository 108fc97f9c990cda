// A statement model with settings the test controls and a noun list, plus helpers to type and leave.
#pragma once

#include "statement/model/fixedcalcsettings.h"
#include "statement/model/statementmodel.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace karvo::stmtmodel::test {

using Texts = std::vector<std::pair<const char *, const char *>>;

inline QString q(const char *s) { return QString::fromUtf8(s); }

class ModelFixture : public ::testing::Test
{
protected:
    ModelFixture() : model(&source)
    {
        for (const char *n : {"POC", "N/A", "Waived"})
            model.menuNouns().add(q(n));
    }

    CalcSettings &settings() { return source.settings(); }

    void load(const Texts &texts)
    {
        QHash<QString, QString> values;
        for (const auto &[k, v] : texts)
            values.insert(q(k), q(v));
        model.load(values);
    }
    void set(const Texts &texts)
    {
        for (const auto &[k, v] : texts)
            model.setText(q(k), q(v));
    }
    // The agent focuses a box, types a text and leaves it.
    void type(const char *name, const char *text)
    {
        model.fieldFocused(q(name));
        model.setText(q(name), q(text));
        model.fieldChanged(q(name));
        model.fieldLeft(q(name));
    }
    QString t(const char *name) const { return model.text(q(name)); }

    void expectTexts(const Texts &expected, const char *context = "")
    {
        for (const auto &[k, v] : expected)
            EXPECT_EQ(t(k).toStdString(), std::string(v)) << "field " << k << " " << context;
    }

    FixedCalcSettings source;
    StatementModel model;
};

} // namespace karvo::stmtmodel::test
