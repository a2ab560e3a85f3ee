/*
 * Renders the project window's Setup or Comm Tables page to an image without showing it.
 * projectPicture builds a new page on the project and fills it, then widgetPicture lays it out at
 * its preferred size and grabs it. The project's modified flag is read before and set back
 * afterwards, so filling a page leaves it as it was.
 */
#include "app/WindowPictures.h"

#include <QPalette>
#include <QWidget>

#include "app/CommPage.h"
#include "app/SetupPage.h"
#include "model/DataClass.h"

namespace kyr {

TWindowPictures::TWindowPictures(TKyrData& project) : project_(project) {}

QImage TWindowPictures::widgetPicture(QWidget& widget, bool white) {
    if (white) {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, Qt::white);
        widget.setPalette(palette);
        widget.setAutoFillBackground(true);
    }
    // WA_DontShowOnScreen lets the widget be shown, laid out and painted while nothing appears;
    // adjustSize runs first so the layout has its size before the grab.
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.adjustSize();
    widget.show();
    widget.resize(widget.sizeHint().expandedTo(widget.minimumSizeHint()));
    const QImage image = widget.grab().toImage();
    widget.hide();
    return image;
}

QImage TWindowPictures::projectPicture(ProjectPage page, bool whiteForms) {
    const bool modified = project_.Modified();
    QImage image;
    if (page == ProjectPage::Setup) {
        TSetupPage setup;
        setup.setProject(&project_);
        setup.FillSetupPage();
        setup.SetLanguageTexts();
        image = widgetPicture(setup, whiteForms);
    } else {
        TCommPage comm;
        comm.setProject(&project_);
        comm.SetLanguageTexts();
        comm.FillCommPage();
        image = widgetPicture(comm, whiteForms);
    }
    project_.SetModified(modified);
    return image;
}

}  // namespace kyr
