/*
 * Checks how a movie document becomes a tree of elements: which schema judges it, which text and
 * entities it may contain, and when parsing has to stop. The tests hand whole documents to the
 * parser, mostly under the shipped schema, which rejects slips and fills in defaults, or under the
 * lenient one, where the parser's own rules show. Compiled schemas outlive a single parse, so the
 * order of parses and file writes matters in the schema tests. The last tests shorten the shared
 * budget and expect parsing to break off.
 */
#include "platform/budget.h"
#include "platform/files.h"
#include "platform/scoped_value.h"
#include "platform/size_limits.h"
#include "support/documents.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"
#include "xswf/errors.h"
#include "xswf/xml_parser.h"

namespace lumetra {
namespace {

using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;
using namespace std::chrono_literals;

Element parse(const std::string& document, const std::string& schema = shippedSchema) {
    return parseMovieElement(asBytes(document), schema);
}

TEST(Schema, CatchesAnAuthorsSlips) {
    // Twips must be whole while pixels may have fractions, so '1.5tw' fails here and '-.5px'
    // passes below. Colour names and alignments must be in lower case, although TRUE is accepted
    // as a boolean.
    for (const char* object : {"<sqare/>", "<square sise='1'/>", "<square size='1cm'/>", "<square size='1.5tw'/>",
                               "<arc endAngle='half'/>", "<arc closed='yes'/>", "<text color='#f00'/>",
                               "<text color='Red'/>", "<text alpha='256'/>", "<text align='Center'/>", "<point/>"})
        EXPECT_THAT(failureOf({.objects = object}), StartsWith("5001 Error at line 1, column ")) << object;
    EXPECT_EQ(failureOf({.attributes = "compressed='TRUE'", .objects = "<arc x='-.5px' y='3tw' radius='1e2'> </arc>"}),
              "");
}

TEST(Schema, IsKeptBetweenLoads) {
    const ScratchFolder folder;
    folder.write("part.xsd", *readFile(shippedSchema));
    const std::string schema = folder.write(
        "a.xsd", "<schema xmlns='http://www.w3.org/2001/XMLSchema'><include schemaLocation='part.xsd'/></schema>");
    parse("<movie/>", schema);
    // Only the included file changes, while a.xsd stays as it was. The parse below can succeed
    // only with the schema kept from the first one, so a change to an included file alone goes
    // unnoticed.
    folder.write("part.xsd", "compiling this again would fail");
    EXPECT_NO_THROW(parse("<movie/>", schema));
}

TEST(Schema, IsCompiledAgainWhenItsFileChanges) {
    const ScratchFolder folder;
    // The repeated '1' writes the same schema again, and '2' changes it without changing its
    // length, so comparing file sizes would not be enough to notice.
    for (const std::string width : {"1", "1", "2"}) {
        const std::string schema =
            folder.write("a.xsd", "<schema xmlns='http://www.w3.org/2001/XMLSchema'><element name='movie'><complexType>"
                                  "<attribute name='width' default='" +
                                      width + "'/></complexType></element></schema>");
        EXPECT_EQ(parse("<movie/>", schema)["width"].text, width);
    }
    // A schema's fault has the code of a document's, and only its text tells them apart.
    for (const char* text : {"<movie/>", "no XML"}) {
        const std::string schema = folder.write("a.xsd", text);
        EXPECT_THAT([&] { parse("<movie/>", schema); },
                    ThrowsMessage<XmlParseError>(StartsWith("In the schema " + schema + ": Error at line 1, column ")))
            << text;
    }
}

TEST(Parser, FindsTheMovieInsideAnotherRoot) {
    // The first movie in document order is taken, even though the second is nested less deeply.
    EXPECT_EQ(parse("<envelope><a><movie width='7'/></a><movie/></envelope>", lenientSchema)["width"].text, "7");
    EXPECT_THROW(parse("<envelope/>", lenientSchema), XmlParseError);
}

TEST(Parser, TextIsUnicodeWhateverItDeclares) {
    // Text that arrives as UTF-16 has already been decoded, so its declared encoding is ignored
    // and the byte order mark is passed over. Bytes are different: the last check needs the
    // declared ISO-8859-1 to read E9 as é.
    const std::u16string_view text =
        u"\uFEFF<?xml version='1.0' encoding='KOI8-R'?><!DOCTYPE movie [<!ENTITY e 'Ж'>]><movie a='&e;𝄞'/>";
    EXPECT_EQ(parseMovieElement(text, lenientSchema)["a"].text, "Ж𝄞");
    EXPECT_EQ(parse("<?xml version='1.0' encoding='ISO-8859-1'?><movie a='\xE9'/>", lenientSchema)["a"].text, "é");
}

TEST(Parser, KeepsADocumentsEntities) {
    const std::string entity = "<!ENTITY e '7'>", element = "<!ELEMENT movie (a,b|>";
    const auto document = [](const char* encoding, const std::string& declarations, const std::string& text = "") {
        return formatText("<?xml version='1.0' encoding='%s'?><!DOCTYPE movie [%s]><movie a='&e;'>%s</movie>", encoding,
                          declarations.c_str(), text.c_str());
    };
    // The element declaration is malformed on purpose. Reading 7 shows that such declarations do
    // no harm wherever they stand around the entity, and that the entity still works in each
    // encoding.
    for (const std::string& text :
         {document("KOI8-R", entity), document("Shift_JIS", entity), document("latin1", entity),
          document("UTF-8", entity, "<![CDATA[<!ELEMENT]]>"),
          document("UTF-8", element + ' ' + element + entity + element + "<!---->" + element + "<?a?>" + element)})
        EXPECT_EQ(parse(text, lenientSchema)["a"].text, "7") << text;
    // The apostrophes in the comment and the processing instruction must not be taken for the
    // start of a quoted value, or the declaration after them would be swallowed.
    for (const std::string& grammar :
         {element + "<!ATTLIST movie a CDATA 'b'>", "<!ENTITY % p 'a'>" + element, "%none;" + element,
          "<!ATTLIST movie a CDATA 'b'><!-- isn't --><?a don't?>" + element})
        EXPECT_NO_THROW(parse("<!DOCTYPE movie [" + grammar + "]><movie/>")) << grammar;
}

TEST(Parser, OpensNothingThatADocumentNames) {
    // The server would answer any request with success, so a fetch could pass without an error.
    // That is why the test ends by checking that no request arrived.
    LoopbackServer server(LoopbackServer::answer("200 OK", ""));
    const std::string url = server.url() + "/x";
    const std::string instance = "<movie xmlns:i='http://www.w3.org/2001/XMLSchema-instance' ";
    EXPECT_EQ(parse("<!DOCTYPE movie SYSTEM '" + url + "'><movie/>")["width"].text, "550");
    EXPECT_THROW(parse("<!DOCTYPE movie SYSTEM '" + url + "'><movie unknown=''/>"), XmlParseError);
    EXPECT_NO_THROW(
        parse(instance + "i:noNamespaceSchemaLocation='" + url + "' i:schemaLocation='urn:a " + url + "'/>"));
    EXPECT_THROW(parse("<!DOCTYPE movie [<!ENTITY e SYSTEM '" + url + "'>]><movie>&e;</movie>"), XmlParseError);
    // Opening /dev/null would succeed and give empty text, so an error here means that the entity
    // was refused and not that a file was missing.
    EXPECT_THROW(parse("<!DOCTYPE movie [<!ENTITY e SYSTEM '/dev/null'>]><movie>&e;</movie>"), XmlParseError);
    EXPECT_THROW(parse("<!DOCTYPE movie [<!ENTITY % e SYSTEM '" + url + "'>%e;]><movie/>"), XmlParseError);
    EXPECT_EQ(server.requests(), "");
}

TEST(Parser, BoundsEntitiesAndNesting) {
    // Each entity repeats the one before it ten times: e1 is ten sevens, and e12 would be 10 to
    // the power of 12 characters.
    std::string laughs = "<!DOCTYPE movie [<!ENTITY e0 '7'>";
    for (int i = 1; i <= 12; ++i)
        laughs += formatText("<!ENTITY e%d '%s'>", i, repeatedText(formatText("&e%d;", i - 1), 10).c_str());
    EXPECT_EQ(parse(laughs + "]><movie width='&e1;'/>")["width"].text, "7777777777");
    // The predefined &amp; does not count towards the limit on expansions, with or without a
    // document type.
    for (const std::string doctype :
         {"", "<!DOCTYPE movie SYSTEM 'a.dtd'>", "<!DOCTYPE movie [<!ELEMENT movie (a,b|>]>"})
        EXPECT_NO_THROW(parse(doctype + "<movie>" + repeatedText("&amp;", 20'000) + "</movie>", lenientSchema));

    // Each document breaks one limit in a different way. The 999 uses of an entity of 200 elements
    // make 199,800 elements from a short text, the movies nested too deeply are refused before
    // their missing end tags matter, and declaring the same entity again still counts towards the
    // 1000.
    const std::pair<std::string, const char*> refused[] = {
        {laughs + "]><movie a='&e12;'/>", "entity expansions"},
        {laughs + "]><movie>&e12;</movie>", "entity expansions"},
        {laughs + "<!ATTLIST movie a CDATA '&e12;'>]><movie/>", "only general entities"},
        {"<!DOCTYPE movie [<!ATTLIST movie a CDATA 'b'>]><movie><![CDATA[<!ELEMENT]]></movie>",
         "only general entities"},
        {"<!DOCTYPE movie [<!ENTITY e '" + std::string(maxEntityLength + 1, 'x') + "'>]><movie/>", "longer than"},
        {"<!DOCTYPE movie [<!ENTITY e '" + repeatedText("<a/>", 200) + "'>]><movie>" + repeatedText("&e;", 999) +
             "</movie>",
         "too many elements"},
        {repeatedText("<movie>", maxNesting + 1), "nested more than 256 deep"},
        {"<!DOCTYPE movie [" + repeatedText("<!ENTITY e 'x'>", maxEntities + 1) + "]><movie/>",
         "more than 1000 entities are declared"},
    };
    for (const auto& [document, reason] : refused)
        EXPECT_THAT([&] { parse(document, lenientSchema); }, ThrowsMessage<XmlParseError>(HasSubstr(reason)));
}

void expectEndAtTheDeadline(const std::string& document) {
    parse("<movie/>"); // Starting the library and compiling the schema take longer than the time given.
    // The deadline is a point on this thread's processor clock and not a duration, so it has to be
    // computed after the first parse has done its work.
    const ScopedValue limits(budget, Budget{.processorDeadline = threadProcessorTime() + 20ms});
    try {
        parse(document);
        ADD_FAILURE() << "parsed to the end";
    } catch (const OverBudget& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("seconds of processor time"));
    }
}

/// The library looks for the namespace of each element among all the prefixes in scope, so that many of them make every
/// element slow: this takes over a second, and a document of 23 MB outlasts the ceiling. The elements come from an
/// entity, and a fault follows them, so that the library reads no more of the document until it has met them all and
/// failed.
TEST(Parser, EndsAtTheProcessorDeadlineWhileTheLibraryParses) {
    std::string prefixes;
    for (int i = 0; i < 20'000; ++i)
        prefixes += formatText(" xmlns:p%d='urn:%d'", i, i);
    // The entity holds 128 frames and is used 2000 times, which makes 256,000 elements, each
    // looked up among 20,000 prefixes.
    const std::string document = "<!DOCTYPE movie [<!ENTITY f '" + repeatedText("<frame/>", 128) + "'>]><movie" +
                                 prefixes + "><layers><layer>" + repeatedText("&f;", 2000) +
                                 "<fault/></layer></layers></movie>";
    expectEndAtTheDeadline(document);
}

/// The library hands over a comment, a text or a start tag only once it has read it whole, however long it is.
TEST(Parser, EndsAtTheProcessorDeadlineWhileTheLibraryReadsOneLongNode) {
    // The movie is already complete when the comment of 32 MiB begins, so the deadline must hold
    // after the root element too.
    const std::string document = "<movie/><!--" + std::string(32 << 20, 'c') + "-->";
    expectEndAtTheDeadline(document);
}

} // namespace
} // namespace lumetra
