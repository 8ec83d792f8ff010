// A client that knows COM's binary layout and nothing of lumetra.h: ids are bytes, and members are slot numbers.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include <dlfcn.h>

namespace {

using Id = std::array<std::uint32_t, 4>;

constexpr Id nullId{};
// An id is written as four little-endian words, so the bytes C0 00 00 00 appear as 0x000000C0 and
// the closing 00 00 00 46 as 0x46000000.
constexpr Id classFactoryId{0x00000001, 0x00000000, 0x000000C0, 0x46000000};
constexpr Id dispatchId{0x00020400, 0x00000000, 0x000000C0, 0x46000000};
constexpr Id enumVariantId{0x00020404, 0x00000000, 0x000000C0, 0x46000000};
constexpr Id errorInfoId{0x1CF2B120, 0x101B547D, 0x0008658E, 0x19D12B2B};
constexpr Id supportErrorInfoId{0xDF0B3D60, 0x101B548F, 0x0008658E, 0x19D12B2B};

// The id to ask the module for, and the interface whose slots the tests then call by number.
struct Class {
    Id id, interfaceId;
};
constexpr Class movieClass{{0xE746DFBF, 0x4276498F, 0x60D4FFB2, 0x686512F8},
                           {0x49AAD002, 0x4A9740F9, 0x75917C87, 0xF7D1CE93}};
constexpr Class compilerClass{{0xD3244397, 0x4654AB2D, 0x66A420BB, 0x2F0979CA},
                              {0xD45F5CE5, 0x47D61536, 0x8D0F4686, 0xEBCA6D7C}};
constexpr Class errorClass{{0xEFA4DD8A, 0x40817A0A, 0xFA1739A2, 0x5B0E0E47},
                           {0xAF33FB2B, 0x42D357B5, 0xE569D2A4, 0xEE4012E0}};
constexpr Class errorsClass{{0x91929010, 0x4F5AB397, 0xCF46CEB7, 0x171BACD0},
                            {0x3A215ACD, 0x4B3AFC53, 0xF29CB480, 0x995231D6}};

/// A structure as 64-bit words, to be read by offset.
template <std::size_t bytes> using Block = std::array<std::uint64_t, bytes / 8>;

template <class T> T at(const void* start, std::ptrdiff_t offset) {
    T value;
    // Copying avoids alignment and aliasing trouble when foreign memory is read. The offset may be
    // negative, as for a string's length prefix.
    std::memcpy(&value, static_cast<const char*>(start) + offset, sizeof(T));
    return value;
}

// The parameter types here are equal to the module's in layout alone.
template <class... Arguments>
__attribute__((no_sanitize("undefined"))) std::uint32_t call(void* function, Arguments... arguments) {
    // The signature is deduced from the arguments at the call, so their widths must match the
    // callee's: a plain literal passes as a 32-bit integer.
    return reinterpret_cast<std::uint32_t (*)(Arguments...)>(function)(arguments...);
}

// An object's first word points to its method table, and the object itself is passed as the first
// argument. Slots 0 to 2 are QueryInterface, AddRef and Release; in a dispatch interface 3 to 6
// follow, and the members of its own start at 7.
std::uint32_t slot(void* object, int number, auto... arguments) {
    return call(at<void**>(object, 0)[number], object, arguments...);
}

/// A length-prefixed string in the client's own memory.
std::u16string prefixed(const std::u16string& text) {
    // The length in bytes takes two 16-bit units, low half first, so "here" is preceded by 8 and
    // 0. Callers pass the address of element 2. The high half is fixed at 0, which limits the text
    // to 32767 units. A temporary lives until the end of the calling statement.
    return std::u16string{static_cast<char16_t>(text.size() * 2), 0} + text;
}

class BinaryLayout : public testing::Test {
protected:
    void TearDown() override {
        for (void* object : held_)
            slot(object, 2);
        // Asked after the releases, so a reference leaked by the test shows up here as a nonzero
        // answer. The module must stay loaded until then, since the releases run its code.
        EXPECT_EQ(exported("DllCanUnloadNow"), 0U);
        dlclose(module_);
    }

