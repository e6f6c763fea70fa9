#pragma once

#include <QRect>
#include <cmath>

namespace lumivex {

// The windows' design positions and sizes are twips: 15 twips make a pixel
// at 96 dpi. The main window and the project selection cut the pixel value
// towards zero (1000 twips are 66 pixels); the batch print window rounds to
// the nearest pixel (1900 twips are 127), so each window keeps the pixel
// positions it has always had.
constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPx(int twips) {
    return twips / kTwipsPerPixel;
}
inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

// The batch print window's rounding: to the nearest pixel, halves away from
// zero.
inline int twipsToPxNearest(int twips) {
    return static_cast<int>(std::lround(twips / double(kTwipsPerPixel)));
}
inline QRect twipsRectNearest(int left, int top, int width, int height) {
    return QRect(twipsToPxNearest(left), twipsToPxNearest(top), twipsToPxNearest(width),
                 twipsToPxNearest(height));
}

}  // namespace lumivex
