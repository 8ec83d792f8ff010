// The XML library's parser as this project sets it up, and its failures as this project's own.
#pragma once

#include "xswf/errors.h"

#include <optional>

#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/util/SecurityManager.hpp>

namespace lumetra {

/// Must come before any other use of the XML library.
void startXmlLibrary();

/// Inside a `catch`: throws the library's current exception as one of `errors.h`, and any other as it is.
[[noreturn]] void rethrowXmlFailure();

/// Ends the parse at the first error.
class XSWFErrorReporter final : public xercesc::ErrorHandler {
    void warning(const xercesc::SAXParseException&) override {}
    void error(const xercesc::SAXParseException& failure) override;
    void fatalError(const xercesc::SAXParseException& failure) override { error(failure); }
    void resetErrors() override {}
};

/// A validating parser that takes its grammars from a pool and compiles them into it.
class SchemaReader : public xercesc::SAX2XMLReaderImpl {
public:
    explicit SchemaReader(xercesc::XMLGrammarPool& grammars);

private:
    XSWFErrorReporter reporter_;
};

/// For documents, which are not trusted: opens nothing that they name, and bounds what their entities expand to.
class DocumentReader final : public SchemaReader {
public:
    enum class Doctype { Read, Skipped };

    /// Thrown for a document type in another file. A parser that reads document types insists on that file, so the
    /// document must be parsed again with its document type skipped.
    struct ExternalDoctype {};

    DocumentReader(xercesc::XMLGrammarPool& grammars, Doctype doctype);

    /// Where the parser stands; it hands this to its content handler when a document begins.
    const xercesc::Locator* position = nullptr;

    [[noreturn]] void fail(const std::string& reason) const;

    /// To be told of the input as it is read, since a long declaration is slow before anything reports it.
    void noteInput(std::size_t bytes);

private:
    void startIntSubset() override { doctypeBytes_ = 0; }
    void endIntSubset() override { doctypeBytes_.reset(); }
    void doctypeDecl(const xercesc::DTDElementDecl&, const XMLCh*, const XMLCh*, bool, bool isExternal) override;
    void entityDecl(const xercesc::DTDEntityDecl& entity, bool isParameter, bool isIgnored) override;
    void startAttList(const xercesc::DTDElementDecl&) override;

    xercesc::SecurityManager limits_;
    std::optional<std::size_t> doctypeBytes_;
};

} // namespace lumetra
