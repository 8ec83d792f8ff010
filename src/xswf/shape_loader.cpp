/*
 * Turns the drawing elements of a document into primitives, shapes and morphs of the movie. A
 * table picks the loader by element name; the loader creates its primitive in the movie, and
 * shared helpers then set line style, fills and fill matrix from the attributes. Finished objects
 * are registered in `context.placeables`, where later elements find them. Styles are looked up by
 * name, so they have to be loaded before the shapes that use them.
 */
#include "xswf/loaders.h"
#include "xswf/placement.h"
#include "xswf/polygon.h"
#include "xswf/resources.h"

namespace lumetra {
namespace {

constexpr const char* undefinedFillStyle = "Fill style '%s' is not defined";

// Without the attribute the primitive keeps the line style it was created with.
void readLineStyle(const Element& element, const XSWFContext& context, SWFPrimitive& primitive) {
    if (const Attribute name = element["lineStyle"])
        primitive.lineStyle = lookUp(context.lineStyles, name, "Line style '%s' is not defined");
}

void readFillStyles(const Element& element, const XSWFContext& context, SWFPrimitive& primitive) {
    if (const Attribute name = element["fillStyle"])
        primitive.fillStyle = lookUp(context.fillStyles, name, undefinedFillStyle);
    if (const Attribute name = element["fillStyleS"])
        primitive.secondFillStyle = lookUp(context.fillStyles, name, undefinedFillStyle);
}

// The matrix is worked out against `primitive.bounds`, so the geometry has to be in place before
// this is called.
void readFillScript(const Element& element, SWFPrimitive& primitive) {
    if (const Attribute script = element["fillTransform"])
        primitive.fillTransform = readScriptMatrix(
            script, primitive.bounds, "Parse error in fill transformation script for object '%s'", element["id"]);
}

SWFPrimitive* styled(SWFPrimitive& primitive, const Element& element, const XSWFContext& context) {
    readLineStyle(element, context, primitive);
    readFillStyles(element, context, primitive);
    readFillScript(element, primitive);
    // Read after the script attribute, so a child element replaces the script's matrix, and the
    // last of several such children wins.
    for (const Element& child : element.children) {
        if (child.is("fillTransformAttrs"))
            primitive.fillTransform = ReadFillTransformAttrs(child, primitive.bounds);
    }
    return &primitive;
}

SWFPrimitive* LoadPolygon(const Element& element, XSWFContext& context) {
    std::vector<PolygonPoint> points;
    // An upper bound, since children other than points are passed over.
    points.reserve(element.children.size());
    for (const Element& child : element.children) {
        if (child.is("point"))
            points.push_back(
                {{saturate(child["x"].length()), saturate(child["y"].length())}, child["control"].is("true")});
    }
    SWFPolyline& polyline = context.movie.createPolyline();
    // The edges go in before `styled`, which reads the bounds. Only the text "false" leaves the
    // polygon open.
    addPolygonEdges(polyline, points, !element["closed"].is("false"));
    return styled(polyline, element, context);
}

SWFPrimitive* LoadRectangle(const Element& element, XSWFContext& context) {
    return styled(context.movie.createRectangle(element.box()), element, context);
}

SWFPrimitive* LoadSquare(const Element& element, XSWFContext& context) {
    auto& square = context.movie.createSquare(element["x"].length(), element["y"].length(), element["size"].length());
    return styled(square, element, context);
}

SWFPrimitive* LoadOval(const Element& element, XSWFContext& context) {
    return styled(context.movie.createArc(element.box()), element, context);
}

/// For the elements whose `x` and `y` are the centre.
SWFArc& createCentredArc(const Element& element, SWFMovie& movie, bool closed) {
    // Without a second radius both are equal, which gives a circle.
    const Twips across = element["radius"].length(), down = element["secondRadius"].length(across);
    // The box is derived from the centre: a centre of 100, 100 with radii 30 and 20 gives a corner
    // at 70, 80 and a size of 60 by 40.
    return movie.createArc({element["x"].length() - across, element["y"].length() - down, 2 * across, 2 * down},
                           {element["startAngle"].number(0), element["endAngle"].number(360), closed});
}

SWFPrimitive* LoadArc(const Element& element, XSWFContext& context) {
    SWFArc& arc = createCentredArc(element, context.movie, element["closed"].flag());
    readLineStyle(element, context, arc);
    // Only a closed arc takes fill styles, which is why this loader does not end in `styled` as
    // the others do.
    if (arc.closed)
        readFillStyles(element, context, arc);
    readFillScript(element, arc);
    return &arc;
}

SWFPrimitive* LoadCircle(const Element& element, XSWFContext& context) {
    SWFArc& circle = createCentredArc(element, context.movie, true);
    // A ring as wide as the radius reaches the centre and leaves no hole: a radius of 30 makes the
    // bounds 60 wide and the ring 30. As soon as one of the two widths is given, both are read
    // from the attributes.
    const bool disc = !element["width"] && !element["secondWidth"];
    circle.ringWidth = disc ? circle.bounds.width / 2 : element["width"].length();
    circle.secondRingWidth = disc ? circle.bounds.height / 2 : element["secondWidth"].length();
    return styled(circle, element, context);
}

SWFPrimitive* LoadImage(const Element& element, XSWFContext& context) {
    auto resource = readResource(element, context, "image", {ContentKind::Raster, ContentKind::Metafile});
    // Null when there is no resource or no image could be made of it; the element then adds
    // nothing to its parent and is not registered.
    SWFRectangle* image = resource ? context.movie.createImage(std::move(resource->data), element.box()) : nullptr;
    if (!image)
        return nullptr;

    // The picture is itself the rectangle's fill, so the element's options go to that fill's
    // bitmap and no fill style is looked up.
    auto& fill = image->fillStyle->as<SWFBitmapFillStyle>();
    readBitmapOptions(element, fill.bitmap);
    readLineStyle(element, context, *image);
    // Smoothing is on unless the attribute turns it off.
    if (!element["smoothing"].flag(true))
        fill.kind = BitmapFillKind::ClippedUnsmoothed;
    return image;
}

constexpr ElementLoader<SWFPrimitive*(const Element&, XSWFContext&)> primitiveLoaders[] = {
    {"polygon", LoadPolygon}, {"rectangle", LoadRectangle}, {"square", LoadSquare}, {"oval", LoadOval},
    {"arc", LoadArc},         {"circle", LoadCircle},       {"image", LoadImage},
};

void loadInto(SWFShape& shape, const Element& element, XSWFContext& context) {
    if (SWFPrimitive* primitive = loadPrimitive(element, context))
        shape.addPrimitive(*primitive);
}

} // namespace

// Null for an element that is not in the table or whose loader gave up. A primitive is registered
// in its own right, even when it is part of a shape.
SWFPrimitive* loadPrimitive(const Element& element, XSWFContext& context) {
    const auto load = findLoader(primitiveLoaders, element);
    SWFPrimitive* primitive = load ? load(element, context) : nullptr;
    if (primitive)
        define(context.placeables, *primitive, element);
    return primitive;
}

void LoadShape(const Element& element, XSWFContext& context) {
    SWFShape& shape = context.movie.createShape();
    for (const Element& child : element.children)
        loadInto(shape, child, context);
    // The shape is registered after its children, and also when none of them gave a primitive.
    define(context.placeables, shape, element);
}

void LoadMorph(const Element& element, XSWFContext& context) {
    SWFMorph& morph = context.movie.createMorph();
    const auto loadSide = [&](SWFShape& side, std::size_t child) {
        side.name = element["id"].text;
        // A side stays empty when its child is missing or is an arc. Children after the second are
        // not looked at.
        if (child < element.children.size() && !element.children[child].is("arc"))
            loadInto(side, element.children[child], context);
    };
    loadSide(morph.start, 0);
    loadSide(morph.end, 1);
    define(context.placeables, morph, element);
}

} // namespace lumetra
