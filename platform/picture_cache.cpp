#include "platform/picture_cache.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "platform/file_stamp.h"

namespace zanfaro::platform {
namespace {

// What one table draws decoded fits even at twice the size (the felt and five table
// cards; the hand and the trump are drawn from resampled copies), and little more:
// the client must stay small on a 2x screen.
constexpr std::int64_t kDecodedBudget = 8 << 20;
constexpr std::int64_t kResampledBudget = 8 << 20;
// Above that, room for twice a whole table at the scale asked for.
constexpr std::int64_t kTableBytes = 640 * 480 * 4;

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
        while (used_ + bytes > budget_ && !entries_.empty()) DropOldest();
        entries_.emplace(key, Entry{image, source, ++clock_});
        used_ += bytes;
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
    Memory<std::string> decoded{kDecodedBudget};
    Memory<ResampledKey, ResampledKeyHash> resampled{kResampledBudget};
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

QImage Decode(const std::string& path) {
    ++Pictures().decodes;
    QImageReader reader(QString::fromStdString(path));
    QImage image = reader.read();
    if (image.isNull()) return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

// Setting the ratio of a shared image copies its pixels, so pictures are kept with
// the ratio they are asked for and only a different one is set.
QImage WithRatio(QImage image, double ratio) {
    if (!image.isNull() && image.devicePixelRatio() != ratio) image.setDevicePixelRatio(ratio);
    return image;
}

QImage Resized(const QImage& image, QSize size, Resample how) {
    return image
        .scaled(size, Qt::IgnoreAspectRatio,
                how == Resample::Smooth ? Qt::SmoothTransformation : Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

bool IsResourceName(std::string_view name) {
    return name.size() > 1 && name[0] == ':' && name[1] == '/';
}

QImage DecodedPicture(const std::string& path, int set_scale) {
    Memories& m = Pictures();
    const Source now = Look(path);
    if (!IsResourceName(path) && !now.stamp) return {};
    if (const QImage* kept = m.decoded.Find(path, now)) return WithRatio(*kept, set_scale);
    const QImage image = WithRatio(Decode(path), set_scale);
    if (image.isNull()) return {};
    if (Keeping()) m.decoded.Keep(path, image, now);
    return image;
}

QImage ResampledPicture(const std::string& path, int set_scale, QSize size, Resample how,
                        double scale) {
    Memories& m = Pictures();
    const ResampledKey key{path, size.width(), size.height(), how};
    m.resampled.Grow(std::int64_t(2 * kTableBytes * scale * scale));
    const Source now = Look(path);
    if (!IsResourceName(path) && !now.stamp) return {};
    if (const QImage* kept = m.resampled.Find(key, now)) return WithRatio(*kept, scale);
    const QImage original = DecodedPicture(path, set_scale);
    if (original.isNull() || size.isEmpty()) return {};
    if (original.size() == size) return WithRatio(original, scale);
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
