#include "platform/sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/picture_files.h"

namespace zanfaro::platform {
namespace {

using Clock = std::chrono::steady_clock;

// The PCM samples of a wave file and their format.
struct Wave {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    QByteArray samples;

    int DurationMs() const {
        const int frame = channels * bits / 8;
        if (rate <= 0 || frame <= 0) return 0;
        return int(std::int64_t(samples.size() / frame) * 1000 / rate);
    }
};

std::uint32_t Le32(const char* p) {
    return std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8 |
           std::uint32_t(std::uint8_t(p[2])) << 16 | std::uint32_t(std::uint8_t(p[3])) << 24;
}
std::uint16_t Le16(const char* p) {
    return std::uint16_t(std::uint8_t(p[0]) | std::uint8_t(p[1]) << 8);
}

// Reads a RIFF/WAVE file of plain PCM (8, 16 or 32 bits); anything else is nothing.
// Chunk sizes are checked against the file, so a cut or lying header plays what
// is there and never reads past the end.
std::optional<Wave> ParseWave(const QByteArray& bytes) {
    const char* d = bytes.constData();
    const qsizetype n = bytes.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return std::nullopt;
    Wave wave;
    bool have_format = false;
    for (qsizetype at = 12; at + 8 <= n;) {
        const std::uint32_t size = Le32(d + at + 4);
        const qsizetype body = at + 8;
        const qsizetype avail = std::min<qsizetype>(qsizetype(size), n - body);
        if (std::memcmp(d + at, "fmt ", 4) == 0 && avail >= 16) {
            if (Le16(d + body) != 1) return std::nullopt;  // PCM only
            wave.channels = Le16(d + body + 2);
            wave.rate = int(Le32(d + body + 4));
            wave.bits = Le16(d + body + 14);
            have_format = true;
        } else if (std::memcmp(d + at, "data", 4) == 0 && have_format) {
            wave.samples = bytes.mid(body, avail);
            break;
        }
        at = body + qsizetype(size) + (size & 1);
    }
    if (!have_format || wave.channels < 1 || wave.channels > 8 || wave.rate < 1000 ||
        wave.rate > 192000 || (wave.bits != 8 && wave.bits != 16 && wave.bits != 32))
        return std::nullopt;
    return wave;
}

std::optional<Wave> ReadWave(std::string_view file) {
    std::optional<std::string> path = FindFileNoCase(file);
    if (!path) return std::nullopt;
    QFile f(QString::fromStdString(*path));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return ParseWave(f.readAll());
}

QAudioFormat FormatOf(const Wave& wave) {
    QAudioFormat format;
    format.setSampleRate(wave.rate);
    format.setChannelCount(wave.channels);
    format.setSampleFormat(wave.bits == 8    ? QAudioFormat::UInt8
                           : wave.bits == 16 ? QAudioFormat::Int16
                                             : QAudioFormat::Int32);
    return format;
}

// The output device, or nothing when there is none (no sound card, no server).
std::optional<QAudioDevice> OutputDevice(const QAudioFormat& format) {
    if (!QCoreApplication::instance()) return std::nullopt;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format)) return std::nullopt;
    return device;
}

// The sound playing on. Its sink is never destroyed inside a call (see PlaySync):
// a stopped sink, with its buffer as child, is deleted from the event loop.
struct AsyncPlayer {
    QAudioSink* sink = nullptr;

    void Stop() {
        if (!sink) return;
        sink->stop();
        sink->deleteLater();
        sink = nullptr;
    }
};

AsyncPlayer& Async() {
    static AsyncPlayer* player = new AsyncPlayer;  // never destroyed: outlives the app
    return *player;
}

double& Volume() {
    static double volume = 1.0;
    return volume;
}

struct Observer {
    std::function<void(const std::string&, SoundMode)> fn;
    bool play = false;
};

Observer& TheObserver() {
    static Observer observer;
    return observer;
}

// Writes the samples in push mode and waits on this thread only: no event loop
// runs, and the whole wait is bounded by the sound's own length.
void PlaySync(const Wave& wave, const QAudioDevice& device) {
    // The sound backend runs the event loop while a sink is torn down, which would
    // let timers and sockets in during a synchronous sound: the sink is deleted
    // later, from the event loop, once the program handles events again anyway.
    auto* owned = new QAudioSink(device, FormatOf(wave));
    struct LaterDelete {
        QAudioSink* sink;
        ~LaterDelete() { sink->deleteLater(); }
    } later{owned};
    QAudioSink& sink = *owned;
    sink.setVolume(Volume());
    QIODevice* io = sink.start();
    if (!io) return;
    const auto start = Clock::now();
    const auto end = start + std::chrono::milliseconds(wave.DurationMs());
    qsizetype written = 0;
    while (Clock::now() < end && sink.error() == QAudio::NoError) {
        if (written < wave.samples.size()) {
            const qsizetype room =
                std::min<qsizetype>(sink.bytesFree(), wave.samples.size() - written);
            if (room > 0) {
                const qint64 n = io->write(wave.samples.constData() + written, room);
                if (n < 0) break;
                written += n;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    sink.stop();
}

void PlayAsync(const Wave& wave, const QAudioDevice& device) {
    AsyncPlayer& player = Async();
    player.Stop();
    player.sink = new QAudioSink(device, FormatOf(wave));
    player.sink->setVolume(Volume());
    auto* buffer = new QBuffer(player.sink);
    buffer->setData(wave.samples);
    buffer->open(QIODevice::ReadOnly);
    player.sink->start(buffer);
}

}  // namespace

void PlaySound(std::string_view file, SoundMode mode) {
    const Observer& observer = TheObserver();
    if (observer.fn) {
        observer.fn(std::string(file), mode);
        if (!observer.play) return;
    }
    std::optional<Wave> wave = ReadWave(file);
    if (!wave || wave->samples.isEmpty()) return;
    std::optional<QAudioDevice> device = OutputDevice(FormatOf(*wave));
    if (!device) return;
    if (mode == SoundMode::Sync) {
        Async().Stop();
        PlaySync(*wave, *device);
    } else {
        PlayAsync(*wave, *device);
    }
}

void SetSoundVolume(double volume) {
    Volume() = std::clamp(volume, 0.0, 1.0);
}

void StopSound() {
    Async().Stop();
}

void SetSoundObserver(std::function<void(const std::string& file, SoundMode mode)> observer,
                      bool play) {
    TheObserver() = Observer{std::move(observer), play};
}

int WaveDurationMs(std::string_view file) {
    std::optional<Wave> wave = ReadWave(file);
    return wave ? wave->DurationMs() : 0;
}

}  // namespace zanfaro::platform
