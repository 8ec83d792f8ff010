// Builds a movie from a string through the COM module, and writes it to standard output.
//
//     lumetra --register
//     c++ client.cpp -o client $(pkg-config --cflags --libs lumetra)
//     ./client "$(pkg-config --variable=schema lumetra)" > dot.swf
#include <lumetra.h>

#include <cstdio>
#include <filesystem>

using namespace lumetra::com;

constexpr const char16_t* document = uR"(
<movie width="200" height="200">
  <styles><solidFillStyle id="gold" color="gold"/></styles>
  <objects><circle id="dot" x="100" y="100" radius="80" fillStyle="gold"/></objects>
  <layers><layer><frame><show objectId="dot"/></frame></layer></layers>
</movie>)";

void check(HRESULT result) {
    if (result >= 0)
        return;
    std::string description;
    if (IErrorInfo* found = nullptr; GetErrorInfo(0, &found) == S_OK) {
        const Reference<IErrorInfo> info(found);
        if (BSTR text = nullptr; info->GetDescription(&text) == S_OK)
            description = std::filesystem::path(String(text).get()); // A path converts UTF-16 to UTF-8.
    }
    std::fprintf(stderr, "error 0x%08X %s\n", static_cast<unsigned>(result), description.c_str());
    std::exit(EXIT_FAILURE);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: client SCHEMA > MOVIE\n");
        return EXIT_FAILURE;
    }
    const String schema(SysAllocString(std::filesystem::path(argv[1]).u16string().c_str()));
    const String xml(SysAllocString(document));

    Reference<IMovie> movie;
    check(CreateObject("Lumetra.Movie", movie));
    check(movie->put_SchemaLocation(schema.get()));
    check(movie->LoadXMLString(xml.get()));

    VARIANT content;
    check(movie->get_SWFContentBinary(&content));
    const bool written = std::fwrite(content.parray->pvData, content.parray->rgsabound[0].cElements, 1, stdout) == 1;
    VariantClear(&content);
    return written && std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
