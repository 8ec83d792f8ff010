#include "xswf/xml_parser.h"

#include "platform/budget.h"
#include "platform/files.h"
#include "platform/size_limits.h"
#include "platform/text.h"
#include "xswf/schema.h"
#include "xswf/xerces_reader.h"

#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

namespace lumetra {
namespace {

using namespace xercesc;

constexpr std::size_t elementsPerLook = 32;

/// Builds elements straight from the parser's events, which takes half the memory of the library's own tree.
class TreeBuilder final : public DefaultHandler {
public:
    TreeBuilder(DocumentReader& reader, std::size_t maxElements) : reader_(reader), elementsLeft_(maxElements) {
        reader.setContentHandler(this);
        reader.setLexicalHandler(this);
    }

    Element takeRoot() { return std::move(open_.front().children.at(0)); }

private:
    void setDocumentLocator(const Locator* locator) override { reader_.position = locator; }

    void startElement(const XMLCh*, const XMLCh*, const XMLCh* name, const Attributes& attributes) override {
        if (open_.size() > maxNesting)
            reader_.fail(formatText("elements are nested more than %d deep", maxNesting));
        if (elementsLeft_-- == 0)
            reader_.fail("entities expand to too many elements");
        // The library looks for the namespace of each element among all the prefixes in scope, one by one, so that a
        // document that declares many makes every element slow: one of 23 MB outlasts the ceiling. Even then a few
        // dozen elements take well under a second, and looking less often keeps small elements as cheap as they were.
        if (elementsLeft_ % elementsPerLook == 0)
            checkProcessorTime();
        noteChildNode();
        Element& element = open_.emplace_back(Element{toUtf8(name)});
        element.attributes.reserve(attributes.getLength());
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
            element.attributes.emplace_back(toUtf8(attributes.getQName(i)), toUtf8(attributes.getValue(i)));
    }

    void endElement(const XMLCh*, const XMLCh*, const XMLCh*) override {
        open_[open_.size() - 2].children.push_back(std::move(open_.back()));
        open_.pop_back();
    }

    void startCDATA() override { cdata_.emplace(); }

    void characters(const XMLCh* text, XMLSize_t length) override {
        noteChildNode();
        if (cdata_)
            cdata_->append(text, length);
    }

    void endCDATA() override {
        noteChildNode();
        open_.back().cdataSections.push_back(toUtf8(*cdata_));
        cdata_.reset();
    }

    void ignorableWhitespace(const XMLCh* text, XMLSize_t length) override { characters(text, length); }
    void comment(const XMLCh*, XMLSize_t) override { noteChildNode(); }
    void noteChildNode() { open_.back().hasChildNodes = true; }

    DocumentReader& reader_;
    std::size_t elementsLeft_;
    std::vector<Element> open_{1}; ///< The document, then the elements that have begun and not ended.
    std::optional<std::u16string> cdata_;
};

Element parseBytes(const Schema& schema, ByteView bytes, const XMLCh* encoding = nullptr) {
    const auto read = [&](DocumentReader::Doctype doctype) {
        DocumentReader reader(schema.grammars(), doctype);
        // Only entities can make more elements than the document has bytes.
        TreeBuilder builder(reader, bytes.size() + 10 * maxEntityExpansions);
        reader.read(bytes, encoding);
        return builder.takeRoot();
    };
    try {
        return read(DocumentReader::Doctype::Read);
    } catch (const DocumentReader::UnsafeDoctype&) {
        return read(DocumentReader::Doctype::Skipped);
    }
}

[[noreturn]] void throwTooLong() {
    throw XmlParseError(0, 0, formatText("the document is over the size limit of %zu MiB", maxResourceBytes >> 20));
}

Element parse(const Schema& schema, ByteView bytes) {
    if (bytes.size() > maxResourceBytes)
        throwTooLong();
    return parseBytes(schema, bytes);
}

Element parse(const Schema& schema, XmlFile file) {
    Bytes bytes;
    const FileStatus status = readFile(file.name, bytes);
    if (status == FileStatus::TooLarge)
        throwTooLong();
    if (status != FileStatus::Ok)
        throw XmlParseError(0, 0, "unable to open primary document entity '" + shownPath(file.name) + "'");
    return parseBytes(schema, bytes);
}

Element parse(const Schema& schema, std::u16string_view text) {
    constexpr char16_t byteOrderMark = 0xFEFF;
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(1);
    const ByteView bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size() * sizeof(char16_t));
    return parseBytes(schema, bytes, XMLUni::fgXMLChEncodingString);
}

Element* findMovie(Element& element) {
    if (element.name == "movie")
        return &element;
    for (Element& child : element.children) {
        if (Element* movie = findMovie(child))
            return movie;
    }
    return nullptr;
}

} // namespace

Element parseMovieElement(const XmlSource& source, const std::string& schemaLocation) try {
    startXmlLibrary();
    const Schema schema(schemaLocation);
    Element root = std::visit([&](const auto& input) { return parse(schema, input); }, source);
    Element* movie = findMovie(root);
    if (!movie)
        throw XmlParseError(1, 1, "the document has no element 'movie'");
    return std::move(*movie);
} catch (...) {
    rethrowXmlFailure();
}

} // namespace lumetra
