/*
 * Converts the origins and extents of viewport records from device pixels to picture coordinates.
 * The first origin and the first usable extent set the frame that toPicture maps onto the picture,
 * and later ones are measured against it.
 */
#include "wmf/gdi/viewport_frame.h"

#include <utility>

namespace lumetra::SwfGdiLib {

using namespace drawing;

ViewportFrame::ViewportFrame(const Device& device)
    : picture_{0, 0, static_cast<double>(device.width), static_cast<double>(device.height)},
      extent_(device.naturalSize) {}

void ViewportFrame::setOrigin(Mapping& mapping, Point origin) {
    if (!std::exchange(originSettled_, true))
        origin_ = origin;
    mapping.viewportOrigin = toPicture() * origin;
}

void ViewportFrame::setExtent(Mapping& mapping, Point extent) {
    // An unusable extent does not settle the frame, so a later one still can.
    if (!isUsableExtent(extent))
        return;
    if (!std::exchange(extentSettled_, true)) {
        extent_ = extent;
        // The new extent changes the scale, so the origin is mapped again.
        mapping.viewportOrigin = toPicture() * origin_;
    }
    mapping.viewportExtent = toPicture().scaled(extent);
}

void ViewportFrame::offsetOrigin(Mapping& mapping, Point offset) const {
    mapping.viewportOrigin = mapping.viewportOrigin + toPicture().scaled(offset);
}

Matrix ViewportFrame::toPicture() const {
    return Matrix::mapping(Box::spanning(origin_, origin_ + extent_), picture_);
}

} // namespace lumetra::SwfGdiLib
