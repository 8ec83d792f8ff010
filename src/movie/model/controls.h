// What a frame does to the stage and to the sounds.
#pragma once

#include "movie/model/matrix.h"
#include "movie/model/sound.h"

namespace lumetra {

class SWFLayer;
struct SWFShowObject;

struct SWFControl : SWFClass {};

/// Each colour channel becomes channel * mult + shift; in the order red, green, blue, alpha.
struct ColorChange {
    std::array<float, 4> mult{1, 1, 1, 1};
    std::array<std::int32_t, 4> shift{};
};

/// The base of the controls that set how an object stands on the stage.
struct SWFPlaceObject : SWFControl {
    Bounds bounds; ///< Those of the placed object.
    TransformTerms transform;
    std::optional<SWFMatrix> matrix; ///< Follows `transform`, or replaces it when direct.
    std::optional<ColorChange> colorChange;
    int ratio = 0;
    std::string name;
    const SWFShowObject* lastMasked = nullptr; ///< Makes the object a mask for the depths up to that one's.

    explicit SWFPlaceObject(const Bounds& bounds) : bounds(bounds) {}

    /// The depth in the clip, once the writer has given the layers their depth bases.
    virtual int depth() const = 0;
};

struct SWFShowObject final : SWFPlaceObject {
    SWFPlaceable& object;
    const SWFLayer& layer;
    int depthInLayer; ///< From 1.

    SWFShowObject(SWFPlaceable& object, const SWFLayer& layer, int depthInLayer)
        : SWFPlaceObject(object.bounds), object(object), layer(layer), depthInLayer(depthInLayer) {}
    ClassCode type() const override { return ClassCode::ShowObject; }
    int depth() const override;
};

struct SWFModifyObject final : SWFPlaceObject {
    const SWFShowObject& shown;

    explicit SWFModifyObject(const SWFShowObject& shown) : SWFPlaceObject(shown.bounds), shown(shown) {}
    ClassCode type() const override { return ClassCode::ModifyObject; }
    int depth() const override { return shown.depth(); }
};

struct SWFReplaceObject final : SWFPlaceObject {
    const SWFShowObject& shown;
    SWFPlaceable& object;

    SWFReplaceObject(const SWFShowObject& shown, SWFPlaceable& object)
        : SWFPlaceObject(object.bounds), shown(shown), object(object) {}
    ClassCode type() const override { return ClassCode::ReplaceObject; }
    int depth() const override { return shown.depth(); }
};

struct SWFHideObject final : SWFControl {
    const SWFShowObject& shown;

    explicit SWFHideObject(const SWFShowObject& shown) : shown(shown) {}
    ClassCode type() const override { return ClassCode::HideObject; }
};

/// Makes sure that the object is defined by this frame, and with that exported under its linkage name.
struct SWFExport final : SWFControl {
    SWFObject& object;

    explicit SWFExport(SWFObject& object) : object(object) {}
    ClassCode type() const override { return ClassCode::Export; }
};

struct SWFStartSound final : SWFControl {
    SWFSound& sound;
    bool stop;

    SWFStartSound(SWFSound& sound, bool stop) : sound(sound), stop(stop) {}
    ClassCode type() const override { return ClassCode::StartSound; }
};

struct SWFStreamingSound final : SWFControl {
    SWFSound& sound;
    int trimFrames = 0;       ///< The index of the frame at which the stream is cut; 0 for none.
    bool trimToMovie = false; ///< Without `trimFrames`, cuts the stream where the clip's longest layer ends.
    bool stopOnFinish = false;

    explicit SWFStreamingSound(SWFSound& sound) : sound(sound) {}
    ClassCode type() const override { return ClassCode::StreamingSound; }
};

} // namespace lumetra
