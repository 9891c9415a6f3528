#include <gtest/gtest.h>

#include "platform/raster_ops.h"
#include "platform/surface.h"

namespace zanfaro::platform {
namespace {

TEST(RasterOps, AndThenOrKeepsBackgroundWhereMaskIsWhite) {
  Surface s(4, 1);
  s.FillRect(0, 0, 4, 1, Rgb{10, 200, 30});
  QImage mask(4, 1, QImage::Format_RGB32), pic(4, 1, QImage::Format_RGB32);
  const std::uint32_t m[4] = {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000};
  const std::uint32_t p[4] = {0xFF000000, 0xFF123456, 0xFF000000, 0xFFFFFFFF};
  for (int i = 0; i < 4; ++i) {
    mask.setPixel(i, 0, m[i]);
    pic.setPixel(i, 0, p[i]);
  }
  s.DrawImageTransparent(pic, mask, 0, 0, 4, 1);
  EXPECT_EQ(s.PixelAt(0, 0), (Rgb{10, 200, 30}));
  EXPECT_EQ(s.PixelAt(1, 0), (Rgb{0x12, 0x34, 0x56}));
  EXPECT_EQ(s.PixelAt(2, 0), (Rgb{10, 200, 30}));
  EXPECT_EQ(s.PixelAt(3, 0), (Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace zanfaro::platform
