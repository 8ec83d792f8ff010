// The failures of parsing and loading a document.
#pragma once

#include <stdexcept>
#include <string>

namespace lumetra {

/// A load that cannot begin.
struct XSWFException : std::runtime_error {
    enum class Code { SchemaNotFound = 5 };
    Code code;

    XSWFException(Code code, const std::string& message) : std::runtime_error(message), code(code) {}
};

/// An element that cannot be loaded.
struct XSWFExceptionRuntime : std::runtime_error {
    enum class Code {
        UndefinedName = 2,
        SecondStream = 3,
        UnsupportedEvent = 4,
        SecondButtonSound = 5,
        InvalidContentType = 6,
        BadTransformScript = 7,
    };
    Code code;

    XSWFExceptionRuntime(Code code, const std::string& message) : std::runtime_error(message), code(code) {}
};

/// A document or schema that is not well formed or not valid.
struct XmlParseError : std::runtime_error {
    XmlParseError(std::size_t line, std::size_t column, const std::string& reason)
        : std::runtime_error("Error at line " + std::to_string(line) + ", column " + std::to_string(column) + ". " +
                             reason) {}
    explicit XmlParseError(const std::string& message) : std::runtime_error(message) {}
};

/// A failure inside the XML library, with that library's own code.
struct XmlLibraryError : std::runtime_error {
    enum class Source { Dom, Core };
    Source source;
    int code;

    XmlLibraryError(Source source, int code, const std::string& message)
        : std::runtime_error(message), source(source), code(code) {}
};

} // namespace lumetra
