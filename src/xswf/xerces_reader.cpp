#include "xswf/xerces_reader.h"

#include "platform/budget.h"
#include "platform/size_limits.h"
#include "platform/text.h"

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/BinMemInputStream.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

namespace lumetra {
namespace {

using namespace xercesc;

std::string narrow(const XMLCh* text) {
    return text ? toUtf8(text) : "";
}

/// Hands the library a document in the pieces that it reads, and looks at the processor time before each: a comment, a
/// text or a start tag can be as long as the document, and the library calls back only once it has read it whole.
class TimedStream final : public BinMemInputStream {
public:
    explicit TimedStream(ByteView bytes) : BinMemInputStream(bytes.data(), bytes.size(), BufOpt_Reference) {}

    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override {
        checkProcessorTime();
        return BinMemInputStream::readBytes(toFill, maxToRead);
    }
};

class TimedInput final : public InputSource {
public:
    explicit TimedInput(ByteView bytes) : InputSource(u"xmlinput"), bytes_(bytes) {}

    BinInputStream* makeStream() const override { return new TimedStream(bytes_); }

private:
    ByteView bytes_;
};

} // namespace

void startXmlLibrary() {
    // Never terminated: the host may be using the library too, and compiled schemas live until the process ends.
    [[maybe_unused]] static const bool started = (XMLPlatformUtils::Initialize("en_US"), true);
}

void rethrowXmlFailure() {
    try {
        throw;
    } catch (const XMLException& failure) {
        throw XmlLibraryError(XmlLibraryError::Source::Core, failure.getCode(), narrow(failure.getMessage()));
    } catch (const DOMException& failure) {
        throw XmlLibraryError(XmlLibraryError::Source::Dom, failure.code, narrow(failure.getMessage()));
    } catch (const SAXException& failure) {
        throw XmlParseError(0, 0, narrow(failure.getMessage()));
    } catch (const OutOfMemoryException&) {
        throw std::bad_alloc();
    }
}

void XSWFErrorReporter::error(const SAXParseException& failure) {
    throw XmlParseError(failure.getLineNumber(), failure.getColumnNumber(), narrow(failure.getMessage()));
}

SchemaReader::SchemaReader(XMLGrammarPool& grammars) : SAX2XMLReaderImpl(XMLPlatformUtils::fgMemoryManager, &grammars) {
    for (const XMLCh* feature : {XMLUni::fgSAX2CoreNameSpaces, XMLUni::fgSAX2CoreValidation, XMLUni::fgXercesSchema,
                                 XMLUni::fgXercesSchemaFullChecking})
        setFeature(feature, true);
    setFeature(XMLUni::fgXercesDynamic, false);
    setErrorHandler(&reporter_);
}

DocumentReader::DocumentReader(XMLGrammarPool& grammars, Doctype doctype) : SchemaReader(grammars) {
    if (doctype == Doctype::Skipped) {
        setProperty(XMLUni::fgXercesScannerName, const_cast<XMLCh*>(XMLUni::fgSGXMLScanner));
        // This scanner looks into the pool only when it is told of a schema; the name is never opened.
        setProperty(XMLUni::fgXercesSchemaExternalNoNameSpaceSchemaLocation, const_cast<XMLCh*>(u"pooled"));
    } else {
        limits_.setEntityExpansionLimit(maxEntityExpansions);
        setProperty(XMLUni::fgXercesSecurityManager, &limits_);
    }
    for (const XMLCh* feature : {XMLUni::fgXercesUseCachedGrammarInParse, XMLUni::fgXercesSkipDTDValidation,
                                 XMLUni::fgXercesDisableDefaultEntityResolution})
        setFeature(feature, true);
    setFeature(XMLUni::fgXercesLoadSchema, false);
}

void DocumentReader::read(ByteView document, const XMLCh* encoding) {
    TimedInput input(document);
    if (encoding)
        input.setEncoding(encoding);
    parse(input);
}

XmlParseError DocumentReader::errorHere(const std::string& reason) const {
    return {position ? position->getLineNumber() : 0, position ? position->getColumnNumber() : 0, reason};
}

ReaderMgr& DocumentReader::unreadInput() const {
    return dynamic_cast<ReaderMgr&>(const_cast<Locator&>(*position));
}

// The library insists on opening an external document type.
void DocumentReader::doctypeDecl(const DTDElementDecl&, const XMLCh*, const XMLCh*, bool, bool isExternal) {
    if (isExternal)
        throw UnsafeDoctype();
}

// An element declaration takes the library quadratic time, and leaks when it is malformed, before any handler hears of
// it. So each handler looks at what comes next.
void DocumentReader::passOverElementDeclarations() {
    ReaderMgr& input = unreadInput();
    for (input.skipPastSpaces(); input.skippedString(u"<!ELEMENT"); input.skipPastSpaces()) {
        input.skipPastChar(u'>');
        declaresElements_ = true;
    }
    if (input.lookingAtChar(u'%'))
        refuseDeclaration();
}

/// Reads on to the end of the document type, whose literals, comments and instructions may hold any text.
bool DocumentReader::declaresElementsAhead() const {
    ReaderMgr& input = unreadInput();
    const auto skipPast = [&](const XMLCh* end) {
        while (input.peekNextChar() != 0 && !input.skippedString(end))
            input.getNextChar();
    };
    for (XMLCh quote;;) {
        if (input.skipIfQuote(quote))
            input.skipQuotedString(quote);
        else if (input.skippedString(u"<!--"))
            skipPast(u"-->");
        else if (input.skippedString(u"<?"))
            skipPast(u"?>");
        else if (input.skippedString(u"<!ELEMENT"))
            return true;
        else if (const XMLCh next = input.getNextChar(); next == 0 || next == u']')
            return false;
    }
}

void DocumentReader::refuseDeclaration() const {
    // Formed before looking ahead, which moves the position that the error tells.
    const XmlParseError refusal = errorHere("a document type may declare only general entities");
    // A whole grammar, as editors insert it, says nothing that the schema does not.
    if (declaresElements_ || declaresElementsAhead())
        throw UnsafeDoctype();
    throw refusal;
}

// The library counts the expansions in elements and attributes, but not those in the document type itself.
void DocumentReader::entityDecl(const DTDEntityDecl& entity, bool isParameter, bool) {
    if (isParameter)
        refuseDeclaration();
    if (++entityCount_ > maxEntities)
        fail(formatText("more than %d entities are declared", maxEntities));
    if (entity.getValueLen() > maxEntityLength)
        fail(
            formatText("entity '%s' is longer than %zu characters", narrow(entity.getName()).c_str(), maxEntityLength));
    passOverElementDeclarations();
}

} // namespace lumetra
