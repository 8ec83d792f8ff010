// The interface that a metafile is played into.
#pragma once

#include "wmf/parser/arguments.h"

namespace lumetra::libwmfparser {

/// The operations that have a body here are those that a target may leave out.
class CDrawContext {
public:
    virtual ~CDrawContext() = default;

    // Each new object takes the lowest free slot of the object table.
    virtual void CreatePenIndirect(const LogPen& pen) = 0;
    virtual void CreateBrushIndirect(const LogBrush& brush) = 0;
    virtual void CreatePatternBrush(const PackedBitmap& bitmap) = 0;
    virtual void CreateFontIndirect(const LogFont& font) = 0;
    virtual void CreateRegion(drawing::Region region) = 0;
    virtual void CreatePalette(LogPalette palette) = 0;
    /// A bitmap or a damaged object: it does nothing but hold its slot.
    virtual void CreateUnusedObject() = 0;
    virtual void SelectObject(std::size_t slot) = 0;
    virtual void SelectPalette(std::size_t slot) = 0;
    virtual void DeleteObject(std::size_t slot) = 0;

    virtual void SaveDC() = 0;
    virtual void RestoreDC(int level) = 0;
    virtual void SetBkColor(ColourRef colour) = 0;
    virtual void SetTextColor(ColourRef colour) = 0;
    virtual void SetTextAlign(TextAlignment alignment) = 0;
    virtual void SetTextCharExtra(int extra) = 0;
    virtual void SetTextJustification(int breakExtra, int breakCount) = 0;
    virtual void SetBkMode(BackgroundMode) {}
    virtual void SetROP2(drawing::RasterOp) {}
    virtual void SetPolyFillMode(drawing::FillRule) {}

    /// One of the modes whose unit is a fixed length, and in which y grows upwards.
    virtual void SetMapMode(double unitsPerInch) = 0;
    virtual void SetWindowOrg(Point origin) = 0;
    virtual void OffsetWindowOrg(Point offset) = 0;
    virtual void SetWindowExt(Point extent) = 0;
    virtual void ScaleWindowExt(Point factors) = 0;
    virtual void SetViewportOrg(Point origin) = 0;
    virtual void OffsetViewportOrg(Point offset) = 0;
    virtual void SetViewportExt(Point extent) = 0;
    virtual void ScaleViewportExt(Point factors) = 0;

    virtual void MoveTo(Point point) = 0;
    virtual void LineTo(Point point) = 0;
    virtual void Polyline(std::span<const Point> points) = 0;
    virtual void PolyPolygon(std::span<const std::vector<Point>> polygons) = 0;
    virtual void Rectangle(const Box& box) = 0;
    virtual void RoundRect(const Box& box, Point cornerSize) = 0;
    virtual void Ellipse(const Box& box) = 0;
    virtual void Arc(const EllipticArc& arc) = 0;
    virtual void Chord(const EllipticArc& arc) = 0;
    virtual void Pie(const EllipticArc& arc) = 0;
    virtual void ExtTextOut(const TextRun& run) = 0;
    virtual void DrawText(std::string_view, const Box&, TextAlignment::Horizontal) {}

    virtual void IntersectClipRect(const Box&) {}
    virtual void ExcludeClipRect(const Box&) {}
    virtual void OffsetClipRgn(Point) {}
    virtual void SelectClipRegion(std::size_t) {}

    /// Without a brush's slot, in the selected brush.
    virtual void FillRegion(std::size_t, std::optional<std::size_t>) {}
    virtual void SetPixel(Point, ColourRef) {}
    virtual void PatBlt(const Box&, drawing::RasterOp) {}
    virtual void StretchDIB(const Blit&) {}
};

} // namespace lumetra::libwmfparser
