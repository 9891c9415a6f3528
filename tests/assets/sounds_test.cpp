// The sounds of wav4/: 16-bit mono PCM, under a second, without clicks at the ends.

#include <gtest/gtest.h>

#include <cstdlib>

#include "file_readers.h"
#include "tools/art/wavfile.h"

using namespace assets_test;

TEST(SoundFiles, EverySoundIsShortQuietAtBothEndsAndAudible) {
    for (const char* name : {"ctira", "nobaz", "moneda", "arpegio", "tocks", "bomba", "laser"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = readAll(gameDir() + "/wav4/" + name + ".wav");
        const auto wav = parseWav(bytes);
        ASSERT_TRUE(wav.has_value()) << "missing or not a wave file";
        EXPECT_EQ(wav->format, 1);
        EXPECT_EQ(wav->channels, 1);
        EXPECT_TRUE(wav->sampleRate == 22050 || wav->sampleRate == 44100);
        EXPECT_EQ(wav->bitsPerSample, 16);
        EXPECT_EQ(wav->riffSize, uint32_t(bytes.size() - 8));
        const auto& s = wav->samples;
        ASSERT_FALSE(s.empty());
        EXPECT_LT(double(s.size()) / wav->sampleRate, 1.0);
        // A jump from or to silence at either end is heard as a click.
        EXPECT_LE(std::abs(int(s.front())), 32);
        EXPECT_LE(std::abs(int(s.back())), 32);
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 8000) << "too quiet to hear";
    }
}

TEST(WavWriter, ClipsAndScalesSamplesToSixteenBits) {
    const QByteArray b = zanfaro::art::wavBytes({0.0f, 1.0f, -1.0f, 2.0f, -0.5f});
    const auto wav = parseWav(b);
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(b.size(), 44 + 10);
    EXPECT_EQ(wav->samples, (std::vector<int16_t>{0, 32767, -32767, 32767, -16384}));
}
