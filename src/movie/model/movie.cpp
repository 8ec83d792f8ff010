/*
 * Creates the parts of a movie and turns them into the bytes of a file. The create methods return
 * references into the movie's own lists, which stay usable until clear(). output() runs the writer
 * when no bytes are kept yet, and save() stores what it returns.
 */
#include "movie/model/movie.h"

#include "actionscript/class_folders.h"
#include "movie/model/text_encoding.h"
#include "movie/writer/writer.h"
#include "platform/files.h"
#include "platform/size_limits.h"

#include <sstream>

namespace lumetra {

SWFDynamicText& SWFMovie::createDynamicText(std::string_view text, const Bounds& box) {
    return create<SWFDynamicText>(text, box);
}

SWFFont& SWFMovie::createFont(ResourceData source, std::string_view fontName, std::string_view characters) {
    auto& font = create<SWFFont>(std::move(source), fontName);
    font.addCharacters(characters);
    return font;
}

SWFSound& SWFMovie::createSound(ResourceData source, std::optional<adlib::SoundFormat> format) {
    return create<SWFSound>(std::move(source), format);
}

SWFBitmapGdiPlus& SWFMovie::createBitmap(ResourceData source, Twips width, Twips height) {
    auto& bitmap = create<SWFBitmapGdiPlus>(std::move(source), wholePixels(width), wholePixels(height));
    bitmap.name = bitmap.source.context().objectId;
    return bitmap;
}

// The box gives the position and the size asked for, but the rectangle takes its size from the
// bitmap as it stands after decoding. Null means that the bitmap could not be decoded.
SWFRectangle* SWFMovie::createImage(ResourceData source, const Bounds& box) {
    SWFBitmapGdiPlus& bitmap = createBitmap(std::move(source), box.width, box.height);
    if (!bitmap.Decode())
        return nullptr;

    // Decoded images wait for the writer only up to the size of one largest image; the others are decoded twice.
    if (const auto pixels = decodedPixels_ + std::int64_t{bitmap.width} * bitmap.height; pixels <= maxImagePixels) {
        // Only images that stay decoded count towards the total. With room for 10 more pixels, an
        // image of 12 is refused and a later one of 8 still fits. One of the two forms is let go
        // each time: the source here, the pixels otherwise, where the source is needed for the
        // second decoding.
        decodedPixels_ = pixels;
        bitmap.source.release();
    } else {
        bitmap.release();
    }

    auto& rectangle = createRectangle({box.x, box.y, bitmap.width * twipsPerPixel, bitmap.height * twipsPerPixel});
    rectangle.fillStyle = &createBitmapFillStyle(bitmap, BitmapFillKind::Clipped);
    return &rectangle;
}

SWFSprite& SWFMovie::createSprite(ResourceData source, MediaFormat format, bool exportAsRaster, const Bounds& box) {
    auto sprite = std::make_unique<SWFSprite>(box);
    sprite->source = std::move(source);
    sprite->format = format;
    sprite->generate(*this, exportAsRaster);
    // After what it shows, so that its parts are defined before it.
    return objects_.emplace_back(std::move(sprite))->as<SWFSprite>();
}

SWFLineStyle& SWFMovie::createLineStyle(Twips width, SWFColor color) {
    return lineStyles_.emplace_back(SWFLineStyle{width, color});
}

SWFSolidFillStyle& SWFMovie::createSolidFillStyle(SWFColor color) {
    return createFillStyle<SWFSolidFillStyle>(color);
}

SWFBitmapFillStyle& SWFMovie::createBitmapFillStyle(SWFBitmapGdiPlus& bitmap, BitmapFillKind kind) {
    return createFillStyle<SWFBitmapFillStyle>(bitmap, kind);
}

SWFGradientFillStyle& SWFMovie::createGradientFillStyle(GradientType type) {
    return createFillStyle<SWFGradientFillStyle>(type);
}

// The first folder that is not empty holds the intrinsic classes, and the others are source
// folders. For version 8, ";a;b" sets "a\FP8" as the intrinsic folder and adds "b" as a source.
// `version` must therefore be final before this call.
void SWFMovie::setClassPath(std::string_view classPath) const {
    std::istringstream folders{std::string(classPath)};
    bool first = true;
    for (std::string folder; std::getline(folders, folder, ';');) {
        if (folder.empty())
            continue;
        if (std::exchange(first, false))
            ASCompiler::setIntrinsicDir(folder + (version == 8 ? "\\FP8" : "\\FP7"));
        else
            ASCompiler::addSourceDir(folder);
    }
}

void SWFMovie::generate() {
    // Taken before the writer runs, because an import can raise `version` meanwhile. Going from 5
    // to 7 changes the encoding and costs a second pass; going from 6 to 8 does not.
    const bool beganInUtf8 = storesUtf8(version);
    output_ = SWFWriter(*this).write();
    // An import has raised the version so far that the texts written before it are in the wrong encoding.
    if (storesUtf8(version) != beganInUtf8) {
        // So that the two movies are never held at once.
        output_ = Bytes();
        output_ = SWFWriter(*this).write();
    }
}

// The view points into `output_` and lasts only as long as those bytes do. When errors are
// ignored, a failed write yields the file of a default movie, copied because the temporary movie
// dies with the statement. That copy is kept, so later calls return it without trying again.
ByteView SWFMovie::output() try {
    if (output_.empty())
        generate();
    return output_;
} catch (const SWFException&) {
    if (!ignoreErrors)
        throw;
    // The settings themselves cannot be written, as the load has already said.
    output_ = toBytes(SWFMovie().output());
    return output_;
}

void SWFMovie::save(std::string_view fileName) {
    // The bytes are made before the file is touched, so a movie that cannot be written leaves an
    // existing file as it was.
    const FileStatus status = writeFile(fileName, output());
    if (status != FileStatus::Ok)
        throw writeFailure(status, fileName);
}

// Leaves `output_` alone, so bytes already made can still be read. The layers go first, since
// their controls refer to the objects.
void SWFMovie::clear() {
    layers.clear();
    objects_.clear();
    lineStyles_.clear();
    fillStyles_.clear();
    memory = {};
}

} // namespace lumetra
