/*
 * Builds movies in memory, writes them and reads them back, to pin the header's bytes, the length
 * checks and the limits that the writer enforces. Refusals are compared by their code through
 * `failureCodeOf`, so a movie that is wrongly accepted shows up as an empty result. Writing is
 * called on an rvalue, which is why the tests move a file that they have built.
 */
#include "support/swf_records.h"
#include "swf/file.h"
#include "swf/timeline_tags.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace lumetra::SwfLib {
namespace {

using enum SwfException::Code;

TEST(File, AnEmptyMovieIsItsHeader) {
    SwfFile file;
    file.compressed = false;
    // Length 0x15 is 21: 8 bytes of signature, version and length, 9 of frame size, 2 of rate (00
    // 0C is 12.0) and 2 of frame count.
    EXPECT_EQ(toHex(std::move(file).write()), "46 57 53 07 15 00 00 00 78 00 05 5F 00 00 0F A0 00 00 0C 00 00");
}

TEST(File, ACompressedMovieReadsBack) {
    SwfFile file(true, 6, 200, 100, 29.5F);
    for (int i = 0; i < 5000; ++i)
        file.tags.add<SwfTagShowFrame>();
    file.tags.add<SwfTagEnd>();
    const Bytes image = std::move(file).write();
    EXPECT_LT(image.size(), 100U);

    SwfFile copy;
    copy.parse(image);
    EXPECT_EQ(copy.version, 6);
    EXPECT_EQ(copy.frameSize, (SwfRect{0, 0, 200, 100}));
    EXPECT_EQ(copy.frameRate, 29.5F);
    // Nothing sets the count by hand: it comes from the ShowFrame tags.
    EXPECT_EQ(copy.frameCount, 5000);
    EXPECT_EQ(std::move(copy).write(), image);
}

TEST(File, ACompressedMovieMustHaveItsStatedLength) {
    const Bytes image = SwfFile().write();
    // The true length is 21, so 20 and 22 miss it by one on either side; 7 is less than the 8
    // bytes that stand uncompressed.
    for (const std::uint32_t length : {0U, 7U, 20U, 22U, 0x1000'0000U, 0xFFFF'FFFFU}) {
        Bytes changed = image;
        std::memcpy(&changed[4], &length, sizeof length);
        EXPECT_EQ(failureCodeOf([&] { SwfFile().parse(changed); }), Malformed) << length;
    }
    for (std::size_t length = 0; length < image.size(); ++length)
        EXPECT_EQ(failureCodeOf([&] { SwfFile().parse(ByteView(image).first(length)); }), Malformed) << length;
}

TEST(File, OnlyPlainAndDeflatedMoviesAreRead) {
    Bytes image = SwfFile().write();
    const std::pair<char, const char*> cases[] = {{'Z', "compressed with LZMA"}, {'G', "FWS or CWS"}};
    for (const auto& [signature, fault] : cases) {
        image[0] = static_cast<std::uint8_t>(signature);
        EXPECT_THAT([&] { SwfFile().parse(image); }, testing::ThrowsMessage<SwfException>(testing::HasSubstr(fault)))
            << signature;
    }
}

TEST(File, TheHeaderRefusesWhatItCannotHold) {
    for (const float rate : {256.0F, -1.0F, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(failureCodeOf([&] { SwfFile(false, 6, 1, 1, rate).write(); }), TooLarge) << rate;

    SwfFile file;
    // `<=` adds one frame more than the limit.
    for (int i = 0; i <= maxFrameCount; ++i)
        file.tags.add<SwfTagShowFrame>();
    EXPECT_EQ(failureCodeOf([&] { std::move(file).write(); }), TooLarge);
}

TEST(File, ARecordThatChangesBetweenThePassesIsCaught) {
    struct Unsteady : SwfTag {
        int change;
        explicit Unsteady(int change) : SwfTag(TagCode::Protect), change(change) {}
        void writeBody(SwfOutputStream& out) const override {
            // Announces 9 bytes while measuring, then writes 8, 10 or 1009.
            out.writeBytes(Bytes(out.isMeasuring() ? 9 : 9 + change));
        }
    };
    for (const int change : {-1, 1, 1000}) {
        SwfFile file;
        file.tags.add<Unsteady>(change);
        EXPECT_EQ(failureCodeOf([&] { std::move(file).write(); }), TooLarge) << change;
    }
}

TEST(File, AFilteredTagIsKeptRaw) {
    SwfFile file;
    file.tags.add<SwfTagShowFrame>();
    SwfFile copy;
    copy.tagFilter.set(static_cast<int>(TagCode::ShowFrame));
    copy.parse(std::move(file).write());
    EXPECT_TRUE(copy.tags.front()->isUnknown());
}

} // namespace
} // namespace lumetra::SwfLib
