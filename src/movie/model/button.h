// A button: what it shows in each state, and the actions and sounds of its events.
#pragma once

#include "movie/model/actions.h"
#include "movie/model/sound.h"

#include <array>

namespace lumetra {

/// The changes of state that run actions; each value is the condition bit of the SWF record.
enum class ButtonEvent : std::uint16_t {
    RollOver = 0x001,
    RollOut = 0x002,
    Press = 0x004,
    Release = 0x008,
    DragOut = 0x010,
    DragOver = 0x020,
    ReleaseOutside = 0x040,
    MenuDragOver = 0x080,
    MenuDragOut = 0x100,
};

/// In the order of the SWF record.
enum class ButtonSoundEvent { RollOut, RollOver, Press, Release };

struct SWFButton final : SWFPlaceable {
    struct States {
        SWFPlaceable &up, &over, &down, &hit;
    };
    struct Handler {
        ButtonEvent event;
        SWFActions actions;
    };
    struct EventSound {
        SWFSound* sound = nullptr;
        bool stop = false;
    };

    States states;
    bool menu;
    std::vector<Handler> handlers; ///< One for each event that has actions.
    std::array<EventSound, 4> sounds;

    SWFButton(const States& states, bool menu);
    ClassCode type() const override { return ClassCode::Button; }

    void addAction(std::unique_ptr<SWFAction> action, ButtonEvent event);
    EventSound& soundOf(ButtonSoundEvent event) { return sounds[static_cast<std::size_t>(event)]; }
};

} // namespace lumetra
