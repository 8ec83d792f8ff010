/*
 * Converts the variants that a script passes into integers, strings and byte arrays. Content looks
 * through references, valueOf replaces an object by its default property, and withNumber hands the
 * number to the caller's function in its own type. What can't be converted ends the call with a
 * thrown Error.
 */
#include "platform/com/conversions.h"

#include "platform/com/boundary.h"
#include "platform/com/values.h"
#include "platform/text.h"

#include <charconv>
#include <cmath>

namespace lumetra::com {
namespace {

constexpr double currencyScale = 10'000;

/// A variant's content, wherever it is kept: a script passes its variables by reference.
class Content {
public:
    // This keeps a reference and copies nothing, so the variant must outlive the Content.
    explicit Content(const VARIANT& argument)
        : variant_(argument.vt == (VT_BYREF | VT_VARIANT) ? required(static_cast<const VARIANT*>(argument.byref))
                                                          : argument) {}

    VARTYPE type() const { return variant_.vt & ~VT_BYREF; }

    template <class T> T as() const {
        if (variant_.vt & VT_BYREF)
            return required(static_cast<const T*>(variant_.byref));
        T value;
        std::memcpy(&value, variant_.record, sizeof(T));
        return value;
    }

private:
    const VARIANT& variant_;
};

/// An object stands for the value of its default property, which `holder` then keeps.
Content valueOf(const VARIANT& argument, Variant& holder) {
    const Content content(argument);
    if (content.type() != VT_DISPATCH)
        return content;
    auto* object = content.as<IDispatch*>();
    DISPPARAMS none{};
    if (!object ||
        object->Invoke(DISPID_VALUE, &IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &holder, nullptr, nullptr) < 0)
        throw Error{DISP_E_TYPEMISMATCH};
    // Objects are resolved once: if the property is itself an object, the conversion fails as a
    // type mismatch.
    return Content(holder);
}

auto withNumber(const Content& content, auto use) {
    switch (content.type()) {
    case VT_I1: return use(content.as<std::int8_t>());
    case VT_UI1: return use(content.as<std::uint8_t>());
    case VT_BOOL:
    case VT_I2: return use(content.as<std::int16_t>());
    case VT_UI2: return use(content.as<std::uint16_t>());
    case VT_INT:
    case VT_I4: return use(content.as<std::int32_t>());
    case VT_UINT:
    case VT_UI4: return use(content.as<std::uint32_t>());
    case VT_I8: return use(content.as<std::int64_t>());
    case VT_UI8: return use(content.as<std::uint64_t>());
    case VT_R4: return use(content.as<float>());
    case VT_R8: return use(content.as<double>());
    case VT_CY: return use(content.as<std::int64_t>() / currencyScale);
    // Without the array flag, a type up to VT_UINT is a known one that is no number here, such as
    // null or an array of bytes; anything above is reported as a bad type.
    default: throw Error{(content.type() & ~VT_ARRAY) > VT_UINT ? DISP_E_BADVARTYPE : DISP_E_TYPEMISMATCH};
    }
}

std::int32_t rounded(double number) {
    // In the default rounding mode halves go to the even neighbour: a currency of 25000 is 2.5 and
    // becomes 2, while 3.5 becomes 4.
    const double whole = std::nearbyint(number);
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(whole >= INT32_MIN && whole <= INT32_MAX))
        throw Error{DISP_E_OVERFLOW};
    return static_cast<std::int32_t>(whole);
}

/// The whole text must be a number, apart from blanks around it.
double parseNumber(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    // For text that is all blanks the search gives npos, and adding 1 wraps to 0; the empty text
    // then fails to parse.
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    // `from_chars` accepts a minus sign but no plus.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // `from_chars` also reads "inf" and "nan", which are refused here. A number out of range, such
    // as "1e999", leaves `number` at 0 and so gets to the overflow below.
    if (error == std::errc::invalid_argument || end != text.data() + text.size() || !std::isfinite(number))
        throw Error{DISP_E_TYPEMISMATCH};
    if (error == std::errc::result_out_of_range)
        throw Error{DISP_E_OVERFLOW};
    return number;
}

String numberText(auto number) {
    char text[32];
    // The shortest digits that read back as the same type are written, so a float of 0.1 gives
    // "0.1" and not the longer digits of its double.
    return makeString(std::string_view(text, std::to_chars(text, std::end(text), number).ptr));
}

} // namespace

bool isOmitted(const VARIANT& argument) {
    const Content content(argument);
    return content.type() == VT_ERROR && content.as<HRESULT>() == DISP_E_PARAMNOTFOUND;
}

std::int32_t toInteger(const VARIANT& argument) {
    Variant holder;
    const Content content = valueOf(argument, holder);
    switch (content.type()) {
    case VT_EMPTY: return 0;
    case VT_BSTR: return rounded(parseNumber(toUtf8(viewOf(content.as<BSTR>()))));
    default: return withNumber(content, rounded);
    }
}

String toString(const VARIANT& argument) {
    Variant holder;
    const Content content = valueOf(argument, holder);
    switch (content.type()) {
    case VT_EMPTY: return makeString(u"");
    case VT_BSTR: return copyString(content.as<BSTR>());
    default: return withNumber(content, [](auto number) { return numberText(number); });
    }
}

SAFEARRAY* toByteArray(const VARIANT& argument) {
    // Objects are not resolved here, and the array stays the argument's: the pointer is good for
    // as long as that holds it.
    const Content content(argument);
    if (content.type() != (VT_ARRAY | VT_UI1))
        throw Error{DISP_E_TYPEMISMATCH};
    return content.as<SAFEARRAY*>();
}

} // namespace lumetra::com
