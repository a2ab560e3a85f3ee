/*
 * Fits window frames into a screen's free area, shrinking them to it and moving them inside.
 */
#include "app/WindowPlacement.h"

#include <algorithm>

namespace kyr {

QRect firstRunGeometry(const QRect& available) {
    const QSize size = FirstRunSize.boundedTo(available.size());
    QRect frame(QPoint(), size);
    frame.moveCenter(available.center());
    return placeOnScreen(frame, available);
}

QRect placeOnScreen(const QRect& saved, const QRect& available) {
    const QSize size = saved.size().boundedTo(available.size());
    // Size is already bounded, so the upper limit is never below the lower one; e.g. area x 0 to
    // 1920, width 1024, saved x 1500 gives 896.
    const int x = std::clamp(saved.x(), available.left(), available.left() + available.width() - size.width());
    const int y = std::clamp(saved.y(), available.top(), available.top() + available.height() - size.height());
    return {QPoint(x, y), size};
}

}  // namespace kyr
