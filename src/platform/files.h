// Whole files read and written by name. Both '\' and '/' separate folders.
#pragma once

#include "platform/bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace lumetra {

enum class FileStatus { Ok, CannotOpen, Failed, TooLarge };

/// The name as this system's calls take it.
std::string nativePath(std::string_view name);
/// The name of a file or URL as a message shows it: that of the file as it was opened, which a user here can type back,
/// whatever separators the document or a Windows program wrote.
std::string shownPath(std::string_view name);

/// The text after the last '.' in lower case; the whole name when it has no '.'.
std::string fileExtension(std::string_view name);

/// Reads a regular file of up to `maxResourceBytes`. Devices and pipes, which may never end, are not opened.
/// Throws `OverBudget` when the load has no room or work left for it.
FileStatus readFile(std::string_view name, Bytes& content);
std::optional<Bytes> readFile(std::string_view name);

/// Replaces the file at one stroke where nothing but its content changes by that, and writes into it elsewhere. A lack
/// of space leaves an existing file as it was.
FileStatus writeFile(std::string_view name, ByteView content);

} // namespace lumetra
