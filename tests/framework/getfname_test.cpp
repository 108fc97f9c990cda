// The file-name picker: refusals, the extension table and its enumeration, and the dialog's answer.
#include "tests/framework/fixture.h"

#include "framework/getfname.h"

namespace karvo::test {

namespace {

class GetfnameTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // Takes the place of the real dialog: each question is kept as title, filters and folder
        // joined by bars, and the scripted answer is returned at once.
        getfname::installDialog([this](const QString &title, const QStringList &filters, const QString &folder) {
            asked.append(title + QLatin1Char('|') + filters.join(QLatin1Char(';')) + QLatin1Char('|') + folder);
            return answer;
        });
    }
    void TearDown() override
    {
        // The function holds this fixture's pointer, so it must be gone before the fixture is.
        getfname::installDialog({});
        FrameworkTest::TearDown();
    }
    getfname picker;
    QStringList asked;
    QString answer;
};

TEST_F(GetfnameTest, ANewPickerRefusesToAskWithoutACaption)
{
    EXPECT_EQ(picker.countExtensions(), 0);
    // Caption, extensions and starting folder are checked in that order, and the first one missing
    // sets the code. Each step below supplies one more, so the code moves from 9 to 10 to 11.
    picker.getFileName();
    EXPECT_EQ(picker.lasterrorcode(), 9);
    picker.setCaption(QStringLiteral("Open a statement"));
    picker.getFileName();
    EXPECT_EQ(picker.lasterrorcode(), 10);
    picker.addExtension(QStringLiteral("dbf"), QStringLiteral("Statements"));
    picker.getFileName();
    EXPECT_EQ(picker.lasterrorcode(), 11);
    // All three refusals come before the dialog is opened.
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(GetfnameTest, RefusedAssignmentsChangeNothing)
{
    picker.setCaption(QStringLiteral("Title"));
    // The argument lists allow calls with too few values or a wrong type. Each method has its own
    // run of codes: a missing argument, then a wrong type, then, where it takes text, a blank one.
    const struct {
        std::function<void()> call;
        int code;
    } cases[] = {
        {[&] { picker.addExtension(QVariantList{QStringLiteral("dbf")}); }, 1},
        {[&] { picker.addExtension(QVariantList{QStringLiteral("dbf"), 1}); }, 2},
        {[&] { picker.addExtension(QStringLiteral("dbf"), QStringLiteral(" ")); }, 3},
        {[&] { picker.setAllowDirectoryChange(QVariantList{}); }, 4},
        {[&] { picker.setAllowDirectoryChange(QVariantList{QStringLiteral("T")}); }, 5},
        {[&] { picker.setCaption(QVariantList{}); }, 6},
        {[&] { picker.setCaption(QVariantList{3}); }, 7},
        {[&] { picker.setCaption(QStringLiteral("  ")); }, 8},
        {[&] { picker.setInitialDirectory(QVariantList{}); }, 12},
        {[&] { picker.setInitialDirectory(QVariantList{false}); }, 13},
        {[&] { picker.setInitialDirectory(QString()); }, 14},
    };
    for (const auto &c : cases) {
        c.call();
        EXPECT_EQ(picker.lasterrorcode(), c.code);
    }
    // The title set at the start has to survive the three refused captions.
    EXPECT_EQ(picker.caption(), QStringLiteral("Title"));
    EXPECT_EQ(picker.countExtensions(), 0);
    EXPECT_EQ(picker.initialDirectory(), QString());
}

TEST_F(GetfnameTest, EnumeratesTheExtensionsAndStartsAgain)
{
    picker.addExtension(QStringLiteral("dbf"), QStringLiteral("Statements"));
    picker.addExtension(QStringLiteral("txt"), QStringLiteral("Texts"));
    EXPECT_EQ(picker.countExtensions(), 2);
    EXPECT_EQ(picker.filterText(), QStringLiteral("Statements:DBF;Texts:TXT;"));
    // Values in braces are evaluated from left to right, so these are four reads in order. The
    // third, empty, marks the end, and the fourth starts again at entry 1.
    const QStringList reads{picker.enumerateExtensions(), picker.enumerateExtensions(), picker.enumerateExtensions(),
                            picker.enumerateExtensions()};
    EXPECT_EQ(reads, (QStringList{QStringLiteral("1,Statements,dbf"), QStringLiteral("2,Texts,txt"), QString(),
                                  QStringLiteral("1,Statements,dbf")}));
    // Clearing leaves nothing to enumerate, so the next read gives the empty end mark at once.
    picker.clearExtensions();
    EXPECT_EQ(picker.countExtensions(), 0);
    EXPECT_EQ(picker.enumerateExtensions(), QString());
}

TEST_F(GetfnameTest, TheAnswerOfTheDialog)
{
    picker.setCaption(QStringLiteral("Pick"));
    picker.addExtension(QStringLiteral("dbf"), QStringLiteral("Statements"));
    picker.setInitialDirectory(QStringLiteral("\\Statements\\"));

    // An empty answer means that the user canceled.
    answer = QString();
    picker.getFileName();
    EXPECT_TRUE(picker.canceled());
    EXPECT_EQ(picker.filename(), QString());
    ASSERT_EQ(asked.size(), 1);
    // The filter spells each letter in both cases, so that SMITH.DBF is found as well as
    // smith.dbf. The starting folder is looked up inside the start folder and loses its closing
    // backslash.
    EXPECT_EQ(asked[0], QStringLiteral("Pick|Statements (*.[dD][bB][fF])|") + folder->file(QStringLiteral("Statements")));

    // The blanks around the name are cut off before the folder is put in front.
    answer = QStringLiteral("  smith.dbf ");
    picker.getFileName();
    EXPECT_FALSE(picker.canceled());
    EXPECT_EQ(picker.filename(), QStringLiteral("\\Statements\\smith.dbf")) << "a bare name gets the folder in front";
    // This name has a folder of its own and must come back unchanged.
    answer = QStringLiteral("/home/agent/jones.dbf");
    picker.getFileName();
    EXPECT_EQ(picker.filename(), answer);
}

} // namespace

} // namespace karvo::test
