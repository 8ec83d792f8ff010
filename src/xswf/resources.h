// Where an element's resource comes from: a name in `src`, or Base64 text in a `content` child.
#pragma once

#include "xswf/context.h"

namespace lumetra {

/// Joins a relative name to the location, which is a folder or a URL.
std::string ResolveResourcePath(std::string_view location, std::string_view src);

/// The resource that the element's `src` names.
ResourceData namedResource(const Element& element, std::string_view location);

struct InlineContent {
    std::string_view type;
    Bytes bytes;
};

/// Nothing unless the `content` element has a CDATA section.
std::optional<InlineContent> ReadInlineContent(const Element& content);

enum class ContentKind { Raster, Metafile, Swf, Wav, Mp3, Wma, Font };
std::optional<ContentKind> kindOfContentType(std::string_view type);

struct ElementResource {
    ResourceData data;
    std::optional<ContentKind> kind; ///< Known for inline content only.
};

/// From `src`, or else from inline content of an accepted kind. Nothing for any other while errors are ignored.
std::optional<ElementResource> readResource(const Element& element, const XSWFContext& context,
                                            std::string_view tagName, std::initializer_list<ContentKind> accepted);

} // namespace lumetra
