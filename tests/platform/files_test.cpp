#include "platform/files.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace lumetra {
namespace {

namespace fs = std::filesystem;

TEST(Files, OnlyRegularFilesAreRead) {
    const ScratchFolder folder;
    folder.write("a/b.txt", "text");
    EXPECT_EQ(readFile(folder / "a\\b.txt"), toBytes(asBytes("text")));

    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    for (const std::string& name : {folder / "pipe", folder / "a", folder / "none", std::string("/dev/zero")})
        EXPECT_EQ(readFile(name), std::nullopt) << name;
}

TEST(Files, WritingKeepsLinksAndPermissions) {
    const ScratchFolder folder;
    const std::string target = folder.write("target", "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(target, folder / "link");

    EXPECT_EQ(writeFile(folder / "link", asBytes("new")), FileStatus::Ok);
    EXPECT_EQ(readFile(target), toBytes(asBytes("new")));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Files, AWriteThatFailsPartWayLeavesTheOldFile) {
    const ScratchFolder folder;
    const std::string file = folder.write("movie.swf", "old");

    rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit small{10, before.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const FileStatus status = writeFile(file, Bytes(100));
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(status, FileStatus::Failed);
    EXPECT_EQ(readFile(file), toBytes(asBytes("old")));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
}

} // namespace
} // namespace lumetra
