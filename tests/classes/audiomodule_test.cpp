// The Qt Multimedia module the program loads on the first sound: its entries resolve by name, and
// its clips keep the position the MCI layer reads, from the WAV length, with or without a device.
#include "classes/qtaudio/qtaudiomodule.h"

#include <QDir>
#include <QLibrary>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace karvo::test {
namespace {

class AudioModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library.setFileName(QDir(QStringLiteral(KARVO_APP_DIR)).filePath(QString::fromLatin1(qtaudio::libraryName)));
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        available = reinterpret_cast<qtaudio::AvailableFunction>(library.resolve(qtaudio::availableEntry));
        open = reinterpret_cast<qtaudio::OpenFunction>(library.resolve(qtaudio::openEntry));
        ASSERT_TRUE(available && open);
    }

    QLibrary library;
    qtaudio::AvailableFunction available = nullptr;
    qtaudio::OpenFunction open = nullptr;
};

TEST_F(AudioModuleTest, AClipKeepsItsPositionWithinTheSound)
{
    available(); // answers either way; this machine may have no output at all
    std::unique_ptr<AudioClip> clip(open(QStringLiteral(KARVO_APP_DIR "/Click.wav"), 400));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->lengthMs(), 400);
    EXPECT_EQ(clip->positionMs(), 0);
    EXPECT_FALSE(clip->isPlaying());

    const struct {
        qint64 to, expected;
    } seeks[] = {{150, 150}, {-20, 0}, {5000, 400}};
    for (const auto &s : seeks) {
        clip->seek(s.to);
        EXPECT_EQ(clip->positionMs(), s.expected) << "seek to " << s.to;
    }

    clip->seek(100);
    clip->play();
    EXPECT_TRUE(clip->isPlaying());
    QTest::qWait(30);
    clip->pause();
    EXPECT_TRUE(clip->isPaused());
    const qint64 paused = clip->positionMs();
    EXPECT_GE(paused, 120);
    EXPECT_LE(paused, 400);
    QTest::qWait(30);
    EXPECT_EQ(clip->positionMs(), paused) << "a paused clip stands still";

    clip->play();
    QTest::qWait(450);
    EXPECT_FALSE(clip->isPlaying()) << "the clock ends at the sound's length";
    EXPECT_EQ(clip->positionMs(), 400);
    clip->releaseOutput();
}

} // namespace
} // namespace karvo::test
