#include "movie/writer/swf_import.h"

#include "swf/bitmap_tags.h"
#include "swf/placement_tags.h"
#include "swf/shape_tags.h"

namespace lumetra {
namespace {

using namespace SwfLib;
using enum TagCode;

constexpr TagCode droppedTags[] = {End, SetBackgroundColor, FileAttributes};
constexpr TagCode timelineTags[] = {
    ShowFrame,  PlaceObject, PlaceObject2,    PlaceObject3,     RemoveObject,     RemoveObject2, DoAction,
    FrameLabel, StartSound,  SoundStreamHead, SoundStreamHead2, SoundStreamBlock, VideoFrame,
};

/// Above every depth that an imported movie is likely to use.
constexpr int clipEverything = 65520;

/// More than all the tables that JPEG allows; only so much is copied into each image.
constexpr std::size_t maxJpegTablesLength = 4096;

struct ImportedMovie {
    SwfFile file;
    int firstFreeId;   ///< Left free by the renumbering, for the mask.
    int largestId = 0; ///< After renumbering; 0 when the movie has no characters.
};

/// Moves the movie's ids above all that are taken. The counter itself is left as it was.
ImportedMovie parseAndRenumber(SWFWriter& writer, ByteView image) {
    if (!SwfFile::hasSignature(image))
        throwMalformed("the data does not begin with FWS or CWS");

    SwfVector<CharacterId*> ids;
    const ScopedValue installed(currentIdRefs, &ids);
    const ScopedValue counter(nextCharacterId, nextCharacterId);
    ImportedMovie movie;
    movie.file.parse(image);
    // What cannot be written again fails now, while the sprite can still be blamed or left out.
    writer.budget().spendContent(movie.file.tags.computeSize(std::max(writer.movie().version, movie.file.version)));
    writer.budget().spendContentRecords(movie.file.recordCount);

    movie.firstFreeId = nextCharacterId;
    for (CharacterId* id : ids) {
        if (*id == noCharacter)
            continue;
        movie.largestId = std::max(movie.largestId, *id + movie.firstFreeId);
        if (movie.largestId > maxCharacterId)
            throwTooLarge("A character id of the imported movie");
        *id += movie.firstFreeId;
    }
    return movie;
}

void addClippingMask(SWFWriter& writer, const Bounds& box, SwfTags& timeline) {
    auto shape = std::make_unique<SwfTagDefineShape3>();
    shape->bounds = box.toRecord();
    shape->styles.fillStyles.add<SwfSolidFillStyle>(SwfColor{});
    shape->records.push_back(SwfStyleChange{.moveTo = SwfPoint{}, .fillStyle0 = 1});
    for (const Edge& side : SWFRectangle(box).edges()) {
        writer.budget().spendImplied(pieceCount(side) - 1);
        appendEdge(shape->records, side);
    }

    auto& placement = timeline.add<SwfTagPlaceObject2>();
    placement.characterId = writer.addDefinition(std::move(shape));
    placement.clipDepth = clipEverything;
}

void distributeTags(SWFWriter& writer, SwfTags imported, SwfTags& timeline) {
    // Once the movie has JPEG tables, the images of a further import take theirs along.
    std::optional<Bytes> ownTables;
    for (auto& tag : imported) {
        if (tag->code == JPEGTables && !writer.claimJpegTables()) {
            ownTables = std::move(static_cast<SwfTagJPEGTables&>(*tag).jpegData);
            ownTables->resize(std::min(ownTables->size(), maxJpegTablesLength));
            continue;
        }
        if (tag->code == DefineBits && ownTables) {
            Bytes& image = static_cast<SwfJpegTag&>(*tag).jpegData;
            image.insert(image.begin(), ownTables->begin(), ownTables->end());
            tag->code = DefineBitsJPEG2;
        }
        if (std::ranges::count(timelineTags, tag->code) != 0)
            timeline.add(std::move(tag));
        else if (std::ranges::count(droppedTags, tag->code) == 0)
            writer.tags().add(std::move(tag));
    }
}

} // namespace

void importSwf(SWFWriter& writer, const SWFSprite& sprite, ByteView image, SwfTags& timeline) {
    std::uint8_t& version = writer.movie().version;
    ImportedMovie imported = parseAndRenumber(writer, image);

    nextCharacterId = imported.firstFreeId;
    if (sprite.clipped)
        addClippingMask(writer, sprite.bounds, timeline);
    nextCharacterId = std::max(nextCharacterId, imported.largestId + 1);
    version = std::max(version, imported.file.version);
    distributeTags(writer, std::move(imported.file.tags), timeline);
}

} // namespace lumetra
