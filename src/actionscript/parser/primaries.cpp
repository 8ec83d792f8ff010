// Operands: literals, `new`, and the member, index and call suffixes.
#include "actionscript/parser/parser.h"
#include "actionscript/type_checks.h"

#include <algorithm>
#include <limits>

namespace lumetra::ASCompiler {
namespace {

using enum TokenType;

/// Calling one of these converts its argument, where calling any other class casts it.
constexpr std::string_view conversionFunctions[] = {"String", "Number", "Boolean", "Array", "Object", "Date"};

/// The statements that look like a call with a block after it. None of them is compiled.
constexpr std::string_view blockStatements[] = {"on", "onClipEvent", "tellTarget", "ifFrameLoaded"};

bool isConversion(const Class_def& def) {
    return def.packagePath().empty() && std::ranges::count(conversionFunctions, def.name()) > 0;
}

bool startsName(TokenType token) {
    return isName(token) || isOneOf(token, This, Super);
}

Param numberConstant(const Token& token) {
    const double value = numberValue(token);
    if (token.type == Float || value > std::numeric_limits<std::int32_t>::max())
        return value;
    return static_cast<std::int32_t>(value);
}

} // namespace

Operand ASParser::postfixExpression() {
    const TokenType head = tokens_.next();
    Chain chain;
    primaryExpression(chain, Use::Value);
    while (suffix(chain, Use::Value))
        if (isNumber(head) || isOneOf(head, String, True, False))
            tokens_.semanticError(ErrorCode::Syntax);

    // Whoever is handed a class may make an instance of it.
    if (chain.namedClass)
        noteMemberUse(nullptr, chain.namedClass->name());

    Operand& operand = chain.operand;
    operand.isAssignable = startsName(head) && operand.form != Operand::Form::Value;
    if (chain.isTyped)
        operand.type = chain.type;
    if (startsName(head) && isOneOf(tokens_.next(), PlusPlus, MinusMinus) && !tokens_.peek().startsLine) {
        const InstrKind step = tokens_.take().type == PlusPlus ? InstrKind::Increment : InstrKind::Decrement;
        if (!operand.isAssignable)
            tokens_.semanticError(ErrorCode::NotIncrementable);
        requireAssignable(operand);
        emitPostIncDec(operand, step);
    }
    return std::move(operand);
}

void ASParser::primaryExpression(Chain& chain, Use use) {
    if (startsName(tokens_.next()))
        nameHead(chain, use);
    else
        literal(chain.operand);
}

void ASParser::literal(Operand& operand) {
    switch (tokens_.next()) {
    case New: return newExpression(operand);
    case Function: return functionExpression(operand);
    case LeftBracket: return arrayLiteral(operand);
    case LeftBrace: return objectLiteral(operand);
    case LeftParen: {
        // A member in parentheses is still called as a method of its object, so it is not loaded here.
        const auto level = nest();
        tokens_.take();
        operand = expressionList();
        return tokens_.expect(RightParen);
    }
    default: return constant(operand);
    }
}

void ASParser::constant(Operand& operand) {
    const auto become = [&](Param value, TypeKind kind) {
        operand.code.push(std::move(value));
        operand.type = {kind};
    };
    const Token& token = tokens_.peek();
    if (isNumber(token.type))
        become(numberConstant(token), TypeKind::Number);
    else if (token.type == String)
        become(token.unquoted(), TypeKind::String);
    else if (isOneOf(token.type, True, False))
        become(token.type == True, TypeKind::Boolean);
    else if (token.type == Null)
        become(NullValue{}, TypeKind::Null);
    else if (token.type == Undefined)
        become(UndefinedValue{}, TypeKind::Undefined);
    else
        tokens_.unexpectedToken();
    tokens_.take();
}

void ASParser::arrayLiteral(Operand& operand) {
    Arguments elements;
    tokens_.take();
    while (!tokens_.at(RightBracket)) {
        elements.add(nestedExpression());
        if (!tokens_.accept(Comma))
            break;
    }
    tokens_.expect(RightBracket);
    operand.code = std::move(elements.withCount().emit(InstrKind::InitArray));
    operand.type = {TypeKind::Class, "Array"};
}

void ASParser::objectLiteral(Operand& operand) {
    int count = 0;
    tokens_.take();
    if (!tokens_.at(RightBrace)) {
        do {
            operand.code.pushString(identifier());
            tokens_.expect(Colon);
            operand.code.append(std::move(nestedExpression().load()));
            ++count;
        } while (tokens_.accept(Comma));
    }
    tokens_.expect(RightBrace);
    operand.code.pushInt(count).emit(InstrKind::InitObject);
    operand.type = objectType;
}

void ASParser::functionExpression(Operand& operand) {
    tokens_.take();
    emitDefineFunction(operand.code, "", functionCommon({}, {}), compilation_.labels);
    operand.type = {TypeKind::Function};
}

void ASParser::newTarget(Chain& target) {
    {
        const auto level = nest();
        if (tokens_.at(String))
            identifierHead(target, tokens_.take().unquoted(), Use::Constructor);
        else
            primaryExpression(target, Use::Constructor);
    }
    while (suffix(target, Use::Constructor)) {
    }
    // After `new`, a file of that name is meant to be a class, and is faulty if it is none.
    if (!target.globalPath.empty())
        resolveClassName(target.globalPath, Certainty::Named);
}

void ASParser::newExpression(Operand& operand) {
    tokens_.take();
    Chain target;
    newTarget(target);
    if (target.namedClass)
        noteMemberUse(target.namedClass, target.namedClass->name());
    Arguments given = tokens_.at(LeftParen) ? arguments() : Arguments{};
    operand = std::move(target.operand);
    emitNew(operand, given);
    if (target.isStaticContext)
        operand.type = typeFromName(target.type.name);
}

bool ASParser::suffix(Chain& chain, Use use) {
    if (tokens_.accept(Dot))
        memberSuffix(chain, identifier());
    else if (tokens_.accept(LeftBracket))
        indexSuffix(chain);
    else if (tokens_.at(LeftParen) && use == Use::Value)
        callSuffix(chain);
    else
        return false;
    return true;
}

void ASParser::indexSuffix(Chain& chain) {
    const auto level = nest();
    chain.operand.select(std::move(expressionList().load()));
    tokens_.expect(RightBracket);
    if (chain.namedClass)
        noteMemberUse(chain.namedClass, "");
    chain.forgetName();
    memberType(chain, "[]");
}

void ASParser::callSuffix(Chain& chain) {
    Arguments given = arguments();
    refuseEventBlock(chain);
    if (chain.namedClass && !isConversion(*chain.namedClass)) {
        if (given.types.size() != 1)
            tokens_.semanticError(ErrorCode::Other, "A cast requires exactly one value.");
        chain.operand.load().append(std::move(given.code)).emit(InstrKind::CastOp);
    } else {
        emitCall(chain.operand, given);
    }

    chain.forgetName();
    chain.type = checkCallArguments(std::exchange(chain.function, nullptr), given.types);
    chain.isTyped = chain.isStaticContext = false;
}

/// Returns the type of the call. One with another number of arguments than is declared goes unchecked.
Type ASParser::checkCallArguments(const Function_def* callee, std::span<const Type> types) {
    if (!callee || callee->params.size() != types.size())
        return {};
    for (std::size_t i = 0; i < types.size(); ++i)
        checkAssignable(callee->params[i].type, types[i], ErrorCode::ArgumentTypeMismatch);
    return callee->returnType;
}

void ASParser::argumentList(auto readArgument) {
    tokens_.take();
    if (!tokens_.at(RightParen)) {
        do
            readArgument();
        while (tokens_.accept(Comma));
    }
    tokens_.expect(RightParen);
}

Arguments ASParser::arguments() {
    Arguments given;
    argumentList([&] { given.add(nestedExpression()); });
    return given;
}

/// Makes `operand`, which refers to the name, the constant or the call that the player has no variable for.
bool ASParser::builtIn(Operand& operand, std::string_view name) {
    if (name == newlineConstant)
        operand = {std::move(Code().pushString("\n"))};
    else if (const BuiltIn* called = tokens_.at(LeftParen) ? findBuiltIn(name) : nullptr)
        builtInCall(operand, *called);
    else
        return false;
    assumedGlobals_.insert(name);
    return true;
}

void ASParser::builtInCall(Operand& operand, const BuiltIn& called) try {
    std::vector<Operand> given;
    argumentList([&] { given.push_back(called.namesProperty(given.size()) ? propertyName() : nestedExpression()); });
    emitBuiltInCall(operand, called, given, compilation_.labels);
} catch (const WrongArguments& wrong) {
    tokens_.semanticError(ErrorCode::Other, wrong.message);
}

/// A bare name that begins with an underscore stands for itself, also where a class has a member of that name.
Operand ASParser::propertyName() {
    if (tokens_.at(Identifier) && tokens_.peek().text.starts_with('_') && isOneOf(tokens_.next(1), Comma, RightParen))
        return {std::move(Code().pushString(tokens_.take().text))};
    return nestedExpression();
}

/// Without this, `on (release)` with its body on the next line would be a call, and the body would run at once. A
/// call that goes on, or ends with a semicolon, may be of a function that another script defines.
void ASParser::refuseEventBlock(const Chain& callee) {
    if (!tokens_.at(LeftBrace) && !tokens_.peek().startsLine)
        return;
    if (callee.globalPath.size() != 1 || std::ranges::count(blockStatements, callee.globalPath.front()) == 0)
        return;
    if (tokens_.at(LeftBrace) && !tokens_.peek().startsLine)
        tokens_.semanticError(ErrorCode::MissingTerminator);
    tokens_.semanticError(ErrorCode::Other,
                          "The statement '" + std::string(callee.globalPath.front()) + "' is not supported.");
}

} // namespace lumetra::ASCompiler
