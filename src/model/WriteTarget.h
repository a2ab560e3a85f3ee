#pragma once

#include <filesystem>
#include <optional>

namespace kyr {

// Where a file written under a name really goes. A name that is a symbolic link (or a chain
// of them) is written through: the link stays and the file it points to gets the content.
// nullopt when that file exists and is not a regular file (a folder, a device, a link loop):
// writing there would replace or move something that is not a file of ours.
std::optional<std::filesystem::path> ResolveWriteTarget(const std::filesystem::path& name);

// An existing file that nobody may write (every write permission removed): saving over it
// would undo the protection its owner gave it, so writers refuse it.
bool IsWriteProtected(const std::filesystem::path& target);

}  // namespace kyr
