#include "platform/sound.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdint>

namespace zanfaro::platform {
namespace {

void Le32(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(char(v >> (8 * i)));
}
void Le16(QByteArray& b, std::uint16_t v) {
    b.append(char(v));
    b.append(char(v >> 8));
}

// A mono 16-bit PCM wave of `ms` milliseconds at 8000 Hz; `declared_extra` bytes
// more data than present are claimed in the header (a cut file).
QByteArray Wave(int ms, std::uint16_t format = 1, std::uint32_t declared_extra = 0) {
    const std::uint32_t data = std::uint32_t(ms) * 8000 / 1000 * 2;
    QByteArray b("RIFF");
    Le32(b, 36 + data);
    b.append("WAVEfmt ");
    Le32(b, 16);
    Le16(b, format);
    Le16(b, 1);
    Le32(b, 8000);
    Le32(b, 16000);
    Le16(b, 2);
    Le16(b, 16);
    b.append("data");
    Le32(b, data + declared_extra);
    b.append(QByteArray(int(data), '\0'));
    return b;
}

class Sounds : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkdir("wav4");
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        Write("wav4/ctira.wav", Wave(300));
        Write("wav4/cortado.wav", Wave(100, 1, 100000));
        Write("wav4/comprimido.wav", Wave(100, 2));
        Write("wav4/basura.wav", "RIFF\x04\x00\x00\x00WAVEfmt ");
    }
    void TearDown() override {
        SetSoundObserver({});
        QDir::setCurrent(previous_);
    }
    void Write(const char* name, const QByteArray& bytes) {
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir_;
    QString previous_;
};

TEST_F(Sounds, DurationComesFromTheHeaderAndBadFilesHaveNone) {
    EXPECT_EQ(WaveDurationMs("WAV4\\CTIRA.WAV"), 300);
    EXPECT_EQ(WaveDurationMs("wav4//cortado.wav"), 100);  // what is really there
    EXPECT_EQ(WaveDurationMs("wav4//comprimido.wav"), 0);
    EXPECT_EQ(WaveDurationMs("wav4//basura.wav"), 0);
    EXPECT_EQ(WaveDurationMs("wav4//nada.wav"), 0);
}

// With or without a sound device a synchronous sound never holds the program
// longer than it lasts (plus the device's start-up); bad files return at once.
TEST_F(Sounds, SyncPlayReturnsWithinTheSoundsLengthAndBadFilesAreSkipped) {
    for (const char* name : {"wav4\\ctira.wav", "wav4//nada.wav", "wav4//basura.wav",
                             "wav4//comprimido.wav", "wav4//cortado.wav"}) {
        QElapsedTimer clock;
        clock.start();
        PlaySound(name, SoundMode::Sync);
        EXPECT_LT(clock.elapsed(), 300 + 2000) << name;
    }
    PlaySound("wav4\\ctira.wav", SoundMode::Async);
    PlaySound("wav4\\ctira.wav", SoundMode::Async);  // cuts the first
    StopSound();
}

// Synchronous means the program only waits: a timer due meanwhile ticks afterwards,
// never from inside the call (the sound backend must not run the event loop).
TEST_F(Sounds, NoEventIsHandledDuringAnySoundCall) {
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);
    PlaySound("wav4\\ctira.wav", SoundMode::Async);
    PlaySound("wav4\\ctira.wav", SoundMode::Async);
    PlaySound("wav4\\ctira.wav", SoundMode::Sync);
    StopSound();
    EXPECT_EQ(ticks, 0);
}

TEST_F(Sounds, ObserverSeesEveryCallAndCanKeepThemSilent) {
    std::vector<std::pair<std::string, SoundMode>> heard;
    SetSoundObserver([&](const std::string& f, SoundMode m) { heard.emplace_back(f, m); });
    QElapsedTimer clock;
    clock.start();
    PlaySound("wav4\\ctira.wav", SoundMode::Sync);
    PlaySound("wav4//nada.wav", SoundMode::Async);
    EXPECT_LT(clock.elapsed(), 250);  // reported, not played
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (std::pair<std::string, SoundMode>{"wav4\\ctira.wav", SoundMode::Sync}));
    EXPECT_EQ(heard[1].second, SoundMode::Async);
}

}  // namespace
}  // namespace zanfaro::platform
