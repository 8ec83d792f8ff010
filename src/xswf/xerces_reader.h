// The XML library's parser as this project sets it up, and its failures as this project's own.
#pragma once

#include "platform/bytes.h"
#include "xswf/errors.h"

#include <xercesc/internal/ReaderMgr.hpp>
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

    /// Thrown for a document type that cannot be read safely; the document must be parsed again with it skipped.
    struct UnsafeDoctype {};

    DocumentReader(xercesc::XMLGrammarPool& grammars, Doctype doctype);

    /// With an `encoding`, the one that the document declares is ignored.
    void read(ByteView document, const XMLCh* encoding);

    /// Where the parser stands; it hands this to its content handler when a document begins.
    const xercesc::Locator* position = nullptr;

    [[noreturn]] void fail(const std::string& reason) const { throw errorHere(reason); }

private:
    void doctypeDecl(const xercesc::DTDElementDecl&, const XMLCh*, const XMLCh*, bool, bool isExternal) override;
    void startIntSubset() override { passOverElementDeclarations(); }
    void doctypeComment(const XMLCh*) override { passOverElementDeclarations(); }
    void doctypePI(const XMLCh*, const XMLCh*) override { passOverElementDeclarations(); }
    void entityDecl(const xercesc::DTDEntityDecl& entity, bool isParameter, bool isIgnored) override;
    void startAttList(const xercesc::DTDElementDecl&) override { refuseDeclaration(); }
    void notationDecl(const xercesc::XMLNotationDecl&, bool) override { refuseDeclaration(); }
    void passOverElementDeclarations();
    bool declaresElementsAhead() const;
    [[noreturn]] void refuseDeclaration() const;
    XmlParseError errorHere(const std::string& reason) const;
    xercesc::ReaderMgr& unreadInput() const;

    bool declaresElements_ = false;
    int entityCount_ = 0;
    xercesc::SecurityManager limits_;
};

} // namespace lumetra
