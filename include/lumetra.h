// Everything that a C++17 client of liblumetra.so needs: COM's types, the classes' interfaces, and creation by ProgID.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <dlfcn.h>
#include <strings.h>

namespace lumetra::com {

// Results

/// Negative for a failure.
using HRESULT = std::int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr auto E_NOINTERFACE = static_cast<HRESULT>(0x8000'4002);
constexpr auto E_POINTER = static_cast<HRESULT>(0x8000'4003);
constexpr auto E_FAIL = static_cast<HRESULT>(0x8000'4005);
constexpr auto E_OUTOFMEMORY = static_cast<HRESULT>(0x8007'000E);
constexpr auto E_INVALIDARG = static_cast<HRESULT>(0x8007'0057);
constexpr auto DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x8002'0001);
constexpr auto DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x8002'0003);
constexpr auto DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x8002'0004);
constexpr auto DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x8002'0005);
constexpr auto DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x8002'0006);
constexpr auto DISP_E_BADVARTYPE = static_cast<HRESULT>(0x8002'0008);
constexpr auto DISP_E_EXCEPTION = static_cast<HRESULT>(0x8002'0009);
constexpr auto DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002'000A);
constexpr auto DISP_E_BADINDEX = static_cast<HRESULT>(0x8002'000B);
constexpr auto DISP_E_ARRAYISLOCKED = static_cast<HRESULT>(0x8002'000D);
constexpr auto DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002'000E);
constexpr auto DISP_E_PARAMNOTOPTIONAL = static_cast<HRESULT>(0x8002'000F);
constexpr auto CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x8004'0110);
constexpr auto CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x8004'0111);
constexpr auto REGDB_E_READREGDB = static_cast<HRESULT>(0x8004'0150);
constexpr auto REGDB_E_WRITEREGDB = static_cast<HRESULT>(0x8004'0151);
constexpr auto CO_E_CLASSSTRING = static_cast<HRESULT>(0x8004'01F3);
constexpr auto CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x8004'01F8);

// Values

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

inline bool operator==(const GUID& a, const GUID& b) {
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

/// Reads "{E746DFBF-498F-4276-B2FF-D460F8126568}", in either case.
constexpr std::optional<GUID> parseGuid(std::string_view text) {
    constexpr std::string_view pattern = "{........-....-....-....-............}";
    constexpr std::string_view digits = "0123456789abcdef0123456789ABCDEF";
    if (text.size() != pattern.size())
        return std::nullopt;
    std::uint64_t halves[2] = {};
    for (std::size_t i = 0, count = 0; i < text.size(); ++i) {
        if (pattern[i] == '.' && digits.find(text[i]) != digits.npos) {
            std::uint64_t& half = halves[count++ / 16];
            half = half << 4 | digits.find(text[i]) % 16;
        } else if (pattern[i] == '.' || pattern[i] != text[i]) {
            return std::nullopt;
        }
    }
    GUID id{std::uint32_t(halves[0] >> 32), std::uint16_t(halves[0] >> 16), std::uint16_t(halves[0]), {}};
    for (int i = 0; i < 8; ++i)
        id.Data4[i] = std::uint8_t(halves[1] >> (56 - 8 * i));
    return id;
}

/// UTF-16 text that follows its 32-bit length in bytes and ends in a zero. Null reads as empty.
using BSTR = char16_t*;

/// Always of one dimension and of bytes.
struct SAFEARRAY {
    std::uint16_t cDims;
    std::uint16_t fFeatures;
    std::uint32_t cbElements;
    std::uint32_t cLocks;
    void* pvData;
    struct {
        std::uint32_t cElements;
        std::int32_t lLbound;
    } rgsabound[1];
};

using VARTYPE = std::uint16_t;

constexpr VARTYPE VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_CY = 6, VT_BSTR = 8,
                  VT_DISPATCH = 9, VT_ERROR = 10, VT_BOOL = 11, VT_VARIANT = 12, VT_UNKNOWN = 13, VT_I1 = 16,
                  VT_UI1 = 17, VT_UI2 = 18, VT_UI4 = 19, VT_I8 = 20, VT_UI8 = 21, VT_INT = 22, VT_UINT = 23;
/// Flags to combine with a type.
constexpr VARTYPE VT_ARRAY = 0x2000, VT_BYREF = 0x4000;

struct IUnknown;
struct IDispatch;

struct VARIANT {
    VARTYPE vt;
    std::uint16_t wReserved[3];
    union {
        void* record[2]; ///< The widest member, which gives a VARIANT its size.
        std::int16_t iVal;
        std::int32_t lVal;
        std::int64_t llVal;
        double dblVal;
        std::int16_t boolVal; ///< True is -1.
        HRESULT scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        void* byref;
    };
};

// Late binding

using DISPID = std::int32_t;
using LCID = std::uint32_t;

constexpr DISPID DISPID_VALUE = 0, DISPID_UNKNOWN = -1, DISPID_PROPERTYPUT = -3, DISPID_NEWENUM = -4;
constexpr std::uint16_t DISPATCH_METHOD = 1, DISPATCH_PROPERTYGET = 2, DISPATCH_PROPERTYPUT = 4;
inline constexpr GUID IID_NULL{};

struct DISPPARAMS {
    /// The named arguments, then the others from the last to the first.
    VARIANT* rgvarg;
    DISPID* rgdispidNamedArgs;
    std::uint32_t cArgs;
    std::uint32_t cNamedArgs;
};

struct EXCEPINFO {
    std::uint16_t wCode;
    std::uint16_t wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    std::uint32_t dwHelpContext;
    void* pvReserved;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    HRESULT scode;
};

// COM's own interfaces. The order of an interface's members is that of its function table, so it never changes, and no
// interface has a virtual destructor, which would take slots.

struct IUnknown {
    static constexpr GUID iid = *parseGuid("{00000000-0000-0000-C000-000000000046}");
    virtual HRESULT QueryInterface(const GUID* interfaceId, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
};

struct IClassFactory : IUnknown {
    static constexpr GUID iid = *parseGuid("{00000001-0000-0000-C000-000000000046}");
    virtual HRESULT CreateInstance(IUnknown* outer, const GUID* interfaceId, void** object) = 0;
    virtual HRESULT LockServer(std::int32_t lock) = 0;
};

struct IDispatch : IUnknown {
    static constexpr GUID iid = *parseGuid("{00020400-0000-0000-C000-000000000046}");
    virtual HRESULT GetTypeInfoCount(std::uint32_t* count) = 0;
    virtual HRESULT GetTypeInfo(std::uint32_t index, LCID locale, IUnknown** typeInfo) = 0;
    virtual HRESULT GetIDsOfNames(const GUID* nullId, const char16_t* const* names, std::uint32_t count, LCID locale,
                                  DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID member, const GUID* nullId, LCID locale, std::uint16_t flags, DISPPARAMS* arguments,
                           VARIANT* result, EXCEPINFO* exception, std::uint32_t* faultyArgument) = 0;
};

struct IEnumVARIANT : IUnknown {
    static constexpr GUID iid = *parseGuid("{00020404-0000-0000-C000-000000000046}");
    virtual HRESULT Next(std::uint32_t count, VARIANT* items, std::uint32_t* fetched) = 0;
    virtual HRESULT Skip(std::uint32_t count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumVARIANT** copy) = 0;
};

struct ISupportErrorInfo : IUnknown {
    static constexpr GUID iid = *parseGuid("{DF0B3D60-548F-101B-8E65-08002B2BD119}");
    virtual HRESULT InterfaceSupportsErrorInfo(const GUID* interfaceId) = 0;
};

struct IErrorInfo : IUnknown {
    static constexpr GUID iid = *parseGuid("{1CF2B120-547D-101B-8E65-08002B2BD119}");
    virtual HRESULT GetGUID(GUID* interfaceId) = 0;
    virtual HRESULT GetSource(BSTR* progId) = 0;
    virtual HRESULT GetDescription(BSTR* description) = 0;
    virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
    virtual HRESULT GetHelpContext(std::uint32_t* helpContext) = 0;
};

// The module's classes

inline constexpr GUID CLSID_Movie = *parseGuid("{E746DFBF-498F-4276-B2FF-D460F8126568}");
inline constexpr GUID CLSID_CAsCompiler = *parseGuid("{D3244397-AB2D-4654-BB20-A466CA79092F}");
inline constexpr GUID CLSID_CAsError = *parseGuid("{EFA4DD8A-7A0A-4081-A239-17FA470E0E5B}");
inline constexpr GUID CLSID_CAsErrors = *parseGuid("{91929010-B397-4F5A-B7CE-46CFD0AC1B17}");

struct IMovie : IDispatch {
    static constexpr GUID iid = *parseGuid("{49AAD002-40F9-4A97-877C-917593CED1F7}");
    virtual HRESULT LoadXMLFile(BSTR fileName) = 0;
    virtual HRESULT get_SWFContentSize(std::int32_t* size) = 0;
    /// VT_ARRAY | VT_UI1.
    virtual HRESULT get_SWFContentBinary(VARIANT* content) = 0;
    virtual HRESULT get_IgnoreErrors(std::int32_t* flag) = 0;
    virtual HRESULT put_IgnoreErrors(std::int32_t flag) = 0;
    virtual HRESULT get_ResourceLocation(BSTR* path) = 0;
    virtual HRESULT put_ResourceLocation(BSTR path) = 0;
    virtual HRESULT LoadXMLString(BSTR xmlData) = 0;
    virtual HRESULT SaveToFile(BSTR fileName) = 0;
    virtual HRESULT get_Version(BSTR* version) = 0;
    /// VT_BSTR.
    virtual HRESULT get_SWFContentBase64(VARIANT* content) = 0;
    virtual HRESULT get_Width(std::int32_t* twips) = 0;
    virtual HRESULT get_Height(std::int32_t* twips) = 0;
    virtual HRESULT get_SchemaLocation(BSTR* path) = 0;
    virtual HRESULT put_SchemaLocation(BSTR path) = 0;
    virtual HRESULT get_ClassPath(BSTR* path) = 0;
    virtual HRESULT put_ClassPath(BSTR path) = 0;
};

struct IAsError : IDispatch {
    static constexpr GUID iid = *parseGuid("{AF33FB2B-57B5-42D3-A4D2-69E5E01240EE}");
    virtual HRESULT get_Description(BSTR* value) = 0;
    virtual HRESULT get_Filename(BSTR* value) = 0;
    virtual HRESULT get_Code(std::int32_t* value) = 0;
    virtual HRESULT get_Line(std::int32_t* value) = 0;
    virtual HRESULT get_Column(std::int32_t* value) = 0;
    virtual HRESULT get_Offset(std::int32_t* value) = 0;
    virtual HRESULT get_Length(std::int32_t* value) = 0;
    virtual HRESULT GetDescription(BSTR* value) = 0;
    virtual HRESULT SetDescription(BSTR value) = 0;
    virtual HRESULT GetFilename(BSTR* value) = 0;
    virtual HRESULT SetFilename(BSTR value) = 0;
    virtual HRESULT GetCode(std::int32_t* value) = 0;
    virtual HRESULT SetCode(std::int32_t value) = 0;
    virtual HRESULT GetLine(std::int32_t* value) = 0;
    virtual HRESULT SetLine(std::int32_t value) = 0;
    virtual HRESULT GetColumn(std::int32_t* value) = 0;
    virtual HRESULT SetColumn(std::int32_t value) = 0;
    virtual HRESULT GetOffset(std::int32_t* value) = 0;
    virtual HRESULT SetOffset(std::int32_t value) = 0;
    virtual HRESULT GetLength(std::int32_t* value) = 0;
    virtual HRESULT SetLength(std::int32_t value) = 0;
};

/// Always empty: `AddError` adds nothing.
struct IAsErrors : IDispatch {
    static constexpr GUID iid = *parseGuid("{3A215ACD-FC53-4B3A-80B4-9CF2D6315299}");
    virtual HRESULT get_Item(std::int32_t index, IAsError** item) = 0;
    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
    virtual HRESULT get_Count(std::int32_t* count) = 0;
    virtual HRESULT AddError(BSTR what, BSTR filename, std::int32_t line, std::int32_t column, std::int32_t offset,
                             std::int32_t length) = 0;
};

/// Accepts every call and compiles nothing. Scripts are compiled as part of a movie.
struct IAsCompiler : IDispatch {
    static constexpr GUID iid = *parseGuid("{D45F5CE5-1536-47D6-8646-0F8D7C6DCAEB}");
    virtual HRESULT AddSourceDir(BSTR path) = 0;
    virtual HRESULT AddIntrinsicDir(BSTR path) = 0;
    virtual HRESULT SetMetadataDir(BSTR path) = 0;
    virtual HRESULT CompileData(SAFEARRAY* source, std::int32_t length, BSTR outputFilename) = 0;
    virtual HRESULT CompileFile(BSTR path, BSTR outputFilename) = 0;
    virtual HRESULT SetLogFile(BSTR path) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT get_Errors(IAsErrors** errors) = 0;
};

// The module's exports

#pragma GCC visibility push(default)
extern "C" {

std::int32_t DllMain(void* module, std::uint32_t reason, void* reserved);
HRESULT DllGetClassObject(const GUID* classId, const GUID* interfaceId, void** factory);
HRESULT DllCanUnloadNow();
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();

/// Null for a null text, or when memory runs out.
BSTR SysAllocString(const char16_t* text);
/// A null text gives `length` zeros.
BSTR SysAllocStringLen(const char16_t* text, std::uint32_t length);
std::uint32_t SysStringLen(BSTR text);
void SysFreeString(BSTR text);

void VariantInit(VARIANT* value);
/// Frees what the variant owns and leaves it empty.
HRESULT VariantClear(VARIANT* value);

/// Null unless `type` is VT_UI1.
SAFEARRAY* SafeArrayCreateVector(VARTYPE type, std::int32_t lowerBound, std::uint32_t count);
HRESULT SafeArrayDestroy(SAFEARRAY* array);

/// Hands over the description of this thread's last failure, once; S_FALSE and null when there is none.
HRESULT GetErrorInfo(std::uint32_t reserved, IErrorInfo** info);

} // extern "C"
#pragma GCC visibility pop

// Owners

struct Disposer {
    void operator()(IUnknown* object) const { object->Release(); }
    void operator()(BSTR text) const { SysFreeString(text); }
};

template <class Interface> using Reference = std::unique_ptr<Interface, Disposer>;
using String = std::unique_ptr<char16_t, Disposer>;

// Creation by ProgID. It stands here because it comes before the module is loaded.

/// The text file that takes the place of the registry; empty when the user has no data folder. Each line is a key, a
/// value's name (empty for the default value) and the value, with tabs between them.
inline std::string registryFile() {
    const std::string file = "/lumetra/registry.txt";
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return data + file;
    const char* home = std::getenv("HOME");
    return home && *home ? home + ("/.local/share" + file) : "";
}

/// The default value of a key below HKCR; empty when there is none.
inline std::string registeredValue(const std::string& key) {
    const std::string start = "HKCR\\" + key + "\t\t";
    std::ifstream file(registryFile());
    for (std::string line; std::getline(file, line);) {
        if (line.size() >= start.size() && strncasecmp(line.c_str(), start.c_str(), start.size()) == 0)
            return line.substr(start.size());
    }
    return {};
}

/// Loads the module that is registered for `progId`, for good, and creates an object of that class.
template <class Interface> HRESULT CreateObject(const std::string& progId, Reference<Interface>& object) {
    object.reset();
    const std::string classText = registeredValue(progId + "\\CLSID");
    const std::optional<GUID> classId = parseGuid(classText);
    if (!classId)
        return CO_E_CLASSSTRING;

    const std::string path = registeredValue("CLSID\\" + classText + "\\InprocServer32");
    void* module = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW);
    void* entry = module ? dlsym(module, "DllGetClassObject") : nullptr;
    if (!entry)
        return CO_E_DLLNOTFOUND;

    void* found = nullptr;
    HRESULT result = reinterpret_cast<decltype(&DllGetClassObject)>(entry)(&*classId, &IClassFactory::iid, &found);
    if (result < 0)
        return result;
    const Reference<IClassFactory> factory(static_cast<IClassFactory*>(found));
    result = factory->CreateInstance(nullptr, &Interface::iid, &found);
    object.reset(static_cast<Interface*>(found));
    return result;
}

} // namespace lumetra::com
