// What a frame or a button event does.
#pragma once

#include "movie/resource_data.h"
#include "swf/action_records.h"
#include "swf/tag.h"

namespace lumetra {

/// Where an action writes itself.
struct ActionTarget {
    SwfLib::SwfActions& actions;
    SwfLib::SwfTags& definitions; ///< The top-level tags, since a sprite may hold no definition.
    // A script charges the size of its compiled code here before adding it.
    HeldMemory& memory;
    // Handed to `encodeText`, since the stored form of text depends on the movie's version.
    std::uint8_t swfVersion;
};

// Actions are owned through pointers to this base, as in `SWFActions`, so the destructor must stay
// virtual.
struct SWFAction {
    virtual ~SWFAction() = default;
    virtual void write(const ActionTarget& target) = 0;
};
using SWFActions = std::vector<std::unique_ptr<SWFAction>>;

// For actions without operands, whose record is the bare code; a further one needs only an alias.
template <SwfLib::ActionCode code> struct SWFPlainAction final : SWFAction {
    void write(const ActionTarget& target) override { target.actions.add(code); }
};
using SWFActionPlay = SWFPlainAction<SwfLib::ActionCode::Play>;
using SWFActionStop = SWFPlainAction<SwfLib::ActionCode::Stop>;
using SWFActionStopSounds = SWFPlainAction<SwfLib::ActionCode::StopSounds>;
using SWFActionNextFrame = SWFPlainAction<SwfLib::ActionCode::NextFrame>;
using SWFActionPrevFrame = SWFPlainAction<SwfLib::ActionCode::PreviousFrame>;

struct SWFActionGoToFrame final : SWFAction {
    // Goes into the record unchanged, with no conversion from a frame number that starts at 1.
    int index;

    explicit SWFActionGoToFrame(int index) : index(index) {}
    void write(const ActionTarget& target) override;
};

struct SWFActionGetURL final : SWFAction {
    // Kept as given and encoded only in `write`, where the SWF version is known.
    std::string url, window;

    SWFActionGetURL(std::string_view url, std::string_view window) : url(url), window(window) {}
    void write(const ActionTarget& target) override;
};

struct SWFActionSetTarget final : SWFAction {
    std::string path;

    explicit SWFActionSetTarget(std::string_view path) : path(path) {}
    void write(const ActionTarget& target) override;
};

class SWFActionCallFunction final : public SWFAction {
public:
    explicit SWFActionCallFunction(std::string_view name) : name_(name) {}

    void addParamString(std::string_view text) { parameters_.push_back(SwfLib::SwfValueString{std::string(text)}); }
    void addParamInteger(std::int32_t value) { parameters_.push_back(SwfLib::SwfValueInteger{value}); }
    void addParamDouble(double value) { parameters_.push_back(SwfLib::SwfValueDouble{value}); }

    void write(const ActionTarget& target) override;

private:
    std::string name_;
    // In the order of the call; `write` reverses a copy, so writing twice gives the same records.
    SwfLib::SwfValues parameters_;
};

/// ActionScript source, compiled when it is written.
struct SWFActionScript final : SWFAction {
    // Compile errors are reported through it too; an empty text writes no action at all.
    ResourceData source;

    explicit SWFActionScript(ResourceData source) : source(std::move(source)) {}
    void write(const ActionTarget& target) override;
};

} // namespace lumetra
