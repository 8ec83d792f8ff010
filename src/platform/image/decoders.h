// The decoder of each file format; `decodeImage` chooses among them.
#pragma once

#include "platform/image/image.h"

namespace lumetra {

Image decodeBmp(ByteView file);
Image decodeGif(ByteView file);
Image decodeJpeg(ByteView file);
Image decodePcx(ByteView file);
Image decodePng(ByteView file);
Image decodeTiff(ByteView file);

} // namespace lumetra
