/*
 * Calls the module through its declared interfaces, as a compiled client does. The first tests
 * cover building a movie, the error description kept for a thread, and null arguments. The Module
 * tests cover refusals and the moment at which the module may be unloaded. The module stays loaded
 * between tests, so an object or lock left over by one would upset the unload checks of another.
 */
#include "com/client.h"
#include "platform/base64.h"
#include "platform/files.h"
#include "support/scratch_folder.h"

#include <thread>

namespace lumetra::com {
namespace {

// Takes the calling thread's description away, so a second call finds none. The result has to
// agree with the pointer: S_OK with a description, S_FALSE without.
Reference<IErrorInfo> takeErrorInfo() {
    IErrorInfo* info = nullptr;
    const HRESULT result = EXPORTED(GetErrorInfo)(0, &info);
    EXPECT_EQ(result, info ? S_OK : S_FALSE);
    return Reference<IErrorInfo>(info);
}

TEST(EarlyBinding, BuildsAMovieAndHandsItOutInEveryForm) {
    const ScratchFolder folder;
    const auto movie = movieWithSchema();
    // The file name has a letter outside ASCII, to prove that the path survives the way from UTF-8
    // to UTF-16 and back.
    ASSERT_EQ(movie->LoadXMLFile(Text(folder.write("Ж.xml", goodDocument))), S_OK);

    const std::string content = read(movie, &IMovie::get_SWFContentBinary);
    EXPECT_THAT(content, testing::StartsWith("FWS"));
    // The size, the Base64 text and the saved file are all compared with the one binary result.
    EXPECT_EQ(read(movie, &IMovie::get_SWFContentSize), std::ssize(content));
    EXPECT_EQ(read(movie, &IMovie::get_SWFContentBase64), encodeBase64(asBytes(content)));
    EXPECT_EQ(movie->SaveToFile(Text(folder / "Ж.swf")), S_OK);
    EXPECT_EQ(readFile(folder / "Ж.swf"), toBytes(asBytes(content)));
}

TEST(EarlyBinding, AFailureIsDescribedOnceAndToItsOwnThread) {
    const auto movie = movieWithSchema();
    const auto support = query<ISupportErrorInfo>(*movie);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(&IMovie::iid), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(&IDispatch::iid), S_FALSE);

    EXPECT_EQ(movie->LoadXMLString(Text(faultyDocument)), faultyResult);
    // The other thread must neither see this thread's description nor replace it with the one from
    // its own failure. It is joined before the description is read here.
    std::thread([] {
        EXPECT_FALSE(takeErrorInfo());
        EXPECT_LT(movieWithSchema()->LoadXMLString(nullptr), 0); // Never asked about, and so freed with the thread.
    }).join();

    const auto info = takeErrorInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(read(info, &IErrorInfo::GetDescription), faultyDescription);
    EXPECT_EQ(read(info, &IErrorInfo::GetSource), "Lumetra.Movie.1");
    GUID interfaceId{};
    info->GetGUID(&interfaceId);
    // The description names the interface that failed, not just the class.
    EXPECT_EQ(interfaceId, IMovie::iid);
    EXPECT_FALSE(takeErrorInfo());

