/*
 * Builds a button from four placeables that are already defined, then attaches the actions and
 * sounds among its children. The table of event names serves both: a row gives the button event
 * for push and menu buttons, and the sound event if there is one. Objects are found by id in the
 * context, so a button must come after its states and sounds in the document.
 */
#include "xswf/loaders.h"

namespace lumetra {
namespace {

using Code = XSWFExceptionRuntime::Code;

struct EventName {
    std::string_view name;
    ButtonEvent ofPushButton, ofMenuButton;
    std::optional<ButtonSoundEvent> sound;
};

// Rows without a fourth value leave `sound` empty, which is how LoadButtonSound knows that the
// event cannot carry a sound.
constexpr EventName eventNames[] = {
    {"press", ButtonEvent::Press, ButtonEvent::Press, ButtonSoundEvent::Press},
    {"release", ButtonEvent::Release, ButtonEvent::Release, ButtonSoundEvent::Release},
    {"rollOver", ButtonEvent::RollOver, ButtonEvent::RollOver, ButtonSoundEvent::RollOver},
    {"rollOut", ButtonEvent::RollOut, ButtonEvent::RollOut, ButtonSoundEvent::RollOut},
    {"dragOver", ButtonEvent::DragOver, ButtonEvent::MenuDragOver},
    {"dragOut", ButtonEvent::DragOut, ButtonEvent::MenuDragOut},
    {"releaseOutside", ButtonEvent::ReleaseOutside, ButtonEvent::Press},
};

const EventName* findEvent(const Element& element) {
    // This match is case-sensitive, unlike that of element names, so "rollover" finds nothing.
    const auto* found = std::ranges::find(eventNames, element["event"].text, &EventName::name);
    return found == std::end(eventNames) ? nullptr : found;
}

ButtonEvent ReadButtonEvent(const Element& element, const SWFButton& button) {
    const EventName* event = findEvent(element);
    // An absent or unknown event counts as Press for actions, whereas for sounds it is a fault.
    if (!event)
        return ButtonEvent::Press;
    return button.menu ? event->ofMenuButton : event->ofPushButton;
}

void LoadButtonSound(const Element& element, SWFButton& button, const XSWFContext& context, bool stop) {
    SWFSound* sound = lookUp(context.sounds, element["objectId"], undefinedSound);
    if (!sound)
        return;

    // While errors are ignored, the flag stays true for stopSound, whose fault then returns and
    // skips the sound. For startSound it becomes false, so the fault throws.
    const EventName* event = findEvent(element);
    if (!event || !event->sound) {
        // A sound that could never start is a fault even while errors are ignored.
        const ScopedValue strict(ignoreErrors, ignoreErrors && stop);
        return fault(Code::UnsupportedEvent, "Event '%s' is not supported for button sounds", element["event"].text);
    }
    // The slot is a reference into the button. The first sound keeps the event, and a second one,
    // whether it starts or stops, is a fault.
    SWFButton::EventSound& slot = button.soundOf(*event->sound);
    if (slot.sound)
        return fault(Code::SecondButtonSound, "Button sound for event '%s' is already defined", event->name);
    slot = {sound, stop};
}

} // namespace

void LoadButton(const Element& element, XSWFContext& context) {
    const auto state = [&](std::string_view name) {
        return lookUp(context.placeables, element[name], "Button item '%s' is not defined");
    };
    // The states are checked before createButton, so a missing one leaves no half-made button in
    // the movie.
    SWFPlaceable *up = state("up"), *over = state("over"), *down = state("down"), *hit = state("hit");
    if (!up || !over || !down || !hit)
        return;

    SWFButton& button = context.movie.createButton({*up, *over, *down, *hit}, element["type"].text == "menu");
    for (const Element& child : element.children) {
        // Stored documents count on a button's script being looked for from the current folder.
        if (auto action = loadAction(child, ""))
            button.addAction(std::move(action), ReadButtonEvent(child, button));
        else if (child.is("startSound") || child.is("stopSound"))
            LoadButtonSound(child, button, context, child.is("stopSound"));
    }
    define(context.placeables, button, element);
}

} // namespace lumetra
