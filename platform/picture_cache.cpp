#include "platform/picture_cache.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/file_stamp.h"
#include "platform/picture_sets.h"
#include "platform/raster_ops.h"

namespace zanfaro::platform {
namespace {

constexpr std::int64_t kTableBytes = 640 * 480 * 4;
// Decoded, only pictures drawn at their own size are kept, in the form they are
// drawn in (RGB32, masks one bit a pixel): the fullest table (the felt, five table
// cards and the two seals) takes 1.7 tables of the set's RGB32 bytes, and a small
// set gets a little more room for the title screen.
constexpr double kDecodedTables = 2;
constexpr std::int64_t kDecodedFloor = 2 << 20;
// Resampled at the scale of a picture set, only stretched pictures are kept (the
// hand, the trump, the badge, the magnified card: a sixth of a table), so a
// quarter of a table is room enough; at any other scale
// every picture of a table is resampled.
constexpr double kStretchedTables = 0.25;
constexpr double kWholeTables = 2;

std::int64_t DecodedBudget(int set_scale) {
    return std::max(kDecodedFloor,
                    std::int64_t(kDecodedTables * double(kTableBytes) * set_scale * set_scale));
}

std::int64_t ResampledBudget(double scale) {
    const bool set_scale = scale == 1.0 || scale == double(kHiResScale);
    return std::int64_t((set_scale ? kStretchedTables : kWholeTables) * double(kTableBytes) *
                        scale * scale);
}

std::int64_t RgbBytes(QSize size) {
    return std::int64_t(size.width()) * size.height() * 4;
}

std::int64_t BytesOf(const QImage& image) {
    return std::int64_t(image.sizeInBytes());
}

// What a remembered picture was made from: the file's stamp when it was read (none
// for built-in pictures, which never change) and whether that stamp can be trusted.
struct Source {
    std::optional<FileStamp> stamp;
    bool settled = true;
};

template <typename Key, typename Hash = std::hash<Key>>
class Memory {
  public:
    explicit Memory(std::int64_t budget) : budget_(budget) {}

    const QImage* Find(const Key& key, const Source& now) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        if (!it->second.source.settled || it->second.source.stamp != now.stamp) {
            Drop(it);
            return nullptr;
        }
        it->second.last_use = ++clock_;
        return &it->second.image;
    }

    void Keep(const Key& key, const QImage& image, const Source& source) {
        if (auto it = entries_.find(key); it != entries_.end()) Drop(it);
        const std::int64_t bytes = BytesOf(image);
        if (bytes > budget_) return;
        MakeRoom(bytes);
        entries_.emplace(key, Entry{image, source, ++clock_});
        used_ += bytes;
    }

    // Drops the least recently used until `bytes` more fit. Called before a large
    // picture is made, so that the old and the new never take room together.
    void MakeRoom(std::int64_t bytes) {
        if (bytes > budget_) return;
        while (used_ + bytes > budget_ && !entries_.empty()) DropOldest();
    }

    // A memory asked for larger pictures grows with them, so that a whole table
    // still fits at any window size.
    void Grow(std::int64_t budget) { budget_ = std::max(budget_, budget); }

    void Clear() {
        entries_.clear();
        used_ = 0;
    }

  private:
    struct Entry {
        QImage image;
        Source source;
        std::uint64_t last_use;
    };
    using Map = std::unordered_map<Key, Entry, Hash>;

    void Drop(typename Map::iterator it) {
        used_ -= BytesOf(it->second.image);
        entries_.erase(it);
    }
    void DropOldest() {
        auto oldest = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.last_use < oldest->second.last_use) oldest = it;
        Drop(oldest);
    }

    Map entries_;
    std::int64_t budget_;
    std::int64_t used_ = 0;
    std::uint64_t clock_ = 0;
};

struct ResampledKey {
    std::string path;
    int w, h;
    Resample how;
    friend bool operator==(const ResampledKey&, const ResampledKey&) = default;
};

struct ResampledKeyHash {
    std::size_t operator()(const ResampledKey& k) const {
        return std::hash<std::string>()(k.path) ^ (std::size_t(k.w) * 0x9E3779B1u) ^
               (std::size_t(k.h) << 16) ^ std::size_t(k.how);
    }
};

