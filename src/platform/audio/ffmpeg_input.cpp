#include "platform/audio/ffmpeg_input.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <functional>
#include <string_view>

namespace lumetra {
namespace {

using namespace std::string_view_literals;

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

constexpr std::size_t riffHeaderSize = 12, chunkHeaderSize = 8, chunkIdSize = 4;
constexpr std::string_view riffPaddingId = "JUNK";
/// What tells how to read the samples, and the samples.
constexpr std::string_view soundChunkIds[] = {"fmt ", "fact", "data"};

// The GUIDs of ASF objects, as they stand in a file.
constexpr std::string_view asfPaddingId = "\x74\xD4\x06\x18\xDF\xCA\x09\x45\xA4\xBA\x9A\xAB\xCB\x96\xAA\xE8"sv;
/// Metadata, whose fields FFmpeg keeps in a list that it searches through for each, and markers, each of which it
/// looks for among those of an earlier list.
constexpr std::string_view asfMetadataIds[] = {
    "\x33\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C"sv, // content description
    "\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50"sv, // extended content description
    "\xEA\xCB\xF8\xC5\xAF\x5B\x77\x48\x84\x67\xAA\x8C\x44\xFA\x4C\xCA"sv, // metadata
    "\x94\x1C\x23\x44\x98\x94\xD1\x49\xA1\x41\x1D\x13\x4E\x45\x70\x54"sv, // metadata library
    "\x01\xCD\x87\xF4\x51\xA9\xCF\x11\x8E\xE6\x00\xC0\x0C\x20\x53\x65"sv, // marker
};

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

DemuxerInput::DemuxerInput(ByteView file, AudioContainer container)
    : bytes_(withoutLeadingTags(container == AudioContainer::Mp3 ? withoutTrailingTags(file) : file)) {
    if (container == AudioContainer::Wave)
        maskChunks();
    else if (container == AudioContainer::Asf)
        maskObjects();
}

std::size_t DemuxerInput::read(std::size_t position, std::span<std::uint8_t> target) const {
    const ByteView unread = bytes_.subspan(std::min(position, bytes_.size()));
    const std::size_t count = std::min(target.size(), unread.size()), end = position + count;
    std::copy_n(unread.begin(), count, target.begin());
    // An id that begins before the bytes read may end within them.
    const auto idEnd = [&](std::size_t id) { return id + paddingId_.size(); };
    for (auto at = std::ranges::upper_bound(maskedIds_, position, {}, idEnd); at != maskedIds_.end() && *at < end;
         ++at) {
        const std::size_t from = std::max(*at, position), to = std::min(*at + paddingId_.size(), end);
        std::copy(paddingId_.begin() + (from - *at), paddingId_.begin() + (to - *at),
                  target.begin() + (from - position));
    }
    return count;
}

// The chunks follow one another as the demuxer walks them, each from an even offset.
void DemuxerInput::maskChunks() {
    paddingId_ = riffPaddingId;
    for (std::uint64_t at = riffHeaderSize; at + chunkHeaderSize <= bytes_.size();) {
        const ByteView header = bytes_.subspan(at, chunkHeaderSize);
        if (std::ranges::count(soundChunkIds, asText(header.first(chunkIdSize))) == 0)
            mask(at);
        const std::uint64_t size = littleEndian(header.subspan(chunkIdSize));
        at += chunkHeaderSize + size + size % 2;
    }
}

// The demuxer takes some objects apart and steps into others, so the ids are looked for everywhere rather than where
// a walk of the header comes to. Sixteen bytes of an id turn up nowhere by chance.
void DemuxerInput::maskObjects() {
    paddingId_ = asfPaddingId;
    const std::string_view text = asText(bytes_);
    for (const std::string_view id : asfMetadataIds) {
        const std::boyer_moore_horspool_searcher searcher(id.begin(), id.end());
        for (auto at = std::search(text.begin(), text.end(), searcher); at != text.end();
             at = std::search(at + 1, text.end(), searcher))
            mask(at - text.begin());
    }
    std::ranges::sort(maskedIds_);
}

void DemuxerInput::mask(std::size_t at) {
    // With room for the list to grow into.
    memory_.add(2.0 * sizeof at);
    maskedIds_.push_back(at);
}

} // namespace lumetra
