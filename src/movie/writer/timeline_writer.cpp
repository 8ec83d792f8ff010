/*
 * Turns a clip's layers into one run of SWF tags, frame by frame. A first pass over the layers
 * sets their depth bases and finds the clip's length; a second gathers frames and sound stream
 * blocks in a map ordered by frame and then layer. Only then are tags appended, cell by cell, with
 * a ShowFrame closing each frame. Controls define their objects through the writer as they are
 * reached, so writing a timeline can also add definitions to the top-level tags.
 */
#include "movie/writer/sound_stream.h"
#include "swf/placement_tags.h"
#include "swf/timeline_tags.h"

namespace lumetra {
namespace {

using namespace SwfLib;

SwfColorTransform colorTransformOf(const ColorChange& change) {
    // A factor is stored in 256ths: 1.0 becomes 256 and 0.5 becomes 128. The shift is added as it
    // is.
    const auto mult = [&](int channel) { return roundToInt(change.mult[channel] * 256.0); };
    const auto [red, green, blue, alpha] = change.shift;
    return {.hasMult = true,
            .mult = {mult(0), mult(1), mult(2), mult(3)},
            .hasAdd = true,
            .add = {red, green, blue, alpha}};
}

class TimelineWriter {
public:
    TimelineWriter(SWFWriter& writer, SwfTags& tags) : writer_(writer), tags_(tags) {}

    void write(SWFClip& clip) {
        int depthBase = 0;
        for (SWFLayer& layer : clip.layers) {
            // Layers take consecutive depth ranges: with 3 and 2 shown objects, the bases are 0
            // and 3. All are set before the first tag is written.
            layer.depthBase = depthBase;
            depthBase += static_cast<int>(layer.shownObjects.size());
            clipFrames_ = std::max(clipFrames_, layer.frameCount());
        }

        int position = 0;
        // Needs the final `clipFrames_`, which goes into every sound stream, so this cannot join
        // the loop above.
        for (const SWFLayer& layer : clip.layers)
            collect(layer, position++);
        if (cells_.empty())
            return;

        // The last key has the highest frame, which may be one that only a stream reaches.
        const int frameCount = cells_.rbegin()->first.frame + 1;
        auto cell = cells_.begin();
        // Frames without cells still get their ShowFrame: cells at frames 0 and 3 alone give four
        // of them.
        for (int frame = 0; frame < frameCount; ++frame) {
            for (; cell != cells_.end() && cell->first.frame == frame; ++cell)
                writeFrame(cell->second);
            add<SwfTagShowFrame>();
        }
    }

private:
    /// Ordered as it is written: frame by frame, and within a frame layer by layer.
    struct Place {
        // The defaulted comparison follows the order of declaration, so `frame` must stay ahead of
        // `layer`.
        int frame, layer;
        auto operator<=>(const Place&) const = default;
    };

    /// One frame of one layer, with what sound streams add to it.
    struct Cell {
        // Null where a stream runs over a frame that the layer does not hold itself. Otherwise it
        // points into the clip, whose frames must stay put until all is written.
        const SWFFrame* frame = nullptr;
        SwfTags pendingTags;
        bool stop = false;
    };

    // Charges the record to the writer's memory before adding it. The reference lets the caller
    // fill in the tag in place.
    template <class Tag, class... Arguments> Tag& add(Arguments&&... arguments) {
        writer_.memory().addRecords<Tag>();
        return tags_.add<Tag>(std::forward<Arguments>(arguments)...);
    }

    void collect(const SWFLayer& layer, int position) {
        for (const auto& [index, frame] : layer.frames()) {
            cells_[{index, position}].frame = &frame;
            for (const auto& control : frame.controls) {
                if (control->type() == ClassCode::StreamingSound)
                    addStream(control->as<SWFStreamingSound>(), {index, position}, layer.frameCount());
            }
        }
    }

    // The head and the first block share the starting frame, and each further block goes one frame
    // later, creating cells where the layer has none. `place` is a copy that ends up one past the
    // last block.
    void addStream(const SWFStreamingSound& control, Place place, int layerFrames) {
        if (auto stream = buildSoundStream(writer_, control, place.frame, clipFrames_)) {
            writer_.memory().absorb(std::move(stream->memory));
            cells_[place].pendingTags.add(std::move(stream->head));
            for (Bytes& block : stream->blocks)
                cells_[{place.frame++, place.layer}].pendingTags.add<SwfTagSoundStreamBlock>(std::move(block));
        }
        // Stops on the last frame of the layer or of the stream, whichever is later. Five blocks
        // from frame 2 leave `place.frame` at 7, so a layer of 4 frames stops at 6 and one of 10
        // at 9.
        if (control.stopOnFinish)
            cells_[{std::max(layerFrames, place.frame) - 1, place.layer}].stop = true;
    }

