/*
 * Turns action elements into SWFAction objects. A table maps element names to loader functions,
 * except that loadAction handles scripts itself, because their loader also needs a location.
 * LoadActions passes a frame's children through loadAction and moves ownership of the results to
 * the frame, in document order.
 */
#include "xswf/loaders.h"
#include "xswf/resources.h"

namespace lumetra {
namespace {

using Action = std::unique_ptr<SWFAction>;

template <class Plain> Action LoadPlainAction(const Element&) {
    return std::make_unique<Plain>();
}

Action LoadActionGoToFrame(const Element& element) {
    return std::make_unique<SWFActionGoToFrame>(element["index"].integer());
}

Action LoadActionGetURL(const Element& element) {
    return std::make_unique<SWFActionGetURL>(element["url"].text, element["target"].text);
}

// An FSCommand is stored as a GetURL action: command "quit" with args "x" gives the URL
// "FSCommand:quit" and the target "x".
Action LoadActionFSCommand(const Element& element) {
    return std::make_unique<SWFActionGetURL>("FSCommand:" + std::string(element["command"].text), element["args"].text);
}

Action LoadActionSetTarget(const Element& element) {
    return std::make_unique<SWFActionSetTarget>(element["spriteName"].text);
}

Action LoadActionCallFunction(const Element& element) {
    auto call = std::make_unique<SWFActionCallFunction>(element["name"].text);
    // Parameters are added in document order, and children with other names are skipped. An absent
    // `value` adds an empty string or 0.
    for (const Element& parameter : element.children) {
        const Attribute value = parameter["value"];
        if (parameter.is("paramString"))
            call->addParamString(value.text);
        else if (parameter.is("paramInteger"))
            call->addParamInteger(value.integer());
        else if (parameter.is("paramDouble"))
            call->addParamDouble(value.number());
    }
    return call;
}

Action LoadActionScript(const Element& element, std::string_view location) {
    ResourceData source = namedResource(element, location);
    // A `src` wins over inline text. Without it the script is the last CDATA section, or empty if
    // there is none.
    if (!element["src"])
        source.setData(toBytes(asBytes(element.lastCdata())));
    return std::make_unique<SWFActionScript>(std::move(source));
}

constexpr ElementLoader<Action(const Element&)> actionLoaders[] = {
    {"actionPlay", LoadPlainAction<SWFActionPlay>},
    {"actionStop", LoadPlainAction<SWFActionStop>},
    {"actionStopSounds", LoadPlainAction<SWFActionStopSounds>},
    {"actionPrevFrame", LoadPlainAction<SWFActionPrevFrame>},
    {"actionNextFrame", LoadPlainAction<SWFActionNextFrame>},
    {"actionGoToFrame", LoadActionGoToFrame},
    {"actionGetURL", LoadActionGetURL},
    {"actionFSCommand", LoadActionFSCommand},
    {"actionSetTarget", LoadActionSetTarget},
    {"actionGoToLabel", LoadActionSetTarget}, // Despite its name; stored documents count on it.
    {"actionCallFunction", LoadActionCallFunction},
};

} // namespace

Action loadAction(const Element& element, std::string_view scriptLocation) {
    if (element.is("actionScript"))
        return LoadActionScript(element, scriptLocation);
    const auto load = findLoader(actionLoaders, element);
    // An unknown element gives null and no fault. LoadButton relies on this to tell actions from
    // its other children.
    return load ? load(element) : nullptr;
}

void LoadActions(const Element& actions, SWFFrame& frame, const XSWFContext& context) {
    for (const Element& child : actions.children) {
        if (Action action = loadAction(child, context.resourceLocation))
            frame.addAction(std::move(action));
    }
}

} // namespace lumetra
