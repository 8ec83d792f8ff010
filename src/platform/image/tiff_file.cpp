/*
 * Opens a TIFF image held in memory by giving libtiff callbacks in place of a file, and turns what
 * libtiff reports into exceptions. The object's own address is the client handle, through which
 * the callbacks reach the bytes, the read position and the stored message. The message handlers
 * only record text, because no exception may pass through libtiff; `check` throws it later. Code
 * that reads through the handle therefore has to call `check` after its libtiff calls.
 */
#include "platform/image/tiff_file.h"

#include "platform/image/image_input.h"
#include "platform/size_limits.h"

#include <cstdio>
#include <string>

namespace lumetra {
namespace {

/// Keeps a message from the process-wide handlers, which print it.
constexpr int handled = 1;

/// These codecs only warn of data that they could not read, and make up the pixels.
bool tellsOfLostData(std::string_view module, std::string_view warning) {
    // The last test sees the format string, not the finished message, so it can only match words
    // that stand before any conversion.
    return module.starts_with("Fax") || module == "JPEGLib" || warning.starts_with("Improper JPEG strip");
}

} // namespace

TiffFile::TiffFile(ByteView bytes) : bytes_(bytes) {
    const Handle<TIFFOpenOptions, TIFFOpenOptionsFree> options(TIFFOpenOptionsAlloc());
    if (!options)
        throw std::bad_alloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), onError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), onWarning, this);
    // Sizes in a file's tags are only claims; a single allocation of more than 512 MiB fails
    // instead of being tried.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), maxResourceBytes);

    // The file is opened with "r", so a write is answered with failure.
    const auto onWrite = [](thandle_t, void*, tmsize_t) -> tmsize_t { return -1; };
    const auto onClose = [](thandle_t) { return 0; };
    const auto onSize = [](thandle_t self) -> toff_t { return of(self).bytes_.size(); };
    const auto onUnmap = [](thandle_t, void*, toff_t) {};
    tiff_.reset(
        TIFFClientOpenExt("TIFF", "r", this, onRead, onWrite, onSeek, onClose, onSize, onMap, onUnmap, options.get()));
    // A page that opens may still have had errors, in tags that the picture can do without.
    if (tiff_)
        firstError_ = {};
    // When opening failed, the stored message is still there and becomes the text of the
    // exception.
    check(tiff_ != nullptr);
}

// Nothing clears a message after the constructor, so once one is stored each later call throws,
// even with `succeeded` true.
void TiffFile::check(bool succeeded) const {
    const std::string_view cause = firstError_.data();
    if (!succeeded || !cause.empty())
        throw ImageError("The TIFF image cannot be read: " + std::string(cause.empty() ? "It is corrupt" : cause));
}

tmsize_t TiffFile::onRead(thandle_t self, void* target, tmsize_t count) {
    TiffFile& file = of(self);
    // `onSeek` may have gone past the end. With 100 bytes and position 120, the subspan starts at
    // 100 and is empty.
    ImageInput input(file.bytes_.subspan(std::min<toff_t>(file.position_, file.bytes_.size())));
    const std::size_t copied = input.copyTo(target, count);
    file.position_ += copied;
    return static_cast<tmsize_t>(copied);
}

toff_t TiffFile::onSeek(thandle_t self, toff_t offset, int origin) {
    TiffFile& file = of(self);
    // `toff_t` is unsigned, so a negative offset arrives wrapped and the sum wraps back: -8 from
    // the end of 100 bytes gives 92.
    const toff_t base = origin == SEEK_CUR ? file.position_ : origin == SEEK_END ? file.bytes_.size() : 0;
    return file.position_ = base + offset;
}

// libtiff may use this pointer until the file is closed, so the bytes must stay in place that
// long.
int TiffFile::onMap(thandle_t self, void** start, toff_t* size) {
    // libtiff treats a mapped file as read-only.
    *start = const_cast<std::uint8_t*>(of(self).bytes_.data());
    *size = of(self).bytes_.size();
    return true;
}

int TiffFile::onError(TIFF*, void* self, const char*, const char* format, va_list arguments) {
    auto& text = of(self).firstError_;
    // Only the first message is kept; `vsnprintf` cuts it to 255 characters and a terminator.
    if (text.front() == '\0')
        std::vsnprintf(text.data(), text.size(), format, arguments);
    return handled;
}

int TiffFile::onWarning(TIFF* tiff, void* self, const char* module, const char* format, va_list arguments) {
    // The null test must come first, since a `string_view` cannot be made from a null pointer.
    // Other warnings are dropped.
    return module && tellsOfLostData(module, format) ? onError(tiff, self, module, format, arguments) : handled;
}

} // namespace lumetra
