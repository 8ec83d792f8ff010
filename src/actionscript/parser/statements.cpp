// Conditions, loops, switches and jumps.
#include "actionscript/parser/parser.h"
#include "platform/budget.h"

namespace lumetra::ASCompiler {

using enum TokenType;
using Kind = ControlFlow::Kind;

void ASParser::statement(Code& out) {
    // What a statement makes of its tokens is estimated, and this is where a load ends whose estimate was wrong.
    checkProcessorTime();
    // Only `do` and the simple statements go on to terminator(). In `if (a) b();` the substatement
    // has already read the semicolon, so a second demand for one would be wrong.
    switch (tokens_.next()) {
    case LeftBrace: return block(out);
    case If: return ifStatement(out);
    case Switch: return switchStatement(out);
    case While: return whileStatement(out);
    case For: return forStatement(out);
    case With: return withStatement(out);
    case Try: return tryStatement(out);
    case Do: doStatement(out); break;
    default: simpleStatement(out);
    }
    terminator();
}

void ASParser::simpleStatement(Code& out) {
    if (!startsStatement(tokens_.next()))
        tokens_.unexpectedToken();
    if (tokens_.accept(Continue))
        jumpStatement(out, Exit::Continue);
    else if (tokens_.accept(Break))
        jumpStatement(out, Exit::Break);
    else if (tokens_.accept(Return))
        returnStatement(out);
    else if (tokens_.accept(Throw))
        out.append(std::move(expressionList().load())).emit(InstrKind::Throw);
    else
        out.append(expressionList(false).code);
}

void ASParser::substatement(Code& out) {
    // Whatever the body defines is forgotten on return, so a later use of such a name counts again
    // as one before its definition.
    const Locals::Branch branch(scope_->locals);
    if (tokens_.at(LeftBrace))
        return block(out);
    // A body without braces can recurse with no block between, as in `if (a) if (b) c();`, so its
    // depth is counted here.
    const auto level = nest();
    if (tokens_.at(Semicolon))
        return terminator();
    if (!tokens_.accept(Var))
        return statement(out);
    variableDeclarations(out, {identifier()}, false);
    terminator();
}

// A semicolon may be left out where the next token can begin a directive or class, or closes what
// surrounds the statement. In `a = 1 b = 2` the flag is set, because `b` is on the same line; with
// a line break between them it stays false.
void ASParser::terminator() {
    missingTerminator_ = false;
    if (tokens_.accept(Semicolon))
        return;
    const TokenType next = tokens_.next();
    if (!startsDirective(next) && !startsClassDefinition(next) && !isOneOf(next, End, RightBrace, Else, Case, Default))
        tokens_.unexpectedToken();
    missingTerminator_ = !tokens_.peek().startsLine;
}

/// Reads a keyword and the expression in parentheses after it.
Code& ASParser::parenthesised(Code& out) {
    // The keyword is taken unchecked, so callers must have seen it and left it in place. The value
    // stays on the stack for the conditional jump that they chain to the result.
    tokens_.take();
    tokens_.expect(LeftParen);
    out.append(std::move(expressionList().load()));
    tokens_.expect(RightParen);
    return out;
}

// An `else if` goes round the loop instead of recursing, so a long chain adds no nesting. `if (a)
// A else if (b) B` tests a, runs A and jumps to `end`, or goes to the first `otherwise`, where b
// is tested.
void ASParser::ifStatement(Code& out) {
    const Label end = newLabel();
    bool hasElse = false;
    do {
        const Label otherwise = newLabel();
        parenthesised(out).jumpUnless(otherwise);
        substatement(out);
        hasElse = tokens_.accept(Else);
        if (hasElse)
            out.jump(end);
        out.label(otherwise);
    } while (hasElse && tokens_.at(If));
    // Still true only if the last `else` had no `if` after it, which leaves one plain body to
    // read.
    if (hasElse)
        substatement(out);
    out.label(end);
}

void ASParser::loopBody(Code& out, Kind kind, Label end, Label continueLabel) {
    // The region must exist before the body is read, since jumpStatement() asks the flow for its
    // target.
    const ControlFlow::Region loop(scope_->flow, kind, end, continueLabel);
    substatement(out);
}

void ASParser::whileStatement(Code& out) {
    const Label top = newLabel();
    const Label end = newLabel();
    parenthesised(out.label(top)).jumpUnless(end);
    loopBody(out, Kind::Loop, end, top);
    out.jump(top).label(end);
}

void ASParser::doStatement(Code& out) {
    const Label top = newLabel();
    // `continue` has a label of its own here: going to `top` would run the body again without
    // testing the condition.
    const Label condition = newLabel();
    const Label end = newLabel();
    tokens_.take();
    loopBody(out.label(top), Kind::Loop, end, condition);
    // This must leave `while` unread, because parenthesised() takes it.
    tokens_.require(While);
    parenthesised(out.label(condition)).jumpIf(top).label(end);
}

void ASParser::forStatement(Code& out) {
    tokens_.take();
    tokens_.expect(LeftParen);
    if (tokens_.accept(Var)) {
        const TypedId variable = typedIdentifier();
        // `in` can be told from an initialiser only after the name and its type, so the variable
        // already read is handed on to either path.
        if (tokens_.at(In))
            return forInLoop(out, variable, true);
        variableDeclarations(out, variable);
    } else if (isName(tokens_.next()) && isOneOf(tokens_.next(1), In, Colon)) {
        return forInLoop(out, typedIdentifier(), false);
    } else if (!tokens_.at(Semicolon)) {
        out.append(expressionList(false).code);
    }
    tokens_.expect(Semicolon);
    countingLoop(out);
}

void ASParser::forInLoop(Code& out, const TypedId& variable, bool isDeclared) {
    Operand target;
    if (isDeclared)
        declareVariable(variable);
    else
        resolveIdentifier(target, variable.name);
    if (target.isReadOnly)
        tokens_.semanticError(ErrorCode::AccessorMisused);
    tokens_.expect(In);
    // Enumerate2 leaves null on the stack with the property names above it. Each pass takes one,
    // and for two names the third pass finds the null, consumes it and leaves the stack as it was.
    out.append(std::move(expressionList().load())).emit(InstrKind::Enumerate2);
    tokens_.expect(RightParen);

    const Label top = newLabel();
    const Label end = newLabel();
    // An object without properties skips the loop altogether, so the definition of the variable
    // must not outlast it.
    const Locals::Branch branch(scope_->locals);
    out.label(top).store(Register::Scratch).push(NullValue{}).emit(InstrKind::Equals2).jumpIf(end);
    if (isDeclared) {
        out.pushString(variable.name).pushRegister(Register::Scratch).emit(InstrKind::DefineLocal);
        scope_->locals.define(variable.name);
    } else {
        // The test has used up the name on the stack, so the register supplies it. This has to
        // come before the body, where an inner `switch` or `for`-`in` would overwrite the
        // register.
        emitAssign(target, std::move(Code().pushRegister(Register::Scratch)), false);
        out.append(std::move(target.code));
    }
    loopBody(out, Kind::ForIn, end, top);
    out.jump(top).label(end);
}

/// A `for` from its condition on.
void ASParser::countingLoop(Code& out) {
    const Label top = newLabel();
    const Label next = newLabel();
    const Label end = newLabel();
    out.label(top);
    // An empty condition pushes true, so that the jump below still has a value to take.
    if (tokens_.at(Semicolon))
        out.push(true);
    else
        out.append(std::move(expressionList().load()));
    tokens_.expect(Semicolon);
    // The update is read before the body but has to run after it, so its code is held back until
    // `next`, which is also where `continue` goes.
    Code update = tokens_.at(RightParen) ? Code() : expressionList(false).code;
    tokens_.expect(RightParen);
    loopBody(out.jumpUnless(end), Kind::Loop, end, next);
    out.label(next).append(std::move(update)).jump(top).label(end);
}

/// All the tests come first, then the bodies in the order in which they are written.
void ASParser::switchStatement(Code& out) {
    // The value is now both in the register and on the stack, where the first test takes it.
    parenthesised(out).store(Register::Scratch);
    tokens_.expect(LeftBrace);
    const auto level = nest();
    const Label end = newLabel();
    const ControlFlow::Region region(scope_->flow, Kind::Switch, end);
    // `end` doubles as the mark for no default yet: the first `default` swaps it for its own
    // label, and a second one finds that label and is an error.
    Label defaultLabel = end;
    bool hasCase = false;
    Code bodies;
    do {
        const Label body = newLabel();
        if (tokens_.accept(Case)) {
            caseTest(out, !std::exchange(hasCase, true));
            out.jumpIf(body);
        } else if (!tokens_.accept(Default)) {
            tokens_.unexpectedToken();
        } else if (tokens_.expect(Colon); std::exchange(defaultLabel, body) != end) {
            tokens_.semanticError(ErrorCode::SecondDefault);
        }
        bodies.label(body);
        // A jump to a later case passes over the definitions in this one, so they hold for this
        // body alone.
        const Locals::Branch branch(scope_->locals);
        while (startsDirective(tokens_.next()))
            recoveringDirective(bodies);
    } while (isOneOf(tokens_.next(), Case, Default));
    tokens_.expect(RightBrace);
    missingTerminator_ = false;
    // With `default` alone no test has consumed the value, which would otherwise stay on the
    // stack.
    if (!hasCase)
        out.pop();
    out.jump(defaultLabel).append(std::move(bodies)).label(end);
}

/// The first test takes the value of the switch from the stack, the others from the register.
void ASParser::caseTest(Code& out, bool isFirst) {
    Code value = std::move(expressionList().load());
    tokens_.expect(Colon);
    if (!isFirst)
        out.pushRegister(Register::Scratch);
    // Code such as `case f():` may overwrite the register, so a copy of the switch value waits
    // beneath it. After the comparison the stack holds value and result; the swap lifts the value
    // to the top, and the pop puts it back into the register for the next test.
    if (value.isPure()) {
        out.append(std::move(value)).emit(InstrKind::StrictEquals);
    } else {
        out.emit(InstrKind::PushDuplicate).append(std::move(value)).emit(InstrKind::StrictEquals);
        out.emit(InstrKind::StackSwap).popInto(Register::Scratch);
    }
}

void ASParser::jumpStatement(Code& out, Exit exit) {
    if (!scope_->flow.hasTarget(exit))
        tokens_.semanticError(ErrorCode::Other, exit == Exit::Break ? "'break' is outside any loop or switch."
                                                                    : "'continue' is outside any loop.");
    scope_->flow.emitExit(out, exit);
}

void ASParser::returnStatement(Code& out) {
    if (!scope_->inFunction)
        tokens_.semanticError(ErrorCode::ReturnOutsideFunction);
    // A value has to begin on the line of the `return`. With `x` on the next line the function
    // returns undefined, and `x` is a statement of its own.
    if (startsExpression(tokens_.next()) && !tokens_.peek().startsLine) {
        if (scope_->returnType.kind == TypeKind::Void)
            tokens_.semanticError(ErrorCode::VoidReturnsValue);
        Operand value = expressionList();
        checkAssignable(scope_->returnType, value.type, ErrorCode::ReturnTypeMismatch);
        out.append(std::move(value.load()));
    } else {
        out.push(UndefinedValue{});
    }
    scope_->flow.emitReturn(out);
    scope_->returnSeen = true;
}

} // namespace lumetra::ASCompiler
