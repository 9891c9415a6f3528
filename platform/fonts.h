#pragma once
// Fonts chosen the Win32 way: a face name, a logical height and width, a weight.

#include <QFont>
#include <string>

namespace zanfaro::platform {

// Font weights of the old API (FW_NORMAL 400, FW_BOLD 700, FW_HEAVY 900).
inline constexpr int kWeightNormal = 400;
inline constexpr int kWeightBold = 700;
inline constexpr int kWeightHeavy = 900;

// A font request. `height` is the logical height: negative = character height
// (em size) in pixels, positive = cell height (ascent + descent), 0 = default (13).
// `width` is the average character width in pixels; 0 keeps the face's own width.
struct FontSpec {
    std::string face = "MS Sans Serif";
    int height = 0;
    int width = 0;
    int weight = kWeightNormal;
    bool italic = false;
    bool underline = false;
};

// The installed family that stands in for an old face name: "Arial" and
// "MS Sans Serif" -> Liberation Sans, "Times New Roman" -> Liberation Serif,
// "Courier New" -> Liberation Mono, "Arial Black" -> Liberation Sans (drawn heavy).
// Unknown names are passed to Qt as they are.
std::string SubstituteFace(const std::string& face);

// The Qt font for a request, with pixel size, stretch and weight set so that the
// cell height and average character width come out as asked.
QFont MakeFont(const FontSpec& spec);

}  // namespace zanfaro::platform
