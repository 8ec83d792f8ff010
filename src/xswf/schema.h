// Compiled schemas, kept between loads while their files are unchanged.
#pragma once

#include "platform/bytes.h"

#include <list>
#include <memory>
#include <string>

#include <xercesc/framework/XMLGrammarPool.hpp>

namespace lumetra {

/// One load's sole use of a compiled schema: the XML library changes a grammar as it validates, so threads that load
/// at the same time each get a copy.
class Schema {
public:
    /// Throws `XSWFException` when the file cannot be read, and `XmlParseError` when it is no schema.
    explicit Schema(const std::string& location);
    Schema(const Schema&) = delete;
    ~Schema();

    xercesc::XMLGrammarPool& grammars() const { return *compiled_.front().grammars; }

    struct Compiled {
        std::string path;
        Bytes text;
        std::unique_ptr<xercesc::XMLGrammarPool> grammars;
        unsigned ownNames = 0; ///< How many names the pool held before it met a document.
    };

private:
    std::list<Compiled> compiled_; ///< Just one, in a list so that it can be handed back without allocating.
};

} // namespace lumetra
