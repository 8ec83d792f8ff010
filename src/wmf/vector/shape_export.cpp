/*
 * Turns paths in pixels into SWF shape records in twips. Calls of add gather paths in one shape
 * until take sets the bounds and hands it over; the next add starts a new one. Bitmaps go into the
 * tags at once, and so ahead of the shape that they fill, and their ids outlast take.
 */
#include "wmf/vector/shape_export.h"

#include "outline/edge.h"
#include "platform/image/pixels.h"
#include "swf/bitmap_tags.h"
#include "wmf/vector/swf_values.h"

#include <utility>

namespace lumetra::FlashLib {
namespace {

using namespace SwfLib;
using drawing::Box;
using drawing::Point;
using drawing::Segment;

/// Far outside the largest picture. It keeps an edge from splitting into thousands of records.
constexpr Box reachableArea{-100'000, -100'000, 100'000, 100'000};

void checkReach(const Box& bounds) {
    // The union equals the area only if the bounds lie within it; a right edge at 100,001 would
    // widen it.
    if (bounds.united(reachableArea) != reachableArea)
        throwTooLarge("A coordinate");
}

/// The palette, then padded rows of indexes; nothing if a pixel's colour is not in the palette.
std::optional<Bytes> colourMappedData(const FlBitmap& bitmap) {
    Bytes data;
    std::map<Pixel, std::uint8_t> indexes;
    for (const auto [r, g, b, a] : bitmap.palette) {
        // The index is the number of entries stored so far. Of equal colours the first keeps its
        // index, but each is still appended, so later indexes agree with the table.
        indexes.try_emplace({r, g, b, a}, static_cast<std::uint8_t>(data.size() / bytesPerPixel));
        append(data, Pixel{r, g, b, a});
    }
    const Image& image = bitmap.image;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto entry = indexes.find(getPixel(image.pixels.data() + y * rowSize(image), x));
            if (entry == indexes.end())
                return std::nullopt;
            data.push_back(entry->second);
        }
        // SWF wants rows in multiples of four bytes, so five pixels take up eight. The palette has
        // four bytes a colour and does not upset the rounding.
        data.resize((data.size() + 3) / 4 * 4);
    }
    return data;
}

CharacterId defineBitmap(SwfTags& tags, const FlBitmap& bitmap) {
    auto& tag = tags.add<SwfTagDefineBitsLossless2>();
    tag.width = bitmap.image.width;
    tag.height = bitmap.image.height;
    if (const std::optional<Bytes> data = colourMappedData(bitmap)) {
        tag.format = LosslessFormat::ColorMapped;
        // SWF stores the count less one, so that 256 colours fit into a byte.
        tag.colorTableSize = static_cast<int>(bitmap.palette.size()) - 1;
        tag.appendBitmapData(*data);
    } else {
        tag.format = LosslessFormat::Rgb32;
        tag.appendBitmapData(toArgb(bitmap.image));
    }
    return tag.characterId;
}

Vector2 toVector(Point point) {
    return {point.x, point.y};
}

SwfPoint twipsOf(Vector2 point) {
    return toTwips(Point{point.x, point.y});
}

} // namespace

void ShapeExport::add(const FlPath& path) {
    const Box bounds = path.outline.bounds().value_or(Box{});
    checkReach(bounds);
    // Must come before the shape is created: the first path sets the bounds alone, without the box
    // left from an earlier shape.
    bounds_ = shape_ ? bounds_.united(bounds) : bounds;
    if (!shape_)
        shape_ = std::make_unique<SwfTagDefineShape3>();

    // The style change waits for the first edge, so that a move can join it in one record. Of
    // several moves in a row the last counts, and a path without edges adds no record.
    std::optional<SwfStyleChange> pending = styleChangeFor(path);
    Point start;
    for (const Segment& segment : path.outline.segments) {
        if (segment.kind == Segment::Kind::Move) {
            (pending ? *pending : pending.emplace()).moveTo = toTwips(segment.end);
        } else {
            if (pending)
                shape_->records.emplace_back(*std::exchange(pending, std::nullopt));
            addEdges(start, segment);
        }
        start = segment.end;
    }
}

