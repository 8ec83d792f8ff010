// Turns the movie model into SWF bytes. Each family of objects has its writer in a file of its own beside this one.
#pragma once

#include "movie/model/movie.h"
#include "movie/model/text_encoding.h"
#include "movie/writer/prepared_sound.h"
#include "swf/file.h"

#include <unordered_map>

namespace lumetra {

using SwfLib::CharacterId;

/// The id of an object whose definition was left out because errors are ignored.
constexpr CharacterId noCharacter = 0;

/// Lives for one generation.
class SWFWriter {
public:
    explicit SWFWriter(SWFMovie& movie);

    Bytes write();

    /// Writes the object's definition, after those that it needs, unless that has been done.
    CharacterId defineObject(SWFObject& object);

    /// Appends a finished definition to the top-level tags.
    CharacterId addDefinition(std::unique_ptr<SwfLib::SwfDefinitionTag> tag) {
        return tags().add(std::move(tag)).characterId;
    }

    SWFMovie& movie() { return movie_; }
    SwfLib::SwfTags& tags() { return file_.tags; }
    HeldMemory& memory() { return memory_; }
    SwfLib::SwfString encode(std::string_view text) const { return encodeText(text, movie_.version); }

    /// Without the End action.
    void writeActions(const SWFActions& actions, SwfLib::SwfActions& target);

    /// Null when the sound is unusable and errors are ignored. A sound that is streamed is prepared only once.
    std::shared_ptr<const PreparedSound> prepareSound(SWFSound& sound);

    /// True for the first caller only: a player keeps one set of JPEG tables for the whole movie.
    bool claimJpegTables() { return !std::exchange(hasJpegTables_, true); }

private:
    void collectGlyphSets();
    void defineAllObjects();
    CharacterId writeDefinition(SWFObject& object);
    ErrorContext findUnwritableObject();

    SWFMovie& movie_;
    ScopedValue<int> characterCounter_{SwfLib::nextCharacterId, 1};
    SwfLib::SwfFile file_;
    HeldMemory memory_; ///< Of the tags, as far as they can outgrow the document.
    std::unordered_map<const SWFObject*, CharacterId> characterIds_;
    std::unordered_map<const SWFSound*, std::shared_ptr<const PreparedSound>> streamedSounds_;
    int nesting_ = 0;
    bool hasJpegTables_ = false;
};

// Each appends its definition and returns the character id, or `noCharacter`.
CharacterId writeShape(SWFWriter& writer, const Bounds& bounds, std::span<const SWFPrimitive* const> primitives);
CharacterId writeMorph(SWFWriter& writer, SWFMorph& morph);
CharacterId writeBitmap(SWFWriter& writer, SWFBitmapGdiPlus& bitmap);
CharacterId writeText(SWFWriter& writer, const SWFDynamicText& text);
CharacterId writeFont(SWFWriter& writer, SWFFont& font);
CharacterId writeSound(SWFWriter& writer, SWFSound& sound);
CharacterId writeButton(SWFWriter& writer, const SWFButton& button);
CharacterId writeSprite(SWFWriter& writer, SWFSprite& sprite);

/// Appends the clip's frames to `tags`, without End.
void writeTimeline(SWFWriter& writer, SWFClip& clip, SwfLib::SwfTags& tags);

} // namespace lumetra