    std::uint32_t exported(const char* name, auto... arguments) { return call(dlsym(module_, name), arguments...); }

    /// The place for an interface pointer that is released when the test ends.
    void** hold() { return &held_.emplace_back(); }

    void* create(const Class& served) {
        EXPECT_EQ(exported("DllGetClassObject", &served.id, &classFactoryId, hold()), 0U);
        // The pointer is copied out before the next hold(), because growing the vector may move
        // its elements.
        void* factory = held_.back();
        EXPECT_EQ(slot(factory, 3, nullptr, &served.interfaceId, hold()), 0U);
        return held_.back();
    }

    void* query(void* object, const Id& id) {
        EXPECT_EQ(slot(object, 0, &id, hold()), 0U);
        return held_.back();
    }

    static std::int32_t number(void* object, int getter) {
        // Starts at -1 so that a getter which reports success without writing is noticed.
        std::int32_t value = -1;
        EXPECT_EQ(slot(object, getter, &value), 0U);
        return value;
    }

    std::u16string take(char16_t* text) {
        // The four bytes before the text hold its length in bytes, without the terminator that the
        // next line checks. The module allocated the string, so the module frees it.
        const std::u16string copy(text, at<std::uint32_t>(text, -4) / 2);
        EXPECT_EQ(text[copy.size()], 0);
        exported("SysFreeString", text);
        return copy;
    }

    std::u16string text(void* object, int getter) {
        char16_t* value = nullptr;
        EXPECT_EQ(slot(object, getter, &value), 0U);
        return take(value);
    }

