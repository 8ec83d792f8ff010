/*
 * Loads small documents through Movie and checks what its caller can see afterwards: the bytes,
 * the status codes, the text of the last failure, the skipped items and the requests that a server
 * received. Files come from a ScratchFolder and downloads from a LoopbackServer. Many tests call
 * one Movie several times, since what a call keeps or clears from the one before is part of what
 * they pin down.
 */
#include "platform/files.h"
#include "platform/size_limits.h"
#include "support/documents.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"
#include "support/sound_files.h"

namespace lumetra {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

const Bytes beep = wavFile(makeTone(11025, 0.1, {440}));

TEST(Movie, HandsOutTheSameBytesInEveryForm) {
    const ScratchFolder folder;
    Movie movie;
    load(movie, {.attributes = "height='10'"});
    const Bytes content = contentOf(movie);

    std::int32_t size;
    std::string text;
    // The statuses are joined with '|', so the result is 0 only if all three calls return 0.
    EXPECT_EQ(movie.SWFContentSize(size) | movie.SWFContentBase64(text) | movie.SaveToFile(folder / "é.swf"), 0);
    EXPECT_EQ(size, std::ssize(content));
    EXPECT_EQ(decodeBase64(text), content);
    EXPECT_EQ(readFile(folder / "é.swf"), content);
    // Sizes are in twips, twenty to a pixel: the height of 10 gives 200, and the width, which the
    // document leaves out, is 550 pixels or 11000.
    EXPECT_EQ(std::pair(movie.Width(), movie.Height()), std::pair(11000, 200));

    EXPECT_EQ(movie.SaveToFile(folder / "none/a.swf"), static_cast<Status>(0x8000'2003));
}

TEST(Movie, AFailureBeforeParsingEndsKeepsTheLastMovie) {
    Movie movie;
    load(movie, {});
    const Bytes before = contentOf(movie);

    load(movie, {.schema = "none.xsd"});
    EXPECT_EQ(describe(movie.lastFailure()), "1005 XML schema file is not found.");
    load(movie, {.objects = "\n <"});
    EXPECT_THAT(describe(movie.lastFailure()), StartsWith("5001 Error at line 2, column 3. "));
    movie.LoadXMLFile("none.xml");
    EXPECT_THAT(describe(movie.lastFailure()), AllOf(StartsWith("5001"), HasSubstr("none.xml")));
    const ScratchFolder folder;
    // Grows an empty file to one byte past the limit, without the test having to write that much
    // content.
    std::filesystem::resize_file(folder.write("long.xml", ""), maxResourceBytes + 1);
    movie.LoadXMLFile(folder / "long.xml");
    EXPECT_THAT(describe(movie.lastFailure()), HasSubstr("the document is over the size limit of 512 MiB"));
    EXPECT_EQ(contentOf(movie), before);
    // The failure belongs to the latest call, so reading the content successfully has cleared it.
    EXPECT_FALSE(movie.lastFailure());
}

TEST(Movie, ALaterFailureLeavesAnEmptyMovieWithTheNewSettings) {
    Movie movie;
    // The document parses, and the frame index of -1 makes it fail later. By then the old movie is
    // gone: version 8 is already in force, and only the End tag is left besides the two tags that
    // codesOf drops.
    load(movie, {.attributes = "SWFVersion='8'", .frames = "<frame index='-1'/>"});
    const SwfLib::SwfFile file = parseMovie(contentOf(movie));
    EXPECT_EQ(file.version, 8);
    EXPECT_EQ(codesOf(file.tags), std::vector{SwfLib::TagCode::End});
}

TEST(Movie, SkippedItemsAreThoseOfTheLastCall) {
    Movie movie;
    for (const std::string id : {"a", "b"}) {
        load(movie, {.frame = "<show objectId='" + id + "'/>", .ignoreErrors = true});
        // A list that carried over from the first load would have two items in the second round.
        ASSERT_EQ(movie.skippedItems().size(), 1U);
        EXPECT_EQ(describe(movie.skippedItems().front()), "2102 Object '" + id + "' is not defined");
    }
}

TEST(Movie, ResourcesAreFoundBesideTheDocumentOrAtTheLocation) {
    const ScratchFolder folder;
    const Parts parts{.objects = "<sound src='sub\\my beep.wav'/>"};
    folder.write("Ж/sub/my beep.wav", beep);
    folder.write("Ж/a.xml", parts.document());

    Movie movie;
    movie.SchemaLocation = shippedSchema;
    EXPECT_EQ(movie.LoadXMLFile(folder / "Ж\\a.xml"), 0);
    // Finding the sound beside the document must not show up in the property, which stays as the
    // caller left it.
    EXPECT_EQ(movie.ResourceLocation, "");
    const Bytes fromFile = contentOf(movie);

    LoopbackServer server(LoopbackServer::answer("200 OK", asText(beep)));
    movie.ResourceLocation = server.url() + "/media";
    EXPECT_EQ(movie.LoadXMLFile(folder / "Ж/a.xml"), 0);
    // In the request the backslash of the src has become '/', the space is escaped as %20, and a
    // '/' has been put between the location and the name.
    EXPECT_THAT(server.requests(), StartsWith("GET /media/sub/my%20beep.wav "));
    EXPECT_EQ(contentOf(movie), fromFile);
}

// The file wins over the inline script when a frame names it. For a button the location is not
// consulted, so the name is opened as written and the load fails, despite the inline script.
TEST(Movie, AFramesScriptIsFoundAtTheLocationButAButtonsIsNot) {
    const ScratchFolder folder;
    folder.write("a.as", "trace('from the file');");
    const std::string script = "<actionScript src='a.as'><![CDATA[trace('inline');]]></actionScript>";
    Movie movie;
    movie.ResourceLocation = folder.path();
    load(movie, {.frame = "<actions>" + script + "</actions>"});
    EXPECT_THAT(std::string(asText(contentOf(movie))), HasSubstr("from the file"));
    load(movie, {.objects = "<button up='box' over='box' down='box' hit='box'>" + script + "</button>"});
    EXPECT_EQ(describe(movie.lastFailure()), "2002 Error opening file for reading. File name: a.as.");
}

/// As they were opened, which here is with '/' wherever a document or a Windows program wrote '\\'.
TEST(Movie, AFailureNamesAFileAsItIsTypedHere) {
    const ScratchFolder folder;
    folder.write("shots/bad.png", "not an image");
    // Each case gives the src, the ResourceLocation and the path that the message must show. No
    // a.png is ever written, so those cases fail on opening, while bad.png exists but holds no
    // image.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"shots/a.png", "", folder / "shots/a.png"}, // beside the document
        {"shots\\a.png", "", folder / "shots/a.png"},
        {"shots/bad.png", "", folder / "shots/bad.png"},
        {"a.png", "shots", "shots/a.png"}, // at the location
        {"a.png", "shots/", "shots/a.png"},
        {"a.png", "shots\\", "shots/a.png"},
    };
    for (const auto& [src, location, shown] : cases) {
        folder.write("a.xml", Parts{.objects = "<image id='i' src='" + src + "'/>"}.document());
        Movie movie;
        movie.SchemaLocation = shippedSchema;
        movie.ResourceLocation = location;
        movie.LoadXMLFile(folder / "a.xml");
        // The leading space and the closing full stop pin down the whole name, so "shots/a.png"
        // does not match a longer path that ends in it.
        EXPECT_THAT(describe(movie.lastFailure()), HasSubstr(" File name: " + shown + ".")) << src;
    }

    Movie movie;
    movie.SchemaLocation = shippedSchema;
    folder.write("shots/bad.ogg", "OggS and no more");
    folder.write(
        "a.xml",
        Parts{.objects = "<sound id='s' src='shots\\bad.ogg'/>", .frame = "<startSound objectId='s'/>"}.document());
    movie.LoadXMLFile(folder / "a.xml");
    const std::string sound = folder / "shots/bad.ogg";
    // The path appears twice, once as the file name and once inside the detail that follows, and
    // both must use '/'.
    EXPECT_THAT(describe(movie.lastFailure()), EndsWith("File name: " + sound + ". file " + sound + " isn't ogg"));

    movie.LoadXMLFile(folder / "none\\a.xml");
    EXPECT_THAT(describe(movie.lastFailure()), HasSubstr("'" + folder / "none/a.xml'"));
    movie.SaveToFile(folder / "none\\a.swf");
    EXPECT_EQ(describe(movie.lastFailure()),
              "2003 Error opening file for writing. File name: " + folder / "none/a.swf.");
}

TEST(Movie, TheVersionChoosesTheIntrinsicClasses) {
    const ScratchFolder folder;
    folder.write("FP7/Old.as", "intrinsic class Old {}");
    folder.write("FP8/New.as", "intrinsic class New {}");
    Movie movie;
    movie.ClassPath = folder.path();
    // Each class lies in one folder only, FP7 or FP8, so looking in the wrong one would leave the
    // type unknown and the load would fail.
    for (const auto& [version, name] : {std::pair(7, "Old"), {8, "New"}}) {
        load(movie,
             {.attributes = formatText("SWFVersion='%d'", version),
              .frame = formatText("<actions><actionScript><![CDATA[var a:%s;]]></actionScript></actions>", name)});
        EXPECT_EQ(describe(movie.lastFailure()), "");
    }
}

TEST(Movie, ADiagnosticCountsLinesInItsOwnFile) {
    const ScratchFolder folder;
    folder.write("Bad.as", "class Bad {\n    var x = ;\n}");
    folder.write("bad.as", "\nvar y = ;");
    Movie movie;
    // The folder is listed twice, and the exact comparison below shows that the diagnostic still
    // comes once. Bad.as and bad.as differ only in case, so the test needs a file system that
    // tells them apart.
    movie.ClassPath = folder.path() + ';' + folder.path();
    for (const auto& [script, diagnostic] : {std::pair("\n\nvar = 1;", "Line: 3, Col: 5: unexpected token: ="),
                                             {"var b = new Bad();", "Bad.as, Line: 2, Col: 13: unexpected token: ;"},
                                             {"#include 'bad.as'", "bad.as, Line: 2, Col: 9: unexpected token: ;"}}) {
        load(movie,
             {.frame = formatText("<actions><actionScript id='s'><![CDATA[%s]]></actionScript></actions>", script)});
        EXPECT_EQ(describe(movie.lastFailure()),
                  std::string("200B ActionScript error. Object id: s. ") + diagnostic + "\r\n");
    }
}

TEST(Movie, AnErrorPageIsNoResource) {
    // The body is a valid sound, so only the status can make the load fail.
    const LoopbackServer server(LoopbackServer::answer("404 Not Found", asText(beep)));
    EXPECT_EQ(failureOf({.objects = "<sound id='s' src='" + server.url() + "/a.wav'/>"}),
              "2004 Error reading file. Object id: s. File name: " + server.url() +
                  "/a.wav. The server answered with status 404.");
}

TEST(Movie, ASoundThatIsDefinedAndStreamedIsPreparedOnce) {
    LoopbackServer server(LoopbackServer::answer("200 OK", asText(beep)));
    buildBytes(
        {.objects = "<sound id='s' src='" + server.url() + "/a.wav'/>", .frame = "<startSoundStream objectId='s'/>"});
    // The requests are kept as one string. The last "GET " standing at position 0 means that there
    // was exactly one; a second download would put it further on, and none at all would give npos.
    EXPECT_EQ(server.requests().rfind("GET "), 0U);
}

} // namespace
} // namespace lumetra
