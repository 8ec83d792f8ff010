/*
 * Drives a whole generation, from the movie model to the finished bytes. Objects are defined on
 * demand: `defineObject` looks an object up, has the writer for its type append the definition,
 * and remembers the id, so that whatever is needed first lands first in the tag list. Glyph sets
 * must be complete before any font is written, and the file's version is settled only after the
 * timeline. Failures from the SWF layer are turned into errors that name the object where one can
 * be found.
 */
#include "movie/writer/writer.h"

#include "platform/size_limits.h"
#include "swf/control_tags.h"
#include "swf/placement_tags.h"
#include "swf/timeline_tags.h"

namespace lumetra {
namespace {

using namespace SwfLib;

// These go first in `defineAllObjects`, ahead of the shapes and texts that refer to them.
bool isUsedByOthers(const SWFObject& object) {
    return object.type() == ClassCode::Bitmap || object.type() == ClassCode::Font;
}

/// A primitive inside a shape needs a definition of its own only if something also places it alone.
bool needsOwnDefinition(const SWFObject& object) {
    const auto* primitive = dynamic_cast<const SWFPrimitive*>(&object);
    return !primitive || !primitive->partOfShape || primitive->placed;
}

CharacterId characterOf(const SwfTag& tag) {
    // A placement defines nothing but can name a character, so a failure in it can still be traced
    // to the object placed.
    if (tag.code == TagCode::PlaceObject2)
        return static_cast<const SwfTagPlaceObject2&>(tag).characterId.value_or(noCharacter);
    return tag.hasCharacterId() ? static_cast<const SwfDefinitionTag&>(tag).characterId : noCharacter;
}

} // namespace

SWFWriter::SWFWriter(SWFMovie& movie)
    : movie_(movie),
      file_(movie.compressed, movie.version, saturate(movie.width), saturate(movie.height), movie.frameRate) {}

Bytes SWFWriter::write() try {
    tags().add<SwfTagFileAttributes>(movie_.useNetwork ? SwfTagFileAttributes::useNetwork : 0);
    tags().add<SwfTagSetBackgroundColor>(movie_.background.toRecord());
    // A font is written once, with the characters it has by then, so the texts must be gathered
    // before any definition.
    collectGlyphSets();
    if (movie_.saveObjectsFirst)
        defineAllObjects();
    writeTimeline(*this, movie_, tags());
    tags().add<SwfTagEnd>();
    // An imported movie can raise the version while sprites are written, so the value from the
    // constructor may be out of date.
    file_.version = movie_.version;
    return std::move(file_).write();
} catch (const SwfException& failure) {
    throw SWFException(SWFError::InvalidContent, findUnwritableObject(), failure.what());
}

void SWFWriter::collectGlyphSets() {
    for (const auto& object : movie_.objects()) {
        if (object->type() != ClassCode::DynamicText)
            continue;
        const auto& text = object->as<SWFDynamicText>();
        // A font whose set stays empty is written with all its glyphs, not with none.
        if (!text.font || !text.font->autoFillChars)
            continue;
        if (text.options.html)
            text.font->addHtmlCharacters(text.text);
        else
            text.font->addCharacters(text.text);
    }
}

void SWFWriter::defineAllObjects() {
    for (const auto& object : movie_.objects()) {
        if (isUsedByOthers(*object))
            defineObject(*object);
    }
    // Meets bitmaps and fonts a second time, but their ids are known by now and nothing is written
    // twice.
    for (const auto& object : movie_.objects()) {
        if (needsOwnDefinition(*object))
            defineObject(*object);
    }
}

CharacterId SWFWriter::defineObject(SWFObject& object) {
    // Finds left-out objects too: their `noCharacter` is remembered, so a failed definition is not
    // tried again.
    if (const auto known = characterIds_.find(&object); known != characterIds_.end())
        return known->second;

    // The innermost sprite may still hold a shape, and that a bitmap.
    const ScopedValue nested(nesting_, nesting_ + 1);
    // The count is 1 for the outermost object. With a limit of N, N nested sprites, a shape and
    // its bitmap reach N + 2, which still passes.
    if (nesting_ > maxNesting + 2)
        throw SWFException(SWFError::InvalidContent, {object.name},
                           formatText("Sprites and buttons are nested more than %d deep.", maxNesting));

    // The id is recorded only after this returns, so a sprite that contains itself is not found
    // above and recurses until the nesting check throws.
    const CharacterId id = writeDefinition(object);
    characterIds_.emplace(&object, id);
    // Has to follow the definition whose id it exports.
    if (id != noCharacter && !object.linkageName.empty())
        tags().add<SwfTagExportAssets>(SwfAsset{id, encode(object.linkageName)});
    return id;
}

CharacterId SWFWriter::writeDefinition(SWFObject& object) try {
    switch (object.type()) {
    case ClassCode::Shape: return writeShape(*this, object.as<SWFShape>().bounds, object.as<SWFShape>().primitives);
    case ClassCode::Rectangle:
    case ClassCode::Polyline:
    case ClassCode::Arc: {
        const SWFPrimitive* primitive = &object.as<SWFPrimitive>();
        // A lone primitive is written as a shape with one member. The span points at the local
        // variable and is valid only during the call.
        return writeShape(*this, primitive->strokedBounds(), {&primitive, 1});
    }
    case ClassCode::Morph: return writeMorph(*this, object.as<SWFMorph>());
    case ClassCode::Bitmap: return writeBitmap(*this, object.as<SWFBitmapGdiPlus>());
    case ClassCode::DynamicText: return writeText(*this, object.as<SWFDynamicText>());
    case ClassCode::Font: return writeFont(*this, object.as<SWFFont>());
    case ClassCode::Sound: return writeSound(*this, object.as<SWFSound>());
    case ClassCode::Button: return writeButton(*this, object.as<SWFButton>());
    case ClassCode::Sprite: return writeSprite(*this, object.as<SWFSprite>());
    default: return noCharacter;
    }
} catch (const OverBudget& failure) {
    throw SWFException(SWFError::InvalidContent, {object.name}, failure.what());
} catch (const SwfException& failure) {
    // The object whose definition ran out of character ids.
    throw SWFException(SWFError::InvalidContent, {object.name}, failure.what());
}

void SWFWriter::writeActions(const SWFActions& actions, SwfActions& target) {
    for (const auto& action : actions)
        action->write({target, tags(), memory_, movie_.version});
}

std::shared_ptr<const PreparedSound> SWFWriter::prepareSound(SWFSound& sound) {
    // Streamed sounds stay in the map for the writer's lifetime, a null result included, so a
    // failure is not repeated. Others are prepared anew on each call and belong to the caller
    // alone.
    const auto kept = streamedSounds_.find(&sound);
    const auto prepared = kept != streamedSounds_.end() ? kept->second : PreparedSound::prepare(sound);
    if (sound.streamed)
        streamedSounds_.emplace(&sound, prepared);
    return prepared;
}

/// Values are checked only when the file is put together, so the object to blame is looked for afterwards.
ErrorContext SWFWriter::findUnwritableObject() {
    // Writes the tags one by one to a scratch stream, in file order, until one throws.
    SwfOutputStream measure;
    measure.version = movie_.version;
    for (const auto& tag : tags()) {
        try {
            tag->write(measure);
        } catch (const SwfException&) {
            for (const auto& [object, id] : characterIds_) {
                // Without the first test, a tag that has no character would match any object that
                // was left out.
                if (id != noCharacter && id == characterOf(*tag))
                    return {object->name};
            }
            // Only the first failing tag counts. If no object has its id, the error names none.
            break;
        }
    }
    return {};
}

} // namespace lumetra
