#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

namespace kyr {

// The printout laid out once: what goes where on each page, in pixels of the page bitmap.
// Painting a page reads only this list, so the preview, the printer and a PDF show the same.

enum class TextStyle {
    Normal,   // 12 point
    Bold,     // 12 point bold: the document's text
    Heading,  // 14 point bold underlined
};

// A picture that is drawn when its page is painted.
struct PictureRef {
    enum class Kind { Setup, Comm, Screen };
    Kind kind = Kind::Screen;
    int screen = -1;  // list index of the screen
    bool operator==(const PictureRef&) const = default;
};

struct PageItem {
    enum class Kind {
        Text,       // text with its top left corner at rect.topLeft()
        RightText,  // text ending at rect.right()
        Rule,       // a line from rect.topLeft() to rect.topRight()
        VRule,      // a line from rect.topLeft() to rect.bottomLeft()
        Frame,      // a rectangle's outline
        Picture,    // `picture` stretched into rect
        Fill,       // rect filled in the grey `shade`
    };
    Kind kind = Kind::Text;
    QRect rect;
    QString text;
    TextStyle style = TextStyle::Bold;
    int pen = 1;      // line width of a frame
    int shade = 255;  // grey level of a fill
    PictureRef picture;
};

struct PrintPage {
    int number = 0;  // 1-based
    std::vector<PageItem> items;
};

struct PrintDocument {
    QSize bitmap;  // the page bitmap every page is laid out on
    std::vector<PrintPage> pages;
    // The two pictures of the project window, taken once for the first section.
    QImage setupPicture;
    QImage commPicture;

    int pageCount() const { return static_cast<int>(pages.size()); }
    bool hasPage(int number) const { return number >= 1 && number <= pageCount(); }
};

}  // namespace kyr
