// Transformation scripts, such as "move(10, 20); rotate(45)".
#pragma once

#include "movie/model/bounds.h"
#include "movie/model/matrix.h"

namespace lumetra {

struct TransformCommand {
    std::string_view name;
    std::vector<double> arguments;
};

/// Nothing for a syntax error. A command that the script's end cuts short is dropped.
std::optional<std::vector<TransformCommand>> TokenizeTransformScript(std::string_view script);

/// The script's matrix for an object with these bounds; nothing when the script does not parse.
std::optional<SWFMatrix> ParseTransformScript(std::string_view script, const Bounds& bounds);

} // namespace lumetra
