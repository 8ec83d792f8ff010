// What a long-running server relies on: loads neither affect each other nor leave anything behind.
#include "platform/files.h"
#include "support/documents.h"
#include "support/scratch_folder.h"
#include "support/sound_files.h"

#include <future>

// Supplied by the sanitizer runtime, so this file links only in a build that includes one.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

namespace lumetra {
namespace {

const std::string examples = LUMETRA_SOURCE_DIR "/examples/";
const std::string intrinsics = LUMETRA_SOURCE_DIR "/share/classes";

// CDATA lets the source hold '<' and '&' unescaped, but it must not contain "]]>", which would end
// the section early.
std::string script(const std::string& source) {
    return "<actions><actionScript><![CDATA[" + source + "]]></actionScript></actions>";
}

/// Small documents that together use every subsystem, one of which fails.
std::vector<Parts> variedDocuments(const ScratchFolder& folder) {
    const TestSound tone = makeTone(22050, 0.05, {440});
    const std::string picture =
        folder.write("a.png", runFfmpeg(*readFile(examples + "media/banner.png"), "-s 24x8 -f image2 -c png"));
    return {
        {.attributes = "compressed='1'", .objects = "<text/><morph><oval width='9'/><square size='9'/></morph>"},
        {.objects =
             "<image src='" + picture + "' alpha='99' jpegQuality='50' width='9'/><image src='" + picture + "'/>"},
        {.objects = formatText("<font src='%s' chars='aЖ'/>", fontFile)},
        {.attributes = "SWFVersion='5'", .objects = "<sprite name='é' src='" + examples + "media/banner.swf'/>"},
        {.objects = "<sprite src='" + examples + "media/house.wmf' width='60' height='50'/>"},
        {.objects = "<sound id='s' mp3Quality='32' src='" + folder.write("a.ogg", oggFile(tone)) + "'/><sound src='" +
                    folder.write("a.wma", wmaFile(tone)) + "'/>",
         .frame = "<startSoundStream objectId='s'/>"},
        {.frame = script("var t:Tally = new Tally(Math.max(1, 2));")},
        {.objects = "<sound src='none.wav'/>", .frames = "<frame index='-1'/>", .ignoreErrors = true},
    };
}

// Ties failure to ignoreErrors: a document that sets it must fail, and one that does not must
// load. The class path is set anew for each load and parts its folders with ';'. The second folder
// supplies Tally.
Bytes loadWith(Movie& movie, const Parts& parts) {
    movie.ClassPath = intrinsics + ';' + examples + "classes";
    load(movie, parts);
    EXPECT_EQ(bool(movie.lastFailure()), parts.ignoreErrors) << describe(movie.lastFailure());
    return contentOf(movie);
}

std::vector<Bytes> loadEach(Movie& movie, const std::vector<Parts>& documents) {
    std::vector<Bytes> movies;
    for (const Parts& parts : documents)
        movies.push_back(loadWith(movie, parts));
    return movies;
}

TEST(Endurance, TenThousandLoadsGiveTheSameBytesInTheSameMemory) {
    const ScratchFolder folder;
    const std::vector<Parts> documents = variedDocuments(folder);
    Movie movie;
    const std::vector<Bytes> first = loadEach(movie, documents);

    std::size_t settled = 0;
    // With eight documents the bound is 1250, so rounds 1 to 1249 and the first pass make 10,000
    // loads.
    for (std::size_t round = 1; round < 10'000 / documents.size(); ++round) {
        ASSERT_EQ(loadEach(movie, documents), first) << "round " << round;
        // The baseline is taken after ten rounds, so that memory kept from first use does not
        // count as growth. From there to the end the total may rise by 4096 bytes at most, far
        // less than one byte for each remaining load.
        if (round == 10)
            settled = __sanitizer_get_current_allocated_bytes();
    }
    EXPECT_LE(__sanitizer_get_current_allocated_bytes(), settled + 4096);
}

TEST(Threads, EightGiveTheBytesThatTheyGiveAlone) {
    const ScratchFolder folder;
    const std::vector<Parts> documents = variedDocuments(folder);

    // The threads come first, so that they also race for whatever is set up on first use.
    std::vector<std::future<std::vector<Bytes>>> threads;
    for (std::size_t thread = 0; thread < 8; ++thread) {
        // The index is captured by value because the loop goes on changing it. The documents are
        // shared by reference, and they outlive the futures, which are declared later and wait for
        // their threads when destroyed.
        threads.push_back(std::async(std::launch::async, [&, thread] {
            Movie movie;
            std::vector<Bytes> movies(4 * documents.size());
            // Each thread starts at a different document, so different kinds load at the same
            // time. With eight documents, thread 3 runs i from 3 to 34 and fills slots 3 to 31,
            // then 0 to 2. As 32 is a multiple of 8, slot k still holds document k % 8.
            for (std::size_t i = thread; i < thread + movies.size(); ++i)
                movies[i % movies.size()] = loadWith(movie, documents[i % documents.size()]);
            return movies;
        }));
    }
    // Waiting for all of them first means that the loads below really run alone.
    for (auto& thread : threads)
        thread.wait();

    Movie movie;
    const std::vector<Bytes> alone = loadEach(movie, documents);
    for (auto& thread : threads) {
        const std::vector<Bytes> movies = thread.get();
        for (std::size_t i = 0; i < movies.size(); ++i)
            EXPECT_EQ(movies[i], alone[i % alone.size()]) << "document " << i % alone.size();
    }
}

// The first movie finds Tally through its class path. The second lists only the intrinsic classes,
// so its script must fail, even though the same process has just loaded that class.
TEST(Movie, ClassFoldersDoNotOutliveTheirLoad) {
    const Parts parts{.frame = script("var t:Tally = new Tally(1);")};
    Movie first, second;
    loadWith(first, parts);
    second.ClassPath = intrinsics;
    load(second, parts);
    EXPECT_THAT(describe(second.lastFailure()), testing::StartsWith("200B ActionScript error. Line: 1, Col: "));
}

} // namespace
} // namespace lumetra
