// Documents built through `Movie`, and their movies parsed again to be looked at.
#pragma once

#include "platform/base64.h"
#include "platform/text.h"
#include "server/movie.h"
#include "swf/file.h"
#include "swf/timeline_tags.h"

#include <gmock/gmock.h>

namespace lumetra {

constexpr const char* shippedSchema = LUMETRA_SOURCE_DIR "/share/xswf.xsd";
constexpr const char* lenientSchema = LUMETRA_SOURCE_DIR "/tests/support/anything.xsd";
constexpr const char* fontFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

/// The parts of a document. It knows the fill `red`, the line `thin` and, first of its objects, the square `box`.
struct Parts {
    std::string attributes;
    std::string styles;
    std::string objects;
    std::string frame;  ///< The controls of the first frame of the first layer.
    std::string frames; ///< Further frames of that layer.
    std::string layers; ///< Further layers.
    bool ignoreErrors = false;
    const char* schema = shippedSchema;

    std::string document() const {
        return "<movie " + attributes +
               "><styles><solidFillStyle id='red' color='red'/><lineStyle id='thin' width='1'/>" + styles +
               "</styles><objects><square id='box' x='5' size='10' fillStyle='red'/>" + objects +
               "</objects><layers><layer><frame>" + frame + "</frame>" + frames + "</layer>" + layers +
               "</layers></movie>";
    }
};

inline std::string inlineContent(const std::string& type, ByteView bytes) {
    return "<content type='" + type + "'><![CDATA[" + encodeBase64(bytes) + "]]></content>";
}

/// "2102 Object 'a' is not defined", or nothing.
inline std::string describe(const Failure& failure) {
    return failure ? formatText("%X %s", failure.status & 0xFFFF, failure.message.c_str()) : "";
}

inline void load(Movie& movie, const Parts& parts) {
    movie.SchemaLocation = parts.schema;
    movie.IgnoreErrors = parts.ignoreErrors;
    movie.LoadXMLString(fromUtf8(parts.document()));
}

inline std::string failureOf(const Parts& parts) {
    Movie movie;
    load(movie, parts);
    return describe(movie.lastFailure());
}

inline Bytes contentOf(Movie& movie) {
    ByteView content;
    movie.SWFContentBinary(content);
    return toBytes(content);
}

/// Throws when the document does not load.
inline Bytes buildBytes(const Parts& parts) {
    Movie movie;
    load(movie, parts);
    if (movie.lastFailure())
        throw std::runtime_error(describe(movie.lastFailure()));
    return contentOf(movie);
}

inline SwfLib::SwfFile parseMovie(ByteView bytes) {
    SwfLib::SwfFile file;
    file.parse(bytes);
    return file;
}

inline SwfLib::SwfFile build(const Parts& parts) {
    return parseMovie(buildBytes(parts));
}

template <class Tag> std::vector<const Tag*> all(const SwfLib::SwfTags& tags) {
    std::vector<const Tag*> found;
    for (const auto& tag : tags) {
        if (const auto* typed = dynamic_cast<const Tag*>(tag.get()))
            found.push_back(typed);
    }
    return found;
}

template <class Tag> const Tag& last(const SwfLib::SwfTags& tags) {
    const auto found = all<Tag>(tags);
    return *found.at(found.size() - 1);
}

/// The codes of the tags, without the two that begin every movie.
inline std::vector<SwfLib::TagCode> codesOf(const SwfLib::SwfTags& tags) {
    std::vector<SwfLib::TagCode> codes;
    for (const auto& tag : tags) {
        if (tag->code != SwfLib::TagCode::FileAttributes && tag->code != SwfLib::TagCode::SetBackgroundColor)
            codes.push_back(tag->code);
    }
    return codes;
}

inline std::string repeatedText(const std::string& text, int count) {
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

} // namespace lumetra
