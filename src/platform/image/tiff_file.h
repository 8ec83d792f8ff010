// A TIFF file in memory, opened through libtiff with handlers of its own.
#pragma once

#include "platform/bytes.h"
#include "platform/handle.h"

#include <array>
#include <cstdarg>

#include <tiffio.h>

namespace lumetra {

class TiffFile {
public:
    /// Opens the first page.
    explicit TiffFile(ByteView bytes);
    TiffFile(const TiffFile&) = delete;
    TiffFile& operator=(const TiffFile&) = delete;

    TIFF* handle() const { return tiff_.get(); }

    /// The value of a tag that has a single one, or its default. `T` must be the type that libtiff gives the tag.
    template <class T> T field(std::uint32_t tag) const {
        T value{};
        TIFFGetFieldDefaulted(handle(), tag, &value);
        return value;
    }

    /// Throws if a call failed, or if libtiff has reported lost data and carried on.
    void check(bool succeeded) const;

private:
    static TiffFile& of(void* self) { return *static_cast<TiffFile*>(self); }
    static tmsize_t onRead(thandle_t self, void* target, tmsize_t count);
    static toff_t onSeek(thandle_t self, toff_t offset, int origin);
    static int onMap(thandle_t self, void** start, toff_t* size);
    static int onError(TIFF*, void* self, const char* module, const char* format, va_list arguments);
    static int onWarning(TIFF*, void* self, const char* module, const char* format, va_list arguments);

    ByteView bytes_;
    toff_t position_ = 0;
    std::array<char, 256> firstError_{};
    Handle<TIFF, TIFFClose> tiff_;
};

} // namespace lumetra
