// Value stepping and its conversions: the odometer over the character groups, number pictures,
// dates across month, year and leap days, logicals, and the argument rules.
#include "framework/incdec.h"

#include <QDate>

#include <gtest/gtest.h>

#include "tests/framework/fixture.h"

namespace karvo::test {
namespace {

// A default-constructed QVariant in up or down means that this direction is not checked. An empty
// string or a null QDate still counts as valid, so those expectations are compared.
struct Step {
    QVariantList args; // data first, then the rule and type arguments as given
    QVariant up;
    QVariant down;
};

// Runs each case through incit and decit on one stepper. The stepper is taken as const and the
// cases are independent, so their order does not matter.
void expectSteps(const incdec &stepper, const QList<Step> &cases)
{
    for (const Step &c : cases) {
        // The label reads the first argument, so a case needs at least one. The empty argument
        // list is therefore tested outside this helper.
        const QString label = c.args.front().toString() + QStringLiteral(" / ") +
                              (c.args.size() > 1 ? c.args.at(1).toString() : QStringLiteral("-"));
        if (c.up.isValid()) {
            EXPECT_EQ(stepper.incit(c.args), c.up) << "up " << label.toStdString();
        }
        if (c.down.isValid()) {
            EXPECT_EQ(stepper.decit(c.args), c.down) << "down " << label.toStdString();
        }
    }
}

QString s(const char *text) { return QString::fromLatin1(text); }

// Without a rule a character moves to its neighbouring code, so "Z" is followed by "[". After "~"
// it starts again at "!" and carries to the left, which turns "A~" into "B!". With a rule, only
// the included groups step and the others are skipped over: in "12-A9" the carry from the 9 passes
// "A" and "-" and reaches the 2, giving "13-A0".
TEST(IncdecTest, TextStepsLikeAnOdometer)
{
    incdec stepper;
    // Trailing blanks are dropped before stepping, so "AB  " steps as "AB" and an all-blank text
    // comes back empty. Text that cannot step at all, such as "A9" under "~9", comes back as it
    // was.
    expectSteps(stepper, {
        {{s("AZ")}, s("A["), s("AY")},
        {{s("az")}, s("a{"), s("ay")},
        {{s("A~")}, s("B!"), s("A}")},  // the last character never becomes a blank
        {{s("~~")}, s(" !"), QVariant()},
        {{s("B!")}, QVariant(), s("B~")}, // the borrow stops: "!" is not in the first group
        {{s("A19"), s("9")}, s("A20"), s("A18")},
        {{s("A20"), s("9")}, QVariant(), s("A19")},
        {{s("A99"), s("9")}, s("B00"), QVariant()}, // the capital steps inside its own group
        {{s("A99"), s("~A9")}, s("A00"), QVariant()},
        {{s("12-A9"), s("~!~a~A~ 9")}, s("13-A0"), s("12-A8")},
        {{s("   ")}, s(""), s("")},
        {{s("")}, s(""), s("")},
        {{s("AB  ")}, s("AC"), s("AA")},
        {{s("A\t")}, s("A\t"), s("A\t")},          // a character outside every group
        {{s("A9"), s("~9")}, s("A9"), s("A9")},     // no group included
        {{s("Z9"), s("9")}, s("Z9"), QVariant()},   // Z would leave its group, which has no link
    });
}

// The picture sets the size of the step and the width. "XXX.XX" steps by 0.01, so 12.345 is first
// rounded to 12.35 and then gives 12.36 or 12.34. "XX5" steps by 5, so 10 gives 15 or 5. Without a
// picture the step is 1, on a value already rounded to a whole number.
TEST(IncdecTest, NumbersStepByTheirPicture)
{
    incdec stepper;
    expectSteps(stepper, {
        {{5.0}, 6.0, 4.0},
        {{-5.0}, -4.0, -6.0},
        {{3.5}, 5.0, 3.0}, // rounded to 4 first
        {{0.0}, 1.0, -1.0},
        {{-1.0}, 0.0, -2.0},
        {{12.34, s("XXX.XX")}, 12.35, 12.33},
        {{12.345, s("XXX.XX")}, 12.36, 12.34}, // halves away from zero
        {{10.0, s("XX5")}, 15.0, 5.0},
        {{99.0, s("XX")}, 0.0, 98.0},     // the carry past the leftmost place is dropped
        {{123.0, s("XX")}, 123.0, 123.0}, // too many whole digits for the picture
    });
    // Text stepped as type N comes back as text, filled with zeros on the left to sixteen
    // characters.
    EXPECT_EQ(stepper.incit(QVariantList{s("12"), s("N")}), QVariant(s("0000000000000013")));
    // An empty third argument makes no difference to the result.
    EXPECT_EQ(stepper.incit(QVariantList{s("12"), s("N"), s("")}), QVariant(s("0000000000000013")));
}

// Steps follow the full Gregorian rule: 2100 has no leap day, while 2000 has one. This differs
// from isLeap, which looks at the last two digits only. A text with type D steps as a date and
// keeps its month/day/year form, and a null date stays null.
TEST(IncdecTest, DatesMoveOneGregorianDay)
{
    incdec stepper;
    expectSteps(stepper, {
        {{QDate(2008, 2, 28)}, QDate(2008, 2, 29), QDate(2008, 2, 27)},
        {{QDate(2008, 2, 29)}, QDate(2008, 3, 1), QDate(2008, 2, 28)},
        {{QDate(2100, 2, 28)}, QDate(2100, 3, 1), QVariant()},
        {{QDate(2000, 3, 1)}, QVariant(), QDate(2000, 2, 29)},
        {{QDate(2006, 12, 31)}, QDate(2007, 1, 1), QVariant()},
        {{QDate(2007, 1, 1)}, QVariant(), QDate(2006, 12, 31)},
        {{s("02/28/2008"), s("D")}, s("02/29/2008"), s("02/27/2008")},
        {{QDate()}, QDate(), QDate()},
    });
}

// A toggle has no direction, so up and down agree. Text of type L is true only when it reads "T";
// "x" therefore counts as false and steps to "T". A rule and a type may come in either order, but
// two rules, two types, a non-text argument or one argument too many return the data unstepped.
TEST(IncdecTest, LogicalsToggleAndUnusableArgumentsGiveTheDataBack)
{
    incdec stepper;
    expectSteps(stepper, {
        {{true}, false, false},
        {{false}, true, true},
        {{s("T"), s("L")}, s("F"), s("F")},
        {{s("x"), s("L")}, s("T"), s("T")},
        {{s("t"), s("l")}, s("t"), s("t")}, // a lower-case stepping type
        {{5.0, s(""), s("")}, 5.0, 5.0},
        {{5.0, 7}, 5.0, 5.0},
        {{5.0, s("9"), s("9")}, 5.0, 5.0},
        {{5.0, s("N"), s("C")}, 5.0, 5.0},
        {{5.0, s("hello")}, 5.0, 5.0},
        {{5.0, s("N"), s("X"), s("9")}, 5.0, 5.0},
        {{s("A1"), s("9"), s("C")}, s("A2"), s("A0")},
        {{s("A1"), s("C"), s("9")}, s("A2"), s("A0")},
        {{s("A1"), s(""), s("C")}, s("A2"), s("A0")},
    });
    // With no data there is nothing to give back, so the result is an invalid QVariant.
    EXPECT_FALSE(stepper.incit(QVariantList{}).isValid());
}

TEST(IncdecTest, RuleTypeAndLeapTests)
{
    struct Case {
        QVariant text;
        bool rule;
        bool type;
    };
    // Both tests look at text alone, so the number 5 is neither rule nor type. A type is a single
    // letter in either case here, and a lone "~" names no group and so makes no rule.
    const Case cases[] = {{s("9"), true, false},  {s("~!~a~A~ 9"), true, false}, {s("XX.XX"), true, false},
                          {s("n"), false, true},  {s("C"), false, true},         {s("CA"), false, false},
                          {s(""), false, false},  {s("~"), false, false},        {5, false, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(incdec::isRule(c.text), c.rule) << c.text.toString().toStdString();
        EXPECT_EQ(incdec::isType(c.text), c.type) << c.text.toString().toStdString();
    }
    EXPECT_TRUE(incdec::isLeap({2008}));
    EXPECT_TRUE(incdec::isLeap({2040}));
    EXPECT_TRUE(incdec::isLeap({s("12/31/2044")}));
    // 1900 was not a leap year in the Gregorian calendar, but its last two digits, 00, divide by
    // four.
    EXPECT_TRUE(incdec::isLeap({QDate(1900, 1, 1)})) << "judged by the last two digits alone";
    EXPECT_FALSE(incdec::isLeap({2006}));
    EXPECT_FALSE(incdec::isLeap({true}));
    // Exactly one argument is expected; two leap years together still give false.
    EXPECT_FALSE(incdec::isLeap({2008, 2012}));
}

// Only "1" and a capital "T", with trailing blanks allowed, read as true here. A number is read up
// to the first character that does not fit, so "12.5x" gives 12.5.
TEST(IncdecTest, ConversionsReadOneAsTrue)
{
    incdec stepper;
    EXPECT_EQ(stepper.sToData(s("1"), s("L")), QVariant(true));
    EXPECT_EQ(stepper.sToData(s("T  "), s("L")), QVariant(true));
    EXPECT_EQ(stepper.sToData(s("t"), s("L")), QVariant(false));
    EXPECT_EQ(stepper.sToData(s("12.5x"), s("N")), QVariant(12.5));
    EXPECT_EQ(stepper.sToData(s("07/04/2024"), s("D")), QVariant(QDate(2024, 7, 4)));
    EXPECT_EQ(stepper.dToString(3.5, s("C")), s("3.5"));
    EXPECT_EQ(stepper.dToString(false), s("F"));
}

TEST_F(FrameworkTest, ErrorBoxLines)
{
    // The control lives on the stack under the fixture's window. It is destroyed when the test
    // body ends, before the fixture is torn down, and so takes itself off its parent's child list.
    oxbase control(window.get());
    control.setObjectName(QStringLiteral("line101"));
    // Lines are separated by carriage returns. The text also ends with one, which is why splitting
    // seven lines yields an eighth, empty entry.
    const QStringList known = control.errorBoxText(12, QStringLiteral("popupMenu"), 25).split(QLatin1Char('\r'));
    ASSERT_EQ(known.size(), 8);
    EXPECT_EQ(known.at(0), QStringLiteral("Fatal Internal Error - Call Support"));
    EXPECT_EQ(known.at(1), QString());
    EXPECT_EQ(known.at(2), QStringLiteral("Error Number:         12"));
    EXPECT_FALSE(known.at(3).isEmpty());
    EXPECT_EQ(known.at(4), QStringLiteral("Module Name :line101"));
    EXPECT_EQ(known.at(5), QStringLiteral("Method Name :popupMenu"));
    EXPECT_EQ(known.at(6), QStringLiteral("Line Number :        25"));
    EXPECT_EQ(known.at(7), QString());
    EXPECT_EQ(control.errorBoxText(2, QString(), 0).split(QLatin1Char('\r')).at(3), QString()) << "outside the 75 numbers";
    EXPECT_EQ(control.errorExplanation(34), QStringLiteral("Operation is invalid for a Memo, General, or Picture field. "));
    EXPECT_EQ(control.errorExplanation(111), QStringLiteral("Cannot update the cursor. "));
    // The errorLine property is added after the closing carriage return, so it becomes the last
    // line of the box.
    control.setProperty("errorLine", QStringLiteral("extra"));
    control.errorBox(1, QStringLiteral("loadCFG"), 3);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.front().endsWith(QStringLiteral("\rextra")));
}

} // namespace
} // namespace karvo::test
