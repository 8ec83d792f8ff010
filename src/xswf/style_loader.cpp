/*
 * Turns style elements into line and fill styles of the movie and files them in the context by id,
 * where the shape loaders look them up. `LoadStyles` walks the children, picks a loader by element
 * name and passes over names that are not in the table. The readers for colours and bitmap options
 * also serve loaders elsewhere.
 */
#include "xswf/loaders.h"
#include "xswf/resources.h"

namespace lumetra {
namespace {

void LoadLineStyle(const Element& element, XSWFContext& context) {
    auto& style = context.movie.createLineStyle(element["width"].length(), readColor(element));
    context.lineStyles.add(&style, element["id"].text);
}

void LoadSolidFillStyle(const Element& element, XSWFContext& context) {
    context.fillStyles.add(&context.movie.createSolidFillStyle(readColor(element)), element["id"].text);
}

BitmapFillKind readFillKind(const Element& element) {
    using enum BitmapFillKind;
    const bool smooth = element["smoothing"].flag();
    if (element["type"].is("tiled"))
        return smooth ? Tiled : TiledUnsmoothed;
    // A missing or unknown type gives `Clipped` whatever the smoothing says; only an explicit
    // "clipped" can turn it off here.
    return element["type"].is("clipped") && !smooth ? ClippedUnsmoothed : Clipped;
}

void LoadBitmapFillStyle(const Element& element, XSWFContext& context) {
    auto resource = readResource(element, context, "bitmapFillStyle", {ContentKind::Raster, ContentKind::Metafile});
    // Without a resource nothing is filed, so the id stays undefined for the shapes that name it.
    if (!resource)
        return;
    auto& bitmap =
        context.movie.createBitmap(std::move(resource->data), element["width"].length(), element["height"].length());
    readBitmapOptions(element, bitmap);
    context.fillStyles.add(&context.movie.createBitmapFillStyle(bitmap, readFillKind(element)), element["id"].text);
}

void LoadGradientFillStyle(const Element& element, XSWFContext& context) {
    // Radial unless the type is exactly "linear".
    const GradientType type = element["type"].is("linear") ? GradientType::Linear : GradientType::Radial;
    auto& style = context.movie.createGradientFillStyle(type);
    for (const Element& entry : element.children) {
        if (!entry.is("gradientEntry"))
            continue;
        // Tested before adding, so a gradient with exactly `maxEntries` entries passes and only
        // the next one is reported. If that error is ignored, the entries so far are kept and the
        // rest dropped.
        if (style.entries.size() == SWFGradientFillStyle::maxEntries) {
            throwUnlessIgnored(
                SWFException(SWFError::InvalidContent, {std::string(element["id"].text)},
                             formatText("A gradient holds at most %zu entries.", SWFGradientFillStyle::maxEntries)));
            break;
        }
        style.addEntry(readColor(entry), entry["ratio"].byte());
    }
    context.fillStyles.add(&style, element["id"].text);
}

constexpr ElementLoader<void(const Element&, XSWFContext&)> styleLoaders[] = {
    {"lineStyle", LoadLineStyle},
    {"solidFillStyle", LoadSolidFillStyle},
    {"bitmapFillStyle", LoadBitmapFillStyle},
    {"gradientFillStyle", LoadGradientFillStyle},
};

} // namespace

// The `alpha` attribute wins over the alpha that comes with the colour text, which stands when the
// attribute is absent.
SWFColor readColor(const Element& element) {
    SWFColor color(element["color"].text);
    color.alpha = element["alpha"].byte(color.alpha);
    return color;
}

// Options that are not given keep the values the bitmap already has.
void readBitmapOptions(const Element& element, SWFBitmapGdiPlus& bitmap) {
    bitmap.opacity = element["alpha"].byte(bitmap.opacity);
    bitmap.quality = element["jpegQuality"].byte(bitmap.quality);
    if (const Attribute color = element["transparentColor"])
        bitmap.transparentColor = SWFColor(color.text);
}

void LoadStyles(const Element& styles, XSWFContext& context) {
    for (const Element& child : styles.children) {
        if (const auto load = findLoader(styleLoaders, child))
            load(child, context);
    }
}

} // namespace lumetra
