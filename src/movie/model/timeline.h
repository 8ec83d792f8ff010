// The timeline of a movie or a sprite: layers of frames, each frame with its controls and actions.
#pragma once

#include "movie/model/actions.h"
#include "movie/model/controls.h"

#include <list>
#include <map>

namespace lumetra {

class SWFClip;

class SWFFrame {
public:
    std::string label;
    std::vector<std::unique_ptr<SWFControl>> controls;
    SWFActions actions;

    explicit SWFFrame(SWFLayer& layer) : layer_(layer) {}

    SWFShowObject& showObject(SWFPlaceable& object);
    SWFModifyObject& modifyObject(const SWFShowObject& shown) { return add<SWFModifyObject>(shown); }
    SWFReplaceObject& replaceObject(const SWFShowObject& shown, SWFPlaceable& object);
    void hideObject(const SWFShowObject& shown) { add<SWFHideObject>(shown); }
    void exportObject(SWFObject& object) { add<SWFExport>(object); }
    void startSound(SWFSound& sound) { add<SWFStartSound>(sound, false); }
    void stopSound(SWFSound& sound) { add<SWFStartSound>(sound, true); }
    SWFStreamingSound& startSoundStream(SWFSound& sound);
    void addAction(std::unique_ptr<SWFAction> action) { actions.push_back(std::move(action)); }

private:
    template <class Control, class... Arguments> Control& add(Arguments&&... arguments) {
        controls.push_back(std::make_unique<Control>(std::forward<Arguments>(arguments)...));
        return controls.back()->as<Control>();
    }

    SWFLayer& layer_;
};

/// A layer has a range of depths to itself, which its objects take in the order in which they are shown.
class SWFLayer {
public:
    SWFClip& clip;
    std::vector<const SWFShowObject*> shownObjects;
    int depthBase = 0; ///< Set by the writer.

    explicit SWFLayer(SWFClip& clip) : clip(clip) {}
    SWFLayer(const SWFLayer&) = delete;

    /// The frame with that index, to which the layer is extended if need be.
    SWFFrame& frame(std::int64_t index);

    /// By index; an empty frame between two others takes no memory and is not among them.
    const std::map<int, SWFFrame>& frames() const { return frames_; }
    int frameCount() const { return frames_.empty() ? 0 : frames_.rbegin()->first + 1; }

private:
    std::map<int, SWFFrame> frames_;
};

class SWFClip {
public:
    std::list<SWFLayer> layers;

    SWFLayer& createLayer() { return layers.emplace_back(*this); }

    /// Counts one more shown object, and throws when the clip has no depth left for it.
    void claimDepth();

private:
    int depthCount_ = 0;
};

} // namespace lumetra
