// Playing a sound file: the length read from the header, failures reported without waiting.
#include "sound_player.h"

#include "platform_test_util.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace platform_test;

namespace {

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray chunk(const char *id, const QByteArray &body, quint32 declared = 0xFFFFFFFF)
{
    QByteArray c = QByteArray(id, 4) + le32(declared == 0xFFFFFFFF ? quint32(body.size()) : declared) + body;
    if (body.size() % 2)
        c.append('\0');
    return c;
}

// A 16-byte format block: PCM, one channel, the given byte rate.
QByteArray format(quint32 bytesPerSecond)
{
    QByteArray f;
    f += QByteArray("\x01\x00\x01\x00", 4); // PCM, mono
    f += le32(bytesPerSecond);              // sample rate (one byte per sample)
    f += le32(bytesPerSecond);              // bytes per second
    f += QByteArray("\x01\x00\x08\x00", 4); // block align 1, 8 bits
    return f;
}

QByteArray riff(const QByteArray &chunks)
{
    return QByteArray("RIFF") + le32(quint32(chunks.size() + 4)) + "WAVE" + chunks;
}

// While it lives, libcanberra finds no driver, as on a machine without sound.
class NoSoundDriver
{
public:
    NoSoundDriver() : m_old(qgetenv("CANBERRA_DRIVER")), m_had(qEnvironmentVariableIsSet("CANBERRA_DRIVER"))
    {
        qputenv("CANBERRA_DRIVER", "torvane-test-none");
    }
    ~NoSoundDriver()
    {
        if (m_had)
            qputenv("CANBERRA_DRIVER", m_old);
        else
            qunsetenv("CANBERRA_DRIVER");
    }

private:
    QByteArray m_old;
    bool m_had;
};

} // namespace

TEST(SoundPlayer, ReadsThePlayingTimeFromTheHeader)
{
    QTemporaryDir dir;
    const QByteArray second(8000, '\x80');
    const struct
    {
        const char *name;
        QByteArray bytes;
        std::optional<qint64> ms;
    } cases[] = {
        {"one second", riff(chunk("fmt ", format(8000)) + chunk("data", second)), 1000},
        {"other chunks first, one of odd length",
         riff(chunk("LIST", QByteArray(7, 'x')) + chunk("fmt ", format(8000)) + chunk("fact", le32(8000)) +
              chunk("data", second.left(4000))),
         500},
        {"a data chunk claiming more than the file holds",
         riff(chunk("fmt ", format(8000)) + chunk("data", second.left(2000), 0x7FFFFFF0)), 250},
        {"no format before the data", riff(chunk("data", second)), std::nullopt},
        {"no bytes per second", riff(chunk("fmt ", format(0)) + chunk("data", second)), std::nullopt},
        {"a short format chunk", riff(chunk("fmt ", format(8000).left(8)) + chunk("data", second)),
         std::nullopt},
        {"no data chunk", riff(chunk("fmt ", format(8000))), std::nullopt},
        {"not a RIFF file", QByteArray("OggS") + QByteArray(60, '\0'), std::nullopt},
        {"a RIFF file of another kind", QByteArray("RIFF") + le32(4) + "AVI ", std::nullopt},
        {"cut inside the header", riff(chunk("fmt ", format(8000))).left(10), std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QStringLiteral("sound.wav"));
        ASSERT_TRUE(writeBytes(file, c.bytes));
        EXPECT_EQ(waveDurationMs(file), c.ms);
    }
    EXPECT_EQ(waveDurationMs(dir.filePath(QStringLiteral("missing.wav"))), std::nullopt);
    // The shipped ending sound: three quarters of a second.
    EXPECT_EQ(waveDurationMs(QStringLiteral(TORVANE_SOURCE_DIR "/resources/end.wav")), 750);
}

TEST(SoundPlayer, ReportsFailuresAtOnceAndIsSilentWithoutASoundDevice)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.wav"));
    ASSERT_TRUE(writeBytes(text, "not a sound\n"));
    const QString endSound = QStringLiteral(TORVANE_SOURCE_DIR "/resources/end.wav");
    const NoSoundDriver noDriver;
    const struct
    {
        const char *name;
        QString path;
        SoundResult result;
    } cases[] = {
        {"missing file", dir.filePath(QStringLiteral("end.wav")), SoundResult::MissingFile},
        {"a folder", dir.path(), SoundResult::MissingFile},
        {"empty path", QString(), SoundResult::MissingFile},
        {"not a WAV file", text, SoundResult::NotPlayed},
        {"no sound device", endSound, SoundResult::NotPlayed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(playSoundFile(c.path), c.result);
        // Nothing to wait for: far less than the sound itself would take.
        EXPECT_LT(clock.elapsed(), 700);
    }
}

TEST(SoundPlayer, WaitsNoLongerThanTheSoundAndItsMargin)
{
    // Whatever this machine has for sound (usually nothing in a test run), the call returns
    // within the sound's length plus the margin, with some room for a busy machine. Half a second
    // of silence, so that a machine with sound stays quiet.
    QTemporaryDir dir;
    const QString silence = dir.filePath(QStringLiteral("silence.wav"));
    ASSERT_TRUE(
        writeBytes(silence, riff(chunk("fmt ", format(8000)) + chunk("data", QByteArray(4000, '\x80')))));
    QElapsedTimer clock;
    clock.start();
    const SoundResult result = playSoundFile(silence);
    EXPECT_NE(result, SoundResult::MissingFile);
    EXPECT_LT(clock.elapsed(), 500 + 1000 + 1000);
}
