// The playback target that draws all of a metafile as pixels.
#pragma once

#include "wmf/gdi/device_context.h"

namespace lumetra::SwfGdiLib {

// Drawing settings are only stored in the state and are read when something is drawn. Clip changes
// take effect at once, using the mapping in force at the call.
class RasterDrawContext final : public SgDC {
public:
    RasterDrawContext(const Device& device, drawing::Sampling sampling, FlashLib::FontLibrary& fonts);

    /// Transparent where nothing was drawn; not premultiplied.
    Image finish() && { return std::move(surface_).finish(); }

    void SetBkMode(libwmfparser::BackgroundMode mode) override { state().backgroundMode = mode; }
    void SetROP2(drawing::RasterOp mode) override { state().mixMode = mode; }
    void SetPolyFillMode(drawing::FillRule rule) override { state().fillRule = rule; }

    void IntersectClipRect(const Box& box) override;
    void ExcludeClipRect(const Box& box) override;
    void OffsetClipRgn(Point offset) override;
    void SelectClipRegion(std::size_t slot) override;

    void DrawText(std::string_view characters, const Box& box, libwmfparser::TextAlignment::Horizontal side) override;
    void FillRegion(std::size_t regionSlot, std::optional<std::size_t> brushSlot) override;
    void SetPixel(Point point, ColourRef colour) override;
    void PatBlt(const Box& box, drawing::RasterOp op) override;
    void StretchDIB(const libwmfparser::Blit& blit) override;

private:
    void drawPath(drawing::Path path, Interior interior) override;
    void drawText(const libwmfparser::TextRun& run, std::optional<FlashLib::TextLayout> layout) override;
    void drawLaidOutText(const FlashLib::TextLayout& text);

    // Paths are in pixels, not in samples. The operation is passed in, because bitmap calls bring
    // their own instead of the state's mix mode.
    void fill(const drawing::Path& path, const SgBrush& brush, drawing::RasterOp op, const drawing::Paint& source = {});
    // Ignores the mix mode and the brush, as text backgrounds and single pixels need.
    void fill(const drawing::Path& path, Colour colour);
    // Nothing when the background is transparent and gaps must stay as they are.
    std::optional<Colour> gapColour();

    /// From logical units to the surface's samples.
    drawing::Matrix sampleMatrix() const { return surface_.pixelsToSamples() * currentMatrix(); }
    /// To draw on, with the current clip in force.
    drawing::Surface& surface();
    // Charges work for each box, as callers go through them all. The reference may end when the
    // clip is replaced.
    const drawing::Region& clip();
    void setClip(drawing::Region region);

    // Must stay ahead of `wholeSurface_`, which is initialised from its bounds.
    drawing::Surface surface_;
    drawing::Region wholeSurface_;
};

} // namespace lumetra::SwfGdiLib
