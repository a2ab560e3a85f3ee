/*
 * Draws a laid-out PrintDocument page item by item onto any QPainter. The document's two pictures
 * and the project's screens supply the picture items. pageImage runs paint on a fresh RGB32 image
 * of the bitmap's size. The painter keeps references to the data and the document, so both must
 * outlive it.
 */
#include "print/PagePainter.h"

#include <QPainter>

#include "model/DataClass.h"
#include "render/ScreenPainter.h"

namespace kyr {

TPagePainter::TPagePainter(const TKyrData& data, const PrintDocument& document)
    : data_(data), document_(document) {}

void TPagePainter::paint(QPainter& painter, int number) const {
    // Page numbers are 1-based, and a number outside the document paints nothing.
    if (!document_.hasPage(number)) return;
    // save and restore hand the caller's painter back with its pen, brush and font unchanged.
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), document_.bitmap), Qt::white);
    QPen thin(Qt::black);
    thin.setWidth(1);
    for (const PageItem& item : document_.pages[static_cast<std::size_t>(number - 1)].items) {
        // The thin pen is reset before every item because a frame item sets its own width.
        painter.setPen(thin);
        switch (item.kind) {
            case PageItem::Kind::Text:
            case PageItem::Kind::RightText:
                painter.setFont(fonts_.font(item.style));
                // The layout gives each text's top, so the baseline is moved down by the style's
                // ascent. RightText is drawn from rect.left() exactly like Text.
                painter.drawText(QPoint(item.rect.left(), item.rect.top() + fonts_.ascent(item.style)),
                                 item.text);
                break;
            case PageItem::Kind::Rule:
                painter.drawLine(item.rect.topLeft(), item.rect.topRight());
                break;
            case PageItem::Kind::VRule:
                painter.drawLine(item.rect.topLeft(), item.rect.bottomLeft());
                break;
            case PageItem::Kind::Frame:
                painter.setPen(QPen(Qt::black, item.pen));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(item.rect);
                break;
            case PageItem::Kind::Picture:
                paintPicture(painter, item);
                break;
            case PageItem::Kind::Fill:
                // The shade serves as equal red, green and blue, so the fill is grey; 255 is
                // white.
                painter.fillRect(item.rect, QColor(item.shade, item.shade, item.shade));
                break;
        }
    }
    painter.restore();
}

void TPagePainter::paintPicture(QPainter& painter, const PageItem& item) const {
    const PictureRef& ref = item.picture;
    switch (ref.kind) {
        case PictureRef::Kind::Setup:
            painter.drawImage(item.rect, document_.setupPicture);
            return;
        case PictureRef::Kind::Comm:
            painter.drawImage(item.rect, document_.commPicture);
            return;
        case PictureRef::Kind::Screen:
            // An index at or past ScreenCount draws nothing. The screen's text is painted from the
            // rect's top left, not stretched into it.
            if (ref.screen < data_.ScreenCount())
                ScreenPainter().paintText(painter, item.rect.topLeft(), data_.Screen(ref.screen));
            return;
    }
}

QImage TPagePainter::pageImage(int number) const {
    if (!document_.hasPage(number)) return {};
    QImage image(document_.bitmap, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, number);
    return image;
}

}  // namespace kyr
