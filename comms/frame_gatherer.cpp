/*
 * Cuts a byte stream into frames by count alone: Feed fills partial_ and queues each full one in
 * ready_, from which Next takes the oldest.
 */
#include "comms/frame_gatherer.h"

#include <cstring>

namespace zanfaro::comms {

void FrameGatherer::Feed(const char* data, std::size_t size) {
    while (size > 0) {
        // partial_ never holds a whole frame here, so want is at least 1. Feeding 300 bytes to an
        // empty gatherer queues one frame and leaves 45.
        const std::size_t want = kFrameSize - partial_.size();
        const std::size_t take = std::min(want, size);
        partial_.insert(partial_.end(), data, data + take);
        data += take;
        size -= take;
        if (partial_.size() == static_cast<std::size_t>(kFrameSize)) {
            mensaje m{};
            std::memcpy(m.contenido, partial_.data(), kFrameSize);
            m.longitud = kFrameSize;
            ready_.push_back(m);
            partial_.clear();
        }
    }
}

std::optional<mensaje> FrameGatherer::Next() {
    if (ready_.empty()) return std::nullopt;
    mensaje m = ready_.front();
    ready_.pop_front();
    return m;
}

}  // namespace zanfaro::comms
