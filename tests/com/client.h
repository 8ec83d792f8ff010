// A client that loads the built module at run time, and calls it early-bound or as a script does.
#pragma once

#include "platform/text.h"

#include <gmock/gmock.h>
#include <lumetra.h>

#include <vector>

/// One of the module's exports.
#define EXPORTED(name) reinterpret_cast<decltype(&name)>(dlsym(loadedModule(), #name))

namespace lumetra::com {

constexpr const char* schemaFile = LUMETRA_SOURCE_DIR "/share/xswf.xsd";
constexpr const char* goodDocument = "<movie width='30' height='20'><layers><layer><frame/></layer></layers></movie>";
// The name has a letter outside ASCII and a "%s", so it comes back whole only if the text is
// converted correctly and not used as a format string.
constexpr const char* faultyDocument =
    "<movie><layers><layer><frame><show objectId='Ж%s'/></frame></layer></layers></movie>";
constexpr auto faultyResult = static_cast<HRESULT>(0x8000'2102);
constexpr const char* faultyDescription = "Object 'Ж%s' is not defined";

inline void* loadedModule() {
    // Loaded by the first call and kept for the whole process, so the tests share the module's
    // state, its object and lock counts included.
    static void* const module = dlopen(LUMETRA_MODULE, RTLD_NOW);
    if (!module)
        throw std::runtime_error("cannot load " LUMETRA_MODULE);
    return module;
}

/// Holds the module's BSTR for a call.
class Text {
public:
    // Copies share one string, and the last of them frees it with the module's own function. A
    // temporary lasts until the end of the full expression, long enough for the call it is passed
    // to.
    explicit Text(std::string_view text) {
        const std::u16string wide = fromUtf8(text);
        text_.reset(EXPORTED(SysAllocStringLen)(wide.data(), wide.size()), EXPORTED(SysFreeString));
    }
    operator BSTR() const { return text_.get(); }

private:
    std::shared_ptr<char16_t> text_;
};

/// Frees a string that the module gave out.
inline std::string take(BSTR text) {
    // A null string reads as "(null)", which lets tests tell it from an empty one.
    const std::string copy = text ? toUtf8({text, EXPORTED(SysStringLen)(text)}) : "(null)";
    EXPORTED(SysFreeString)(text);
    return copy;
}

/// Clears a variant that the module gave out, and returns its number, text or bytes.
inline std::string take(VARIANT value) {
    // A type that is not handled below is reported by number, such as "(type 13)" for an interface
    // pointer.
    std::string content = "(type " + std::to_string(value.vt) + ")";
    if (value.vt == VT_I4)
        content = std::to_string(value.lVal);
    // The string is freed by the other overload, so the pointer is exchanged for null first;
    // otherwise VariantClear would free it a second time.
    if (value.vt == VT_BSTR)
        content = take(std::exchange(value.bstrVal, nullptr));
    if (value.vt == (VT_ARRAY | VT_UI1))
        content.assign(static_cast<const char*>(value.parray->pvData), value.parray->rgsabound[0].cElements);
    EXPECT_EQ(EXPORTED(VariantClear)(&value), S_OK);
    return content;
}

// Integers are returned as they are. Strings and variants pass through take, which also frees
// them.
template <class Interface, class T> auto read(const Reference<Interface>& object, HRESULT (Interface::*getter)(T*)) {
    T value{};
    EXPECT_EQ((*object.*getter)(&value), S_OK);
    if constexpr (std::is_integral_v<T>)
        return value;
    else
        return take(value);
}

template <class Interface> Reference<Interface> query(IUnknown& object) {
    // Starts out non-null, so a refusal passes the check below only if the callee has set the
    // pointer to null.
    void* found = &object;
    const HRESULT result = object.QueryInterface(&Interface::iid, &found);
    EXPECT_EQ(result, found ? S_OK : E_NOINTERFACE);
    // The reference takes over the count that QueryInterface added.
    return Reference<Interface>(static_cast<Interface*>(found));
}

inline Reference<IClassFactory> factoryOf(const GUID& classId) {
    void* factory = nullptr;
    EXPECT_EQ(EXPORTED(DllGetClassObject)(&classId, &IClassFactory::iid, &factory), S_OK);
    return Reference<IClassFactory>(static_cast<IClassFactory*>(factory));
}

template <class Interface> Reference<Interface> create(const GUID& classId) {
    void* object = nullptr;
    EXPECT_EQ(factoryOf(classId)->CreateInstance(nullptr, &Interface::iid, &object), S_OK);
    return Reference<Interface>(static_cast<Interface*>(object));
}

inline Reference<IMovie> movieWithSchema() {
    auto movie = create<IMovie>(CLSID_Movie);
    movie->put_SchemaLocation(Text(schemaFile));
    return movie;
}

/// Owns nothing.
template <class T = int> VARIANT variant(VARTYPE type, T content = {}) {
    // The content is copied bit by bit with no conversion, so T must have the width that the type
    // calls for, such as std::int16_t for VT_BOOL.
    VARIANT value{.vt = type};
    std::memcpy(value.record, &content, sizeof(T));
    return value;
}

// Also accepts a Text through its conversion. The variant just borrows the string, so the Text
// must outlive its use.
inline VARIANT variant(BSTR text) {
    return variant(VT_BSTR, text);
}

/// Calls by name. Arguments are listed as `DISPPARAMS` has them: the named ones, then the others from last to first.
struct Script {
    Reference<IDispatch> object;
    VARIANT result{};
    EXCEPINFO exception{};
    // 99 is no index that these tests expect, so an untouched value can be told from a reported
    // one.
    std::uint32_t faultyArgument = 99;

    explicit Script(const GUID& classId) : object(create<IDispatch>(classId)) {}

    std::vector<DISPID> ids(std::vector<const char16_t*> names, HRESULT expected = S_OK) const {
        std::vector<DISPID> found(names.size());
        EXPECT_EQ(object->GetIDsOfNames(&IID_NULL, names.data(), names.size(), 0, found.data()), expected);
        return found;
    }

    // The default flags ask for a method or a property at once, as a script does when it can't
    // tell which one a name is.
    HRESULT call(const char16_t* name, std::vector<VARIANT> arguments = {}, std::vector<DISPID> named = {},
                 std::uint16_t flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET) {
        DISPPARAMS parameters{arguments.data(), named.data(), std::uint32_t(arguments.size()),
                              std::uint32_t(named.size())};
        // Overwrites the last result without freeing it, so a caller that got a string, an array
        // or an object has to take it before the next call.
        result = {};
        return object->Invoke(ids({name})[0], &IID_NULL, 0, flags, &parameters, &result, &exception, &faultyArgument);
    }

    HRESULT put(const char16_t* name, VARIANT value) {
        // Automation requires the new value of a property to be a named argument with this special
        // id.
        return call(name, {value}, {DISPID_PROPERTYPUT}, DISPATCH_PROPERTYPUT);
    }

    std::string get(const char16_t* name) {
        EXPECT_EQ(call(name), S_OK);
        return take(result);
    }
};

} // namespace lumetra::com
