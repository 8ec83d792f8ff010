// The files that one compilation reads, and the keeper of every text that its tokens and instructions point into.
#pragma once

#include "platform/budget.h"
#include "platform/bytes.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra::ASCompiler {

class SourceFiles {
public:
    /// Searches the intrinsic folder, the current folder and the source folders, in that order.
    SourceFiles();

    /// The text of the first file of that name in the folders.
    std::optional<std::string_view> find(const std::string& relativeName);

    /// The same for a name that may be absolute, and which the current folder has the first claim to.
    std::optional<std::string_view> findInclude(const std::string& name);

    /// The first of the folders has a file of that name.
    bool isIntrinsic(const std::string& name) { return read(folders_.front() + name).has_value(); }

    bool hasFolder(const std::string& relativeName);

    /// A view of `text` that lasts as long as this object.
    std::string_view keep(std::string text);

private:
    std::optional<std::string_view> read(const std::string& path);

    std::vector<std::string> folders_;
    std::map<std::string, std::optional<Bytes>> contents_;
    std::map<std::string, bool> subfolders_;
    std::deque<std::string> kept_;
    HeldMemory memory_;
};

} // namespace lumetra::ASCompiler
