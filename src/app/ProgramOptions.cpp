/*
 * Turns the arguments into options: a lone "SYS" selects system mode, one or two others become
 * file paths (file URLs as local paths), and three or more open nothing.
 */
#include "app/ProgramOptions.h"

#include <QUrl>

namespace kyr {

ProgramOptions parseCommandLine(const QStringList& arguments) {
    ProgramOptions options;
    if (arguments.size() == 1 && arguments.front().compare("SYS", Qt::CaseInsensitive) == 0) {
        options.systemMode = true;
        return options;
    }
    if (arguments.size() > 2) return options;
    for (const QString& argument : arguments) {
        const QUrl url(argument);
        options.files << (url.isLocalFile() ? url.toLocalFile() : argument);
    }
    return options;
}

}  // namespace kyr
