/*
 * Builds a button from the objects of its four states, the actions of its handlers and a separate
 * tag for its sounds. The objects shown are defined while the button tag is being filled, so they
 * reach the writer before the button that refers to them. The sounds come last because their tag
 * needs the button's id.
 */
#include "movie/writer/writer.h"
#include "swf/button_tags.h"
#include "swf/sound_tags.h"

namespace lumetra {
namespace {

using namespace SwfLib;

void addState(SWFWriter& writer, SwfButtonRecords& records, SWFPlaceable& object, bool SwfButtonRecord::*state) {
    // An object that gives no character leaves its state without a record. One that serves two
    // states gets two records, each with one flag set.
    if (const CharacterId id = writer.defineObject(object); id != noCharacter)
        records.add(SwfButtonRecord{.characterId = id, .depth = 1}).*state = true;
}

void writeButtonSounds(SWFWriter& writer, const SWFButton& button, CharacterId buttonId) {
    if (std::ranges::none_of(button.sounds, &SWFButton::EventSound::sound))
        return;
    auto tag = std::make_unique<SwfTagDefineButtonSound>(buttonId);
    // An entry's position is its transition, so gaps are kept: with a sound only at index 2,
    // transitions 0 and 1 keep their defaults.
    for (std::size_t i = 0; i < button.sounds.size(); ++i) {
        if (const auto& [sound, stop] = button.sounds[i]; sound)
            tag->transitions[i] = {writer.defineObject(*sound), {.syncStop = stop}};
    }
    writer.tags().add(std::move(tag));
}

} // namespace

CharacterId writeButton(SWFWriter& writer, const SWFButton& button) {
    auto tag = std::make_unique<SwfTagDefineButton2>();
    tag->trackAsMenu = button.menu;
    addState(writer, tag->records, button.states.up, &SwfButtonRecord::stateUp);
    addState(writer, tag->records, button.states.over, &SwfButtonRecord::stateOver);
    addState(writer, tag->records, button.states.down, &SwfButtonRecord::stateDown);
    addState(writer, tag->records, button.states.hit, &SwfButtonRecord::stateHitTest);

    for (const SWFButton::Handler& handler : button.handlers) {
        SwfButtonAction& record = tag->buttonActions.emplace_back();
        record.conditions = static_cast<std::uint16_t>(handler.event);
        writer.writeActions(handler.actions, record.actions);
        // The SWF format closes every action list with a zero code, so each handler gets its own.
        record.actions.add(ActionCode::End);
    }

    const CharacterId id = writer.addDefinition(std::move(tag));
    writeButtonSounds(writer, button, id);
    return id;
}

} // namespace lumetra
