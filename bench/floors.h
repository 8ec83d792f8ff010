// The work that a picture and a sound cannot do without, done by the libraries alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumetra {

void decodeAndDeflatePng(const std::string& file);

/// The samples are interleaved stereo at 44.1 kHz.
void encodeWithLame(std::vector<std::int16_t>& samples, int kilobitsPerSecond);

} // namespace lumetra
