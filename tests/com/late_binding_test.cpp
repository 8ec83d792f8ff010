/*
 * Calls the module by name through IDispatch, as a script does. Script looks up a name, invokes
 * the id it got and keeps the result, the exception record and the index of a faulty argument for
 * the test to examine. The tests go from whole uses to single steps: looking up names, converting
 * arguments, refusing wrong calls and placing named or omitted arguments. The last two cover the
 * compiler's error classes. Strings, arrays and objects that come back belong to the test, which
 * frees them with take.
 */
#include "com/client.h"
#include "platform/base64.h"
#include "platform/files.h"
#include "support/scratch_folder.h"

#include <cmath>

namespace lumetra::com {
namespace {

using testing::ElementsAre;

// Automation's mark for an argument that is left out while its position is kept.
const VARIANT omitted = variant(VT_ERROR, DISP_E_PARAMNOTFOUND);

TEST(LateBinding, BuildsAMovieAndHandsItOutInEveryForm) {
    const ScratchFolder folder;
    Script movie(CLSID_Movie);
    EXPECT_EQ(movie.put(u"SchemaLocation", variant(Text(schemaFile))), S_OK);
    // The name is in lower case on purpose, since lookup ignores case.
    ASSERT_EQ(movie.call(u"loadxmlstring", {variant(Text(goodDocument))}), S_OK);
    EXPECT_EQ(movie.get(u"Width") + ' ' + movie.get(u"Height") + ' ' + movie.get(u"Version"), "600 400 2.0");

    const std::string content = movie.get(u"SWFContentBinary");
    EXPECT_THAT(content, testing::StartsWith("FWS"));
    EXPECT_EQ(movie.get(u"SWFContentSize"), std::to_string(content.size()));
    EXPECT_EQ(movie.get(u"SWFContentBase64"), encodeBase64(asBytes(content)));
    // The argument is passed by name: the lookup of the parameter gives its position, which goes
    // in as the named id.
    EXPECT_EQ(movie.call(u"SaveToFile", {variant(Text(folder / "a.swf"))}, movie.ids({u"_fileName"})), S_OK);
    EXPECT_EQ(readFile(folder / "a.swf"), toBytes(asBytes(content)));

    // A result that the caller has no place for is freed.
    DISPPARAMS none{};
    // 7 is the id of SWFContentBinary, whose result is an array that would leak if it were
    // dropped.
    EXPECT_EQ(movie.object->Invoke(7, &IID_NULL, 0, DISPATCH_PROPERTYGET, &none, nullptr, nullptr, nullptr), S_OK);

    EXPECT_EQ(movie.call(u"LoadXMLFile", {variant(Text(folder.write("a.xml", faultyDocument)))}), DISP_E_EXCEPTION);
    // Invoke itself returns just DISP_E_EXCEPTION; the method's own result is in the record, along
    // with two strings that the caller has to free.
    EXPECT_EQ(movie.exception.scode, faultyResult);
    EXPECT_EQ(take(movie.exception.bstrDescription), faultyDescription);
    EXPECT_EQ(take(movie.exception.bstrSource), "Lumetra.Movie.1");
}

TEST(LateBinding, AScriptsTrueIgnoresErrors) {
    Script movie(CLSID_Movie);
    movie.put(u"SchemaLocation", variant(Text(schemaFile)));
    // A script's true is -1 in 16 bits. Any nonzero flag suppresses the error, and 0 brings it
    // back as an exception.
    for (const auto& [flag, result] : {std::pair<std::int16_t, HRESULT>{-1, S_OK}, {0, DISP_E_EXCEPTION}}) {
        movie.put(u"IgnoreErrors", variant(VT_BOOL, flag));
        EXPECT_EQ(movie.call(u"LoadXMLString", {variant(Text(faultyDocument))}), result);
    }
    // The second round alone failed, so there is one pair of strings to free.
    take(movie.exception.bstrDescription);
    take(movie.exception.bstrSource);
}

TEST(LateBinding, LooksUpEachNameOnItsOwn) {
    const Script movie(CLSID_Movie);
    // Case does not matter, and a property is also found with its get_ or put_ prefix. The last
    // two names are parameters, which give their position, here 0, instead of a member's id.
    EXPECT_THAT(movie.ids({u"loadxmlfile", u"SWFContentSize", u"get_SWFContentBinary", u"PUT_IgnoreErrors",
                           u"ResourceLocation", u"LoadXMLString", u"SaveToFile", u"Version", u"SWFContentBase64",
                           u"Width", u"Height", u"SchemaLocation", u"ClassPath", u"_path", u"_xmlData"}),
                ElementsAre(1, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 19, 20, 0, 0));
    // One unknown name fails the whole call, yet the known one still gets its id and the others
    // get -1. A prefix counts only where such an accessor exists: Width can't be put, and
    // LoadXMLFile is no property.
    EXPECT_THAT(movie.ids({u"put_Width", u"Width", u"get_LoadXMLFile", u""}, DISP_E_UNKNOWNNAME),
                ElementsAre(-1, 15, -1, -1));

    const Script compiler(CLSID_CAsCompiler);
    // A parameter's position depends on the method looked up along with it: outputFilename is 2 in
    // CompileData but 1 in CompileFile.
    EXPECT_THAT(compiler.ids({u"CompileData", u"outputFilename", u"Errors"}), ElementsAre(0x6002'0003, 2, 5));
    EXPECT_THAT(compiler.ids({u"CompileFile", u"outputFilename"}), ElementsAre(0x6002'0004, 1));
    EXPECT_THAT(Script(CLSID_CAsErrors).ids({u"Item", u"_NewEnum", u"Count", u"AddError"}),
                ElementsAre(0, -4, 1, 0x6002'0003));
}

/// An object of the client's whose default property is a text.
struct Field final : IDispatch {
    HRESULT QueryInterface(const GUID*, void**) override { return E_NOINTERFACE; }
    // The object lives on the test's stack, so references are not counted and a release must not
    // destroy it.
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    HRESULT GetTypeInfoCount(std::uint32_t*) override { return E_FAIL; }
    HRESULT GetTypeInfo(std::uint32_t, LCID, IUnknown**) override { return E_FAIL; }
    HRESULT GetIDsOfNames(const GUID*, const char16_t* const*, std::uint32_t, LCID, DISPID*) override { return E_FAIL; }
    // Gives out a new string that the caller has to free. As the value is text, a numeric target
    // needs two steps: fetch the default property, then convert "41".
    HRESULT Invoke(DISPID id, const GUID*, LCID, std::uint16_t, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                   std::uint32_t*) override {
        *result = variant(EXPORTED(SysAllocString)(u"41"));
        return id == DISPID_VALUE ? S_OK : DISP_E_MEMBERNOTFOUND;
    }
};

TEST(LateBinding, ConvertsArguments) {
    // These own the strings that the table's variants borrow, so they are declared before it and
    // outlive it.
    const Text number(" +1.5e1 "), word("12 monkeys"), empty("");
    std::int16_t variable = -300;
    VARIANT text = variant(number);
    Field field;
    // Turns a result code into text, so that one column can hold either a value or a failure.
    const auto failure = [](HRESULT result) { return formatText("%X", result); };
    const std::string mismatch = failure(DISP_E_TYPEMISMATCH), overflow = failure(DISP_E_OVERFLOW);

    // Halves round to the even number: 2.5 gives 2, and the currency value 35000, counted in
    // ten-thousandths, is 3.5 and gives 4. 1U << 31 is one more than a signed 32-bit integer can
    // hold, so it overflows as a number but not as text. A text must be a number as a whole, with
    // blanks around it allowed: " +1.5e1 " gives 15, while "12 monkeys" and an empty text are
    // mismatches. A variant with no value at all counts as 0 or as an empty text.
    const struct {
        VARIANT argument;
        std::string asInteger, asText;
    } cases[] = {
        {variant(VT_EMPTY), "0", ""},
        {variant(VT_BOOL, std::int16_t{-1}), "-1", "-1"},
        {variant(VT_UI1, std::uint8_t{200}), "200", "200"},
        {variant(VT_I4, INT32_MIN), "-2147483648", "-2147483648"},
        {variant(VT_UI4, 1U << 31), overflow, "2147483648"},
        {variant(VT_R8, 2.5), "2", "2.5"},
        {variant(VT_R4, 3.6F), "4", "3.6"},
        {variant(VT_R8, std::nan("")), overflow, "nan"},
        {variant(VT_CY, std::int64_t{35'000}), "4", "3.5"},
        {variant(word), mismatch, "12 monkeys"},
        {variant(empty), mismatch, ""},
        {variant(VT_BYREF | VT_I2, &variable), "-300", "-300"},
        {variant(VT_BYREF | VT_VARIANT, &text), "15", " +1.5e1 "},
        {variant(VT_DISPATCH, &field), "41", "41"},
        {variant(VT_DISPATCH, nullptr), mismatch, mismatch},
        {variant(VT_NULL), mismatch, mismatch},
        {variant(VT_BYREF | VT_I4, nullptr), failure(E_POINTER), failure(E_POINTER)},
        {variant(0xFFF), failure(DISP_E_BADVARTYPE), failure(DISP_E_BADVARTYPE)},
    };
    Script movie(CLSID_Movie);
    for (const auto& [argument, asInteger, asText] : cases) {
        // IgnoreErrors stands for integer targets and ClassPath for text ones. The value is read
        // back only if it was accepted, since the same movie still holds the one from an earlier
        // row.
        for (const auto& [name, expected] : {std::pair(u"IgnoreErrors", asInteger), std::pair(u"ClassPath", asText)}) {
            const HRESULT result = movie.put(name, argument);
            EXPECT_EQ(result == S_OK ? movie.get(name) : failure(result), expected) << "type " << argument.vt;
        }
    }
}

TEST(LateBinding, RefusesAFaultyCall) {
    Script movie(CLSID_Movie);
    const VARIANT one = variant(VT_I4, 1);
    EXPECT_EQ(movie.put(u"Width", one), DISP_E_MEMBERNOTFOUND);
    // The name is a parameter, so the lookup succeeds with 0, but no member has that id.
    EXPECT_EQ(movie.call(u"_path"), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(movie.call(u"LoadXMLFile"), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(movie.call(u"Width", {one}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(movie.call(u"LoadXMLFile", {omitted}), DISP_E_PARAMNOTOPTIONAL);
    // The id for a property's new value has no place in a method call.
    EXPECT_EQ(movie.call(u"LoadXMLFile", {one}, {DISPID_PROPERTYPUT}), DISP_E_PARAMNOTFOUND);
    // Two names for one argument: the named ones may not outnumber the arguments.
    EXPECT_EQ(movie.call(u"LoadXMLFile", {one}, {0, 1}), E_INVALIDARG);
    // The reverse case: a property is put, but its value is not marked with the special id.
    EXPECT_EQ(movie.call(u"IgnoreErrors", {one}, {}, DISPATCH_PROPERTYPUT), DISP_E_PARAMNOTFOUND);
    DISPPARAMS none{};
    // 15 is Width, which would succeed with IID_NULL; a different interface id is what gets
    // refused.
    EXPECT_EQ(movie.object->Invoke(15, &IMovie::iid, 0, DISPATCH_PROPERTYGET, &none, nullptr, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
}

TEST(LateBinding, PlacesOptionalAndNamedArguments) {
    Script compiler(CLSID_CAsCompiler);
    const VARIANT one = variant(VT_I4, 1);
    // One byte in an array, owned by this test and lent to the calls below.
    const VARIANT source = variant(VT_ARRAY | VT_UI1, EXPORTED(SafeArrayCreateVector)(VT_UI1, 0, 1));
    // Unnamed arguments are listed last to first, so source is parameter 0 and one is parameter 1.
    EXPECT_EQ(compiler.call(u"CompileData", {one, source}), S_OK);
    // The third parameter may be left out, either by passing fewer arguments or by the omitted
    // mark.
    EXPECT_EQ(compiler.call(u"CompileData", {omitted, one, source}), S_OK);
    EXPECT_EQ(compiler.call(u"CompileData", {source, one}, {0, 1}), S_OK);
    // The named argument goes to parameter 2 and the other to 0. Nothing is left for parameter 1,
    // which is required.
    EXPECT_EQ(compiler.call(u"CompileData", {one, source}, {2}), DISP_E_PARAMNOTOPTIONAL);
    // The unnamed source already fills parameter 0, so the name 0 has nowhere to go. The index
    // reported is that of the named argument in the list.
    EXPECT_EQ(compiler.call(u"CompileData", {one, source}, {0}), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(compiler.faultyArgument, 0U);
    // Read from the end, parameters 0 and 1 both get the array, and parameter 1 can't take one.
    // The index counts in the list as passed, where that argument is at 1.
    EXPECT_EQ(compiler.call(u"CompileData", {one, source, source}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(compiler.faultyArgument, 1U);
    // The calls did not take the array over, so it is freed here, once.
    take(source);

    EXPECT_EQ(compiler.call(u"Errors"), S_OK);
    EXPECT_EQ(compiler.result.vt, VT_DISPATCH);
    // The type says object even though there is none, so a script gets an empty reference and not
    // a failure.
    EXPECT_EQ(compiler.result.pdispVal, nullptr);
}

TEST(LateBinding, AnErrorKeepsEachFieldApart) {
    const std::u16string fields[] = {u"Description", u"Filename", u"Code", u"Line", u"Column", u"Offset", u"Length"};
    Script error(CLSID_CAsError);
    EXPECT_EQ(error.get(u"Filename") + error.get(u"Line"), "(null)0");
    // Each field gets its own index, so two that share storage or have swapped ids show up below.
    // The text fields receive numbers too and convert them.
    for (int i = 0; i < std::ssize(fields); ++i)
        EXPECT_EQ(error.call((u"Set" + fields[i]).c_str(), {variant(VT_I4, i)}), S_OK);
    // A separate loop, so that the fields are read after all of them have been set.
    for (int i = 0; i < std::ssize(fields); ++i) {
        EXPECT_EQ(error.get(fields[i].c_str()), std::to_string(i));
        EXPECT_EQ(error.get((u"Get" + fields[i]).c_str()), std::to_string(i));
    }
}

TEST(LateBinding, TheErrorListStaysEmpty) {
    Script errors(CLSID_CAsErrors);
    const VARIANT one = variant(VT_I4, 1);
    // The call is accepted and reports success, but adds nothing, as the count below shows.
    EXPECT_EQ(errors.call(u"AddError", std::vector(6, one)), S_OK);
    EXPECT_EQ(errors.get(u"Count"), "0");
    EXPECT_EQ(errors.get(u"_NewEnum"), "(type 13)");

    // Leaves a description on this thread. Item fails without one of its own, and the null text
    // below proves that the old one was not passed off as its reason.
    movieWithSchema()->LoadXMLString(Text(faultyDocument));
    EXPECT_EQ(errors.call(u"Item", {one}), DISP_E_EXCEPTION);
    EXPECT_EQ(errors.exception.scode, E_INVALIDARG);
    EXPECT_EQ(take(errors.exception.bstrDescription), "(null)");
}

} // namespace
} // namespace lumetra::com
