#pragma once

#include <QImage>

#include "print/PrintDocument.h"
#include "print/PrintFonts.h"

class QPainter;

namespace kyr {

class TKyrData;

// Paints one page of a laid-out printout, in page-bitmap pixels, on any painter: the preview's
// image, a printer or a PDF. Screen pictures are drawn as their page is painted.
class TPagePainter {
public:
    TPagePainter(const TKyrData& data, const PrintDocument& document);

    const PrintDocument& document() const { return document_; }
    // Paints page `number` (1-based) on a white page of the bitmap's size at the origin.
    void paint(QPainter& painter, int number) const;
    // The page as the page bitmap; a null image for a page that does not exist.
    QImage pageImage(int number) const;

private:
    void paintPicture(QPainter& painter, const PageItem& item) const;

    const TKyrData& data_;
    const PrintDocument& document_;
    PrintFonts fonts_;
};

}  // namespace kyr
