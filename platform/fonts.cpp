#include "platform/fonts.h"

#include <QFontMetrics>
#include <algorithm>
#include <cctype>
#include <cmath>

namespace zanfaro::platform {
namespace {

// A request of height 0 got the system's default font, about this cell height.
constexpr int kDefaultCellHeight = 13;

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool IsArialBlack(const std::string& face) { return Lower(face) == "arial black"; }

// The pixel size whose ascent + descent comes to `cell` pixels.
int PixelSizeForCell(QFont font, int cell) {
  font.setPixelSize(cell);
  const int measured = QFontMetrics(font).height();
  if (measured <= 0) return cell;
  return std::max(1, int(std::lround(double(cell) * cell / measured)));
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

QFont MakeFont(const FontSpec& spec) {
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
    font.setPixelSize(PixelSizeForCell(font, spec.height == 0 ? kDefaultCellHeight : spec.height));
  if (spec.width > 0) {
    const int natural = QFontMetrics(font).averageCharWidth();
    if (natural > 0)
      font.setStretch(std::clamp(int(std::lround(100.0 * spec.width / natural)), 1, 4000));
  }
  return font;
}

}  // namespace zanfaro::platform
