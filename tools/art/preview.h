#pragma once
// Mock-ups of the table and the presentation composed from the generated files with
// the layout the programs use, so that a reviewer sees the pictures in place.

#include <QImage>
#include <vector>

#include "tools/art/catalogue.h"

namespace zanfaro::art {

// The table in the middle of a deal: seat boxes, a hand, tricks, badge, trump, clock.
QImage tablePreview(const std::vector<PictureFile>& game);

// The still presentation screen with the invitation line.
QImage presentationPreview(const std::vector<PictureFile>& game,
                           const std::vector<PictureFile>& logo);

}  // namespace zanfaro::art
