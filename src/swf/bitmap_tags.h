// The tags that define bitmaps. Pixels and alpha planes are held deflated and never inflated again.
#pragma once

#include "swf/tag.h"

namespace lumetra::SwfLib {

struct SwfTagJPEGTables final : SwfTag {
    Bytes jpegData;

    explicit SwfTagJPEGTables(SwfInputStream& in)
        : SwfTag(TagCode::JPEGTables), jpegData(toBytes(in.readRestOfTag())) {}
    void writeBody(SwfOutputStream& out) const override { out.writeBytes(jpegData); }
};

struct SwfJpegTag : SwfDefinitionTag {
    Bytes jpegData;

    explicit SwfJpegTag(TagCode code) : SwfDefinitionTag(code) {}
    SwfJpegTag(TagCode code, SwfInputStream& in) : SwfDefinitionTag(code, in), jpegData(toBytes(in.readRestOfTag())) {}
    void writeBody(SwfOutputStream& out) const override;
};
using SwfTagDefineBits = SwfTagOf<SwfJpegTag, TagCode::DefineBits>;
using SwfTagDefineBitsJPEG2 = SwfTagOf<SwfJpegTag, TagCode::DefineBitsJPEG2>;

struct SwfTagDefineBitsJPEG3 final : SwfDefinitionTag {
    Bytes jpegData;
    Bytes alphaData;

    SwfTagDefineBitsJPEG3() : SwfDefinitionTag(TagCode::DefineBitsJPEG3) {}
    explicit SwfTagDefineBitsJPEG3(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;

    /// Deflates a whole alpha plane and returns its deflated length.
    std::size_t appendAlphaData(ByteView plane);
};

enum class LosslessFormat : std::uint8_t { ColorMapped = 3, Rgb15 = 4, Rgb32 = 5 };

struct SwfLosslessTag : SwfDefinitionTag {
    LosslessFormat format = LosslessFormat::ColorMapped;
    int width = 0, height = 0;
    int colorTableSize = 0; ///< One less than the number of colours of a colour-mapped bitmap.
    Bytes zlibData;

    explicit SwfLosslessTag(TagCode code);
    SwfLosslessTag(TagCode code, SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;

    /// Deflates the colour table, if any, with all the pixels, and returns the deflated length.
    std::size_t appendBitmapData(ByteView data);
};
using SwfTagDefineBitsLossless = SwfTagOf<SwfLosslessTag, TagCode::DefineBitsLossless>;
using SwfTagDefineBitsLossless2 = SwfTagOf<SwfLosslessTag, TagCode::DefineBitsLossless2>;

} // namespace lumetra::SwfLib
