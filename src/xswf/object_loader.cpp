/*
 * Loads the children of an `objects` element by choosing a loader from a table, and tries those
 * not listed there as primitives. The loaders here create their object in the movie, which owns
 * it, and finally register it by id in the context, so that later elements can refer to it. A
 * sprite may hold styles and objects of its own, so loading can recurse. Nested definitions go
 * into the same context as the outer ones.
 */
#include "xswf/loaders.h"
#include "xswf/resources.h"

namespace lumetra {
namespace {

using SwfLib::TextAlign;

constexpr std::pair<std::string_view, TextAlign> alignments[] = {
    {"left", TextAlign::Left},
    {"right", TextAlign::Right},
    {"center", TextAlign::Center},
    {"justify", TextAlign::Justify},
};

// Anything that is neither Swf nor Metafile counts as Raster, also an absent or unknown content
// type.
MediaFormat mediaFormatOf(std::optional<ContentKind> kind) {
    if (kind == ContentKind::Swf)
        return MediaFormat::Swf;
    return kind == ContentKind::Metafile ? MediaFormat::Metafile : MediaFormat::Raster;
}

// The sprite's source is chosen in this order: `src`, then a `content` child with a CDATA section,
// then none, which gives an empty sprite with just its box.
SWFSprite& createSprite(const Element& element, XSWFContext& context) {
    const Bounds box{0, 0, element["width"].length(), element["height"].length()};
    const bool exportAsRaster = element["exportAsRaster"].flag();
    ResourceData source = namedResource(element, context.resourceLocation);
    if (element["src"])
        return context.movie.createSprite(std::move(source), MediaFormat::ByExtension, exportAsRaster, box);

    const Element* child = element.firstChild("content");
    if (auto content = child ? ReadInlineContent(*child) : std::nullopt) {
        // Moving the bytes out leaves `content->type` valid, since it is a view into the child
        // element's attribute.
        source.setData(std::move(content->bytes));
        const MediaFormat format = mediaFormatOf(kindOfContentType(content->type));
        return context.movie.createSprite(std::move(source), format, exportAsRaster, box);
    }
    return context.movie.createSprite(box);
}

// Styles and objects are loaded during the walk, but layers are just remembered. They need the
// sprite as their clip, and it does not exist yet; waiting also lets them use ids defined after
// them in the same sprite.
void LoadSprite(const Element& element, XSWFContext& context) {
    const Element* layers = nullptr;
    for (const Element& child : element.children) {
        // The first `content` child ends the walk, so styles, objects and layers that follow it
        // are not loaded.
        if (child.is("content"))
            break;
        if (child.is("styles"))
            LoadStyles(child, context);
        else if (child.is("objects"))
            LoadObjects(child, context);
        else if (child.is("layers"))
            layers = &child;
    }

    SWFSprite& sprite = createSprite(element, context);
    if (layers) {
        // This must come after the walk above, because a nested sprite with layers overwrites the
        // clip name with its own id.
        context.currentClipName = element["id"].text;
        LoadLayers(*layers, sprite, context);
    }
    sprite.lockroot = element["lockroot"].flag(sprite.lockroot);
    sprite.clipped = element["clipped"].flag();
    sprite.linkageName = element["name"].text;
    define(context.placeables, sprite, element);
}

void readTextLayout(const Element& element, SwfLib::SwfEditTextOptions& options) {
    for (const auto& [name, align] : alignments) {
        // The comparison is case-sensitive. An absent or unknown value leaves the default
        // alignment and does not set `hasLayout`.
        if (element["align"].text == name) {
            options.align = align;
            options.hasLayout = true;
        }
    }
    const auto readLength = [&](std::string_view name, int& value) {
        // An absent length is written as 0 and leaves `hasLayout` as it was. A given one turns the
        // flag on even if it is 0, so `indent="0"` counts as layout.
        value = saturate(element[name].length());
        options.hasLayout = options.hasLayout || element[name];
    };
    readLength("leftMargin", options.leftMargin);
    readLength("rightMargin", options.rightMargin);
    readLength("indent", options.indent);
    readLength("leading", options.leading);
}

void LoadText(const Element& element, XSWFContext& context) {
    SWFDynamicText& text = context.movie.createDynamicText(element.lastCdata(), element.box());
    SwfLib::SwfEditTextOptions& options = text.options;
    options.html = element.is("htmlText");
    options.readOnly = true;
    options.wordWrap = element["wordWrap"].flag();
    options.multiline = element["multiline"].flag();
    options.border = element["border"].flag();
    options.autoSize = element["autoSize"].flag();
    options.noSelect = !element["selectable"].flag(true);
    readTextLayout(element, options);

    // The colour is read in any case; the flag records whether the document gave a colour or an
    // alpha.
    options.hasTextColor = element["color"] || element["alpha"];
    text.color = readColor(element);

    options.hasFont = element["font"] || element["fontSize"] || element["fontId"];
    // Without `fontSize` the height that the options already hold is kept.
    options.fontHeight = saturate(element["fontSize"].length(options.fontHeight));
    if (const Attribute name = element["font"])
        text.fontName = name.text;
    if (const Attribute fontId = element["fontId"]) {
        // While errors are ignored, a text with an unknown font is not registered, so later
        // elements that name it find nothing.
        text.font = lookUp(context.fonts, fontId, "Font '%s' is not defined");
        if (!text.font)
            return;
    }
    define(context.placeables, text, element);
}

std::optional<adlib::SoundFormat> soundFormatOf(std::optional<ContentKind> kind) {
    using enum adlib::SoundFormat;
    if (!kind)
        return std::nullopt;
    // readResource has let through just Wav, Mp3 and Wma, so the last branch means Wma. The kind
    // is empty when the sound comes from `src`.
    return kind == ContentKind::Wav ? Wav : kind == ContentKind::Mp3 ? Mp3 : Wma;
}

void LoadSound(const Element& element, XSWFContext& context) {
    auto resource = readResource(element, context, "sound", {ContentKind::Wav, ContentKind::Mp3, ContentKind::Wma});
    if (!resource)
        return;
    SWFSound& sound = context.movie.createSound(std::move(resource->data), soundFormatOf(resource->kind));
    // The test keeps the sound's own bitrate when the attribute is absent, where integer() would
    // give 0.
    if (const Attribute bitrate = element["mp3Quality"])
        sound.mp3Bitrate = bitrate.integer();
    sound.sampleRate = element["sampleRate"].integer();
    sound.linkageName = element["name"].text;
    define(context.sounds, sound, element);
}

void LoadFont(const Element& element, XSWFContext& context) {
    auto resource = readResource(element, context, "font", {ContentKind::Font});
    if (!resource)
        return;
    SWFFont& font = context.movie.createFont(std::move(resource->data), element["name"].text, element["chars"].text);
    // An explicit character list wins: `autoFillChars` counts only when `chars` is absent or
    // empty.
    font.autoFillChars = !element["chars"] && element["autoFillChars"].flag();
    define(context.fonts, font, element);
}

constexpr ElementLoader<void(const Element&, XSWFContext&)> objectLoaders[] = {
    {"shape", LoadShape},   {"morph", LoadMorph}, {"sprite", LoadSprite}, {"text", LoadText},
    {"htmlText", LoadText}, {"sound", LoadSound}, {"button", LoadButton}, {"font", LoadFont},
};

} // namespace

void LoadObjects(const Element& objects, XSWFContext& context) {
    for (const Element& child : objects.children) {
        if (const auto load = findLoader(objectLoaders, child))
            load(child, context);
        else
            loadPrimitive(child, context);
    }
}

} // namespace lumetra
