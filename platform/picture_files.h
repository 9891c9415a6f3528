#pragma once
// Picture and sound files named the way the programs name them: any case, with
// "\" or "//" (or "/") as separators, relative to the working folder.

#include <QImage>
#include <optional>
#include <string>
#include <string_view>

namespace zanfaro::platform {

// Finds the file `name` on disk, matching each path component without regard to
// case. Relative names are taken from `base`; when it is empty, from the working folder and
// then from the game folder of the running program (GameFolder()).
// Returns the real path, or nothing when some component does not exist.
// What a folder holds is remembered until the folder's modification time changes,
// so repeated look-ups cost one status call per folder instead of a scan.
std::optional<std::string> FindFileNoCase(std::string_view name, const std::string& base = {});

// A picture file found for drawing: its real path (or built-in name) and the scale
// of the set it belongs to.
struct PictureFile {
    std::string path;
    int set_scale = 1;
};

// Finds picture `name` in the set that fits drawing at `scale` device pixels per
// logical pixel: the twice-size set (see picture_sets.h) above one when it has the
// picture, else the picture's own folder. Names starting ":/" are built-in pictures.
std::optional<PictureFile> FindPicture(std::string_view name, double scale,
                                       const std::string& base = {});

// Reads a picture file (BMP of any depth Qt reads) found by FindFileNoCase, as RGB32, from
// the picture set that fits drawing at `scale` device pixels per logical pixel (see
// picture_sets.h). The image's devicePixelRatio tells the set's scale, so a painter shows it
// at its logical size. The file is looked at on every call; it is decoded again only when it
// changed (see picture_cache.h). A null image when missing or unreadable.
QImage LoadPictureForScale(std::string_view name, double scale, const std::string& base = {});

}  // namespace zanfaro::platform
