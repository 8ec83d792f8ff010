#include "movie/writer/swf_import.h"

#include "swf/bitmap_tags.h"
#include "swf/placement_tags.h"
#include "swf/shape_tags.h"
#include "swf/text_tags.h"
#include "swf/unknown_tag.h"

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

bool definesZero(const std::unique_ptr<SwfTag>& tag) {
    return tag->hasCharacterId() && static_cast<const SwfDefinitionTag&>(*tag).characterId == 0;
}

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

    // 0 mostly stands for no character, but some producers do define one with it.
    const bool usesZero = std::ranges::any_of(movie.file.tags, definesZero);
    movie.firstFreeId = nextCharacterId;
    const int offset = movie.firstFreeId + (usesZero ? 1 : 0);
    for (CharacterId* id : ids) {
        if (*id == noCharacter && !usesZero)
            continue;
        movie.largestId = std::max(movie.largestId, *id + offset);
        if (movie.largestId > maxCharacterId)
            throwTooLarge("A character id of the imported movie");
        *id += offset;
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

/// 0 for a tag that places nothing.
int depthOf(const SwfTag& tag) {
    switch (tag.code) {
    case PlaceObject: return static_cast<const SwfTagPlaceObject&>(tag).depth;
    case PlaceObject2: return static_cast<const SwfTagPlaceObject2&>(tag).depth;
    case PlaceObject3: {
        if (!tag.isUnknown())
            return 0;
        SwfInputStream body(static_cast<const SwfTagUnknown&>(tag).data);
        body.skip(2); // The flags.
        return body.readU16();
    }
    default: return 0;
    }
}

/// What the sprite's own frames show would otherwise keep the imported objects from their depths.
void liftAbove(SwfTags& ownFrames, const SwfTags& imported) {
    int lift = 0;
    for (const auto& tag : imported)
        lift = std::max(lift, depthOf(*tag));
    for (const auto& tag : ownFrames) {
        if (tag->code == RemoveObject2) {
            static_cast<SwfTagRemoveObject2&>(*tag).depth += lift;
        } else if (tag->code == PlaceObject2) {
            auto& placement = static_cast<SwfTagPlaceObject2&>(*tag);
            placement.depth += lift;
            if (placement.clipDepth)
                *placement.clipDepth += lift;
        }
    }
}

/// Names and labels stay as they are, to match the strings in scripts, whose branches count on their lengths.
void convertTextsToUtf8(SwfTags& imported) {
    for (const auto& tag : imported) {
        if (tag->code == DefineEditText) {
            SwfString& text = static_cast<SwfTagDefineEditText&>(*tag).initialText;
            text = toUtf8(fromAnsi(text));
        }
    }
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

    liftAbove(timeline, imported.file.tags);
    if (storesUtf8(version) && !storesUtf8(imported.file.version))
        convertTextsToUtf8(imported.file.tags);

    nextCharacterId = imported.firstFreeId;
    if (sprite.clipped)
        addClippingMask(writer, sprite.bounds, timeline);
    nextCharacterId = std::max(nextCharacterId, imported.largestId + 1);
    version = std::max(version, imported.file.version);
    distributeTags(writer, std::move(imported.file.tags), timeline);
}

} // namespace lumetra