bool& Keeping() {
    thread_local bool keeping = true;
    return keeping;
}

struct Memories {
    Memory<std::string> decoded{kDecodedFloor};
    Memory<ResampledKey, ResampledKeyHash> resampled{ResampledBudget(1.0)};
    std::size_t decodes = 0;
};

Memories& Pictures() {
    thread_local Memories memories;
    return memories;
}

Source Look(const std::string& path) {
    if (IsResourceName(path)) return {};
    Source s{StampOf(path), false};
    // A stamp taken now stays right for what is read next unless the file changes
    // within the same tick of the file system's clock; then it is read every time.
    s.settled = s.stamp && Settled(*s.stamp, WallClockNs());
    return s;
}

// Decodes a file to the form it is kept and drawn in (see Compacted). When the
// picture is to be kept, `room` first makes room for it from what its header says.
template <typename M>
QImage Decode(const std::string& path, M* room) {
    ++Pictures().decodes;
    QImageReader reader(QString::fromStdString(path));
    if (room) room->MakeRoom(RgbBytes(reader.size()));
    QImage image = reader.read();
    if (image.isNull()) return {};
    image = ToRgb32(image);
    return Compacted(std::move(image));
}

// Setting the ratio of a shared image copies its pixels, so pictures are kept with
// the ratio they are asked for and only a different one is set.
QImage WithRatio(QImage image, double ratio) {
    if (!image.isNull() && image.devicePixelRatio() != ratio) image.setDevicePixelRatio(ratio);
    return image;
}

QImage Resized(const QImage& image, QSize size, Resample how) {
    QImage resized = ToRgb32(ToRgb32(image).scaled(
        size, Qt::IgnoreAspectRatio,
        how == Resample::Smooth ? Qt::SmoothTransformation : Qt::FastTransformation));
    return Compacted(std::move(resized));
}

// The decoded picture, from the memory or the file; kept when `keep` says so.
QImage Original(const std::string& path, int set_scale, const Source& now, bool keep) {
    Memories& m = Pictures();
    if (const QImage* kept = m.decoded.Find(path, now)) return WithRatio(*kept, set_scale);
    keep = keep && Keeping();
    if (keep) m.decoded.Grow(DecodedBudget(set_scale));
    const QImage image = WithRatio(Decode(path, keep ? &m.decoded : nullptr), set_scale);
    if (keep && !image.isNull()) m.decoded.Keep(path, image, now);
    return image;
}

}  // namespace

bool IsResourceName(std::string_view name) {
    return name.size() > 1 && name[0] == ':' && name[1] == '/';
}

QImage DecodedPicture(const std::string& path, int set_scale) {
    const Source now = Look(path);
    if (!IsResourceName(path) && !now.stamp) return {};
    return Original(path, set_scale, now, true);
}

QImage ResampledPicture(const std::string& path, int set_scale, QSize size, Resample how,
                        double scale) {
    Memories& m = Pictures();
    const ResampledKey key{path, size.width(), size.height(), how};
    m.resampled.Grow(ResampledBudget(scale));
    const Source now = Look(path);
    if (!IsResourceName(path) && !now.stamp) return {};
    if (const QImage* kept = m.resampled.Find(key, now)) return WithRatio(*kept, scale);
    // A picture drawn at its own size is kept decoded by that draw; one that is
    // only drawn resampled is kept in its resampled form alone.
    const QImage original = Original(path, set_scale, now, false);
    if (original.isNull() || size.isEmpty()) return {};
    if (original.size() == size) return WithRatio(original, scale);
    if (Keeping()) m.resampled.MakeRoom(RgbBytes(size));
    const QImage image = WithRatio(Resized(original, size, how), scale);
    if (Keeping()) m.resampled.Keep(key, image, now);
    return image;
}

void KeepPictures(bool keep) {
    Keeping() = keep;
    if (!keep) ForgetPictures();
}

bool KeepingPictures() {
    return Keeping();
}

void ForgetPictures() {
    Pictures().decoded.Clear();
    Pictures().resampled.Clear();
}

std::size_t PictureDecodeCount() {
    return Pictures().decodes;
}

}  // namespace zanfaro::platform
