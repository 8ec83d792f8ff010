// A folder of a test's own, removed when the test ends.
#pragma once

#include "platform/bytes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace lumetra {

class ScratchFolder {
public:
    ScratchFolder() : path_(std::filesystem::temp_directory_path() / "lumetra-test-XXXXXX") {
        if (!mkdtemp(path_.data()))
            throw std::runtime_error("cannot create " + path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() { std::filesystem::remove_all(path_); }

    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + '/' + std::string(name); }

    /// Writes a file, with the folders that lead to it, and returns its path.
    std::string write(std::string_view name, std::string_view content) const {
        const std::filesystem::path file = *this / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }
    std::string write(std::string_view name, ByteView content) const { return write(name, asText(content)); }

private:
    std::string path_;
};

} // namespace lumetra
