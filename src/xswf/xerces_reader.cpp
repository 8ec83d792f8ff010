#include "xswf/xerces_reader.h"

#include "platform/size_limits.h"
#include "platform/text.h"

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

namespace lumetra {
namespace {

using namespace xercesc;

std::string narrow(const XMLCh* text) {
    return text ? toUtf8(text) : "";
}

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

void DocumentReader::fail(const std::string& reason) const {
    throw XmlParseError(position ? position->getLineNumber() : 0, position ? position->getColumnNumber() : 0, reason);
}

void DocumentReader::noteInput(std::size_t bytes) {
    if (doctypeBytes_ && (*doctypeBytes_ += bytes) > maxDoctypeBytes)
        fail("the document type is too long");
}

void DocumentReader::doctypeDecl(const DTDElementDecl&, const XMLCh*, const XMLCh*, bool, bool isExternal) {
    if (isExternal)
        throw ExternalDoctype();
}

// The library counts the expansions in elements and attributes, but not those in the document type itself.
void DocumentReader::entityDecl(const DTDEntityDecl& entity, bool isParameter, bool) {
    if (isParameter)
        fail("parameter entities are not allowed");
    if (entity.getValueLen() > maxEntityLength)
        fail(
            formatText("entity '%s' is longer than %zu characters", narrow(entity.getName()).c_str(), maxEntityLength));
}

void DocumentReader::startAttList(const DTDElementDecl&) {
    fail("attribute list declarations are not allowed");
}

} // namespace lumetra
