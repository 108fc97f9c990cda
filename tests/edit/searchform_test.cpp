// The search dialog: presets from the last request, the answers of its buttons, and Edit > Find
// with the real modal dialog.
#include "tests/edit/editfixture.h"

#include "framework/buttonrow.h"
#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/coptiongroup.h"
#include "core/globals.h"
#include "shell/editcommands.h"
#include "shell/oxsearchform.h"
#include "shell/searchform.h"
#include "shell/shell.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace karvo::test {
namespace {

// Checks the search dialog as an editor for a request string: an s, the number of the direction
// option, T or F for match case, then the text, so s2Tabc stands for option 2, matching case, and
// abc. Three of the tests and the button table call begin and press buttons directly, reading the
// outcome from result() or the ans property. EditFindRunsTheModalDialog goes through findEdit,
// which blocks while the dialog is open, so its clicks are queued with whenModal first.
class SearchFormTest : public EditFixture {
protected:
    // Constructed with the fixture, before SetUp has made the main window or installed the
    // recorders. The table tests build a fresh dialog per row instead, so no row inherits
    // another's state.
    SearchForm dialog;
};

int direction(const SearchForm &d) { return d.direction()->value().toInt(); }
bool matchCase(const SearchForm &d) { return d.matchCase()->value().toBool(); }
QString boxText(const SearchForm &d) { return d.searchBox()->edit()->text(); }

TEST_F(SearchFormTest, PresetsFromTheLastRequestAndSearchGivesItBack)
{
    // Blanks around the text survive in both directions. A request that does not have the expected
    // form falls back to option 1, no case matching and an empty text; the lower-case t of s1t
    // does not count as T, so Search turns that request into s1F.
    struct Case {
        const char *request;
        int direction;
        bool matchCase;
        const char *text;
        const char *search; // the answer of Search without changes
    } cases[] = {
        {"s2Tabc", 2, true, "abc", "s2Tabc"},
        {"s1F  padded text  ", 1, false, "  padded text  ", "s1F  padded text  "},
        {"a", 1, false, "", "s1F"},
        {"", 1, false, "", "s1F"},
        {"s1t", 1, false, "", "s1F"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        SearchForm d;
        d.begin({QString::fromLatin1(c.request)});
        EXPECT_EQ(d.property("ans").toString(), QString());
        EXPECT_EQ(direction(d), c.direction);
        EXPECT_EQ(matchCase(d), c.matchCase);
        EXPECT_EQ(boxText(d), QString::fromLatin1(c.text));
        QTest::mouseClick(d.searchBtn()->button(), Qt::LeftButton);
        EXPECT_EQ(d.result(), QString::fromLatin1(c.search));
    }
}

TEST_F(SearchFormTest, ButtonsAndTheTitleBar)
{
    // Again answers with a bare a, while Cancel and the title bar both answer with an empty
    // string, so a caller cannot tell those two apart.
    struct Case {
        const char *name;
        std::function<void(SearchForm &)> act;
        const char *answer;
    } cases[] = {
        {"Again", [](SearchForm &d) { QTest::mouseClick(d.searchAgainBtn()->button(), Qt::LeftButton); }, "a"},
        {"Cancel", [](SearchForm &d) { QTest::mouseClick(d.cancelBtn()->button(), Qt::LeftButton); }, ""},
        {"title bar", [](SearchForm &d) { d.close(); }, ""},
        {"typed search",
         [](SearchForm &d) {
             d.show();
             d.searchBox()->editWidget()->setFocus();
             QTest::keyClicks(d.searchBox()->editWidget(), QStringLiteral("deed"));
             // Aims near the top left corner, where the option draws its indicator; the middle of
             // a wide button can lie beyond the part that reacts.
             QTest::mouseClick(d.direction()->group()->button(2), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
             d.matchCase()->box()->click();
             QTest::mouseClick(d.searchBtn()->button(), Qt::LeftButton);
         },
         "s2Tdeed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SearchForm d;
        d.begin({QStringLiteral("s1Fold")});
        // Removes the preset text old, so that the typed letters alone follow s2T in the answer.
        if (QString::fromLatin1(c.name) == QLatin1String("typed search"))
            d.searchBox()->setValue(QString());
        c.act(d);
        EXPECT_EQ(d.result(), QString::fromLatin1(c.answer));
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_F(SearchFormTest, WithoutAnArgumentNoRequestComesBack)
{
    // With no argument ans is still filled in, but result() stays empty. An empty string passed as
    // an argument, as in the preset table, does bring s1F back.
    dialog.begin({});
    EXPECT_EQ(direction(dialog), 1);
    QTest::mouseClick(dialog.searchBtn()->button(), Qt::LeftButton);
    EXPECT_EQ(dialog.property("ans").toString(), QStringLiteral("s1F"));
    EXPECT_EQ(dialog.result(), QString());
}

TEST_F(SearchFormTest, WindowAndStatusLine)
{
    dialog.begin({QString()});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Search For"));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The dialog existed before the recorder was installed, so begin has to be what writes this
    // text.
    EXPECT_EQ(status.text(), SearchForm::openingStatusText());
    EXPECT_EQ(dialog.controller()->objectName(), QStringLiteral("oxForm1"));
    EXPECT_EQ(dialog.searchBtn()->property("myHelpText").toString(),
              QStringLiteral("Search for the text from the current point of the Karvo form"));
}

// Clicks a button of the modal dialog once it runs.
void whenModal(const std::function<void(SearchForm *)> &act)
{
    // A zero timer fires at the next turn of an event loop, which here is the dialog's own. Call
    // this directly before the blocking call, as pumping events in between would fire it with no
    // dialog open. The action is captured by copy because the caller's temporary is gone by then.
    QTimer::singleShot(0, [act] {
        auto *d = qobject_cast<SearchForm *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(d);
    });
}

TEST_F(SearchFormTest, EditFindRunsTheModalDialog)
{
    installEditServices();
    // The sub-window takes ownership, so the test does not delete it. Being the active window
    // makes it the one whose controller gets the find calls.
    auto *statement = new FakeStatement;
    addWindow(statement);

    globals().theSearchText = QStringLiteral("s2Tabc");
    QString seenText;
    whenModal([&](SearchForm *d) {
        seenText = d->searchBox()->edit()->text();
        d->searchAgainBtn()->click();
    });
    findEdit();
    EXPECT_EQ(seenText, QStringLiteral("abc"));
    EXPECT_EQ(globals().theSearchText, QStringLiteral("s2Tabc")) << "Again leaves the stored request";

    // Only the text changes in this run; option 2 and T come from the stored s2Tabc, which gives
    // s2Tescrow.
    whenModal([](SearchForm *d) {
        d->searchBox()->setValue(QStringLiteral("escrow"));
        d->searchBtn()->click();
    });
    findEdit();
    EXPECT_EQ(globals().theSearchText, QStringLiteral("s2Tescrow"));
    EXPECT_EQ(statement->calls, (QStringList{QStringLiteral("findagaininform"), QStringLiteral("findinform")}));
    EXPECT_TRUE(takeErrorNumbers().isEmpty());
}

} // namespace
} // namespace karvo::test
