/*
 * Checks replaceFileContent, which writes a file's whole new content and returns an empty string
 * on success or a reason text on failure. Each test works in its own temporary folder and then
 * counts the folder's entries, so a leftover temporary file would show up as one entry too many.
 * The cases cover creating and replacing a file, failing without side effects, writing through
 * links, refusing devices, folders and write-protected files, and keeping the old content when a
 * write runs out of room.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "image/FileReplace.h"

namespace kyr {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileReplace : public ::testing::Test {
protected:
    // Counts every entry in the test folder, whether file, folder or link; tests compare it with
    // the number of names they created themselves.
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    test::TempFolder temp_{"kyr-replace"};
    const fs::path dir_ = temp_.path();
};

TEST_F(FileReplace, WritesANewFileAndReplacesAnOldOne) {
    const fs::path target = dir_ / "out.hex";
    EXPECT_EQ(replaceFileContent(target, "first\r\n"), "");
    EXPECT_EQ(slurp(target), "first\r\n");
    EXPECT_EQ(replaceFileContent(target, "second"), "");
    EXPECT_EQ(slurp(target), "second");
    // One entry means the replacement left nothing beside out.hex.
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileReplace, FailureIsReportedAndLeavesNothingBehind) {
    // The parent folder does not exist, so the call fails and the folder stays empty.
    EXPECT_NE(replaceFileContent(dir_ / "missing" / "out.hex", "x"), "");
    EXPECT_EQ(entries(), 0u);

    // A directory in the way of the name: it stays, and no temporary file is left.
    fs::create_directory(dir_ / "taken.hex");
    fs::create_directory(dir_ / "taken.hex" / "inside");
    EXPECT_NE(replaceFileContent(dir_ / "taken.hex", "x"), "");
    EXPECT_TRUE(fs::is_directory(dir_ / "taken.hex" / "inside"));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileReplace, ALinkIsWrittenThroughAndADeviceIsRefused) {
    const fs::path real = dir_ / "real.hex";
    const fs::path link = dir_ / "link.hex";
    fs::create_symlink("real.hex", link);
    // Writing to the link creates and changes the file it names, and the link itself stays a link.
    EXPECT_EQ(replaceFileContent(link, "through"), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(slurp(real), "through");
    EXPECT_EQ(replaceFileContent(link, "again"), "");
    EXPECT_EQ(slurp(real), "again");
    EXPECT_EQ(entries(), 2u);

    EXPECT_EQ(replaceFileContent("/dev/null", "x"), "not a file but a folder or device");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    fs::create_directory(dir_ / "folder");
    fs::create_directory_symlink(dir_ / "folder", dir_ / "folder.hex");
    // A link that leads to a folder is refused like the folder itself.
    EXPECT_EQ(replaceFileContent(dir_ / "folder.hex", "x"), "not a file but a folder or device");
    EXPECT_TRUE(fs::is_symlink(dir_ / "folder.hex"));
    EXPECT_EQ(entries(), 4u);

    const fs::path locked = dir_ / "locked.hex";
    ASSERT_EQ(replaceFileContent(locked, "kept"), "");
    fs::permissions(locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // With every write bit removed, the call refuses and the old content is kept.
    EXPECT_EQ(replaceFileContent(locked, "x"), "the file is write-protected");
    EXPECT_EQ(slurp(locked), "kept");
    EXPECT_EQ(entries(), 5u);
}

// A file size limit makes writes fail the way a full disk does (EFBIG instead of ENOSPC).
TEST_F(FileReplace, FailedWriteKeepsTheOldFile) {
    const fs::path target = dir_ / "out.hex";
    ASSERT_EQ(replaceFileContent(target, "old"), "");

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
    // process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Sixteen bytes still allow the three-byte old file but cannot hold the 4096-byte replacement.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string reason = replaceFileContent(target, std::string(4096, 'x'));
    // The limit and the signal handler are put back before any check, so nothing the process
    // writes afterwards is cut short.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_NE(reason, "");
    EXPECT_EQ(slurp(target), "old");
    EXPECT_EQ(entries(), 1u);
}

}  // namespace
}  // namespace kyr
