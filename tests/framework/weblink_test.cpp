// The link label and link picture: a click anywhere opens the address once; an empty address
// does nothing; an address that is not http or https, or that the shell cannot open, says so.
#include "tests/framework/fixture.h"

#include "framework/oxweblabel.h"
#include "framework/oxwebshape.h"
#include "framework/weblink.h"

#include <QTest>

namespace karvo::test {

namespace {

// Puts a recording function in place of the shell call, so that a click starts no browser and a
// test chooses success or failure through one number, answer. The tests click the link controls
// and compare the calls recorded with the message texts collected in boxes.
class WebLinkTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        WebLink::installShellExecute([this](const QString &verb, const QString &file, const QString &parameters,
                                            const QString &folder, int show) {
            calls.append(QStringList{verb, file, parameters, folder, QString::number(show)}.join(QLatin1Char('|')));
            return answer;
        });
    }
    void TearDown() override
    {
        // The installed function captures this fixture and WebLink holds it beyond the single
        // test, so it has to be taken out before the fixture is destroyed.
        WebLink::installShellExecute({});
        FrameworkTest::TearDown();
    }
    QStringList calls;
    // ShellExecute reports success with a result above 32, so 42 means opened and the 2 used
    // further down means failed.
    int answer = 42;
};

TEST_F(WebLinkTest, AClickOnThePictureOrItsEdgeOpensTheAddressOnce)
{
    auto *shape = place<oxwebshape>(QStringLiteral("link"));
    shape->setProperty("myURL", QStringLiteral("https://curl.se/"));
    QTest::mouseClick(shape->container(), Qt::LeftButton);
    // Sent to the shape itself, not to its container, to prove that the border belongs to the link
    // too. One call per click makes two.
    QTest::mouseClick(shape, Qt::LeftButton, Qt::NoModifier, QPoint(0, 5)); // on the left edge line
    EXPECT_EQ(calls, QStringList(2, QStringLiteral("open|https://curl.se/|||9")));
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(shape->container()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(WebLinkTest, TheLinkLabelRunsNoClickHookOfItsOwn)
{
    auto *label = place<oxweblabel>(QStringLiteral("link"));
    label->setProperty("myURL", QStringLiteral("http://example.com/"));
    label->setProperty("myKCCommand", QStringLiteral("thisform.oxForm1.compMatrix()"));
    QTest::mouseClick(label->label(), Qt::LeftButton);
    EXPECT_EQ(calls.size(), 1);
    EXPECT_EQ(hookRuns(), 0);
}

TEST_F(WebLinkTest, FailuresAndRefusedAddressesShowTheMessageOncePerClick)
{
    auto *shape = place<oxwebshape>(QStringLiteral("link"));
    QTest::mouseClick(shape->container(), Qt::LeftButton);
    EXPECT_TRUE(calls.isEmpty()) << "an empty address is inert";
    EXPECT_TRUE(boxes.texts.isEmpty());

    answer = 2;
    shape->setProperty("myURL", QStringLiteral("https://nowhere.invalid/"));
    QTest::mouseClick(shape->container(), Qt::LeftButton);
    QTest::mouseClick(shape->container(), Qt::LeftButton);
    EXPECT_EQ(calls.size(), 2);
    EXPECT_EQ(boxes.texts, QStringList(2, WebLink::failureText()));

    // Back to success, so the new messages can come only from the refusal of the address: two
    // failures plus four refusals make six texts, while the calls stay at two.
    answer = 42;
    for (const char *refused : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "ftp://host/x"}) {
        shape->setProperty("myURL", QString::fromLatin1(refused));
        QTest::mouseClick(shape->container(), Qt::LeftButton);
    }
    EXPECT_EQ(calls.size(), 2) << "only http and https reach the shell";
    EXPECT_EQ(boxes.texts.size(), 6);
}

} // namespace

} // namespace karvo::test
