// The part of GDI that both playback targets share: objects, settings, and records turned into paths and texts.
#pragma once

#include "wmf/gdi/object_table.h"
#include "wmf/gdi/viewport_frame.h"
#include "wmf/parser/bitmaps.h"
#include "wmf/parser/draw_context.h"

namespace lumetra::SwfGdiLib {

using drawing::Box;
using drawing::Colour;
using drawing::Point;
using libwmfparser::ColourRef;

// A target derives from this class and supplies `drawPath` and `drawText`, both private, as only
// the code here calls them. It gets paths already in pixels and looks up pen, brush and other
// settings through the protected accessors.
class SgDC : public libwmfparser::CDrawContext {
public:
    // Keeps a reference to `fonts`, which therefore has to outlive the context.
    SgDC(const Device& device, FlashLib::FontLibrary& fonts);

    void CreatePenIndirect(const SgPen& pen) override { objects_.add(pen); }
    void CreateBrushIndirect(const libwmfparser::LogBrush& brush) override { objects_.add(SgBrush{brush}); }
    void CreatePatternBrush(const libwmfparser::PackedBitmap& packed) override;
    void CreateFontIndirect(const SgFont& font) override { objects_.add(font); }
    void CreateRegion(drawing::Region region) override { objects_.add(std::move(region)); }
    void CreatePalette(libwmfparser::LogPalette palette) override;
    // The empty entry takes up a place in the table, since records name objects by slot.
    void CreateUnusedObject() override { objects_.add({}); }
    void SelectObject(std::size_t slot) override;
    void SelectPalette(std::size_t slot) override;
    // Removes the table's entry only; a pen, brush or font that was selected from it lives on as
    // the copy in `state_`.
    void DeleteObject(std::size_t slot) override { objects_.remove(slot); }

    void SaveDC() override;
    void RestoreDC(int level) override;
    void SetBkColor(ColourRef colour) override { state_.backgroundColour = colour; }
    void SetTextColor(ColourRef colour) override { state_.textColour = colour; }
    void SetTextAlign(libwmfparser::TextAlignment alignment) override { state_.text.alignment = alignment; }
    void SetTextCharExtra(int extra) override { state_.text.characterExtra = extra; }
    void SetTextJustification(int breakExtra, int breakCount) override;

    void SetMapMode(double unitsPerInch) override;
    void SetWindowOrg(Point origin) override { state_.mapping.windowOrigin = origin; }
    void OffsetWindowOrg(Point offset) override { SetWindowOrg(state_.mapping.windowOrigin + offset); }
    void SetWindowExt(Point extent) override;
    void ScaleWindowExt(Point factors) override;
    // Setting or moving the viewport goes by way of `frame_`, which is handed the mapping, whereas
    // the window setters above write to the mapping directly.
    void SetViewportOrg(Point origin) override { frame_.setOrigin(state_.mapping, origin); }
    void OffsetViewportOrg(Point offset) override { frame_.offsetOrigin(state_.mapping, offset); }
    void SetViewportExt(Point extent) override { frame_.setExtent(state_.mapping, extent); }
    void ScaleViewportExt(Point factors) override;

    void MoveTo(Point point) override { state_.position = point; }
    void LineTo(Point point) override;
    void Polyline(std::span<const Point> points) override;
    void PolyPolygon(std::span<const std::vector<Point>> polygons) override;
    void Rectangle(const Box& box) override;
    void RoundRect(const Box& box, Point cornerSize) override;
    void Ellipse(const Box& box) override;
    void Arc(const libwmfparser::EllipticArc& arc) override;
    void Chord(const libwmfparser::EllipticArc& arc) override;
    void Pie(const libwmfparser::EllipticArc& arc) override;
    void ExtTextOut(const libwmfparser::TextRun& run) override;

protected:
    // Polylines and arcs are unfilled; polygons, rectangles, ellipses, chords and pies are filled.
    enum class Interior { Unfilled, Filled };

    /// What `SaveDC` saves.
    struct State {
        SgPen pen;
        SgBrush brush;
        FlashLib::TextSettings text;
        // Colours are kept as references and resolved only on use, by `colourOf`.
        ColourRef textColour{drawing::black};
        ColourRef backgroundColour{drawing::white};
        // Starts as an empty palette rather than null, because `colourOf` and `decode` dereference
        // it without a check.
        SharedPalette palette = std::make_shared<libwmfparser::LogPalette>();
        // In logical units. `MoveTo` and `LineTo` set it, and text moves it only if its alignment
        // says so.
        Point position;
        Mapping mapping;

        // These stay as they are in a target that ignores them.
        libwmfparser::BackgroundMode backgroundMode = libwmfparser::BackgroundMode::Opaque;
        drawing::RasterOp mixMode = drawing::RasterOp::PatternCopy;
        drawing::FillRule fillRule = drawing::FillRule::EvenOdd;
        // Shared, so that saving a state copies a pointer and not the region.
        std::shared_ptr<const drawing::Region> clip; ///< In the surface's samples; null for none.
    };

    // What a target changes through this is saved and restored along with the rest.
    State& state() { return state_; }
    const ObjectTable& objects() const { return objects_; }
    HeldMemory& memory() { return memory_; }
    FlashLib::FontLibrary& fonts() { return fonts_; }

    /// To be called before anything is drawn.
    void settleViewport() { frame_.settle(); }
    /// From logical units to pixels.
    drawing::Matrix currentMatrix() const { return state_.mapping.matrix(); }
    // Uses the palette selected at the time of the call, which need not be the one in force when
    // the colour was set.
    Colour colourOf(const ColourRef& colour) const { return colour.in(*state_.palette); }
    /// In pixels.
    double penWidth() const;
    // Charges for the pixels once they are decoded. A `WmfError` passes through to the caller, as
    // `CreatePatternBrush` relies on.
    libwmfparser::Bitmap decode(const libwmfparser::PackedBitmap& packed);

private:
    /// The path is in pixels.
    virtual void drawPath(drawing::Path path, Interior interior) = 0;
    /// A run without characters has no layout.
    virtual void drawText(const libwmfparser::TextRun& run, std::optional<FlashLib::TextLayout> layout) = 0;

    // Works on its own copy and swaps the ends where needed, as the figures measure an arc from
    // `start` to `end`.
    libwmfparser::EllipticArc oriented(libwmfparser::EllipticArc arc) const;
    // Takes logical units and does the conversion itself, so callers must not transform the path
    // beforehand.
    void draw(const drawing::Path& logicalPath, Interior interior);

    FlashLib::FontLibrary& fonts_;
    // In pixels; kept because `SetMapMode` derives the window extent from it.
    Point naturalSize_;
    ViewportFrame frame_;
    HeldMemory memory_;
    // Not part of `State`, so `RestoreDC` neither brings back deleted objects nor removes new
    // ones.
    ObjectTable objects_;
    State state_;
    // The oldest comes first: level 1 of `RestoreDC` is index 0.
    std::vector<State> savedStates_;
};

} // namespace lumetra::SwfGdiLib
