#pragma once
// Gathers whole frames out of a byte stream: TCP delivers frames in pieces
// or several at once, and a frame is only handled when all 255 bytes are in.

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "comms/mensaje.h"

namespace zanfaro::comms {

// Feed it what each receive brought; take the whole frames out in order.
class FrameGatherer {
  public:
    // Appends received bytes.
    void Feed(const char* data, std::size_t size);
    // The next whole frame (longitud 255), or nullopt while none is complete.
    std::optional<mensaje> Next();
    // Bytes received that do not yet make a whole frame.
    std::size_t PartialBytes() const { return partial_.size(); }
    // Whole frames waiting to be taken.
    std::size_t Ready() const { return ready_.size(); }

  private:
    std::vector<char> partial_;
    std::deque<mensaje> ready_;
};

}  // namespace zanfaro::comms
