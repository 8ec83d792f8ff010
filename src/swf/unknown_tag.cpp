/*
 * Keeps a tag as raw bytes, yet picks out the character ids inside it so that they can be written
 * with their current values. The constructor takes a leading id if the tag code has one, lets
 * `IdFinder` walk the rest and return to where it began, and then reads the same stretch again as
 * `data`. `writeBody` emits those bytes and fills the ids in over them. Offsets count from behind
 * the leading id in both directions.
 */
#include "swf/unknown_tag.h"

#include "swf/shape_records.h"

#include <algorithm>

namespace lumetra::SwfLib {
namespace {

using enum TagCode;

// For these codes the first two bytes of the body go to `characterId`. For a code that is not
// listed they stay in `data`, and `hasCharacterId` answers false.
constexpr TagCode tagsWithLeadingId[] = {
    DefineShape,     DefineBits,          DefineButton,      DefineFont,           DefineText,
    DefineFontInfo,  DefineSound,         DefineButtonSound, DefineBitsLossless,   DefineBitsJPEG2,
    DefineShape2,    DefineButtonCxform,  DefineShape3,      DefineText2,          DefineButton2,
    DefineBitsJPEG3, DefineBitsLossless2, DefineEditText,    DefineSprite,         DefineMorphShape,
    DefineFont2,     DefineVideoStream,   DefineFontInfo2,   DefineFontAlignZones, CSMTextSettings,
    DefineFont3,     DefineScalingGrid,   DefineShape4,      DefineMorphShape2,    DefineBinaryData,
    DefineFontName,  DefineBitsJPEG4,     DefineFont4,
};

/// Walks the body of a tag of SWF 8 just far enough to find the characters that it refers to.
class IdFinder {
public:
    explicit IdFinder(SwfInputStream& in) : in_(in), start_(in.position()) {}

    // Callable only on a temporary, since it moves the result out and leaves the finder spent.
    SwfVector<EmbeddedId> find() && {
        switch (in_.tagCode) {
        case ImportAssets2: walkAssets(); break;
        case DefineShape4: walkShape(); break;
        case DefineMorphShape2: walkMorphShape(); break;
        default: break;
        }
        // Has to come before the seek, as the position still shows here how far the walk went.
        in_.checkInsideTag();
        in_.seek(start_);
        return std::move(found_);
    }

private:
    static constexpr int colorLength = 4;

    // Braces evaluate from left to right, so the offset is that of the id's first byte, before the
    // read moves on.
    void takeId() { found_.push_back({in_.position() - start_, in_.readU16()}); }

    void walkAssets() {
        in_.readString();
        in_.skip(2);
        for (int count = in_.readU16(); count > 0; --count) {
            takeId();
            in_.readString();
        }
    }

    void walkShape() {
        walkBoundsAndFlags();
        walkStyles();
        // The records can bring new style lists of their own, and the callback walks those too, so
        // that their bitmap ids are found.
        SwfShapeRecords().read(in_, [this](SwfStyles&) { walkStyles(); });
    }

    void walkMorphShape() {
        // Must be set before the first walk, as the lengths below are multiplied by it.
        sides_ = 2;
        walkBoundsAndFlags();
        in_.skip(4); // The offset of the end edges.
        walkStyles();
    }

    void walkBoundsAndFlags() {
        // Two rectangles for each side: 2 for a shape, 4 for a morph.
        for (int i = 0; i < 2 * sides_; ++i)
            SwfRect::read(in_);
        in_.skip(1);
    }

    void walkStyles() {
        in_.extendedCounts = true;
        for (int count = readStyleCount(in_); count > 0; --count)
            walkFillStyle();
        for (int count = readStyleCount(in_); count > 0; --count)
            walkLineStyle();
    }

    void walkFillStyle() {
        const auto type = static_cast<FillType>(in_.readU8());
        if (type == FillType::Solid)
            return in_.skip(sides_ * colorLength);
        if (isBitmap(type)) {
            takeId();
            // This value stands for no bitmap, so there is no character to refer to and the entry
            // is dropped again.
            if (found_.back().value == noBitmapId)
                found_.pop_back();
            return walkMatrices();
        }
        if (!isGradient(type))
            throwMalformed("a fill style has an unknown type");
        walkMatrices();
        in_.readBits(4); // How the gradient spreads and interpolates.
        // The low four bits count the stops, each a position byte and a colour for every side: 3
        // stops take 15 bytes in a shape and 30 in a morph.
        in_.skip(in_.readBits(4) * sides_ * (1 + colorLength));
        if (type == FillType::FocalGradient)
            in_.skip(sides_ * 2);
    }

    void walkMatrices() {
        for (int i = 0; i < sides_; ++i)
            SwfMatrix::read(in_);
    }

    void walkLineStyle() {
        constexpr unsigned miterJoin = 2;
        in_.skip(sides_ * 2); // The width.
        in_.readBits(2);
        const bool hasMiterLimit = in_.readBits(2) == miterJoin;
        const bool hasFill = in_.readBit();
        // With the 2, 2 and 1 bits before, this completes 16, so the fields that follow start on a
        // whole byte.
        in_.readBits(11);
        // The limit is there once even in a morph, unlike the width and the colour.
        if (hasMiterLimit)
            in_.skip(2);
        if (hasFill)
            walkFillStyle();
        else
            in_.skip(sides_ * colorLength);
    }

    SwfInputStream& in_;
    std::size_t start_;
    int sides_ = 1; ///< A morph holds most values twice, for its start and its end.
    SwfVector<EmbeddedId> found_;
};

} // namespace

// The base is initialised before the members, so `code` can already be looked up for `hasId`.
SwfTagUnknown::SwfTagUnknown(SwfInputStream& in)
    : SwfDefinitionTag(in.tagCode, CharacterId{}), hasId(std::ranges::count(tagsWithLeadingId, code) != 0) {
    if (hasId)
        in.readCharacterId(characterId);
    embeddedIds = IdFinder(in).find();
    // By reference, so that what is registered is the element that `writeBody` reads later, not a
    // copy.
    for (EmbeddedId& id : embeddedIds)
        registerIdRef(id.value);
    data = toBytes(in.readRestOfTag());
}

void SwfTagUnknown::writeBody(SwfOutputStream& out) const {
    if (hasId)
        out.writeU16(characterId);
    // Taken after the leading id, to match the point from which `IdFinder` measures.
    const std::size_t start = out.position();
    out.writeBytes(data);
    for (const EmbeddedId& id : embeddedIds)
        out.fill({start + id.offset, sizeof id.value}, id.value, "A character id");
}

} // namespace lumetra::SwfLib
