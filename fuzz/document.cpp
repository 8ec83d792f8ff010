// A whole document, transformation scripts included, under the shipped schema or one that lets everything through.
#include "server/movie.h"
#include "verdict.h"

#include <cstdlib>

using namespace lumetra;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A document may name a URL; no request is to leave this machine.
    for (const char* name : {"no_proxy", "NO_PROXY"})
        unsetenv(name);
    for (const char* name : {"http_proxy", "ftp_proxy"})
        setenv(name, "http://127.0.0.1:1", true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr auto unknownError = static_cast<Status>(0x8000'1001);

    Movie movie;
    movie.SchemaLocation =
        size % 4 == 0 ? LUMETRA_SOURCE_DIR "/share/xswf.xsd" : LUMETRA_SOURCE_DIR "/tests/support/anything.xsd";
    movie.ClassPath = LUMETRA_SOURCE_DIR "/share/classes";
    movie.ResourceLocation = LUMETRA_SOURCE_DIR "/examples";
    movie.IgnoreErrors = size % 3 != 0;
    movie.LoadXMLBytes({data, size});
    if (movie.lastFailure().status == unknownError)
        std::abort();

    ByteView content;
    if (!movie.lastFailure() && movie.SWFContentBinary(content) == 0)
        expectWellFormed(content);
    return 0;
}
