/*
 * Resolves names to source text by trying them against an ordered list of folders. File reads go
 * through `read`, which remembers the outcome for each path, misses included, and `hasFolder`
 * keeps its answers in the same way. A file that appears or changes later is therefore not noticed
 * by the same object.
 */
#include "actionscript/source_files.h"

#include "actionscript/class_folders.h"
#include "platform/files.h"

#include <algorithm>
#include <filesystem>

namespace lumetra::ASCompiler {

SourceFiles::SourceFiles() {
    if (!intrinsicDir.empty())
        folders_.push_back(intrinsicDir);
    folders_.emplace_back(".\\");
    folders_.insert(folders_.end(), sourceDirs.begin(), sourceDirs.end());
}

std::optional<std::string_view> SourceFiles::find(const std::string& relativeName) {
    // Folder and name are joined as they stand, so a folder has to end in its separator.
    for (const std::string& folder : folders_)
        if (const auto text = read(folder + relativeName))
            return text;
    return std::nullopt;
}

std::optional<std::string_view> SourceFiles::findInclude(const std::string& name) {
    const auto text = read(name);
    return text ? text : find(name);
}

bool SourceFiles::hasFolder(const std::string& relativeName) {
    const auto [entry, isNew] = subfolders_.try_emplace(relativeName);
    if (isNew)
        entry->second = std::ranges::any_of(folders_, [&](const std::string& folder) {
            std::error_code error;
            return std::filesystem::is_directory(nativePath(folder + relativeName), error);
        });
    return entry->second;
}

// A deque does not move its elements when it grows at the end. In a vector, a short string stored
// inside its own object would move and leave its view dangling.
std::string_view SourceFiles::keep(std::string text) {
    return kept_.emplace_back(std::move(text));
}

std::optional<std::string_view> SourceFiles::read(const std::string& path) {
    constexpr double lookUpCost = 500;
    // Paid before the map is consulted, so a remembered path costs as much as a new one.
    spendWork(lookUpCost);
    const auto [entry, isNew] = contents_.try_emplace(path);
    if (isNew) {
        memory_.add(sizeof *entry + path.size());
        if ((entry->second = readFile(path)))
            memory_.add(entry->second->size());
    }
    if (!entry->second)
        return std::nullopt;
    return asText(*entry->second);
}

} // namespace lumetra::ASCompiler
