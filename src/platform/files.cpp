#include "platform/files.h"

#include "platform/budget.h"
#include "platform/size_limits.h"
#include "platform/text.h"
#include "platform/url.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace lumetra {
namespace {

constexpr double openCost = 5000;
constexpr double byteCost = 2;

class File {
public:
    /// A name with a NUL in it would open another file than it says.
    File(const std::string& path, int flags)
        : descriptor_(path.find('\0') == path.npos ? ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666) : -1) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() { close(); }

    explicit operator bool() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }

    bool read(std::span<std::uint8_t> bytes) { return transfer(::read, bytes); }
    bool write(ByteView bytes) { return transfer(::write, bytes); }
    bool resize(off_t size) { return ftruncate(descriptor_, size) == 0; }
    bool close() { return *this && ::close(std::exchange(descriptor_, -1)) == 0; }

private:
    bool transfer(auto call, auto bytes) {
        while (!bytes.empty()) {
            const ssize_t count = call(descriptor_, bytes.data(), bytes.size());
            if (count > 0)
                bytes = bytes.subspan(count);
            else if (count == 0 || errno != EINTR)
                return false;
        }
        return true;
    }

    int descriptor_;
};

/// Access lists are among them.
bool hasExtendedAttributes(const File& file) {
    return flistxattr(file.descriptor(), nullptr, 0) > 0;
}

/// False when the draft cannot be made to look like the file.
bool imitate(const File& draft, const File& file) {
    struct stat status;
    return fstat(file.descriptor(), &status) == 0 && status.st_nlink == 1 && !hasExtendedAttributes(file) &&
           !hasExtendedAttributes(draft) && fchown(draft.descriptor(), status.st_uid, status.st_gid) == 0 &&
           fchmod(draft.descriptor(), status.st_mode & ALLPERMS) == 0;
}

/// True also where the file system cannot tell.
bool reserve(const File& file, off_t size) {
    rlimit limit;
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && std::cmp_greater(size, limit.rlim_cur))
        return false;
    return size == 0 || fallocate(file.descriptor(), 0, 0, size) == 0 || errno == EOPNOTSUPP;
}

/// A process that had the same id may have been killed before it could remove its draft.
std::string unusedDraftName(const std::filesystem::path& path) {
    static std::atomic<unsigned> serial;
    std::string name;
    do
        name = path.parent_path() / formatText(".lumetra-%d-%u", getpid(), ++serial);
    while (access(name.c_str(), F_OK) == 0);
    return name;
}

/// Ok once the draft holds all of `content`; nothing where it could not take the place of the file unnoticed.
std::optional<FileStatus> fillDraft(File& draft, ByteView content, const File& existing) {
    if (existing && !imitate(draft, existing))
        return std::nullopt;
    // Past the limit on file sizes, writing would kill the process. A file that need not grow may still have room.
    if (!reserve(draft, std::ssize(content)))
        return existing ? std::nullopt : std::optional(FileStatus::Failed);
    return draft.write(content) && draft.close() ? FileStatus::Ok : FileStatus::Failed;
}

/// Writes beside `path` and renames, so that `path` never holds half a file. Nothing where that cannot be done, or
/// would show afterwards.
std::optional<FileStatus> replaceFile(const std::filesystem::path& path, ByteView content, const File& existing) {
    const std::string name = unusedDraftName(path);
    File draft(name, O_WRONLY | O_CREAT | O_EXCL);
    if (!draft)
        return std::nullopt;
    const std::optional<FileStatus> status = fillDraft(draft, content, existing);
    if (status == FileStatus::Ok && rename(name.c_str(), path.c_str()) == 0)
        return FileStatus::Ok;
    unlink(name.c_str());
    // A file that cannot be renamed over may still be written into.
    return status == FileStatus::Ok ? std::nullopt : status;
}

/// Takes the space first, so that a full disk leaves the old content.
FileStatus overwrite(File& file, ByteView content) {
    struct stat status;
    if (!file || fstat(file.descriptor(), &status) != 0)
        return errno == ENOSPC || errno == EDQUOT ? FileStatus::Failed : FileStatus::CannotOpen;
    const bool isRegular = S_ISREG(status.st_mode);
    const off_t size = std::ssize(content);
    if (isRegular && !reserve(file, size)) {
        file.resize(status.st_size);
        return FileStatus::Failed;
    }
    return file.write(content) && (!isRegular || file.resize(size)) && file.close() ? FileStatus::Ok
                                                                                    : FileStatus::Failed;
}

} // namespace

std::string nativePath(std::string_view name) {
    std::string path(name);
    std::ranges::replace(path, '\\', '/');
    return path;
}

std::string shownPath(std::string_view name) {
    return isUrl(name) ? std::string(name) : nativePath(name);
}

std::string fileExtension(std::string_view name) {
    std::string extension(name.substr(name.rfind('.') + 1));
    std::ranges::transform(extension, extension.begin(), lowerAscii<char>);
    return extension;
}

FileStatus readFile(std::string_view name, Bytes& content) {
    spendWork(openCost);
    // Without O_NONBLOCK, opening a pipe would wait for its writer.
    File file(nativePath(name), O_RDONLY | O_NONBLOCK);
    struct stat status;
    if (!file || fstat(file.descriptor(), &status) != 0 || !S_ISREG(status.st_mode))
        return FileStatus::CannotOpen;
    if (std::cmp_greater(status.st_size, maxResourceBytes))
        return FileStatus::TooLarge;
    spendWork(byteCost * status.st_size);
    content = reservedBytes(status.st_size);
    content.resize(status.st_size);
    return file.read(content) ? FileStatus::Ok : FileStatus::Failed;
}

std::optional<Bytes> readFile(std::string_view name) {
    Bytes content;
    if (readFile(name, content) != FileStatus::Ok)
        return std::nullopt;
    return content;
}

FileStatus writeFile(std::string_view name, ByteView content) {
    const std::string path = nativePath(name);
    if (path.empty() || path.find('\0') != path.npos)
        return FileStatus::CannotOpen;

    File existing(path, O_WRONLY);
    if (!existing && errno != ENOENT)
        return FileStatus::CannotOpen;

    // A link is written through, since it may lead to a file that is open, as /dev/stdout does, or to none yet.
    struct stat entry;
    if (lstat(path.c_str(), &entry) != 0 || S_ISREG(entry.st_mode)) {
        if (const auto status = replaceFile(path, content, existing))
            return *status;
    }
    if (existing)
        return overwrite(existing, content);
    File created(path, O_WRONLY | O_CREAT);
    return overwrite(created, content);
}

} // namespace lumetra
