/*
 * Settles what a sprite's source is and turns a raster into a picture on the sprite's first frame.
 * The file name gives the first answer, the export flag can make a raster of a metafile, and the
 * loaded bytes can still show that a raster is a movie.
 */
#include "movie/model/sprite.h"

#include "movie/model/movie.h"
#include "platform/files.h"
#include "swf/file.h"

namespace lumetra {
namespace {

MediaFormat formatOfName(std::string_view fileName) {
    const std::string extension = fileExtension(fileName);
    return extension == "swf" ? MediaFormat::Swf : extension == "wmf" ? MediaFormat::Metafile : MediaFormat::Raster;
}

} // namespace

void SWFSprite::generate(SWFMovie& movie, bool exportAsRaster) {
    if (format == MediaFormat::ByExtension)
        format = formatOfName(source.fileName());
    if (format == MediaFormat::Metafile && exportAsRaster)
        format = MediaFormat::Raster;
    // Also true without any format, so a sprite that has no source leaves here.
    if (format != MediaFormat::Raster)
        return;

    // A movie behind a URL often has no telling extension.
    const auto content = source.load();
    if (content && SwfLib::SwfFile::hasSignature(*content)) {
        format = MediaFormat::Swf;
        return;
    }

    // Made before the content is checked: a source that fails to load or decode still leaves one
    // empty frame.
    SWFFrame& frame = createLayer().frame(0);
    if (!content)
        return;
    if (SWFRectangle* picture = movie.createImage(std::exchange(source, {}), bounds))
        frame.showObject(*picture);
}

} // namespace lumetra
