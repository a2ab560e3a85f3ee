/*
 * Replaces a file's content by writing a fresh temporary file beside it and renaming that over the
 * target, and reports any failure as text. The target name is first resolved and checked for write
 * protection, and the temporary name is found by probing numbered suffixes.
 */
#include "image/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "model/ProjectTexts.h"
#include "model/WriteTarget.h"

namespace kyr {

namespace {

namespace fs = std::filesystem;

// A name beside `path` that does not exist yet.
fs::path temporaryBeside(const fs::path& path) {
    // Tries name.tmp0, name.tmp1 and onward. After index 1001 the candidate is returned even if it
    // exists, and the exclusive open then fails.
    for (int i = 0;; ++i) {
        fs::path candidate = path;
        candidate += ".tmp" + std::to_string(i);
        std::error_code ec;
        // An error while checking counts as taken, so the loop moves on to the next suffix.
        if (!fs::exists(candidate, ec) && !ec) return candidate;
        if (i > 1000) return candidate;
    }
}

std::string errnoText(int err) { return err != 0 ? std::strerror(err) : "write error"; }

// Writes and closes the file; the system's reason on failure.
std::string writeAll(const fs::path& path, std::string_view content) {
    errno = 0;
#ifdef _WIN32
    std::FILE* f = _wfopen(path.c_str(), L"wbx");
#else
    // The x mode makes the open fail when the file already exists, so no existing file is
    // overwritten here.
    std::FILE* f = std::fopen(path.c_str(), "wbx");
#endif
    if (!f) return errnoText(errno);
    const std::size_t written = std::fwrite(content.data(), 1, content.size(), f);
    // Each errno is saved right after its call because the next call may change it. fclose runs
    // even after a failed write or flush.
    const int writeErr = errno;
    const bool flushed = std::fflush(f) == 0;
    const int flushErr = errno;
    const bool closed = std::fclose(f) == 0;
    if (written != content.size()) return errnoText(writeErr);
    if (!flushed) return errnoText(flushErr);
    if (!closed) return errnoText(errno);
    return {};
}

}  // namespace

std::string replaceFileContent(const fs::path& name, std::string_view content) {
    const std::optional<fs::path> target = ResolveWriteTarget(name);
    if (!target) return std::string(tr(texts::NotAFileReason));
    if (IsWriteProtected(*target)) return std::string(tr(texts::WriteProtectedReason));
    const fs::path& path = *target;
    const fs::path temp = temporaryBeside(path);
    std::string reason = writeAll(temp, content);
    std::error_code ec;
    if (reason.empty()) {
        fs::rename(temp, path, ec);
        if (!ec) return {};
        reason = ec.message();
    }
    // After a failed write or rename the temporary file is removed, and a failure to remove it is
    // ignored.
    fs::remove(temp, ec);
    return reason;
}

}  // namespace kyr
