/*
 * Checks reading and writing on real files in a scratch folder. A plain file is replaced as a
 * whole, so that its readers keep the old content, while a file with several names, or in a folder
 * that forbids replacing, has to remain the same file. Handles left open, owners, permissions and
 * the number of files left behind tell which of the two happened.
 */
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/text.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace lumetra {
namespace {

namespace fs = std::filesystem;

TEST(Files, OnlyRegularFilesAreRead) {
    const ScratchFolder folder;
    folder.write("a/b.txt", "text");
    EXPECT_EQ(readFile(folder / "a\\b.txt"), toBytes(asBytes("text")));

    // Opening a pipe without a writer would block and /dev/zero never ends, so reading must not
    // even begin on them.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    for (const std::string& name : {folder / "pipe", folder / "a", folder / "none", std::string("/dev/zero")})
        EXPECT_EQ(readFile(name), std::nullopt) << name;
}

std::string textOf(const std::string& name) {
    return std::string(asText(readFile(name).value()));
}

TEST(Files, APlainFileIsReplacedUnderItsReadersDespiteLeftoverDrafts) {
    const ScratchFolder folder;
    const std::string file = folder.write("movie.swf", "old");
    const fs::perms permissions = fs::perms::owner_all | fs::perms::set_gid;
    fs::permissions(file, permissions);
    // Takes the first 99 draft names of this process, so the write has to find a free one.
    for (int serial = 1; serial < 100; ++serial)
        folder.write(formatText(".lumetra-%d-%d", getpid(), serial), "left");
    std::ifstream reader(file);

    EXPECT_EQ(writeFile(file, asBytes("new")), FileStatus::Ok);
    EXPECT_EQ(textOf(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), permissions);
    // An overwrite in place would have changed what this earlier handle reads.
    EXPECT_EQ(reader.get(), 'o');
}

TEST(Files, EveryNameOfAFileSeesWhatIsWritten) {
    const ScratchFolder folder;
    fs::create_symlink(folder / "target", folder / "link");
    EXPECT_EQ(writeFile(folder / "link", asBytes("the first")), FileStatus::Ok);
    EXPECT_EQ(textOf(folder / "target"), "the first");

    const Handle<FILE, fclose> opened(fopen((folder / "target").c_str(), "r"));
    EXPECT_EQ(writeFile(formatText("/dev/fd/%d", fileno(opened.get())), asBytes("second")), FileStatus::Ok);
    // Here the write has to reach the very file that is open.
    EXPECT_EQ(fgetc(opened.get()), 's');

    fs::create_hard_link(folder / "target", folder / "twin");
    EXPECT_EQ(writeFile(folder / "twin", asBytes("last")), FileStatus::Ok);
    EXPECT_EQ(textOf(folder / "link"), "last");
}

TEST(Files, AWritableFileIsSavedWhateverItsFolderAllowsAndKeepsItsOwner) {
    constexpr uid_t nobody = 65534;
    const uid_t owner = geteuid();
    // For another user, the first mode forbids creating a draft and the second, being sticky,
    // replacing a file of someone else. The third allows both, but the replacement would belong to
    // the writer.
    for (const mode_t folderMode : {0555, 01777, 0777}) {
        const ScratchFolder folder;
        const std::string file = folder.write("movie.swf", "old");
        chmod(file.c_str(), 0666);
        chmod(folder.path().c_str(), folderMode);
        setfsuid(nobody); // Does nothing unless the test runs as root.
        EXPECT_EQ(writeFile(file, asBytes("new")), FileStatus::Ok);
        setfsuid(owner);
        chmod(folder.path().c_str(), 0700);

        struct stat status;
        stat(file.c_str(), &status);
        EXPECT_EQ(std::pair(textOf(file), status.st_uid), std::pair(std::string("new"), owner));
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
    }
}

TEST(Files, AWriteThatFindsNoRoomLeavesTheOldFile) {
    const ScratchFolder folder;
    const std::string file = folder.write("movie.swf", "old");
    fs::create_symlink(file, folder / "link");

    rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    // The hard limit stays, since an ordinary process could not raise it again.
    const rlimit small{1, before.rlim_max};
    // A write past this limit would end the process, as it does a host that keeps the default signal.
    setrlimit(RLIMIT_FSIZE, &small);
    const std::array statuses{writeFile(file, Bytes(100)), writeFile(folder / "link", Bytes(2)),
                              writeFile(folder / "new", Bytes(2))};
    // Restored before the checks, whose report may itself go to a file.
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(statuses, (std::array{FileStatus::Failed, FileStatus::Failed, FileStatus::Failed}));
    EXPECT_EQ(textOf(file), "old");
    // Just the old file and the link: neither the new file nor a draft remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 2);
}

} // namespace
} // namespace lumetra