std::unique_ptr<SwfShapeTag> ShapeExport::take() {
    if (shape_)
        shape_->bounds = toTwips(bounds_);
    return std::move(shape_);
}

// New styles begin a new layer of the shape, which is what keeps overlapping paths in their order.
SwfStyleChange ShapeExport::styleChangeFor(const FlPath& path) {
    // Styles count from 1 within the newest set and 0 means none, so a path with neither fill nor
    // line switches off the styles of the one before.
    SwfStyleChange change{.fillStyle1 = path.fill ? 1 : 0, .lineStyle = path.line ? 1 : 0};
    if (path.line || path.fill)
        change.newStyles = std::make_unique<SwfStyles>();
    if (path.line)
        change.newStyles->lineStyles.push_back({toTwips(path.line->width), toSwfColor(path.line->colour)});
    if (path.fill)
        addFill(change.newStyles->fillStyles, *path.fill);
    return change;
}

void ShapeExport::addFill(SwfFillStyles& styles, const FlFillStyle& fill) {
    if (const auto* solid = std::get_if<FlFillStyleSolid>(&fill)) {
        styles.add<SwfSolidFillStyle>(toSwfColor(solid->colour));
        return;
    }
    const auto& [mode, matrix, bitmap] = std::get<FlFillStyleBitmap>(fill);
    // The key is the bitmap's address, so the graphics have to outlive this object.
    const auto [id, isNew] = bitmapIds_.try_emplace(bitmap.get());
    if (isNew)
        id->second = defineBitmap(tags_, *bitmap);
    // The scaling enlarges a bitmap pixel to 20 twips and leaves the offset to toSwfMatrix: a
    // scale of 2 and an offset of 3 pixels become 40 and 60.
    styles.add<SwfBitmapFillStyle>(
        mode == FlFillStyleBitmap::Mode::Tiled ? FillType::TiledBitmap : FillType::ClippedBitmap, id->second,
        toSwfMatrix(matrix * drawing::Matrix::scaling(twipsPerPixel, twipsPerPixel)));
}

void ShapeExport::addEdges(Point start, const Segment& segment) {
    SwfShapeRecords& records = shape_->records;
    const std::size_t countBefore = records.size();
    if (segment.kind == Segment::Kind::Line) {
        // Both ends are rounded from absolute coordinates, so neighbouring edges meet and rounding
        // errors do not add up.
        appendEdge(records, Edge::line(toTwips(start), toTwips(segment.end)));
    } else {
        for (const Quadratic& piece : cubicToQuadratics(toVector(start), toVector(segment.control1),
                                                        toVector(segment.control2), toVector(segment.end)))
            appendEdge(records, Edge::curve(twipsOf(piece.start), twipsOf(piece.control), twipsOf(piece.end)));
    }
    memory_.add((records.size() - countBefore) * shapeRecordBytes);
}

std::unique_ptr<SwfShapeTag> backgroundShape(const FlText::Background& background) {
    checkReach(background.box);
    const SwfRect bounds = toTwips(background.box);
    // A box from 0 to 0.02 pixels rounds to 0 twips on both sides and gets no shape.
    if (bounds.xMin == bounds.xMax || bounds.yMin == bounds.yMax)
        return nullptr;
    auto shape = std::make_unique<SwfTagDefineShape3>();
    shape->bounds = bounds;
    shape->styles.fillStyles.add<SwfSolidFillStyle>(toSwfColor(background.colour));
    shape->records.emplace_back(SwfStyleChange{.moveTo = SwfPoint{bounds.xMin, bounds.yMin}, .fillStyle0 = 1});
    drawing::Path::rectangle(background.box).forEachEdge([&](Point start, const Segment& side) {
        appendEdge(shape->records, Edge::line(toTwips(start), toTwips(side.end)));
    });
    return shape;
}

} // namespace lumetra::FlashLib
