// The MCI layer and the sound class against a fake audio output; the real output with no
// device; the invisible timer and collection; the shipped sound files.
#include "classes/keyedcollection.h"
#include "classes/mci.h"
#include "classes/mciengine.h"
#include "classes/oxinvcollection.h"
#include "classes/oxinvprojecthook.h"
#include "classes/oxinvtimer.h"
#include "classes/sounds.h"
#include "classes/wavinfo.h"

#include <QDate>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

#include "tests/classes/fakeaudio.h"

using namespace karvo;

namespace {

// Shared ground for the sound tests. MciEngine is one instance for the whole process, so an alias
// left open by one test would still be taken in the next; closing everything on both sides of a
// test keeps them independent. The tests then drive sounds or mci and read the outcome from three
// places: the object's own codes, the engine's alias table and what the fake output recorded.
class Sounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        MciEngine::instance().closeAll();
        // The numbers are clip lengths in milliseconds and come back in later checks: a seek to
        // the end of uhOh must give "seek 450", and STATUS length on it must answer 450.
        audio.files.insert(click, 120);
        audio.files.insert(uhOh, 450);
    }
    // Runs before the fixture's members are destroyed, so the engine closes its sounds while the
    // fake output still exists.
    void TearDown() override { MciEngine::instance().closeAll(); }

    test::FakeAudio audio;
    const QString click = QStringLiteral("/sounds/Click.wav");
    const QString uhOh = QStringLiteral("/sounds/UhOh.wav");
};

} // namespace

