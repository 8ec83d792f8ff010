#include "platform/audio/ffmpeg_input.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>

namespace lumetra {
namespace {

constexpr std::size_t id3v2HeaderSize = 10, id3v2FooterSize = 10;

/// The whole size of the ID3v2 tag whose header, or footer, this is: the size that it gives leaves both out.
std::size_t id3v2TagSize(ByteView headerOrFooter) {
    constexpr std::size_t flagsAt = 5, sizeAt = 6;
    constexpr std::uint8_t hasFooter = 0x10;
    std::size_t size = 0;
    for (const std::uint8_t sevenBits : headerOrFooter.first(id3v2HeaderSize).subspan(sizeAt))
        size = size << 7 | (sevenBits & 0x7F);
    return id3v2HeaderSize + size + (headerOrFooter[flagsAt] & hasFooter ? id3v2FooterSize : 0);
}

constexpr std::size_t id3v1Size = 128, apeFooterSize = 32, apeHeaderSize = 32;
constexpr std::string_view lyricsBegin = "LYRICSBEGIN", lyricsEnd = "LYRICS200";
constexpr std::size_t lyricsSizeDigits = 6;

/// The size of the APE tag that ends `file`, or 0 if its footer is implausible.
std::uint64_t apeTagSize(ByteView file) {
    constexpr std::size_t sizeAt = 12, flagsAt = 20; ///< In the footer.
    constexpr std::uint32_t hasHeader = 0x80000000;
    const ByteView footer = file.last(apeFooterSize);
    // The size that the footer gives takes in the footer itself, but not the header.
    const std::uint64_t size = littleEndian(footer.subspan(sizeAt, 4)) +
                               (littleEndian(footer.subspan(flagsAt, 4)) & hasHeader ? apeHeaderSize : 0);
    return size < apeFooterSize ? 0 : size;
}

/// The size of the lyrics that end `file`, which close with the size of all of them but that closing.
std::uint64_t lyricsSize(ByteView file) {
    const std::string_view digits = asText(file.last(lyricsSizeDigits + lyricsEnd.size())).substr(0, lyricsSizeDigits);
    std::uint64_t size = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    if (error != std::errc() || end != digits.data() + digits.size())
        return 0;
    size += digits.size() + lyricsEnd.size();
    return size <= file.size() && asText(file.last(size)).starts_with(lyricsBegin) ? size : 0;
}

/// The size of the tag that ends `file`, or 0 where none does.
std::uint64_t trailingTagSize(ByteView file) {
    const auto endsWithTag = [&](std::size_t size, std::string_view mark) {
        return file.size() >= size && asText(file.last(size)).starts_with(mark);
    };
    if (endsWithTag(id3v1Size, "TAG"))
        return id3v1Size;
    if (file.size() >= lyricsSizeDigits + lyricsEnd.size() && asText(file).ends_with(lyricsEnd))
        return lyricsSize(file);
    if (endsWithTag(apeFooterSize, "APETAGEX"))
        return apeTagSize(file);
    if (endsWithTag(id3v2FooterSize, "3DI"))
        return id3v2TagSize(file.last(id3v2FooterSize));
    return 0;
}

} // namespace

// FFmpeg would unpack these tags, pictures and all, and complain of faults in them past any log offset; and it looks
// for the first MP3 frame only within 64 KiB, which padding can exceed. Either may stand before the other.
ByteView withoutLeadingTags(ByteView file) {
    for (file = withoutLeadingZeros(file); file.size() >= id3v2HeaderSize && asText(file).starts_with("ID3");
         file = withoutLeadingZeros(file))
        file = file.subspan(std::min(id3v2TagSize(file), file.size()));
    return file;
}

// A tag at the end can outweigh a short sound many times, and would then pass for damage.
ByteView withoutTrailingTags(ByteView file) {
    for (std::uint64_t size = trailingTagSize(file); size != 0 && size <= file.size(); size = trailingTagSize(file))
        file = file.first(file.size() - size);
    return file;
}

ByteView withoutLeadingZeros(ByteView bytes) {
    return {std::ranges::find_if(bytes, [](std::uint8_t byte) { return byte != 0; }), bytes.end()};
}

} // namespace lumetra
