// A row of an interface's dispatch table: a function with its names, callable with a script's arguments.
#pragma once

#include "platform/com/values.h"

#include <array>
#include <concepts>
#include <vector>

namespace lumetra::com {

class Call;

/// In their order. That of the result is last.
using ParameterNames = std::array<std::string_view, 6>;

struct Member {
    std::uint16_t kind; ///< One of the DISPATCH_ flags.
    DISPID id;
    std::string_view name;
    ParameterNames parameters;
    std::size_t inputs;
    std::size_t optionalInputs; ///< These come last.
    HRESULT (*run)(IDispatch& object, Call& call);
};

/// One late-bound call. Each `bind` fills the function's next parameter: an input from the arguments, or an output with
/// its place in the result. A faulty argument throws an `Error`, and its index is stored in `faultyArgument`.
class Call {
public:
    Call(const Member& member, const DISPPARAMS& arguments, std::uint32_t* faultyArgument);

    void bind(std::int32_t& input);
    void bind(BSTR& input);
    void bind(SAFEARRAY*& input);

    void bind(VARIANT*& output) { output = &result_; }
    void bind(std::int32_t*& output) { output = &resultAs(VT_I4).lVal; }
    void bind(BSTR*& output) { output = &resultAs(VT_BSTR).bstrVal; }
    template <std::derived_from<IUnknown> Interface> void bind(Interface**& output) {
        const VARTYPE type = std::derived_from<Interface, IDispatch> ? VT_DISPATCH : VT_UNKNOWN;
        output = reinterpret_cast<Interface**>(&resultAs(type).punkVal);
    }

    VARIANT takeResult() { return result_.release(); }

private:
    VARIANT& resultAs(VARTYPE type);
    void placeArguments();
    /// The next input, converted; an empty value for an optional one that was left out.
    template <class T> T next(T (*convert)(const VARIANT&));
    [[noreturn]] void blame(const VARIANT* argument, HRESULT result) const;

    const Member& member_;
    const DISPPARAMS& arguments_;
    std::uint32_t* faultyArgument_;
    std::vector<const VARIANT*> inputs_; ///< In the function's order.
    std::size_t position_ = 0;
    std::vector<String> strings_;
    Variant result_;
};

template <auto function> struct Signature;

template <class Interface, class... Parameters, HRESULT (Interface::*function)(Parameters...)>
struct Signature<function> {
    template <class T>
    static constexpr bool isInput =
        std::same_as<T, std::int32_t> || std::same_as<T, BSTR> || std::same_as<T, SAFEARRAY*>;
    static constexpr std::size_t inputs = (0 + ... + isInput<Parameters>);

    static HRESULT run(IDispatch& object, Call& call) {
        const auto bindAndRun = [&](Parameters... values) {
            (call.bind(values), ...);
            return (static_cast<Interface&>(object).*function)(values...);
        };
        return bindAndRun(Parameters{}...);
    }
};

template <auto function, std::uint16_t kind = DISPATCH_METHOD>
constexpr Member method(DISPID id, std::string_view name, ParameterNames parameters = {}, std::size_t optional = 0) {
    return {kind, id, name, parameters, Signature<function>::inputs, optional, Signature<function>::run};
}

template <auto function> constexpr Member getter(DISPID id, std::string_view name, ParameterNames parameters = {}) {
    return method<function, DISPATCH_PROPERTYGET>(id, name, parameters);
}

template <auto function> constexpr Member setter(DISPID id, std::string_view name) {
    return method<function, DISPATCH_PROPERTYPUT>(id, name);
}

} // namespace lumetra::com
