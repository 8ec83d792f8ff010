// What of a sound file FFmpeg's demuxers are given: not the tags around the sound, nor the padding before it.
#pragma once

#include "platform/bytes.h"

namespace lumetra {

ByteView withoutLeadingZeros(ByteView bytes);
ByteView withoutLeadingTags(ByteView file);
ByteView withoutTrailingTags(ByteView mp3File);

} // namespace lumetra
