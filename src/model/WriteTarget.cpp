/*
 * Follows symbolic links from a name to the file a write should reach. It also checks whether an
 * existing regular file has every write permission bit cleared.
 */
#include "model/WriteTarget.h"

#include <system_error>

namespace kyr {

namespace fs = std::filesystem;

namespace {

// Links followed before a chain counts as a loop, as the system's own limit does.
constexpr int MaxLinkHops = 40;

}  // namespace

std::optional<fs::path> ResolveWriteTarget(const fs::path& name) {
    fs::path target = name;
    std::error_code ec;
    // A relative link target is taken against the folder of the link itself. Once MaxLinkHops
    // links have been followed, the chain is rejected.
    for (int hops = 0; fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
        if (hops == MaxLinkHops) return std::nullopt;
        const fs::path to = fs::read_symlink(target, ec);
        if (ec) return std::nullopt;
        target = to.is_absolute() ? to : target.parent_path() / to;
    }
    const fs::file_status status = fs::symlink_status(target, ec);
    // A missing final target is accepted because the write creates it, so a dangling link resolves
    // to the path it names.
    if (status.type() == fs::file_type::not_found) return target;
    if (ec || status.type() != fs::file_type::regular) return std::nullopt;
    return target;
}

bool IsWriteProtected(const fs::path& target) {
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    // Status errors and anything that is not a regular file report false. fs::status follows links
    // here.
    if (ec || !fs::is_regular_file(status)) return false;
    constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (status.permissions() & anyWrite) == fs::perms::none;
}

}  // namespace kyr
