#pragma once

#include <QImage>

#include "print/PrintPictures.h"

class QWidget;

namespace kyr {

class TKyrData;

// The printout's pictures of the project window: its Setup and Comm Tables pages built off
// the screen for the project and filled from the model, so that an open project window is not
// disturbed.
class TWindowPictures final : public TPrintPictures {
public:
    explicit TWindowPictures(TKyrData& project);

    QImage projectPicture(ProjectPage page, bool whiteForms) override;

    // A widget's picture as shown at its preferred size, on white with `white`.
    static QImage widgetPicture(QWidget& widget, bool white);

private:
    TKyrData& project_;
};

}  // namespace kyr
