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

// By the header alone, so that a caller can weigh the work before it is done.
std::int64_t countJpegPixels(ByteView file);
std::int64_t countPngPixels(ByteView file);

} // namespace lumetra
