#include "platform/files.h"

#include "platform/size_limits.h"
#include "platform/text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumetra {
namespace {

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
    bool writeAndClose(ByteView bytes) { return transfer(::write, bytes) && close(); }

private:
    bool close() { return *this && ::close(std::exchange(descriptor_, -1)) == 0; }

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

/// Writes beside `path` and renames, so that `path` never holds half a file.
FileStatus replaceFile(const std::filesystem::path& path, ByteView content, const struct stat* existing) {
    static std::atomic<unsigned> serial;
    const std::string draft = path.parent_path() / formatText(".lumetra-%d-%u", getpid(), ++serial);
    File file(draft, O_WRONLY | O_CREAT | O_EXCL);
    if (!file)
        return errno == ENOSPC || errno == EDQUOT ? FileStatus::Failed : FileStatus::CannotOpen;
    if (existing) {
        // Only a privileged process may give a file away; for the others it is no reason to fail.
        [[maybe_unused]] const int refused = fchown(file.descriptor(), existing->st_uid, existing->st_gid);
        fchmod(file.descriptor(), existing->st_mode & 0777);
    }
    if (file.writeAndClose(content) && rename(draft.c_str(), path.c_str()) == 0)
        return FileStatus::Ok;
    unlink(draft.c_str());
    return FileStatus::Failed;
}

} // namespace

std::string nativePath(std::string_view name) {
    std::string path(name);
    std::ranges::replace(path, '\\', '/');
    return path;
}

std::string fileExtension(std::string_view name) {
    std::string extension(name.substr(name.rfind('.') + 1));
    std::ranges::transform(extension, extension.begin(), lowerAscii<char>);
    return extension;
}

FileStatus readFile(std::string_view name, Bytes& content) {
    // Without O_NONBLOCK, opening a pipe would wait for its writer.
    File file(nativePath(name), O_RDONLY | O_NONBLOCK);
    struct stat status;
    if (!file || fstat(file.descriptor(), &status) != 0 || !S_ISREG(status.st_mode))
        return FileStatus::CannotOpen;
    if (std::cmp_greater(status.st_size, maxResourceBytes))
        return FileStatus::TooLarge;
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

    File file(path, O_WRONLY);
    struct stat status;
    if (!file || fstat(file.descriptor(), &status) != 0)
        return errno == ENOENT ? replaceFile(path, content, nullptr) : FileStatus::CannotOpen;
    if (!S_ISREG(status.st_mode))
        return file.writeAndClose(content) ? FileStatus::Ok : FileStatus::Failed;

    // A symbolic link stays a link: the file that it leads to is replaced.
    std::error_code error;
    const auto target = std::filesystem::canonical(path, error);
    return error ? FileStatus::CannotOpen : replaceFile(target, content, &status);
}

} // namespace lumetra
