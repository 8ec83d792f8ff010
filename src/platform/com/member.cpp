#include "platform/com/member.h"

#include "platform/com/boundary.h"
#include "platform/com/conversions.h"

namespace lumetra::com {

Call::Call(const Member& member, const DISPPARAMS& arguments, std::uint32_t* faultyArgument)
    : member_(member), arguments_(arguments), faultyArgument_(faultyArgument), inputs_(member.inputs) {
    if ((arguments.cArgs != 0 && !arguments.rgvarg) || (arguments.cNamedArgs != 0 && !arguments.rgdispidNamedArgs))
        throw Error{E_POINTER};
    if (arguments.cNamedArgs > arguments.cArgs)
        throw Error{E_INVALIDARG};
    if (arguments.cArgs > member.inputs || arguments.cArgs < member.inputs - member.optionalInputs)
        throw Error{DISP_E_BADPARAMCOUNT};
    if (member.kind == DISPATCH_PROPERTYPUT && arguments.cNamedArgs == 0)
        throw Error{DISP_E_PARAMNOTFOUND};
    placeArguments();
}

void Call::placeArguments() {
    for (std::uint32_t i = 0; i < arguments_.cArgs - arguments_.cNamedArgs; ++i)
        inputs_[i] = &arguments_.rgvarg[arguments_.cArgs - 1 - i];

    // A parameter's id is its position, and a property's new value is the last input.
    for (std::uint32_t i = 0; i < arguments_.cNamedArgs; ++i) {
        const DISPID id = arguments_.rgdispidNamedArgs[i];
        const bool isNewValue = id == DISPID_PROPERTYPUT && member_.kind == DISPATCH_PROPERTYPUT;
        const std::size_t position = isNewValue ? inputs_.size() - 1 : static_cast<std::size_t>(id);
        if (position >= inputs_.size() || inputs_[position])
            blame(&arguments_.rgvarg[i], DISP_E_PARAMNOTFOUND);
        inputs_[position] = &arguments_.rgvarg[i];
    }
}

template <class T> T Call::next(T (*convert)(const VARIANT&)) {
    const bool isOptional = position_ >= member_.inputs - member_.optionalInputs;
    const VARIANT* argument = inputs_[position_++];
    try {
        if (argument && !isOmitted(*argument))
            return convert(*argument);
    } catch (const Error& error) {
        blame(argument, error.result);
    }
    if (!isOptional)
        throw Error{DISP_E_PARAMNOTOPTIONAL};
    return {};
}

void Call::bind(std::int32_t& input) {
    input = next(toInteger);
}

void Call::bind(BSTR& input) {
    input = strings_.emplace_back(next(toString)).get();
}

void Call::bind(SAFEARRAY*& input) {
    input = next(toByteArray);
}

VARIANT& Call::resultAs(VARTYPE type) {
    result_.vt = type;
    return result_;
}

void Call::blame(const VARIANT* argument, HRESULT result) const {
    if (faultyArgument_)
        *faultyArgument_ = static_cast<std::uint32_t>(argument - arguments_.rgvarg);
    throw Error{result};
}

} // namespace lumetra::com
