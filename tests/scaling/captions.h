#pragma once
// What the scaling tests share: the check that every caption of a window fits its
// control, and the environment that starts the application at the scale factor
// the test run asks for (QT_SCALE_FACTOR, set by CTest: 1 and 2).

#include <QWidget>
#include <string>
#include <vector>

namespace scaling_test {

// The captions of `root` and its children that their control cuts: labels (each
// line), push buttons, check boxes and radios (with their indicator), group boxes.
std::vector<std::string> CutCaptions(QWidget& root);

}  // namespace scaling_test