    // The low byte of 0x100 is zero, so the flag would be lost if the value were narrowed to a
    // byte.
    movie->put_IgnoreErrors(0x100);
    EXPECT_EQ(movie->LoadXMLString(Text("<")), S_OK);
    EXPECT_FALSE(takeErrorInfo());
}

TEST(EarlyBinding, ResourceLocationReachesTheLoadAndMayBeNull) {
    const auto movie = movieWithSchema();
    // A new movie has an empty location. After null is put, the getter gives null back, which take
    // shows as "(null)".
    EXPECT_EQ(read(movie, &IMovie::get_ResourceLocation), "");
    const Text document("<movie><objects><image src='banner.png'/></objects></movie>");

    movie->put_ResourceLocation(Text(LUMETRA_SOURCE_DIR "/examples/media"));
    EXPECT_EQ(movie->LoadXMLString(document), S_OK);
    movie->put_ResourceLocation(nullptr);
    // The image name is relative, so the same document fails once the location is gone.
    EXPECT_LT(movie->LoadXMLString(document), 0);
    EXPECT_EQ(read(movie, &IMovie::get_ResourceLocation), "(null)");
    // Unlike the getters in the next test, this one accepts a null place for its result.
    EXPECT_EQ(movie->get_ResourceLocation(nullptr), S_OK);
}

TEST(EarlyBinding, ANullPointerIsAnErrorWithoutAStaleDescription) {
    const auto movie = movieWithSchema();
    const auto factory = factoryOf(CLSID_Movie);
    void* object = nullptr;
    DISPID id = 0;
    const char16_t* noName = nullptr;
    // Claims one argument while the argument pointer is null.
    DISPPARAMS noArguments{.cArgs = 1};
    // Leaves a description behind on purpose. The failing getter below has to remove it, or a
    // client would read the wrong reason.
    movie->LoadXMLString(Text(faultyDocument));
    EXPECT_EQ(movie->get_Width(nullptr), E_POINTER);
    EXPECT_FALSE(takeErrorInfo());

    const HRESULT results[] = {
        movie->get_SWFContentSize(nullptr),
        movie->get_SWFContentBinary(nullptr),
        movie->get_Version(nullptr),
        movie->QueryInterface(nullptr, &object),
        movie->QueryInterface(&IMovie::iid, nullptr),
        movie->GetTypeInfoCount(nullptr),
        movie->GetIDsOfNames(&IID_NULL, nullptr, 1, 0, &id),
        movie->GetIDsOfNames(&IID_NULL, &noName, 1, 0, &id),
        movie->Invoke(1, &IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
        movie->Invoke(1, &IID_NULL, 0, DISPATCH_METHOD, &noArguments, nullptr, nullptr, nullptr),
        query<ISupportErrorInfo>(*movie)->InterfaceSupportsErrorInfo(nullptr),
        factory->CreateInstance(nullptr, &IMovie::iid, nullptr),
        EXPORTED(DllGetClassObject)(nullptr, &IClassFactory::iid, &object),
        EXPORTED(DllGetClassObject)(&CLSID_Movie, &IClassFactory::iid, nullptr),
        EXPORTED(GetErrorInfo)(0, nullptr),
        create<IAsCompiler>(CLSID_CAsCompiler)->get_Errors(nullptr),
        create<IAsErrors>(CLSID_CAsErrors)->get_Item(0, nullptr),
    };
    EXPECT_THAT(results, testing::Each(E_POINTER));

    // The methods of this class answer null with E_INVALIDARG, not with the E_POINTER expected
    // above.
    const auto error = create<IAsError>(CLSID_CAsError);
    EXPECT_THAT((std::vector{error->get_Code(nullptr), error->GetFilename(nullptr), error->SetDescription(nullptr)}),
                testing::Each(E_INVALIDARG));
}

TEST(Module, RefusesWhatItDoesNotServe) {
    const auto factory = factoryOf(CLSID_Movie);
    // Not null at first, so the check below proves that a refused request clears it.
    void* object = &object;
    EXPECT_EQ(EXPORTED(DllGetClassObject)(&IMovie::iid, &IClassFactory::iid, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    // A non-null outer object asks for aggregation, which is refused even though IUnknown is
    // requested.
    EXPECT_EQ(factory->CreateInstance(factory.get(), &IUnknown::iid, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, &IAsError::iid, &object), E_NOINTERFACE);
    EXPECT_FALSE(query<IDispatch>(*factory));
    // 0x80000000 units take 2^32 bytes, which do not fit the 32-bit length prefix.
    EXPECT_EQ(EXPORTED(SysAllocStringLen)(nullptr, 0x8000'0000), nullptr);
    EXPECT_EQ(EXPORTED(SafeArrayCreateVector)(VT_I4, 0, 1), nullptr);
}

TEST(Module, CanUnloadWhenTheLastObjectAndLockAreGone) {
    const auto canUnload = EXPORTED(DllCanUnloadNow);
    // Holds only if earlier tests in the same process have released their objects.
    EXPECT_EQ(canUnload(), S_OK);

    auto movie = movieWithSchema();
    // Nothing here takes the description that this failure leaves, yet the module must still
    // report S_OK once the objects are gone.
    movie->LoadXMLString(Text(faultyDocument));
    auto support = query<ISupportErrorInfo>(*movie);
    // COM identifies an object by its IUnknown pointer, which must be the same whichever interface
    // is asked.
    EXPECT_EQ(query<IUnknown>(*support), query<IUnknown>(*movie));
    movie.reset();
    EXPECT_EQ(canUnload(), S_FALSE);
    support.reset();
    EXPECT_EQ(canUnload(), S_OK);

    // An unlock without a lock must not count below zero. If it did, the lock on the next line
    // would just bring the count back to 0 and canUnload would give S_OK.
    factoryOf(CLSID_Movie)->LockServer(false);
    factoryOf(CLSID_Movie)->LockServer(true);
    EXPECT_EQ(canUnload(), S_FALSE);
    // Another class's factory lifts the lock, so the count belongs to the module and not to one
    // factory.
    factoryOf(CLSID_CAsError)->LockServer(false);
    EXPECT_EQ(canUnload(), S_OK);
}

TEST(Module, AnEnumeratorOutlivesItsEmptyCollection) {
    IUnknown* found = nullptr;
    // The collection is a temporary and is gone after this statement, while the enumerator lives
    // on.
    ASSERT_EQ(create<IAsErrors>(CLSID_CAsErrors)->get__NewEnum(&found), S_OK);
    IEnumVARIANT* copy = nullptr;
    // The first enumerator is released at the end of this statement, so from here on the copy
    // alone keeps the module in use.
    ASSERT_EQ(query<IEnumVARIANT>(*Reference<IUnknown>(found))->Clone(&copy), S_OK);
    EXPECT_EQ(EXPORTED(DllCanUnloadNow)(), S_FALSE);

    VARIANT item;
    // Starts at 1 to show that Next writes the 0.
    std::uint32_t fetched = 1;
    EXPECT_EQ(copy->Next(1, &item, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0U);
    // This is a plain pointer, so its count is given back by hand before the last check.
    copy->Release();
    EXPECT_EQ(EXPORTED(DllCanUnloadNow)(), S_OK);
}

} // namespace
} // namespace lumetra::com
