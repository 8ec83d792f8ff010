/*
 * Pins down where encoded lines break and which characters decoding skips.
 */
#include "platform/base64.h"

#include <gtest/gtest.h>

namespace lumetra {
namespace {

// 57 bytes fill a line of 76 characters; 56 do so only with padding, and get no break.
TEST(Base64, LinesBreakOnlyAfterWholeGroups) {
    const std::string line(76, 'A');
    EXPECT_EQ(encodeBase64(Bytes(56)), line.substr(1) + "=");
    EXPECT_EQ(encodeBase64(Bytes(57)), line + "\r\n");
    EXPECT_EQ(encodeBase64(Bytes(58)), line + "\r\nAA==");
}

TEST(Base64, DecodingPassesOverLayout) {
    EXPECT_EQ(encodeBase64(asBytes("Lumetra\xFB\xFF")), "THVtZXRyYfv/");
    EXPECT_EQ(asText(decodeBase64("\n  THVt\r\n  ZXRyYQ==\n")), "Lumetra");
}

} // namespace
} // namespace lumetra
