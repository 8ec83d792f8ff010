// The playback target that records a metafile as vector graphics.
#pragma once

#include "wmf/gdi/device_context.h"

namespace lumetra {

/// Leaves out what SWF shapes cannot show: bitmaps, clipping, raster operations, fill modes, hatches and dashes.
class CSwfDrawContext final : public SwfGdiLib::SgDC {
public:
    using SgDC::SgDC;

    FlashLib::FlGraphics takeGraphics() { return std::move(graphics_); }

private:
    void drawPath(drawing::Path path, Interior interior) override;
    void drawText(const libwmfparser::TextRun& run, std::optional<FlashLib::TextLayout> layout) override;
    FlashLib::FlFillStyle fillStyleFor(const drawing::Path& path);

    FlashLib::FlGraphics graphics_;
    std::map<std::shared_ptr<const FlashLib::FlBitmap>, drawing::Matrix> patternMatrices_;
};

} // namespace lumetra
