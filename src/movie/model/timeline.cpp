/*
 * Fills frames with controls and keeps a timeline within its limits on frames and depths. Showing
 * an object takes the next place in its layer, and the base that the writer sets later turns that
 * place into a depth.
 */
#include "movie/model/timeline.h"

#include "platform/text.h"

namespace lumetra {

int SWFShowObject::depth() const {
    // With a base of 10, the third object of the layer stands at depth 13.
    return layer.depthBase + depthInLayer;
}

SWFShowObject& SWFFrame::showObject(SWFPlaceable& object) {
    // Comes first, so that a refusal leaves the frame and the layer without a half-made entry.
    layer_.clip.claimDepth();
    object.placed = true;
    auto& show = add<SWFShowObject>(object, layer_, static_cast<int>(layer_.shownObjects.size()) + 1);
    layer_.shownObjects.push_back(&show);
    return show;
}

// Claims no depth, since the new object takes over that of `shown`.
SWFReplaceObject& SWFFrame::replaceObject(const SWFShowObject& shown, SWFPlaceable& object) {
    object.placed = true;
    return add<SWFReplaceObject>(shown, object);
}

SWFStreamingSound& SWFFrame::startSoundStream(SWFSound& sound) {
    sound.streamed = true;
    return add<SWFStreamingSound>(sound);
}

SWFFrame& SWFLayer::frame(std::int64_t index) {
    if (index < 0)
        throw SWFException(SWFError::NoSuchItem);
    if (index >= SwfLib::maxFrameCount)
        throw SWFException(SWFError::InvalidContent, {},
                           formatText("The frame index %ld is too large: a timeline holds at most %d frames.", index,
                                      SwfLib::maxFrameCount));
    // An index used before gives the same frame again. The map never moves its frames, so
    // references to them survive later additions.
    return frames_.try_emplace(static_cast<int>(index), *this).first->second;
}

// Hiding an object gives no depth back, so this counts all objects shown over the whole timeline.
void SWFClip::claimDepth() {
    if (++depthCount_ > SwfLib::maxDepth)
        throw SWFException(SWFError::InvalidContent, {},
                           formatText("A depth is too large: a timeline shows at most %d objects.", SwfLib::maxDepth));
}

} // namespace lumetra
