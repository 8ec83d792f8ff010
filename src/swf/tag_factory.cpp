/*
 * Creates the record for one tag, chosen by its code. The caller, `SwfTags::read`, first sets the
 * stream's `tagCode` and `tagEnd`; `readTag` then looks the code up in a table of creation
 * functions and lets the record's constructor read the body. Codes that are filtered or not in the
 * table fall back to a generic record.
 */
#include "swf/tag_factory.h"

#include "swf/bitmap_tags.h"
#include "swf/button_tags.h"
#include "swf/control_tags.h"
#include "swf/font_tags.h"
#include "swf/placement_tags.h"
#include "swf/shape_tags.h"
#include "swf/sound_tags.h"
#include "swf/text_tags.h"
#include "swf/timeline_tags.h"
#include "swf/unknown_tag.h"
#include "swf/video_tags.h"

#include <algorithm>

namespace lumetra::SwfLib {
namespace {

// Gives each record class a plain function with the same signature, since the address of a
// constructor can't be taken. The class needs a constructor that takes the input stream.
template <class Tag> std::unique_ptr<SwfTag> create(SwfInputStream& in) {
    return std::make_unique<Tag>(in);
}

struct TagCreator {
    TagCode code;
    std::unique_ptr<SwfTag> (*create)(SwfInputStream&);
};

// Searched from the front, so the order has no effect on the result, but a second entry for the
// same code would never be reached. A tag class takes part in reading only once it is listed here.
// Tags that share a family, such as the two sound stream heads, still need an entry each.
constexpr TagCreator tagFactoryTable[] = {
    {TagCode::End, create<SwfTagEnd>},
    {TagCode::ShowFrame, create<SwfTagShowFrame>},
    {TagCode::DefineShape, create<SwfTagDefineShape>},
    {TagCode::PlaceObject, create<SwfTagPlaceObject>},
    {TagCode::RemoveObject, create<SwfTagRemoveObject>},
    {TagCode::DefineBits, create<SwfTagDefineBits>},
    {TagCode::DefineButton, create<SwfTagDefineButton>},
    {TagCode::JPEGTables, create<SwfTagJPEGTables>},
    {TagCode::SetBackgroundColor, create<SwfTagSetBackgroundColor>},
    {TagCode::DefineFont, create<SwfTagDefineFont>},
    {TagCode::DefineText, create<SwfTagDefineText>},
    {TagCode::DoAction, create<SwfTagDoAction>},
    {TagCode::DefineFontInfo, create<SwfTagDefineFontInfo>},
    {TagCode::DefineSound, create<SwfTagDefineSound>},
    {TagCode::StartSound, create<SwfTagStartSound>},
    {TagCode::DefineButtonSound, create<SwfTagDefineButtonSound>},
    {TagCode::SoundStreamHead, create<SwfTagSoundStreamHead>},
    {TagCode::SoundStreamBlock, create<SwfTagSoundStreamBlock>},
    {TagCode::DefineBitsLossless, create<SwfTagDefineBitsLossless>},
    {TagCode::DefineBitsJPEG2, create<SwfTagDefineBitsJPEG2>},
    {TagCode::DefineShape2, create<SwfTagDefineShape2>},
    {TagCode::DefineButtonCxform, create<SwfTagDefineButtonCxform>},
    {TagCode::Protect, create<SwfTagProtect>},
    {TagCode::PlaceObject2, create<SwfTagPlaceObject2>},
    {TagCode::RemoveObject2, create<SwfTagRemoveObject2>},
    {TagCode::DefineShape3, create<SwfTagDefineShape3>},
    {TagCode::DefineText2, create<SwfTagDefineText2>},
    {TagCode::DefineButton2, create<SwfTagDefineButton2>},
    {TagCode::DefineBitsJPEG3, create<SwfTagDefineBitsJPEG3>},
    {TagCode::DefineBitsLossless2, create<SwfTagDefineBitsLossless2>},
    {TagCode::DefineEditText, create<SwfTagDefineEditText>},
    {TagCode::DefineSprite, create<SwfTagDefineSprite>},
    {TagCode::FrameLabel, create<SwfTagFrameLabel>},
    {TagCode::SoundStreamHead2, create<SwfTagSoundStreamHead2>},
    {TagCode::DefineMorphShape, create<SwfTagDefineMorphShape>},
    {TagCode::DefineFont2, create<SwfTagDefineFont2>},
    {TagCode::ExportAssets, create<SwfTagExportAssets>},
    {TagCode::ImportAssets, create<SwfTagImportAssets>},
    {TagCode::EnableDebugger, create<SwfTagEnableDebugger>},
    {TagCode::DoInitAction, create<SwfTagDoInitAction>},
    {TagCode::DefineVideoStream, create<SwfTagDefineVideoStream>},
    {TagCode::VideoFrame, create<SwfTagVideoFrame>},
    {TagCode::DefineFontInfo2, create<SwfTagDefineFontInfo2>},
    {TagCode::EnableDebugger2, create<SwfTagEnableDebugger2>},
    {TagCode::ScriptLimits, create<SwfTagScriptLimits>},
    {TagCode::SetTabIndex, create<SwfTagSetTabIndex>},
    {TagCode::PlaceObject3, create<SwfTagPlaceObject3>},
};

} // namespace

std::unique_ptr<SwfTag> readTag(SwfInputStream& in) {
    // Counted for every tag, before its record is created and whether or not its code is known.
    in.countRecords(3); // A tag is as large as several other records.
    // The code comes from the upper ten bits of a header, so it can be as large as 1023, and the
    // filter needs an entry for each value up to that.
    const bool filtered = in.tagFilter[static_cast<std::size_t>(in.tagCode)];
    const auto* creator = std::ranges::find(tagFactoryTable, in.tagCode, &TagCreator::code);
    if (creator != std::end(tagFactoryTable) && !filtered)
        return creator->create(in);
    // A filtered tag lands here even when its class is in the table or its body is empty. An
    // unfiltered one comes here only if the table lacks its code and there are bytes to keep.
    if (in.hasMoreInTag() || filtered)
        return std::make_unique<SwfTagUnknown>(in);
    // Without a body, the code is all there is to keep: the base class writes a header and nothing
    // after it.
    return std::make_unique<SwfTag>(in.tagCode);
}

} // namespace lumetra::SwfLib
