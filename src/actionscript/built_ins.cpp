#include "actionscript/built_ins.h"

#include "actionscript/type_checks.h"
#include "platform/text.h"

#include <algorithm>

namespace lumetra::ASCompiler {
namespace {

using enum InstrKind;
using Operands = std::span<Operand>;

/// The actions know a property by its index here.
constexpr std::string_view clipProperties[] = {
    "_x",          "_y",     "_xscale",      "_yscale",    "_currentframe", "_totalframes",  "_alpha",
    "_visible",    "_width", "_height",      "_rotation",  "_target",       "_framesloaded", "_name",
    "_droptarget", "_url",   "_highquality", "_focusrect", "_soundbuftime", "_quality",      "_xmouse",
    "_ymouse"};

/// In the order of their codes in a URL request, from 1. The player takes them in any case.
constexpr std::string_view httpMethods[] = {"GET", "POST"};

/// The depth that scripts call 0.
constexpr int firstScriptDepth = 16384;

enum class Destination { Clip, Level };
enum class Content { Movie, Variables };

/// Null for a name that is none of `names`.
const std::string_view* findIgnoringCase(std::span<const std::string_view> names, std::string_view name) {
    const auto found = std::ranges::find_if(names, [&](auto known) { return equalsIgnoringCase(known, name); });
    return found == names.end() ? nullptr : &*found;
}

Code inOrder(Operands arguments) {
    Code code;
    for (Operand& argument : arguments)
        code.append(std::move(argument.load()));
    return code;
}

/// Every call leaves a value, also that of an action that leaves none.
Code withoutResult(Code& code) {
    return std::move(code.push(UndefinedValue{}));
}

template <InstrKind action> Code function(Operands arguments) {
    return std::move(inOrder(arguments).emit(action));
}

template <InstrKind action> Code command(Operands arguments) {
    return withoutResult(inOrder(arguments).emit(action));
}

/// The action takes no arguments, but what they do must still happen.
Code getTimer(Operands arguments) {
    Code code;
    for (Operand& argument : arguments)
        if (!argument.load().isPure())
            code.prepend(std::move(argument.code.pop()));
    return std::move(code.emit(GetTime));
}

Code getVersion(Operands) {
    return std::move(Code().pushString("/:$version").emit(GetVariable, MayRunScript{}));
}

Code eval(Operands arguments) {
    return std::move(inOrder(arguments).emit(GetVariable, MayRunScript{}));
}

/// Replaces the name of a property, which is the second argument, by its index.
Operands withPropertyIndex(Operands arguments) {
    Operand& property = arguments[1];
    if (property.type.kind == TypeKind::Number)
        return arguments;
    const std::string_view* found = findIgnoringCase(clipProperties, property.load().stringConstant().value_or(""));
    if (!found)
        throw WrongArguments{"The second parameter must be the name of a movie clip property."};
    property.code = std::move(Code().pushInt(found - clipProperties));
    return arguments;
}

Code getProperty(Operands arguments) {
    return function<GetProperty>(withPropertyIndex(arguments));
}

Code setProperty(Operands arguments) {
    return command<SetProperty>(withPropertyIndex(arguments));
}

Code duplicateMovieClip(Operands arguments) {
    // Adding would join a depth that is a string.
    return withoutResult(inOrder(arguments).pushInt(-firstScriptDepth).emit(Subtract).emit(CloneSprite));
}

/// The arguments are the clip, whether to lock its centre, and the bounds.
Code startDrag(Operands arguments) {
    const bool hasBounds = arguments.size() > 2;
    Code code = hasBounds ? inOrder(arguments.subspan(2)) : Code();
    code.pushInt(hasBounds);
    if (arguments.size() > 1)
        code.append(std::move(arguments[1].load())).emit(Not).emit(Not);
    else
        code.pushInt(0);
    return withoutResult(code.append(std::move(arguments[0].load())).emit(StartDrag));
}

Code prefixed(std::string_view prefix, Operand& text) {
    return std::move(Code().pushString(prefix).append(std::move(text.load())).emit(StringAdd));
}

Code fscommand(Operands arguments) {
    Code code = prefixed("FSCommand:", arguments[0]);
    if (arguments.size() > 1)
        code.append(std::move(arguments[1].load()));
    else
        code.pushString("");
    return withoutResult(code.emit(GetUrl2, UrlRequest{}));
}

UrlRequest::Method httpMethod(Operand& argument) {
    const std::string_view name = argument.load().stringConstant().value_or("?");
    if (const std::string_view* found = findIgnoringCase(httpMethods, name))
        return static_cast<UrlRequest::Method>(found - httpMethods + 1);
    if (!name.empty())
        throw WrongArguments{"The third parameter must be \"GET\" or \"POST\"."};
    return UrlRequest::Method::None;
}

/// Asks for the URL that `code` leaves. A number in the place of a clip is a level.
Code request(Code code, Operand& target, Destination destination, UrlRequest details) {
    details.isForClip = destination == Destination::Clip && target.type.kind != TypeKind::Number;
    code.append(details.isForClip ? std::move(target.load()) : prefixed("_level", target));
    return withoutResult(code.emit(GetUrl2, details));
}

template <Content content, Destination destination> Code load(Operands arguments) {
    UrlRequest details{.isForVariables = content == Content::Variables};
    if (arguments.size() > 2)
        details.method = httpMethod(arguments[2]);
    return request(std::move(arguments[0].load()), arguments[1], destination, details);
}

template <Destination destination> Code unload(Operands arguments) {
    return request(std::move(Code().pushString("")), arguments[0], destination, {});
}

constexpr std::string_view flagTypes[] = {"boolean", "number"};
constexpr std::string_view objectTypes[] = {"object"};

constexpr MethodSign lockFlag{.isType = true, .texts = flagTypes};
constexpr MethodSign initialProperties{.isType = true, .texts = objectTypes};
constexpr MethodSign httpMethodName{.texts = httpMethods};

constexpr BuiltIn builtIns[] = {
    {"random", {1}, function<RandomNumber>},
    {"getTimer", {}, getTimer},
    {"getVersion", {0}, getVersion},
    {"eval", {1}, eval},
    {"set", {2}, command<SetVariable>},
    {"int", {1}, function<ToInteger>},
    {"chr", {1}, function<AsciiToChar>},
    {"ord", {1}, function<CharToAscii>},
    {"targetPath", {1}, function<TargetPath>},
    {"getProperty", {2}, getProperty},
    {"setProperty", {3}, setProperty},
    {"stopAllSounds", {0}, command<StopSounds>},
    {"fscommand", {1, 2}, fscommand},
    {"loadMovieNum", {2, 3}, load<Content::Movie, Destination::Level>},
    {"loadVariablesNum", {2, 3}, load<Content::Variables, Destination::Level>},
    {"unloadMovieNum", {1}, unload<Destination::Level>},
    {"loadMovie", {2, 3}, load<Content::Movie, Destination::Clip>, {1, 2}, httpMethodName},
    {"loadVariables", {2, 3}, load<Content::Variables, Destination::Clip>, {1, 2}, httpMethodName},
    {"unloadMovie", {1}, unload<Destination::Clip>, {0}},
    {"removeMovieClip", {1}, command<RemoveSprite>, {0}},
    {"duplicateMovieClip", {3}, duplicateMovieClip, {2, 3}, initialProperties},
    {"startDrag", {1, 2, 6}, startDrag, {0, 1, 5}, lockFlag},
};

bool isAmong(const auto& value, const auto& list) {
    return std::ranges::find(list, value) != list.end();
}

std::string wrongCountMessage(const BuiltIn& builtIn) {
    std::string counts;
    for (const std::size_t count : builtIn.counts)
        counts += (counts.empty() ? "" : " or ") + std::to_string(count);
    return "Wrong number of parameters; " + std::string(builtIn.name) + " requires " +
           (builtIn.counts.size() == 1 ? "exactly " : "") + counts;
}

Code methodCall(Operand& callee, Operands arguments) {
    Arguments given;
    for (Operand& argument : arguments)
        given.add(std::move(argument));
    emitCall(callee, given);
    return std::move(callee.code);
}

/// Gives nothing when only the running script can tell.
std::optional<bool> showsSign(Operand& argument, const MethodSign& sign) {
    if (!sign.isType) {
        const auto text = argument.load().stringConstant();
        return text ? std::optional(findIgnoringCase(sign.texts, *text) != nullptr) : std::nullopt;
    }
    if (const PrimitiveType* primitive = findPrimitive(argument.type))
        return isAmong(primitive->typeOf, sign.texts);
    // The type Object is that of a literal, but also that of a variable which may hold anything.
    if (argument.type == objectType && argument.form == Operand::Form::Value)
        return isAmong("object", sign.texts);
    return std::nullopt;
}

/// Leaves, in place of the value on the stack, what the texts of the sign are compared with: its type, or for a string
/// the same in capitals.
void leaveSign(Code& code, const MethodSign& sign, Labels& labels) {
    if (sign.isType) {
        code.emit(TypeOf);
        return;
    }
    // Only a string is asked, since another value may answer with script of its own.
    const Label end = labels.newLabel();
    code.emit(PushDuplicate).emit(TypeOf).pushString("string").emit(StrictEquals).jumpUnless(end);
    code.pushInt(0).emit(StackSwap).pushString("toUpperCase").emit(CallMethod).label(end);
}

/// Evaluates the arguments and the sign of the last, before script that the sign may run could change the registers
/// that then hold them; the arguments come to stand for theirs. Returns the register of the sign. No call that can mean
/// either takes more than three arguments, which leaves one of the player's four registers for the sign.
Register moveToRegisters(Code& code, Operands arguments, const MethodSign& sign, Labels& labels) {
    code.append(inOrder(arguments)).emit(PushDuplicate);
    leaveSign(code, sign, labels);
    const auto signRegister = static_cast<Register>(arguments.size());
    code.popInto(signRegister);
    for (std::size_t i = arguments.size(); i-- > 0;) {
        code.popInto(static_cast<Register>(i));
        arguments[i].code.pushRegister(static_cast<Register>(i));
    }
    return signRegister;
}

Code actionOrMethodCall(Operand& callee, const BuiltIn& builtIn, Operands arguments, Labels& labels) {
    const Label method = labels.newLabel();
    const Label end = labels.newLabel();
    Code code;
    const Register sign = moveToRegisters(code, arguments, builtIn.methodSign, labels);
    for (const std::string_view text : builtIn.methodSign.texts)
        code.pushRegister(sign).pushString(text).emit(StrictEquals).jumpIf(method);
    std::vector<Operand> copies(arguments.begin(), arguments.end());
    code.append(builtIn.emit(copies)).jump(end);
    return std::move(code.label(method).append(methodCall(callee, arguments)).label(end));
}

/// The action, the clip's method, or a test at run time between the two, as far as the arguments tell.
Code actionOrMethod(Operand& callee, const BuiltIn& builtIn, Operands arguments, Labels& labels) {
    const bool fitsAction = std::empty(builtIn.counts) || isAmong(arguments.size(), builtIn.counts);
    const bool fitsMethod = isAmong(arguments.size(), builtIn.methodCounts);
    if (!fitsAction && !fitsMethod)
        throw WrongArguments{wrongCountMessage(builtIn)};
    const std::optional<bool> isMethod =
        fitsAction && fitsMethod ? showsSign(arguments.back(), builtIn.methodSign) : fitsMethod;
    if (!isMethod)
        return actionOrMethodCall(callee, builtIn, arguments, labels);
    return *isMethod ? methodCall(callee, arguments) : builtIn.emit(arguments);
}

} // namespace

bool BuiltIn::namesProperty(std::size_t index) const {
    return index == 1 && (emit == getProperty || emit == setProperty);
}

const BuiltIn* findBuiltIn(std::string_view name) {
    const BuiltIn* found = std::ranges::find(builtIns, name, &BuiltIn::name);
    return found == std::end(builtIns) ? nullptr : found;
}

void emitBuiltInCall(Operand& callee, const BuiltIn& builtIn, std::span<Operand> arguments, Labels& labels) {
    callee = {actionOrMethod(callee, builtIn, arguments, labels)};
}

} // namespace lumetra::ASCompiler
