#pragma once

#include <QRect>
#include <QSize>

namespace kyr {

// The main window's size on a first run, when the screen has room for it.
inline constexpr QSize FirstRunSize{1024, 700};

// The first run's frame: FirstRunSize centred in the screen's free area, or the whole area
// when that is smaller.
QRect firstRunGeometry(const QRect& available);

// A saved frame as it can be shown now: no larger than the free area and moved into it, so
// that a window saved on a screen that is gone or smaller is not lost off the edge.
QRect placeOnScreen(const QRect& saved, const QRect& available);

}  // namespace kyr
