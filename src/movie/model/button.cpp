/*
 * Builds a button from its four states and keeps one handler for each event, so actions added for
 * the same event run together in the order of adding.
 */
#include "movie/model/button.h"

namespace lumetra {

SWFButton::SWFButton(const States& states, bool menu) : states(states), menu(menu) {
    // The hit state alone sets the button's extent.
    bounds = states.hit.bounds;
    states.up.placed = states.over.placed = states.down.placed = states.hit.placed = true;
}

void SWFButton::addAction(std::unique_ptr<SWFAction> action, ButtonEvent event) {
    const auto found = std::ranges::find(handlers, event, &Handler::event);
    Handler& handler = found != handlers.end() ? *found : handlers.emplace_back(Handler{event});
    handler.actions.push_back(std::move(action));
}

} // namespace lumetra
