// The floor of every document: Xerces' validating DOM parse, and nothing else.
#pragma once

#include <stdexcept>

#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

namespace lumetra {

// Loads one schema grammar at construction and keeps it cached, so that each parse validates
// against it without reading the schema again.
class DomParser {
public:
    explicit DomParser(const char* schema) {
        parser_.setDoNamespaces(true);
        parser_.setDoSchema(true);
        parser_.setValidationSchemaFullChecking(true);
        parser_.setValidationScheme(xercesc::XercesDOMParser::Val_Always);
        parser_.loadGrammar(schema, xercesc::Grammar::SchemaGrammarType, true);
        parser_.useCachedGrammarInParse(true);
    }

    void parse(const char* document) {
        // The parser owns the trees it has built until the pool is reset, so without this they
        // would pile up over repeated parses.
        parser_.resetDocumentPool();
        parser_.parse(document);
        if (parser_.getErrorCount() != 0)
            throw std::runtime_error("the document is not valid");
    }

private:
    // Members are initialised in declaration order, so this stays above `parser_`: Xerces must be
    // initialised before a parser is constructed.
    const bool started_ = (xercesc::XMLPlatformUtils::Initialize(), true);
    xercesc::XercesDOMParser parser_;
};

} // namespace lumetra
