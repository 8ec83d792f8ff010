/*
 * Checks which names count as URLs, and that fetchUrl either returns a whole body or throws a
 * TransferError whose message gives the reason, with a LoopbackServer supplying the HTTP answers.
 */
#include "platform/url.h"
#include "support/loopback_server.h"

#include <gmock/gmock.h>

namespace lumetra {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Url, OnlyHttpAndFtpNamesAreUrls) {
    for (const char* name : {"HTTP://a", "ftp://a"})
        EXPECT_TRUE(isUrl(name)) << name;
    for (const char* name : {"http://", " http://a", "https://a", "file:///etc/passwd"})
        EXPECT_FALSE(isUrl(name)) << name;
    EXPECT_THROW(fetchUrl("file:///etc/passwd"), TransferError);
}

TEST(Url, OnlyAWholeAnswerOfSuccessIsTheResource) {
    const std::string body(20'000, 'x');
    EXPECT_EQ(asText(fetchUrl(LoopbackServer(LoopbackServer::answer("200 OK", body)).url())), body);

    const std::pair<std::string, const char*> refused[] = {
        {LoopbackServer::answer("404 Not Found", "page"), "status 404"},
        {LoopbackServer::answer("302 Found\r\nLocation: file:///etc/passwd", ""), "status 302"},
        {LoopbackServer::answer("200 OK\r\nContent-Length: 50", "short"), "partial"},
        {LoopbackServer::answer("200 OK", body), "size limit"},
        {"", "Timeout"},
    };
    for (const auto& [answer, reason] : refused) {
        const LoopbackServer server(answer);
        EXPECT_THAT(
            [&] {
                // The limits are 1000 bytes and two seconds. The 20,000-byte body breaks the
                // first; the empty answer, on which the server stays silent, runs into the second.
                // The other answers are small and fail for what they say.
                fetchUrl(server.url(), {1000, std::chrono::seconds(2)});
            },
            ThrowsMessage<TransferError>(HasSubstr(reason)));
    }
}

} // namespace
} // namespace lumetra
