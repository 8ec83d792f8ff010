/*
 * Works out where an element's data comes from and what kind it is. A `src` is resolved against a
 * location and kept as a file name. Without one, readResource decodes the Base64 text of the
 * `content` child and checks its declared type against the kinds that the caller accepts.
 */
#include "xswf/resources.h"

#include "platform/base64.h"
#include "platform/url.h"

namespace lumetra {
namespace {

constexpr std::pair<std::string_view, ContentKind> contentTypes[] = {
    {"image/jpeg", ContentKind::Raster}, {"image/bmp", ContentKind::Raster},
    {"image/gif", ContentKind::Raster},  {"image/png", ContentKind::Raster},
    {"image/pcx", ContentKind::Raster},  {"image/wmf", ContentKind::Metafile},
    {"movie/swf", ContentKind::Swf},     {"application/x-shockwave-flash", ContentKind::Swf},
    {"sound/wav", ContentKind::Wav},     {"audio/x-wav", ContentKind::Wav},
    {"sound/mp3", ContentKind::Mp3},     {"audio/mpeg", ContentKind::Mp3},
    {"sound/wma", ContentKind::Wma},     {"font/ttf", ContentKind::Font},
};

bool isWindowsPath(std::string_view src) {
    // `substr(1)` throws on an empty text, so the caller must test the length first. For "C:\a" it
    // leaves ":\a", which matches for any drive letter.
    return src.substr(1).starts_with(":\\") || src.starts_with("\\\\");
}

// Drops one slash on either side of the joint and adds one back: "media/" and "/img\a.png" give
// "media/img/a.png".
std::string joinToUrl(std::string_view url, std::string_view src) {
    if (url.ends_with('/'))
        url.remove_suffix(1);
    if (src.starts_with('/'))
        src.remove_prefix(1);
    std::string path(src);
    std::ranges::replace(path, '\\', '/');
    return std::string(url) + '/' + path;
}

} // namespace

std::string ResolveResourcePath(std::string_view location, std::string_view src) {
    // A name shorter than two characters is returned as it is, which covers an absent `src`. So is
    // a name that is already absolute, or one without a location to join.
    if (src.size() < 2 || location.empty() || isWindowsPath(src) || isUrl(src))
        return std::string(src);
    if (isUrl(location))
        return joinToUrl(location, src);
    // This comes after the URL case on purpose: a leading slash is joined to a URL, but keeps a
    // name apart from a folder.
    if (src.starts_with('/'))
        return std::string(src);
    std::string path(location);
    // "media" and "a.png" give "media\a.png"; a location that ends in either kind of slash gets no
    // second one.
    if (!path.ends_with('/') && !path.ends_with('\\'))
        path += '\\';
    return path.append(src);
}

ResourceData namedResource(const Element& element, std::string_view location) {
    ResourceData resource(element["id"].text);
    resource.setFileName(ResolveResourcePath(location, element["src"].text));
    return resource;
}

std::optional<InlineContent> ReadInlineContent(const Element& content) {
    if (content.cdataSections.empty())
        return std::nullopt;
    // The first CDATA section is used, whereas scripts take the last. `type` is a view into the
    // element, which must outlive the result.
    return InlineContent{content["type"].text, decodeBase64(content.cdataSections.front())};
}

std::optional<ContentKind> kindOfContentType(std::string_view type) {
    for (const auto& [name, kind] : contentTypes) {
        if (equalsIgnoringCase(type, name))
            return kind;
    }
    return std::nullopt;
}

std::optional<ElementResource> readResource(const Element& element, const XSWFContext& context,
                                            std::string_view tagName, std::initializer_list<ContentKind> accepted) {
    ElementResource resource{namedResource(element, context.resourceLocation)};
    // An element without child nodes passes with empty data and no kind. One that holds just white
    // space goes on and ends in the fault below.
    if (element["src"] || !element.hasChildNodes)
        return resource;

    const Element* child = element.firstChild("content");
    InlineContent content = (child ? ReadInlineContent(*child) : std::nullopt).value_or(InlineContent{});
    resource.kind = kindOfContentType(content.type);
    // An empty kind equals none of the accepted ones, so this one test rejects missing content,
    // unknown types and known types that do not fit the tag.
    if (std::ranges::count(accepted, resource.kind) == 0) {
        fault(XSWFExceptionRuntime::Code::InvalidContentType,
              "Invalid content type specified for object '%s'. Content type '%s' is not valid for '%s' tag",
              element["id"].text, content.type, tagName);
        return std::nullopt;
    }
    resource.data.setData(std::move(content.bytes));
    return resource;
}

} // namespace lumetra
