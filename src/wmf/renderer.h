// The entry to the metafile import: a Windows metafile as a small movie or as a picture.
#pragma once

#include "platform/image/image.h"
#include "wmf/parser/wmf_file.h"

namespace lumetra {

/// Sizes are in pixels, and 0 stands for the metafile's own width or height. Every failure is a `WmfError`.
class WmfSwfRenderer {
public:
    void load(ByteView metafile);

    /// A movie of one frame: shapes and texts or, where they would look different from the metafile, one bitmap.
    Bytes renderToSwf(int width, int height) const;

    /// Transparent where nothing is drawn; not premultiplied.
    Image rasterize(int width, int height) const;

private:
    libwmfparser::CWmfFile wmf_;
};

/// By its header, placeable or not.
bool isMetafile(ByteView file);

} // namespace lumetra
