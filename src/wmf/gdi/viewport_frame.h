// The pixels of the device that a metafile was written for, which its viewport records count in.
#pragma once

#include "wmf/gdi/mapping.h"

namespace lumetra::SwfGdiLib {

/// That device is unknown. So the viewport that a metafile sets first, before it draws, stands for the whole picture;
/// without one, the pixels are those of the metafile's natural size.
class ViewportFrame {
public:
    explicit ViewportFrame(const Device& device);

    void setOrigin(Mapping& mapping, drawing::Point origin);
    void setExtent(Mapping& mapping, drawing::Point extent);
    void offsetOrigin(Mapping& mapping, drawing::Point offset) const;

    /// From now on, every viewport is relative to the frame as it is.
    void settle() { originSettled_ = extentSettled_ = true; }

private:
    drawing::Matrix toPicture() const;

    drawing::Box picture_;
    drawing::Point origin_, extent_;
    bool originSettled_ = false, extentSettled_ = false;
};

} // namespace lumetra::SwfGdiLib
