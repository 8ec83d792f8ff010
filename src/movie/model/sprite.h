// A clip inside the movie, with a timeline of its own and perhaps an image, a metafile or a movie as its content.
#pragma once

#include "movie/model/timeline.h"

namespace lumetra {

class SWFMovie;

/// Raster formats are told apart by their bytes, so they count as one.
enum class MediaFormat { ByExtension, Raster, Metafile, Swf };

struct SWFSprite final : SWFPlaceable, SWFClip {
    ResourceData source;
    std::optional<MediaFormat> format; ///< Nothing for a sprite without a source.
    bool lockroot = true;
    bool clipped = false; ///< Cuts imported content to the sprite's bounds.

    explicit SWFSprite(const Bounds& box) { bounds = box; }
    ClassCode type() const override { return ClassCode::Sprite; }

    /// Settles the format of the source, and turns a raster into the sprite's first layer. Vectors and movies are left
    /// for the writer to import.
    void generate(SWFMovie& movie, bool exportAsRaster);
};

} // namespace lumetra
