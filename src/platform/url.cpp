/*
 * Fetches a resource into memory with libcurl, within a byte limit and the time that the load's
 * budget has left. `fetchUrl` sets up the transfer, `perform` runs it and charges its duration,
 * and `receive` collects the content meanwhile. An exception in `receive` is stored in the
 * `Download` and thrown again once libcurl has returned.
 */
#include "platform/url.h"

#include "platform/budget.h"
#include "platform/handle.h"
#include "platform/text.h"

#include <curl/curl.h>

namespace lumetra {
namespace {

/// Bytes per second below which a transfer counts as stalled.
constexpr long trickle = 256;

constexpr double byteCost = 4;

// `receive` unpacks the fields by position, so their order matters.
struct Download {
    std::size_t limit;
    Bytes content;
    std::exception_ptr failure; ///< None may pass through libcurl.
};

/// Taking fewer bytes than were offered ends the transfer.
std::size_t receive(char* data, std::size_t, std::size_t length, void* target) {
    auto& [limit, content, failure] = *static_cast<Download*>(target);
    // The content never exceeds the limit, so the subtraction cannot wrap. With a limit of 100 and
    // 90 held, 10 more bytes pass and 11 do not.
    if (length > limit - content.size())
        return 0;
    try {
        // Both budget calls come before the append, so a refusal leaves the content as it was.
        spendWork(byteCost * length);
        // While it grows, the buffer is there beside one of twice its size.
        expectRoom(3.0 * content.size() + length);
        append(content, asBytes({data, length}));
        return length;
    } catch (...) {
        failure = std::current_exception();
        return 0;
    }
}

/// Within the time that the load has left for all its fetches.
CURLcode perform(CURL* transfer) {
    using namespace std::chrono;
    // With no time left, no transfer starts and the case is treated like one that ran out. The
    // test for a positive rest also matters because libcurl takes a timeout of 0 as no limit.
    CURLcode result = CURLE_OPERATION_TIMEDOUT;
    if (const auto left = budget.fetchTime; left.count() > 0) {
        curl_easy_setopt(transfer, CURLOPT_TIMEOUT_MS, long{left.count()});
        const auto start = steady_clock::now();
        result = curl_easy_perform(transfer);
        // Rounded up, so that many very short transfers still use up the budget: 0.2 ms counts as
        // 1 ms.
        spendFetchTime(ceil<milliseconds>(steady_clock::now() - start));
    }
    // A stalled server ends with the same code while the load may still have time; the result then
    // goes back as an ordinary failure.
    if (result == CURLE_OPERATION_TIMEDOUT)
        expectFetchTime();
    return result;
}

/// A file name that was joined to a URL may have spaces in it.
std::string escapeSpaces(std::string_view url) {
    std::string escaped;
    // Only spaces change, so escapes already present survive: "a b%20c" becomes "a%20b%20c".
    for (const char& c : url)
        escaped += c == ' ' ? "%20" : std::string_view(&c, 1);
    return escaped;
}

} // namespace

bool isUrl(std::string_view name) {
    const auto has = [&](std::string_view scheme) {
        return name.size() > scheme.size() && startsWithIgnoringCase(name, scheme);
    };
    return has("http://") || has("ftp://");
}

Bytes fetchUrl(std::string_view url, const TransferLimits& limits) {
    // libcurl is started once for the process, and the outcome holds for later calls too.
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    const Handle<CURL, curl_easy_cleanup> transfer(started ? curl_easy_init() : nullptr);
    if (!transfer)
        throw TransferError("The transfer could not be started.");

    Download download{limits.bytes};
    // `curl_easy_setopt` is variadic and converts nothing, so each value must already have the
    // type that its option expects, hence `1L` and the casts. libcurl copies the URL, which may
    // therefore be a temporary.
    const auto set = [&](CURLoption option, auto value) { curl_easy_setopt(transfer.get(), option, value); };
    set(CURLOPT_URL, escapeSpaces(url).c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,ftp");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT, long{limits.stall.count()});
    set(CURLOPT_SERVER_RESPONSE_TIMEOUT, long{limits.stall.count()});
    set(CURLOPT_LOW_SPEED_TIME, long{limits.stall.count()});
    set(CURLOPT_LOW_SPEED_LIMIT, trickle);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.bytes));
    set(CURLOPT_WRITEFUNCTION, receive);
    set(CURLOPT_WRITEDATA, &download);

    const CURLcode result = perform(transfer.get());
    // Must come before the result is looked at: a stored failure also ends as `CURLE_WRITE_ERROR`
    // and would be reported as a size problem.
    if (download.failure)
        std::rethrow_exception(download.failure);
    // A length announced in advance is refused by libcurl, an unannounced one by `receive`.
    if (result == CURLE_WRITE_ERROR || result == CURLE_FILESIZE_EXCEEDED)
        throw TransferError("The resource is over the size limit.");
    if (result != CURLE_OK)
        throw TransferError(formatText("%s.", curl_easy_strerror(result)));

    long status = 0;
    curl_easy_getinfo(transfer.get(), CURLINFO_RESPONSE_CODE, &status);
    // A redirection such as 301 fails here. An ftp transfer passes with its own 2xx reply, such as
    // 226.
    if (status / 100 != 2)
        throw TransferError(formatText("The server answered with status %ld.", status));
    // A member of a local is not moved implicitly; without `std::move` the whole content would be
    // copied.
    return std::move(download.content);
}

} // namespace lumetra
