#include "platform/com/registry.h"

#include "platform/files.h"
#include "platform/handle.h"
#include "platform/text.h"

#include <filesystem>
#include <sstream>

#include <dirent.h>
#include <sys/file.h>

namespace lumetra::com {
namespace {

namespace fs = std::filesystem;

std::string lineStart(const RegistryValue& value) {
    return "HKCR\\" + value.key + '\t' + value.name + '\t';
}

std::string linesWithout(std::string_view text, const RegistryValues& values) {
    std::string kept;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        const auto isOnLine = [&](const RegistryValue& value) {
            const std::string start = lineStart(value);
            return equalsIgnoringCase(line.substr(0, start.size()), start);
        };
        if (std::ranges::none_of(values, isOnLine))
            kept += line + '\n';
    }
    return kept;
}

HRESULT replaceLines(const fs::path& file, const RegistryValues& values, const std::string& newLines) {
    // Two writers must not lose each other's lines. The lock is on the folder because writing replaces the file.
    const Handle<DIR, closedir> folder(opendir(file.parent_path().c_str()));
    if (!folder || flock(dirfd(folder.get()), LOCK_EX) != 0)
        return REGDB_E_WRITEREGDB;

    Bytes content;
    if (fs::exists(file) && readFile(file.native(), content) != FileStatus::Ok)
        return REGDB_E_READREGDB;
    const std::string text = linesWithout(asText(content), values) + newLines;
    return writeFile(file.native(), asBytes(text)) == FileStatus::Ok ? S_OK : REGDB_E_WRITEREGDB;
}

} // namespace

std::string guidText(const GUID& id) {
    const auto& tail = id.Data4;
    return formatText("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1, id.Data2, id.Data3, tail[0],
                      tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
}

HRESULT addToRegistry(const RegistryValues& values) {
    std::string lines;
    for (const RegistryValue& value : values) {
        if (value.value.find('\n') != value.value.npos)
            return REGDB_E_WRITEREGDB;
        lines += lineStart(value) + value.value + '\n';
    }
    const fs::path file = registryFile();
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    return error ? REGDB_E_WRITEREGDB : replaceLines(file, values, lines);
}

HRESULT removeFromRegistry(const RegistryValues& values) {
    const fs::path file = registryFile();
    return fs::exists(file) ? replaceLines(file, values, "") : S_OK;
}

} // namespace lumetra::com