    void* module_ = dlopen(LUMETRA_MODULE, RTLD_NOW);
    std::vector<void*> held_;
};

TEST_F(BinaryLayout, Movie) {
    void* movie = create(movieClass);
    const std::u16string schema = u"" LUMETRA_SOURCE_DIR "/share/xswf.xsd";
    // The setters get different texts, so the joined result below shows a pair of slots that were
    // mixed up.
    slot(movie, 13, &prefixed(u"here")[2]);
    slot(movie, 21, &prefixed(schema)[2]);
    slot(movie, 23, &prefixed(u"classes")[2]);
    EXPECT_EQ(text(movie, 12) + text(movie, 16) + text(movie, 22) + text(movie, 20), u"here2.0classes" + schema);

    ASSERT_EQ(slot(movie, 14, &prefixed(u"<movie width='30' height='20'/>")[2]), 0U);
    // The size comes back at twenty units per pixel: 30 by 20 gives 600 by 400.
    EXPECT_EQ(std::pair(number(movie, 18), number(movie, 19)), std::pair(600, 400));
    EXPECT_EQ(slot(movie, 15, &prefixed(u"/dev/null")[2]), 0U);

    Block<24> variant;
    ASSERT_EQ(slot(movie, 9, &variant), 0U);
    // 0x2011 joins the array flag 0x2000 with the byte type 0x11. The content of a variant starts
    // at offset 8.
    EXPECT_EQ(at<std::uint16_t>(&variant, 0), 0x2011);
    const void* array = at<void*>(&variant, 8);
    // The array header has the number of dimensions at 0, the element size at 4, the data pointer
    // at 16, the element count at 24 and the lower bound at 28.
    EXPECT_EQ(at<std::uint16_t>(array, 0), 1);
    EXPECT_EQ(at<std::uint32_t>(array, 4), 1U);
    EXPECT_EQ(std::string(at<char*>(array, 16), 3), "FWS");
    EXPECT_EQ(at<std::int32_t>(array, 24), number(movie, 8));
    EXPECT_EQ(at<std::int32_t>(array, 28), 0);
    // Frees the array, so that the block can take the next result.
    EXPECT_EQ(exported("VariantClear", &variant), 0U);
    ASSERT_EQ(slot(movie, 17, &variant), 0U);
    EXPECT_EQ(at<std::uint16_t>(&variant, 0), 8);
    // "RldT" is Base64 for "FWS". Taking the string frees it, so this variant is not cleared
    // again.
    EXPECT_EQ(take(at<char16_t*>(&variant, 8)).substr(0, 4), u"RldT");

    slot(movie, 11, 0x12345678);
    EXPECT_EQ(number(movie, 10), 0x12345678);
}

TEST_F(BinaryLayout, Failures) {
    void* movie = create(movieClass);
    std::u16string file = prefixed(u"a.xml");
    EXPECT_EQ(slot(query(movie, supportErrorInfoId), 3, &movieClass.interfaceId), 0U);
    // No schema location was set on this movie, so loading fails before the file name matters.
    EXPECT_EQ(slot(movie, 7, &file[2]), 0x80001005);
    ASSERT_EQ(exported("GetErrorInfo", 0, hold()), 0U);
    EXPECT_EQ(text(query(held_.back(), errorInfoId), 5), u"XML schema file is not found.");

    void* dispatch = query(movie, dispatchId);
    const char16_t* name = u"LoadXMLFile";
    std::int32_t id = 0;
    EXPECT_EQ(slot(dispatch, 5, &nullId, &name, 1, 0, &id), 0U);
    // The first word holds the type in its low 16 bits, 8 for a string, and the second holds the
    // pointer.
    Block<24> argument{8, reinterpret_cast<std::uint64_t>(&file[2])};
    // The third word packs two 32-bit counts: one argument in the low half and no named ones in
    // the high half.
    Block<24> parameters{reinterpret_cast<std::uint64_t>(&argument), 0, 1};
    Block<64> exception;
    ASSERT_EQ(slot(dispatch, 6, id, &nullId, 0, 1, &parameters, nullptr, &exception, nullptr), 0x80020009);
    // The exception record has the source at 8, the description at 16 and the result code at 56.
    // Its strings belong to the caller, hence take.
    EXPECT_EQ(take(at<char16_t*>(&exception, 8)), u"Lumetra.Movie.1");
    EXPECT_EQ(take(at<char16_t*>(&exception, 16)), u"XML schema file is not found.");
    EXPECT_EQ(at<std::uint32_t>(&exception, 56), 0x80001005);
}

TEST_F(BinaryLayout, CompilerClasses) {
    // Points at itself so that it is not null, which proves that the call below writes the null.
    void* none = &none;
    EXPECT_EQ(slot(create(compilerClass), 14, &none), 0U);
    EXPECT_EQ(none, nullptr);

    void* error = create(errorClass);
    slot(error, 15, &prefixed(u"what")[2]);
    slot(error, 17, &prefixed(u"where")[2]);
    EXPECT_EQ(text(error, 7) + text(error, 8) + text(error, 14) + text(error, 16), u"whatwherewhatwhere");
    for (int field = 0; field < 5; ++field) {
        // The setters sit two slots apart. Field 2 is set through slot 23 and read back through
        // slots 11 and 22, and its value 102 differs from its neighbours'.
        slot(error, 19 + 2 * field, 100 + field);
        EXPECT_EQ(number(error, 9 + field), 100 + field);
        EXPECT_EQ(number(error, 18 + 2 * field), 100 + field);
    }

    void* errors = create(errorsClass);
    EXPECT_EQ(slot(errors, 7, 1, &none), 0x80070057);
    EXPECT_EQ(number(errors, 9), 0);
    ASSERT_EQ(slot(errors, 8, hold()), 0U);
    Block<24> item;
    // The list is empty, so asking for one item returns 1, meaning fewer than requested. The place
    // for the count may be null when one item is asked for.
    EXPECT_EQ(slot(query(held_.back(), enumVariantId), 3, 1, &item, nullptr), 1U);
}

} // namespace
