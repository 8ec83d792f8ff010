#include "movie/writer/swf_import.h"

#include "swf/bitmap_tags.h"
#include "swf/placement_tags.h"
#include "swf/text_tags.h"

namespace lumetra {
namespace {

using namespace SwfLib;
using enum TagCode;

/// They would speak for the whole movie.
constexpr TagCode droppedTags[] = {End, SetBackgroundColor, FileAttributes, DefineSceneAndFrameLabelData};
constexpr TagCode timelineTags[] = {
    ShowFrame,  PlaceObject, PlaceObject2,    PlaceObject3,     RemoveObject,     RemoveObject2, DoAction,
    FrameLabel, StartSound,  SoundStreamHead, SoundStreamHead2, SoundStreamBlock, VideoFrame,    SetTabIndex,
};

struct ImportedMovie {
    SwfFile file;
    int largestId = 0; ///< After renumbering; 0 when the movie has no characters.
};

bool definesZero(const std::unique_ptr<SwfTag>& tag) {
    return tag->hasCharacterId() && static_cast<const SwfDefinitionTag&>(*tag).characterId == 0;
}

/// Moves the movie's ids above all that are taken.
ImportedMovie parseAndRenumber(SWFWriter& writer, ByteView image) {
    SwfVector<CharacterId*> ids;
    const ScopedValue installed(currentIdRefs, &ids);
    ImportedMovie movie;
    movie.file.parse(image);
    // What cannot be written again fails now, while the sprite can still be blamed or left out.
    movie.file.tags.computeSize(std::max(writer.movie().version, movie.file.version));

    // 0 mostly stands for no character, but some producers do define one with it.
    const bool usesZero = std::ranges::any_of(movie.file.tags, definesZero);
    const int offset = nextCharacterId - (usesZero ? 0 : 1);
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

/// Every field of the timeline that holds a depth.
std::vector<int*> depthsIn(SwfTags& timeline) {
    std::vector<int*> depths;
    for (const auto& tag : timeline) {
        if (auto* acting = dynamic_cast<SwfDepthTag*>(tag.get()))
            depths.push_back(&acting->depth);
        if (auto* placement = dynamic_cast<SwfPlacementTag*>(tag.get()); placement && placement->clipDepth > 0)
            depths.push_back(&*placement->clipDepth);
    }
    return depths;
}

/// Puts the sprite's own objects above the imported ones, which keep the depths that their scripts may count on.
void stackDepths(SwfTags& imported, SwfTags& ownFrames) {
    const std::vector<int*> lower = depthsIn(imported), upper = depthsIn(ownFrames);
    const auto highest = [](const std::vector<int*>& depths) {
        return depths.empty() ? 0 : *std::ranges::max(depths, {}, [](const int* depth) { return *depth; });
    };
    const int lift = highest(lower);
    if (highest(upper) + lift > maxDepth)
        throwTooLarge("A depth");
    for (int* depth : upper)
        *depth += lift;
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

/// One JPEG file, without the markers with which each part begins and ends a file of its own.
Bytes withTables(ByteView tables, ByteView image) {
    constexpr std::string_view start = "\xFF\xD8", end = "\xFF\xD9";
    Bytes joined = reservedBytes(start.size() + tables.size() + image.size());
    append(joined, asBytes(start));
    for (std::string_view part : {asText(tables), asText(image)}) {
        if (asText(joined).ends_with(end))
            joined.resize(joined.size() - end.size());
        // Old authoring tools put an end and a start before the real start.
        while (part.starts_with(start) || part.starts_with(end))
            part.remove_prefix(start.size());
        append(joined, asBytes(part));
    }
    return joined;
}

/// Once the movie has JPEG tables, the images of a further import take theirs along.
void mergeJpegTables(SWFWriter& writer, SwfFile& imported) {
    std::unique_ptr<SwfTag> ownTables;
    for (auto& tag : imported.tags) {
        if (tag->code == JPEGTables && !writer.claimJpegTables()) {
            ownTables = std::move(tag);
        } else if (tag->code == DefineBits && ownTables) {
            const Bytes& tables = static_cast<SwfTagJPEGTables&>(*ownTables).jpegData;
            Bytes& image = static_cast<SwfJpegTag&>(*tag).jpegData;
            constexpr double byteCost = 4;
            spendWork(byteCost * tables.size());
            imported.memory.addContent(tables.size());
            image = withTables(tables, image);
            tag->code = DefineBitsJPEG2;
        }
    }
    std::erase(imported.tags, nullptr);
}

void distributeTags(SWFWriter& writer, SwfFile& imported, SwfTags& timeline) {
    writer.memory().absorb(std::move(imported.memory));
    for (auto& tag : imported.tags) {
        if (std::ranges::count(timelineTags, tag->code) != 0)
            timeline.add(std::move(tag));
        else if (std::ranges::count(droppedTags, tag->code) == 0)
            writer.tags().add(std::move(tag));
    }
}

} // namespace

void importSwf(SWFWriter& writer, ByteView image, SwfTags& timeline) {
    std::uint8_t& version = writer.movie().version;
    ImportedMovie imported = parseAndRenumber(writer, image);

    if (timeline.countFrames() + imported.file.countFrames() > maxFrameCount)
        throwTooLarge("The number of frames");
    stackDepths(imported.file.tags, timeline);
    mergeJpegTables(writer, imported.file);
    if (storesUtf8(version) && !storesUtf8(imported.file.version))
        convertTextsToUtf8(imported.file.tags);

    nextCharacterId = std::max(nextCharacterId, imported.largestId + 1);
    version = std::max(version, imported.file.version);
    distributeTags(writer, imported.file, timeline);
}

} // namespace lumetra
