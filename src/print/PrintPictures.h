#pragma once

#include <QImage>

namespace kyr {

// The pictures a printout takes from the program's windows: the project window's Setup and
// Comm Tables pages. The desktop program draws them; the layout takes them once.
class TPrintPictures {
public:
    enum class ProjectPage { Setup, Comm };

    virtual ~TPrintPictures() = default;
    // The page's group boxes as the project window shows them; on white with `whiteForms`.
    virtual QImage projectPicture(ProjectPage page, bool whiteForms) = 0;
};

}  // namespace kyr