    void writeFrame(Cell& cell) {
        if (cell.frame) {
            if (!cell.frame->label.empty())
                add<SwfTagFrameLabel>(writer_.encode(cell.frame->label));
            for (const auto& control : cell.frame->controls)
                writeControl(*control);
        }
        // Moves the tags out, so a cell can be written only once.
        std::ranges::move(cell.pendingTags, std::back_inserter(tags_));
        if (cell.stop || (cell.frame && !cell.frame->actions.empty()))
            writeActions(cell);
    }

    void writeActions(const Cell& cell) {
        // Appended last, because a script first adds the definitions of its classes.
        auto tag = std::make_unique<SwfTagDoAction>();
        if (cell.frame)
            writer_.writeActions(cell.frame->actions, tag->actions);
        // Follows the frame's own actions, so those still run on the frame where the clip stops.
        if (cell.stop)
            tag->actions.add(ActionCode::Stop);
        tag->actions.add(ActionCode::End);
        tags_.add(std::move(tag));
    }

    void writeControl(const SWFControl& control) {
        switch (control.type()) {
        case ClassCode::ShowObject: return writeShow(control.as<SWFShowObject>());
        // Without a character the tag only changes what already stands at that depth.
        case ClassCode::ModifyObject: return place(control.as<SWFModifyObject>(), noCharacter);
        case ClassCode::ReplaceObject: return writeReplace(control.as<SWFReplaceObject>());
        case ClassCode::HideObject: add<SwfTagRemoveObject2>(control.as<SWFHideObject>().shown.depth()); return;
        case ClassCode::StartSound: return writeStartSound(control.as<SWFStartSound>());
        // Only the definition matters here: `defineObject` adds the export tag itself when the
        // object has a linkage name.
        case ClassCode::Export: writer_.defineObject(control.as<SWFExport>().object); return;
        // Streaming sounds end up here, as `collect` has already dealt with them.
        default: return;
        }
    }

    // The object is defined before `place` adds its tag, because in the main timeline both go to
    // the same list and a character must precede its use.
    void writeShow(const SWFShowObject& show) {
        if (const CharacterId id = writer_.defineObject(show.object); id != noCharacter)
            place(show, id);
    }

    // If the new object was left out, the old character stays and just takes on the other
    // properties.
    void writeReplace(const SWFReplaceObject& replace) { place(replace, writer_.defineObject(replace.object)); }

    void writeStartSound(const SWFStartSound& control) {
        if (const CharacterId id = writer_.defineObject(control.sound); id != noCharacter)
            add<SwfTagStartSound>(id).soundInfo.syncStop = control.stop;
    }

    void place(const SWFPlaceObject& control, CharacterId character) {
        auto& tag = add<SwfTagPlaceObject2>();
        // Only a newly shown object claims an empty depth; the other controls act on one that is
        // occupied.
        tag.move = control.type() != ClassCode::ShowObject;
        tag.depth = control.depth();
        // Left out, the player names the clip itself; an empty name would give it the path of its parent.
        if (!control.name.empty())
            tag.name = writer_.encode(control.name);
        tag.matrix = composeRecord(control.transform, control.matrix);
        if (character != noCharacter)
            tag.characterId = character;
        if (control.colorChange)
            tag.colorTransform = colorTransformOf(*control.colorChange);
        if (control.ratio != 0)
            tag.ratio = control.ratio;
        // Makes this object a mask for the depths above its own, up to and including this one.
        if (control.lastMasked)
            tag.clipDepth = control.lastMasked->depth();
    }

    SWFWriter& writer_;
    SwfTags& tags_;
    std::map<Place, Cell> cells_;
    int clipFrames_ = 0; ///< Before any stream extends its layer.
};

} // namespace

void writeTimeline(SWFWriter& writer, SWFClip& clip, SwfTags& tags) {
    TimelineWriter(writer, tags).write(clip);
}

} // namespace lumetra
