// The pens, brushes, fonts, palettes and regions of a metafile, in the slots by which its records name them.
#pragma once

#include "wmf/error.h"
#include "wmf/vector/graphics.h"

#include <set>

namespace lumetra::SwfGdiLib {

using SgPen = libwmfparser::LogPen;
using SgFont = libwmfparser::LogFont;

struct SgBrush : libwmfparser::LogBrush {
    std::shared_ptr<const FlashLib::FlBitmap> pattern;
    std::optional<WmfError> failure; ///< Of decoding the pattern, which is no loss until the brush paints.
};

using SharedPalette = std::shared_ptr<const libwmfparser::LogPalette>;

using SgObj = std::variant<std::monostate, SgPen, SgBrush, SgFont, SharedPalette, drawing::Region>;

class ObjectTable {
public:
    /// Into the lowest free slot.
    void add(SgObj object);
    void remove(std::size_t slot);

    /// Null unless the slot holds an object of that kind.
    template <class Object> const Object* find(std::size_t slot) const {
        return slot < slots_.size() ? std::get_if<Object>(&slots_[slot]) : nullptr;
    }

private:
    std::vector<SgObj> slots_;
    std::set<std::size_t> freeSlots_;
};

} // namespace lumetra::SwfGdiLib
