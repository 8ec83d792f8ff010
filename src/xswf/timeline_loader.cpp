/*
 * Builds a clip's timeline from its layers, their frames and the controls in each frame.
 * `LoadLayers` descends from layer to frame to control, where a table picks the loader by element
 * name. Each show is filed in `context.showObjects` once loaded, so the controls that change,
 * replace or hide it, and shows that use it as a mask, have to come later in the document. A
 * control whose lookup gives nothing is left out.
 */
#include "xswf/loaders.h"
#include "xswf/placement.h"

namespace lumetra {
namespace {

constexpr std::int64_t lastMorphPhase = 65535;

/// The frame whose controls are being loaded.
struct FramePlace {
    SWFLayer& layer;
    int index;
    SWFFrame& frame;
};

SWFShowObject* findShown(const Element& element, const XSWFContext& context) {
    return lookUp(context.showObjects, element["showId"], "Object '%s' is not shown");
}

SWFSound* findSound(const Element& element, const XSWFContext& context) {
    return lookUp(context.sounds, element["objectId"], undefinedSound);
}

/// Takes the show from its own phase to the morph's end over the frames that follow.
void addMorphSteps(const SWFShowObject& show, std::int64_t steps, const FramePlace& place, HeldMemory& memory) try {
    place.layer.frame(place.index + steps);
    // All the steps are charged before the first is made, so a morph that is over budget fails
    // here and not halfway through the loop.
    memory.addRecords<SWFFrame>(steps);
    memory.addRecords<SWFModifyObject>(steps);
    for (std::int64_t step = 1; step <= steps; ++step) {
        SWFModifyObject& control = place.layer.frame(place.index + step).modifyObject(show);
        // Each step repeats the show's transform and colour change, so only the ratio moves on.
        control.transform = show.transform;
        control.colorChange = show.colorChange;
        // Multiplying before dividing makes the last step land exactly on `lastMorphPhase`: from a
        // ratio of 15535 in 5 steps it goes 25535, 35535, 45535, 55535, 65535. The 64-bit step
        // count keeps the product from overflowing.
        control.ratio = saturate(show.ratio + step * (lastMorphPhase - show.ratio) / steps);
    }
} catch (const OverBudget& failure) {
    throw SWFException(SWFError::InvalidContent, {show.object.name}, failure.what());
}

void LoadShow(const Element& element, const FramePlace& place, XSWFContext& context) {
    SWFPlaceable* object = lookUp(context.placeables, element["objectId"], undefinedObject);
    if (!object)
        return;

    SWFShowObject& show = place.frame.showObject(*object);
    show.name = element["id"].text;
    readPlacement(element, show);
    // The mask has to be on show already, and this show is not yet filed, so it cannot be found as
    // its own mask. When several shows share a mask, `lastMasked` ends up at the one loaded last.
    if (const Attribute maskId = element["maskId"]) {
        if (SWFShowObject* mask = lookUp(context.showObjects, maskId, "Mask '%s' is not shown"))
            mask->lastMasked = &show;
    }
    readExplicitMatrix(element, show, "Parse error in transformation script for object '%s'", element["objectId"]);
    // The counter gives a show without an id a key of its own and moves on only for such shows;
    // the name of the show itself stays empty.
    context.showObjects.add(&show, show.name.empty() ? std::to_string(context.anonymousShowCounter++) : show.name);

    // The show counts as the first of the morph's frames: 5 morph frames on frame 10 add steps on
    // frames 11 to 14. A value of 1 or less adds none.
    if (const int frames = element["morphFrames"].integer(); frames > 1)
        addMorphSteps(show, frames - 1, place, context.movie.memory);
}

void readChange(const Element& element, SWFPlaceObject& control) {
    readPlacement(element, control);
    readExplicitMatrix(element, control, "Parse error in transformation script, showId is '%s'", element["showId"]);
}

void LoadModify(const Element& element, const FramePlace& place, XSWFContext& context) {
    if (const SWFShowObject* shown = findShown(element, context))
        readChange(element, place.frame.modifyObject(*shown));
}

// Both lookups are made before either result is tested, and the control is added only when both
// succeed.
void LoadReplace(const Element& element, const FramePlace& place, XSWFContext& context) {
    const SWFShowObject* shown = findShown(element, context);
    SWFPlaceable* object = lookUp(context.placeables, element["objectId"], undefinedObject);
    if (shown && object)
        readChange(element, place.frame.replaceObject(*shown, *object));
}

void LoadHide(const Element& element, const FramePlace& place, XSWFContext& context) {
    if (const SWFShowObject* shown = findShown(element, context))
        place.frame.hideObject(*shown);
}

// An id may name a placeable, a sound or a font, tried in that order, so a placeable hides a sound
// of the same id. Only the last lookup carries the error message, since a miss in the first two is
// no fault yet.
void LoadExport(const Element& element, const FramePlace& place, XSWFContext& context) {
    const Attribute id = element["objectId"];
    SWFObject* object = context.placeables.find(id.text);
    if (!object)
        object = context.sounds.find(id.text);
    if (!object)
        object = lookUp(context.fonts, id, undefinedObject);
    if (object)
        place.frame.exportObject(*object);
}

void LoadStartSound(const Element& element, const FramePlace& place, XSWFContext& context) {
    if (SWFSound* sound = findSound(element, context))
        place.frame.startSound(*sound);
}

void LoadStopSound(const Element& element, const FramePlace& place, XSWFContext& context) {
    if (SWFSound* sound = findSound(element, context))
        place.frame.stopSound(*sound);
}

// The main clip is told by its name and gets a wording of its own, without the clip name.
void reportSecondStream(const std::string& clipName, const std::string& firstSound) {
    constexpr auto code = XSWFExceptionRuntime::Code::SecondStream;
    if (clipName == mainClipName)
        fault(code,
              "Multiple streams are not allowed for one movie clip. Root movie clip already has sound stream '%s'",
              firstSound);
    else
        fault(code, "Multiple streams are not allowed for one movie clip. Sprite '%s' already has sound stream '%s'",
              clipName, firstSound);
}

void LoadStartSoundStream(const Element& element, const FramePlace& place, XSWFContext& context) {
    SWFSound* sound = findSound(element, context);
    if (!sound)
        return;
    // A clip may have one stream. The first sound's name is kept under the clip's name, both to
    // detect a second stream and to name the first in the report.
    if (const std::string first = context.soundStreams.find(context.currentClipName); !first.empty())
        return reportSecondStream(context.currentClipName, first);

    SWFStreamingSound& stream = place.frame.startSoundStream(*sound);
    stream.trimFrames = element["trimFrames"].integer();
    stream.trimToMovie = element["trimToMovie"].flag();
    stream.stopOnFinish = element["stopOnFinish"].flag();
    context.soundStreams.add(sound->name, context.currentClipName);
}

void LoadFrameActions(const Element& element, const FramePlace& place, XSWFContext& context) {
    LoadActions(element, place.frame, context);
}

constexpr ElementLoader<void(const Element&, const FramePlace&, XSWFContext&)> controlLoaders[] = {
    {"show", LoadShow},
    {"modify", LoadModify},
    {"replace", LoadReplace},
    {"hide", LoadHide},
    {"export", LoadExport},
    {"startSound", LoadStartSound},
    {"stopSound", LoadStopSound},
    {"startSoundStream", LoadStartSoundStream},
    {"actions", LoadFrameActions},
};

// Hides what the layer shows, charging for all the records before the first is made. An error
// names the clip, or nothing for the main clip, and gives the frame number in its text.
void hideAll(const FramePlace& place, XSWFContext& context) try {
    context.movie.memory.addRecords<SWFHideObject>(place.layer.shownObjects.size());
    for (const SWFShowObject* shown : place.layer.shownObjects)
        place.frame.hideObject(*shown);
} catch (const OverBudget& failure) {
    const std::string& clip = context.currentClipName;
    throw SWFException(SWFError::InvalidContent, {clip == mainClipName ? "" : clip},
                       formatText("Blank frame %d. %s", place.index, failure.what()));
}

void LoadFrame(const Element& element, SWFLayer& layer, XSWFContext& context) {
    const int index = element["index"].integer();
    SWFFrame& frame = layer.frame(index);
    frame.label = element["label"].text;
    // Must come before the frame's own controls, or the objects that they show would be hidden as
    // well.
    if (element["blank"].flag())
        hideAll({layer, index, frame}, context);
    for (const Element& child : element.children) {
        if (const auto load = findLoader(controlLoaders, child))
            load(child, {layer, index, frame}, context);
    }
}

// Every layer element makes a layer, even one without frames; children other than frames are
// passed over.
void LoadLayer(const Element& element, SWFClip& clip, XSWFContext& context) {
    SWFLayer& layer = clip.createLayer();
    for (const Element& child : element.children) {
        if (child.is("frame"))
            LoadFrame(child, layer, context);
    }
}

} // namespace

void LoadLayers(const Element& layers, SWFClip& clip, XSWFContext& context) {
    for (const Element& child : layers.children) {
        if (child.is("layer"))
            LoadLayer(child, clip, context);
    }
}

} // namespace lumetra
