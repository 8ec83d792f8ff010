#include "platform/com/values.h"

#include "platform/text.h"

#include <algorithm>
#include <new>

namespace lumetra::com {
namespace {

using LengthPrefix = std::uint32_t;

constexpr std::size_t maxStringLength = UINT32_MAX / sizeof(char16_t);
constexpr VARTYPE byteArray = VT_ARRAY | VT_UI1;

LengthPrefix* prefixOf(BSTR text) {
    return reinterpret_cast<LengthPrefix*>(text) - 1;
}

BSTR allocateString(const char16_t* text, std::size_t length) {
    if (length > maxStringLength)
        return nullptr;
    const std::size_t bytes = length * sizeof(char16_t);
    auto* prefix = static_cast<LengthPrefix*>(std::calloc(1, sizeof(LengthPrefix) + bytes + sizeof(char16_t)));
    if (!prefix)
        return nullptr;
    *prefix = static_cast<LengthPrefix>(bytes);
    const auto string = reinterpret_cast<BSTR>(prefix + 1);
    if (text)
        std::copy_n(text, length, string);
    return string;
}

template <class T> T* allocated(T* memory) {
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

HRESULT freeContent(const VARIANT& value) {
    if (value.vt & VT_BYREF)
        return S_OK;
    if (value.vt == byteArray)
        return SafeArrayDestroy(value.parray);
    if (value.vt > VT_UINT)
        return DISP_E_BADVARTYPE;

    if (value.vt == VT_BSTR)
        SysFreeString(value.bstrVal);
    else if ((value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH) && value.punkVal)
        value.punkVal->Release();
    return S_OK;
}

} // namespace

BSTR SysAllocString(const char16_t* text) {
    return text ? allocateString(text, std::u16string_view(text).size()) : nullptr;
}

BSTR SysAllocStringLen(const char16_t* text, std::uint32_t length) {
    return allocateString(text, length);
}

std::uint32_t SysStringLen(BSTR text) {
    return text ? *prefixOf(text) / sizeof(char16_t) : 0;
}

void SysFreeString(BSTR text) {
    if (text)
        std::free(prefixOf(text));
}

void VariantInit(VARIANT* value) {
    if (value)
        *value = {};
}

HRESULT VariantClear(VARIANT* value) {
    const HRESULT result = value ? freeContent(*value) : E_INVALIDARG;
    if (result == S_OK)
        VariantInit(value);
    return result;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, std::int32_t lowerBound, std::uint32_t count) {
    auto* array = static_cast<SAFEARRAY*>(type == VT_UI1 ? std::calloc(1, sizeof(SAFEARRAY) + count) : nullptr);
    if (array)
        *array = {.cDims = 1, .cbElements = 1, .pvData = array + 1, .rgsabound = {{count, lowerBound}}};
    return array;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
    if (array && array->cLocks != 0)
        return DISP_E_ARRAYISLOCKED;
    std::free(array);
    return S_OK;
}

String makeString(std::u16string_view text) {
    return String(allocated(allocateString(text.data(), text.size())));
}

String makeString(std::string_view utf8) {
    return makeString(fromUtf8(utf8));
}

String copyString(BSTR text) {
    return text ? makeString(viewOf(text)) : nullptr;
}

Variant::Variant(String text) : Variant() {
    vt = VT_BSTR;
    bstrVal = text.release();
}

Variant::Variant(ByteView bytes) : Variant() {
    const auto count = static_cast<std::uint32_t>(bytes.size());
    parray = allocated(count == bytes.size() ? SafeArrayCreateVector(VT_UI1, 0, count) : nullptr);
    vt = byteArray;
    std::ranges::copy(bytes, static_cast<std::uint8_t*>(parray->pvData));
}

} // namespace lumetra::com
