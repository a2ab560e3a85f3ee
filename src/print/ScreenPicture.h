#pragma once

#include <QPoint>
#include <QSize>

class QPainter;

namespace kyr {

class TKyrData;
class TKyrScreen;

// A screen's picture in the printout, drawn as the screen editor draws it.
QSize screenPictureSize(const TKyrData& data);
void paintScreenPicture(QPainter& painter, QPoint topLeft, const TKyrScreen& screen);

}  // namespace kyr