// The missing name is caught before anything reaches the output: code 1 comes back, the output is
// not even asked whether a device is there, and no wait pointer is left behind.
TEST_F(Sounds, NoFileNameSendsNothing)
{
    sounds s;
    s.soundopen();
    EXPECT_EQ(s.lasterrorcode(), 1);
    EXPECT_EQ(audio.availableCalls, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Code 2 means that the open itself failed, unlike code 1 for a missing name. The fake notes
// whether the wait pointer was showing while it was being opened, so the test proves both halves:
// pointer set for the open, and taken off again on the failure path.
TEST_F(Sounds, MissingFileRestoresThePointer)
{
    sounds s;
    s.setSoundfile(QStringLiteral("/sounds/Gone.wav"));
    s.soundopen();
    EXPECT_EQ(s.lasterrorcode(), 2);
    EXPECT_TRUE(audio.waitPointerDuringOpen);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(s.Mci()->mcierror(), mcierr::FileNotFound);
    EXPECT_EQ(s.Mci()->mcierrorstring(), MciEngine::errorString(mcierr::FileNotFound, 256));
    // The program goes on: the other calls answer with codes, nothing more.
    s.soundplay();
    EXPECT_EQ(s.lasterrorcode(), 1);
    s.soundclose();
    EXPECT_FALSE(MciEngine::instance().isOpen(QStringLiteral("Sounds")));
}

TEST_F(Sounds, OpenPlayCloseInARow)
{
    sounds s;
    s.setSoundfile(QStringLiteral("/sounds\\UhOh.wav"));  // start folder + "\UhOh.wav"
    s.soundopen();
    ASSERT_EQ(s.lasterrorcode(), 0);
    // The backslash in the joined path has become a forward slash by the time the output sees it;
    // otherwise a path built the Windows way would not match a file here.
    EXPECT_EQ(audio.opened, QStringList{uhOh});
    EXPECT_EQ(s.Mci()->mcialias(), QStringLiteral("Sounds"));
    EXPECT_TRUE(MciEngine::instance().isOpen(QStringLiteral("Sounds")));
    s.soundplay();
    EXPECT_EQ(s.lasterrorcode(), 0);
    s.soundclose();
    EXPECT_EQ(s.lasterrorcode(), 0);
    // Closed at once, alias free; the output was let finish what it had started.
    EXPECT_FALSE(MciEngine::instance().isOpen(QStringLiteral("Sounds")));
    // "release playing" with no stop or pause before it shows that closing gives up the clip while
    // it still sounds. A stop at this point would cut off a short sound whenever play and close
    // follow each other directly.
    EXPECT_EQ(audio.clips[0]->events, (QStringList{QStringLiteral("play"), QStringLiteral("release playing")}));
    // Opening again right away works.
    s.soundopen();
    EXPECT_EQ(s.lasterrorcode(), 0);
    // A reopened file gets a new clip, and the fake keeps the old one in its list, which is why
    // clips[0] can still be read after a close.
    EXPECT_EQ(audio.clips.size(), 2);
}

TEST_F(Sounds, PlayAtTheEndRewindsFirst)
{
    sounds s;
    s.setSoundfile(click);
    s.soundopen();
    s.soundplay();
    // The end of playback is set by hand: not playing, and position 120 equal to the length of
    // 120. A play sent from there would have nothing left to sound, hence the expected "seek 0"
    // before the second "play".
    audio.clips[0]->playing = false;
    audio.clips[0]->position = 120;  // played to its end
    s.soundplay();
    EXPECT_EQ(audio.clips[0]->events,
              (QStringList{QStringLiteral("play"), QStringLiteral("seek 0"), QStringLiteral("play")}));
}

// Both objects use the alias Sounds, so they share one open sound in the engine. The second open
// has to release the first clip instead of failing with "alias in use", and either object can then
// close whatever is open under that name.
TEST_F(Sounds, SecondOpenUnderTheAliasClosesTheFirst)
{
    sounds first;
    sounds second;  // every window controller's member is named Sounds
    first.setSoundfile(click);
    second.setSoundfile(uhOh);
    first.soundopen();
    first.setPlaysoundonstart(false);
    // With this flag on, soundopen plays by itself: the second clip shows a "play" although
    // soundplay is not called here.
    second.setPlaysoundonstart(true);
    second.soundopen();
    ASSERT_EQ(audio.clips.size(), 2);
    EXPECT_TRUE(audio.clips[0]->released);
    EXPECT_EQ(audio.clips[1]->events, QStringList{QStringLiteral("play")});
    first.soundclose();  // closes the shared sound
    EXPECT_TRUE(audio.clips[1]->released);
}

// Looping works by polling. Playing with loopsound on sets the timer to 300, and each tick looks
// whether the clip has stopped and, if so, rewinds and plays it. The ticks are called directly, so
// the test needs no event loop and no waiting.
TEST_F(Sounds, LoopTimer)
{
    sounds s;
    s.setSoundfile(click);
    s.setLoopsound(true);
    s.soundopen();
    s.soundplay();
    EXPECT_EQ(s.Oxinvtimer()->Timer1()->interval(), 300);
    EXPECT_TRUE(s.Oxinvtimer()->Timer1()->isActive());
    s.timerTick();  // still playing: nothing
    EXPECT_EQ(audio.clips[0]->events.size(), 1);
    audio.clips[0]->playing = false;
    audio.clips[0]->position = 120;
    s.timerTick();  // stopped: rewound and played again
    EXPECT_EQ(audio.clips[0]->events.mid(1), (QStringList{QStringLiteral("seek 0"), QStringLiteral("play")}));
    // Pausing must also switch the polling off through interval 0; a later tick would otherwise
    // find the clip stopped and start it again against the user's wish.
    s.soundpause();
    EXPECT_EQ(audio.clips[0]->events.last(), QStringLiteral("pause"));
    EXPECT_EQ(s.Oxinvtimer()->Timer1()->interval(), 0);
    EXPECT_FALSE(s.Oxinvtimer()->Timer1()->isActive());
    s.soundplay();
    s.soundclose();
    EXPECT_FALSE(s.Oxinvtimer()->Timer1()->isActive());
}

// Words are matched trimmed and without regard to case. When both words occur, end wins over
// start, and a leading number wins over the word, so "200 from START" seeks to 200. Numbers are
// held within the clip: -5 becomes 0 and 9999 becomes 450. A text without a known word sends
// nothing yet still counts as success.
TEST_F(Sounds, Positions)
{
    sounds s;
    s.setSoundfile(uhOh);
    s.soundopen();
    struct Case {
        // A list, so that the table can also hold calls with no argument and with two, both
        // answered with code 2; a date, being of the wrong type, gives 4.
        QVariantList args;
        int code;
        const char *event;  // "" when nothing is sent
    };
    const Case cases[] = {
        {{QStringLiteral(" start ")}, 0, "seek 0"},
        {{QStringLiteral("End")}, 0, "seek 450"},
        {{QStringLiteral("start and end")}, 0, "seek 450"},
        {{QStringLiteral("200 from START")}, 0, "seek 200"},
        {{QStringLiteral("middle")}, 0, ""},
        {{-5}, 0, "seek 0"},
        {{100}, 0, "seek 100"},
        {{9999}, 0, "seek 450"},
        {{QDate(2024, 1, 1)}, 4, ""},
        {{}, 2, ""},
        {{1, 2}, 2, ""},
    };
    for (const Case &c : cases) {
        // One clip serves all the cases and its events pile up, so only those added after this
        // mark belong to the current case.
        const qsizetype before = audio.clips[0]->events.size();
        s.soundposition(c.args);
        EXPECT_EQ(s.lasterrorcode(), c.code);
        const QStringList sent = audio.clips[0]->events.mid(before);
        EXPECT_EQ(sent, *c.event ? QStringList{QString::fromUtf8(c.event)} : QStringList{})
            << c.args.value(0).toString().toStdString();
    }
}

// Refresh opens the sound only once opensoundonstart is set. The inner block ends the object's
// life while the test goes on, so that the last check can see that destruction freed the alias.
TEST_F(Sounds, DestroyClosesAndRefreshOpens)
{
    {
        sounds s;
        s.setSoundfile(click);
        s.Refresh();
        EXPECT_FALSE(MciEngine::instance().isOpen(QStringLiteral("Sounds")));
        s.setOpensoundonstart(true);
        s.Refresh();
        EXPECT_TRUE(MciEngine::instance().isOpen(QStringLiteral("Sounds")));
    }
    EXPECT_FALSE(MciEngine::instance().isOpen(QStringLiteral("Sounds")));
}

TEST_F(Sounds, NoAudioDeviceAnswersWithErrorTexts)
{
    audio.device = false;
    mci m;
    const QString noDevice = MciEngine::errorString(mcierr::NoAudioDevice, 256);
    const char *commands[] = {"STATUS Sounds READY", "OPEN \"/sounds/Click.wav\" alias Sounds WAIT", "PLAY Sounds",
                              "CLOSE Sounds WAIT", "nonsense"};
    // Even "nonsense" gets the no-device answer, so the device is looked for before the command is
    // parsed. No syntax or alias error can come up while there is no output.
    for (const char *command : commands) {
        EXPECT_EQ(m.mciexecute(QString::fromUtf8(command)), noDevice) << command;
        EXPECT_EQ(m.lasterrorcode(), 1);
        EXPECT_EQ(m.mcierror(), mcierr::NoAudioDevice);
    }
    sounds s;
    s.setSoundfile(click);
    s.soundopen();
    EXPECT_EQ(s.lasterrorcode(), 2);
    s.soundplay();
    s.soundpause();
    s.soundclose();
    // Click.wav is registered in the fake, so the empty list shows that the missing device, not a
    // missing file, stopped the open.
    EXPECT_TRUE(audio.opened.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Sounds, MciCommandsAndErrors)
{
    mci m;
    // An empty answer together with mcierror 0 is success; failures answer with the error text
    // instead. The alias beep opened here stays open, and the failure table below relies on it.
    EXPECT_EQ(m.mciexecute(QStringLiteral("OPEN \"/sounds/UhOh.wav\" alias beep WAIT")), QString());
    EXPECT_EQ(m.mcierror(), 0);
    EXPECT_EQ(m.mciexecute(QStringLiteral("set beep time format milliseconds")), QString());
    EXPECT_EQ(m.mciexecute(QStringLiteral("STATUS beep length")), QStringLiteral("450"));
    EXPECT_EQ(m.mciexecute(QStringLiteral("status BEEP mode")), QStringLiteral("stopped"));
    // Failures carry the numbers Windows MCI gives for them.
    audio.unreadable << QStringLiteral("/sounds/notes.txt");
    // The file is listed as existing as well as unreadable; without this entry the open would end
    // in 275, file not found, and not in the 296 that is wanted.
    audio.files.insert(QStringLiteral("/sounds/notes.txt"), 1);
    struct Failure {
        const char *command;
        int mcierror;
    };
    const Failure failures[] = {
        {"OPEN \"/sounds/Click.wav\" alias beep WAIT", 289},  // alias in use
        {"STATUS other READY", 263},                          // nothing open under it
        {"CLOSE other WAIT", 263},
        {"SEEK beep to lots", 270},
        {"FLY beep", 261},
        {"STATUS beep colour", 259},
        {"OPEN \"/sounds/Click.wav\"", 273},
        {"OPEN \"/sounds/Gone.wav\" alias gone WAIT", 275},
        {"OPEN \"/sounds/notes.txt\" alias notes WAIT", 296},
    };
    for (const Failure &f : failures) {
        EXPECT_EQ(m.mciexecute(QString::fromUtf8(f.command)), MciEngine::errorString(f.mcierror, 256)) << f.command;
        // lasterrorcode says only that the command failed, with the same 1 for every row; the
        // reason is in mcierror.
        EXPECT_EQ(m.lasterrorcode(), 1) << f.command;
        EXPECT_EQ(m.mcierror(), f.mcierror) << f.command;
    }
    m.mciexecute();
    EXPECT_EQ(m.lasterrorcode(), 1);

    // An answer longer than the 80-character buffer is cut to what it holds.
    const QString longPath = QStringLiteral("/sounds/") + QString(100, QLatin1Char('x')) + QStringLiteral(".wav");
    audio.files.insert(longPath, 10);
    m.mciexecute(QStringLiteral("OPEN \"") + longPath + QStringLiteral("\" alias long WAIT"));
    // The path has 8 + 100 + 4 = 112 characters and 79 come back, one short of 80, which leaves
    // room for the terminating null.
    EXPECT_EQ(m.mciexecute(QStringLiteral("INFO long FILE")), longPath.left(79));

    struct Case {
        QVariantList args;
        int code;
        int mcierror;
    };
    // The order of the rows matters. The two accepted forms, a text starting with *ERROR* and a
    // plain number, set mcierror to 263 and then 275; the refused calls after them must leave that
    // 275 standing. A bool is not taken as a number.
    const Case cases[] = {
        {{QStringLiteral("*ERROR*263")}, 0, 263},
        {{275}, 0, 275},
        {{QStringLiteral("ERROR 263")}, 2, 275},
        {{true}, 2, 275},
        {{}, 1, 275},
        {{1, 2}, 1, 275},
    };
    for (const Case &c : cases) {
        const QString text = m.mcigetlasterror(c.args);
        EXPECT_EQ(m.lasterrorcode(), c.code);
        EXPECT_EQ(m.mcierror(), c.mcierror);
        if (c.code == 0) {
            EXPECT_EQ(text, MciEngine::errorString(c.mcierror, 256));
            EXPECT_EQ(m.mcierrorstring(), text);
        } else {
            EXPECT_EQ(text, QString());
        }
    }
}

TEST(SoundsOnThisMachine, MissingFileLeavesTheProgramWorking)
{
    // The real output (which may have no device here): only codes come back.
    MciEngine::instance().closeAll();
    QTemporaryDir dir;
    sounds s;
    s.setSoundfile(dir.filePath(QStringLiteral("UhOh.wav")));
    s.soundopen();
    EXPECT_EQ(s.lasterrorcode(), 2);
    // Only a number above zero can be asked for, since the reason differs by machine: no device on
    // one, no such file on another.
    EXPECT_GT(s.Mci()->mcierror(), 0);
    EXPECT_FALSE(s.Mci()->mcierrorstring().isEmpty());
    s.soundplay();
    s.soundclose();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(SoundFiles, ShippedSoundsAreShortWaves)
{
    for (const char *name : {"Click.wav", "UhOh.wav"}) {
        const WavInfo info = WavInfo::read(QStringLiteral(KARVO_APP_DIR "/") + QString::fromUtf8(name));
        ASSERT_TRUE(info.isValid()) << name;
        EXPECT_GT(info.lengthMs(), 10) << name;
        EXPECT_LT(info.lengthMs(), 1000) << name;
        EXPECT_EQ(info.channels(), 1);
        EXPECT_EQ(info.bitsPerSample(), 16);
    }
    QTemporaryDir dir;
    QFile junk(dir.filePath(QStringLiteral("junk.wav")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The length is given because the text holds zero bytes. These 20 bytes have no format chunk,
    // and the data chunk claims 4294967295 bytes with none following, so the reader must check
    // sizes against the file.
    junk.write("RIFF\x10\0\0\0WAVEdata\xff\xff\xff\xff", 20);
    junk.close();
    EXPECT_FALSE(WavInfo::read(junk.fileName()).isValid());
    EXPECT_FALSE(WavInfo::read(dir.filePath(QStringLiteral("none.wav"))).isValid());
}

TEST(InvisibleControls, TimerIntervalZeroStops)
{
    oxinvtimer t;
    IntervalTimer *timer = t.Timer1();
    EXPECT_EQ(timer->objectName(), QStringLiteral("Timer1"));
    EXPECT_FALSE(timer->isActive());
    timer->setProperty("Interval", 300);
    EXPECT_TRUE(timer->isActive());
    // Zero means off here, whereas a plain QTimer with interval 0 fires whenever the event loop is
    // idle. Code that stops the looping sound depends on this.
    timer->setInterval(0);
    EXPECT_FALSE(timer->isActive());
    timer->setInterval(-4);
    EXPECT_FALSE(timer->isActive());
    oxinvprojecthook hook;
    EXPECT_EQ(hook.oxclass(), QStringLiteral("oxbase"));
}

// Positions count from 1. Code 2 is a key that is empty or no string, code 1 a duplicate key or a
// position that does not exist. After the inserts the order is zero, one, two, plain; the refused
// adds must not change the count.
TEST(InvisibleControls, Collection)
{
    oxinvcollection c;
    EXPECT_EQ(c.count(), 0);
    EXPECT_EQ(c.isindexed(), QVariant(false));
    c.add(QStringLiteral("a"), QString());
    EXPECT_EQ(c.lasterrorcode(), 2);
    c.add(QStringLiteral("a"), 5);
    EXPECT_EQ(c.lasterrorcode(), 2);
    EXPECT_EQ(c.count(), 0);
    c.add(QStringLiteral("one"), QStringLiteral("k1"));
    EXPECT_EQ(c.lasterrorcode(), 0);
    EXPECT_EQ(c.isindexed(), QVariant(true));
    c.add(QStringLiteral("dup"), QStringLiteral("k1"));
    EXPECT_EQ(c.lasterrorcode(), 1);
    c.add(QStringLiteral("zero"), QStringLiteral("k0"), 1);                 // before position 1
    c.add(QStringLiteral("two"), QStringLiteral("k2"), QVariant(), QStringLiteral("k1"));  // after key k1
    c.add(QStringLiteral("bad"), QStringLiteral("k9"), 7);
    EXPECT_EQ(c.lasterrorcode(), 1);
    c.add(QStringLiteral("plain"));
    EXPECT_EQ(c.count(), 4);
    EXPECT_EQ(c.item(1), QVariant(QStringLiteral("zero")));
    EXPECT_EQ(c.item(3), QVariant(QStringLiteral("two")));
    EXPECT_EQ(c.item(QStringLiteral("k1")), QVariant(QStringLiteral("one")));
    // An item without a key is no error: the key is empty and the code stays 0.
    EXPECT_EQ(c.getkey(4), QString());
    EXPECT_EQ(c.lasterrorcode(), 0);
    for (const QVariant &none : {QVariant(0), QVariant(5), QVariant(QStringLiteral("nokey")), QVariant(1.5)}) {
        EXPECT_FALSE(c.item(none).isValid());
        EXPECT_EQ(c.lasterrorcode(), 1);
    }
    c.setKeysort(4);
    EXPECT_EQ(c.lasterrorcode(), 1);
    EXPECT_EQ(c.keysort(), QVariant(0));
    c.setKeysort(2);
    EXPECT_EQ(c.keysort(), QVariant(2));
    // Sorting affects the enumeration only. Positions keep the insertion order, as the later
    // item(1) shows: it gives "one" after k0 is removed, although "plain" sorts first.
    EXPECT_EQ(c.Collection1().enumerate().front(), QVariant(QStringLiteral("plain")));  // empty key first
    c.setIsindexed(false);
    EXPECT_EQ(c.lasterrorcode(), 3);
    EXPECT_EQ(c.isindexed(), QVariant(true));  // unchanged: the first item has a key
    c.remove(QStringLiteral("k0"));
    EXPECT_EQ(c.item(1), QVariant(QStringLiteral("one")));
    c.remove(9);
    EXPECT_EQ(c.lasterrorcode(), 1);
    // -1 empties the whole collection, while any other missing position, such as 9, is an error.
    c.remove(-1);
    EXPECT_EQ(c.count(), 0);

    // Objects as items (the printer list keeps printer objects).
    auto owner = std::make_unique<QObject>();
    auto *collection = new oxinvcollection(owner.get());
    QObject printer;
    collection->add(QVariant::fromValue<QObject *>(&printer));
    EXPECT_EQ(collection->item(1).value<QObject *>(), &printer);
}

TEST_F(Sounds, ControlSourceNamesThePath)
{
    QObject controller;
    controller.setProperty("warningSound", QStringLiteral("  /sounds/UhOh.wav  "));
    // The controller is the parent, and it is on the parent that the control source is looked up
    // as a property name. It also deletes the sound at the end of the body, before TearDown.
    auto *s = new sounds(&controller);
    s->setSoundfile(click);
    s->setControlsource(QStringLiteral("warningSound"));
    s->soundopen();
    EXPECT_EQ(s->lasterrorcode(), 0);
    EXPECT_EQ(audio.opened, QStringList{uhOh});  // the named value, trimmed, wins over soundfile
    s->setControlsource(QStringLiteral("nothingHere"));
    s->soundopen();
    // A name that leads to no property counts as no file name. There is no falling back to
    // soundfile, which still holds the click path.
    EXPECT_EQ(s->lasterrorcode(), 1);
}
