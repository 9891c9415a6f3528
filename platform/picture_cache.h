#pragma once
// The memory of decoded and resampled pictures behind LoadPictureForScale and the drawing
// surface. A picture file is looked at (one status call) on every use, and decoded
// again only when its stamp changed; a resampled copy is kept per file, size and
// way of resampling. Both memories are bounded and drop the least recently used.

#include <QImage>
#include <QSize>
#include <cstddef>
#include <string>
#include <string_view>

namespace zanfaro::platform {

// How a picture is brought to another size: Smooth for plain pictures, Nearest for
// the pairs of a transparent picture, whose masks must stay pure black and white.
enum class Resample { Smooth, Nearest };

// Names of pictures built into the program (":/...") rather than files.
bool IsResourceName(std::string_view name);

// The picture at `path` (a real path or a built-in name) as RGB32 (a mask, all
// black and white, as one-bit Format_MonoLSB: see Compacted) with its
// devicePixelRatio set to `set_scale`; null when missing or unreadable.
QImage DecodedPicture(const std::string& path, int set_scale);

// The same picture resampled to exactly `size` device pixels (devicePixelRatio
// `scale`); the decoded picture itself when it has that size already. Only the
// resampled copy is kept: the decoded picture stays in memory only when it is
// drawn at its own size too.
QImage ResampledPicture(const std::string& path, int set_scale, QSize size, Resample how,
                        double scale);

// Switches the memories (and the folder memory of FindFileNoCase) off and on; off,
// every use reads, decodes and resamples anew. For benchmarks that compare.
void KeepPictures(bool keep);
bool KeepingPictures();

// Both memories emptied (tests, and a program that wants its memory back).
void ForgetPictures();

// How many times a file was decoded since the start (tests and benchmarks).
std::size_t PictureDecodeCount();

}  // namespace zanfaro::platform
