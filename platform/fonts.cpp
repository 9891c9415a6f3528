#include "platform/fonts.h"

#include <QFontMetrics>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <tuple>

namespace zanfaro::platform {
namespace {

// A request of height 0 got the system's default font, about this cell height.
constexpr int kDefaultCellHeight = 13;

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsArialBlack(const std::string& face) {
    return Lower(face) == "arial black";
}

// The pixel size whose ascent + descent comes closest to `cell` pixels (not over
// it when a tie), found around the proportional estimate.
int PixelSizeForCell(QFont font, int cell) {
    font.setPixelSize(cell);
    const int measured = QFontMetrics(font).height();
    const int guess =
        measured > 0 ? std::max(1, int(std::lround(double(cell) * cell / measured))) : cell;
    int best = guess, best_miss = 1 << 30;
    for (int size = std::max(1, guess - 2); size <= guess + 2; ++size) {
        font.setPixelSize(size);
        const int h = QFontMetrics(font).height();
        const int miss = std::abs(h - cell) * 2 + (h > cell ? 1 : 0);
        if (miss < best_miss) best = size, best_miss = miss;
    }
    return best;
}

}  // namespace

std::string SubstituteFace(const std::string& face) {
    const std::string f = Lower(face);
    if (f == "arial" || f == "arial black" || f == "ms sans serif" || f == "helv" ||
        f == "system" || f.empty())
        return "Liberation Sans";
    if (f == "times new roman" || f == "ms serif" || f == "tms rmn") return "Liberation Serif";
    if (f == "courier new" || f == "courier") return "Liberation Mono";
    return face;
}

namespace {

QFont BuildFont(const FontSpec& spec) {
    QFont font(QString::fromStdString(SubstituteFace(spec.face)));
    font.setStyleStrategy(QFont::PreferOutline);
    int weight = std::clamp(spec.weight == 0 ? kWeightNormal : spec.weight, 1, 1000);
    if (IsArialBlack(spec.face)) weight = std::max(weight, kWeightHeavy);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    if (spec.height < 0)
        font.setPixelSize(-spec.height);
    else
        font.setPixelSize(
            PixelSizeForCell(font, spec.height == 0 ? kDefaultCellHeight : spec.height));
    if (spec.width > 0) {
        const int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(int(std::lround(100.0 * spec.width / natural)), 1, 4000));
    }
    return font;
}

}  // namespace

QFont MakeFont(const FontSpec& spec) {
    // Measuring a face takes several metric queries; the windows ask for the same
    // few fonts on every repaint, so each request is worked out once.
    using Key = std::tuple<std::string, int, int, int, bool, bool>;
    thread_local std::map<Key, QFont> cache;
    const Key key{spec.face, spec.height, spec.width, spec.weight, spec.italic, spec.underline};
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, BuildFont(spec)).first;
    return it->second;
}

}  // namespace zanfaro::platform
