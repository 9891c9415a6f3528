#pragma once
// The picture sets: bmp4/ holds every picture at its own size, and a folder beside
// it holds the same names drawn at twice the size, for screens of two device
// pixels per logical pixel (and any scale above one). The same rule names the
// built-in pictures' sets (":/logo/" and ":/logo@2x/").

#include <string_view>

namespace zanfaro::platform {

// What is added to a picture folder's name for its twice-size set.
inline constexpr std::string_view kHiResSuffix = "@2x";
// The twice-size set of bmp4/: the art tool writes it, the install copies it.
inline constexpr std::string_view kHiResPictureFolder = "bmp4@2x";
// The scale of that set.
inline constexpr int kHiResScale = 2;

}  // namespace zanfaro::platform
