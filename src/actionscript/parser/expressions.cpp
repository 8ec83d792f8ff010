// Operators, from the comma down to the prefixes. Chains of them are loops: only brackets make the parser recurse.
#include "actionscript/parser/parser.h"
#include "actionscript/type_checks.h"

#include <algorithm>

namespace lumetra::ASCompiler {
namespace {

using enum TokenType;

// Ordered from loosest to tightest, since binaryOperators compares the values. None must stay
// first: a token that is no operator then finishes whatever is pending.
enum class Precedence { None, Or, And, BitOr, BitXor, BitAnd, Equality, Relational, Shift, Additive, Multiplicative };

struct BinaryOperator {
    TokenType token;
    Precedence precedence;
    /// If, for the two that skip their second operand when the first decides.
    InstrKind instr;
    ResultRule result;
    // For `&&` it jumps on a false first operand instead of a true one. For the others it adds a
    // Not, so `a <= b` is emitted as Greater and then Not.
    bool isNegated = false;
};

constexpr BinaryOperator binaryOperatorTable[] = {
    {OrOr, Precedence::Or, InstrKind::If, ResultRule::Or},
    {AndAnd, Precedence::And, InstrKind::If, ResultRule::And, true},
    {Bar, Precedence::BitOr, InstrKind::BitOr, ResultRule::Number},
    {Caret, Precedence::BitXor, InstrKind::BitXor, ResultRule::Number},
    {Ampersand, Precedence::BitAnd, InstrKind::BitAnd, ResultRule::Number},
    {Equal, Precedence::Equality, InstrKind::Equals2, ResultRule::Boolean},
    {StrictEqual, Precedence::Equality, InstrKind::StrictEquals, ResultRule::Boolean},
    {NotEqual, Precedence::Equality, InstrKind::Equals2, ResultRule::Boolean, true},
    {LessGreater, Precedence::Equality, InstrKind::Equals2, ResultRule::Boolean, true},
    {StrictNotEqual, Precedence::Equality, InstrKind::StrictEquals, ResultRule::Boolean, true},
    {Less, Precedence::Relational, InstrKind::Less2, ResultRule::Boolean},
    {Greater, Precedence::Relational, InstrKind::Greater, ResultRule::Boolean},
    {LessEqual, Precedence::Relational, InstrKind::Greater, ResultRule::Boolean, true},
    {GreaterEqual, Precedence::Relational, InstrKind::Less2, ResultRule::Boolean, true},
    {Instanceof, Precedence::Relational, InstrKind::InstanceOf, ResultRule::Boolean},
    {ShiftLeft, Precedence::Shift, InstrKind::ShiftLeft, ResultRule::Number},
    {ShiftRight, Precedence::Shift, InstrKind::ShiftRight, ResultRule::Number},
    {ShiftRightUnsigned, Precedence::Shift, InstrKind::ShiftRightUnsigned, ResultRule::Number},
    {Plus, Precedence::Additive, InstrKind::Add2, ResultRule::Sum},
    {Minus, Precedence::Additive, InstrKind::Subtract, ResultRule::Number},
    {Star, Precedence::Multiplicative, InstrKind::Multiply, ResultRule::Number},
    {Slash, Precedence::Multiplicative, InstrKind::Divide, ResultRule::Number},
    {Percent, Precedence::Multiplicative, InstrKind::Modulo, ResultRule::Number},
};

struct CompoundAssignment {
    TokenType token;
    // Must have a row in binaryOperatorTable, because finishAssignment uses what it finds there
    // without a null test.
    TokenType operation;
};

constexpr CompoundAssignment compoundAssignments[] = {
    {StarAssign, Star},
    {SlashAssign, Slash},
    {PercentAssign, Percent},
    {PlusAssign, Plus},
    {MinusAssign, Minus},
    {ShiftLeftAssign, ShiftLeft},
    {ShiftRightAssign, ShiftRight},
    {ShiftRightUnsignedAssign, ShiftRightUnsigned},
    {AmpersandAssign, Ampersand},
    {CaretAssign, Caret},
    {BarAssign, Bar},
};

/// Null for a token that the table does not have. Asked after every operand, hence the index.
template <const auto& table> auto findEntry(TokenType token) {
    // Filled at compile time. A slot is picked by the token's low eight bits, so a token in a
    // table must differ in those from every other token. Slots without an entry stay null.
    static constexpr auto index = [] {
        std::array<decltype(&table[0]), 256> entries{};
        for (const auto& entry : table)
            entries[static_cast<std::uint8_t>(entry.token)] = &entry;
        return entries;
    }();
    return index[static_cast<std::uint8_t>(token)];
}

/// Those that take any unary expression; the others take a variable or a member.
bool isValuePrefix(TokenType token) {
    return isOneOf(token, Void, Typeof, Plus, Minus, Tilde, Bang);
}

bool isTargetPrefix(TokenType token) {
    return isOneOf(token, PlusPlus, MinusMinus, Delete);
}

/// An operator whose second operand is being read.
struct PendingOperator {
    const BinaryOperator* op;
    Type left;
    Label end;

    // Emits what goes between the operands. For `a && b` that is a copy of `a`, a jump that uses
    // up the copy, and a pop of `a` before `b` is pushed. Either path thus leaves one value at
    // `end`.
    void begin(Code& code) const {
        if (op->instr != InstrKind::If)
            return;
        code.emit(InstrKind::PushDuplicate);
        (op->isNegated ? code.jumpUnless(end) : code.jumpIf(end)).pop();
    }

    // Expects the code of both operands in `operand`, with the second one's type. In the last
    // branch the emit stands in the condition, so it runs whether or not a Not follows.
    void finish(Operand& operand) const {
        operand.type = binaryResultType(left, operand.type, op->result);
        if (op->instr == InstrKind::If)
            operand.code.label(end);
        else if (operand.code.emit(op->instr); op->isNegated)
            operand.code.emit(InstrKind::Not);
    }
};

} // namespace

/// "target =", "target +=" or "condition ? value :", whose last operand is being read.
struct ASParser::PendingAssignment {
    TokenType token;
    Operand left;
    Operand whenTrue;
};

// Joins `a, b` into one operand with the type of the last. A kept list pops each earlier value;
// otherwise assignmentExpression has dropped it already.
Operand ASParser::expressionList(bool keep) {
    Operand last = assignmentExpression(keep);
    while (tokens_.accept(Comma)) {
        Code earlier = std::move(keep ? last.load().pop() : last.code);
        last = assignmentExpression(keep);
        last.load().prepend(std::move(earlier));
    }
    return last;
}

Operand ASParser::nestedExpression() {
    const auto level = nest();
    return assignmentExpression();
}

// Collects heads from left to right and finishes them from right to left. In `a = b += 1` the
// heads are `a =` and `b +=`; the value 1 goes into `b` first, and the result then goes into `a`.
Operand ASParser::assignmentExpression(bool keep) {
    std::vector<PendingAssignment> pending;
    Operand operand;
    while (assignmentHead(operand, keep || !pending.empty(), pending)) {
    }
    if (pending.empty() && !keep)
        operand.load().pop();
    // The inner assignments must leave a value for the head that waits outside them; only the
    // outermost may drop its own.
    for (; !pending.empty(); pending.pop_back())
        finishAssignment(pending.back(), operand, keep || pending.size() > 1);
    return operand;
}

/// Reads up to where another assignment expression begins, if one does, and otherwise to the end of `operand`.
bool ASParser::assignmentHead(Operand& operand, bool keep, std::vector<PendingAssignment>& pending) {
    // Asked before unaryExpression takes the prefix. In `-a = 1` the `=` must not be read as an
    // assignment to `a`.
    const bool hasPrefix = isValuePrefix(tokens_.next()) || isTargetPrefix(tokens_.next());
    operand = unaryExpression(keep);
    if (!hasPrefix && (tokens_.at(Assign) || findEntry<compoundAssignments>(tokens_.next()))) {
        requireAssignable(operand);
    } else {
        binaryOperators(operand);
        if (!tokens_.at(Question))
            return false;
    }
    PendingAssignment& head = pending.emplace_back();
    head.token = tokens_.take().type;
    head.left = std::move(operand);
    if (head.token == Question) {
        head.whenTrue = nestedExpression();
        tokens_.expect(Colon);
    }
    return true;
}

void ASParser::finishAssignment(PendingAssignment& pending, Operand& value, bool keep) {
    Operand& left = pending.left;
    if (pending.token == Question) {
        const Label whenTrue = newLabel();
        const Label end = newLabel();
        // The order is condition, jump to `whenTrue`, last operand, jump to `end`, middle operand.
        // The last operand precedes the middle one because a jump not taken falls through to it.
        left.load().jumpIf(whenTrue).append(std::move(value.load())).jump(end);
        left.code.label(whenTrue).append(std::move(pending.whenTrue.load())).label(end);
        left.type = pending.whenTrue.type;
        if (!keep)
            left.code.pop();
    } else if (pending.token == Assign) {
        checkAssignable(left.type, value.type, ErrorCode::AssignmentTypeMismatch);
        emitAssign(left, std::move(value.load()), keep);
        // In `a = b = 1` it is the type of 1 that `a` is checked against, not that of `b`.
        left.type = value.type;
    } else {
        const auto* op = findEntry<binaryOperatorTable>(findEntry<compoundAssignments>(pending.token)->operation);
        const Type result = binaryResultType(left.type, value.type, op->result);
        checkAssignable(left.type, result, ErrorCode::AssignmentTypeMismatch);
        emitCompoundAssign(left, std::move(value.load()), op->instr, keep);
        if (result.kind == TypeKind::Number)
            left.type = result;
    }
    value = std::move(left);
}

/// Extends `operand` by the two-operand operators that follow it.
void ASParser::binaryOperators(Operand& operand) {
    // Waiting operators rise in precedence towards the back. In `a + b * c - d`, `*` is pushed
    // above `+`; at `-` both are finished, giving a, b, c, Multiply, Add2, d, Subtract.
    std::vector<PendingOperator> pending;
    for (;;) {
        const BinaryOperator* op = findEntry<binaryOperatorTable>(tokens_.next());
        const Precedence precedence = op ? op->precedence : Precedence::None;
        // Equal precedence finishes too, which groups `a - b - c` as `(a - b) - c`.
        for (; !pending.empty() && pending.back().op->precedence >= precedence; pending.pop_back())
            pending.back().finish(operand);
        if (!op)
            return;
        tokens_.take();
        pending.push_back({op, operand.type, op->instr == InstrKind::If ? newLabel() : Label{}});
        // Loads the first operand now, so that its value is on the stack before the second one's
        // code runs.
        pending.back().begin(operand.load());
        Operand right = unaryExpression(true);
        operand.code.append(std::move(right.load()));
        operand.type = right.type;
    }
}

Operand ASParser::unaryExpression(bool keep) {
    std::vector<TokenType> prefixes;
    while (isValuePrefix(tokens_.next())) {
        const TokenType prefix = tokens_.take().type;
        // A plus before a number literal changes nothing and is dropped; `+x` still needs its
        // ToNumber.
        if (prefix != Plus || !isNumber(tokens_.next()))
            prefixes.push_back(prefix);
    }
    if (isTargetPrefix(tokens_.next()))
        prefixes.push_back(tokens_.take().type);
    Operand operand = postfixExpression();
    // The prefix nearest the operand is applied first: `-!x` emits Not, then the subtraction. With
    // more than one prefix the inner value is needed whatever `keep` says.
    for (auto prefix = prefixes.rbegin(); prefix != prefixes.rend(); ++prefix)
        applyPrefix(*prefix, operand, keep || prefixes.size() > 1);
    return operand;
}

void ASParser::applyPrefix(TokenType prefix, Operand& operand, bool keep) {
    if (isTargetPrefix(prefix)) {
        requireAssignable(operand);
        if (prefix == Delete)
            return emitDelete(operand);
        // `++i ? a : b` and `++i + 1` use the value even when that of the whole expression is
        // dropped, which `keep` alone does not tell.
        const bool isUsed = keep || tokens_.at(Question) || findEntry<binaryOperatorTable>(tokens_.next());
        return emitPreIncDec(operand, prefix == PlusPlus ? InstrKind::Increment : InstrKind::Decrement, isUsed);
    }
    Code& code = operand.load();
    switch (prefix) {
    case Void: code.pop().push(UndefinedValue{}); return operand.becomeValue();
    case Typeof: code.emit(InstrKind::TypeOf); return operand.becomeValue({TypeKind::String});
    case Plus: code.emit(InstrKind::ToNumber); return;
    case Minus:
        // Negation is 0 - x, so the zero has to be pushed ahead of the operand's code.
        code.prepend(std::move(Code().pushInt(0))).emit(InstrKind::Subtract);
        return operand.becomeValue({TypeKind::Number});
    // XOR with -1 flips all 32 bits: ~5 is 5 ^ -1, or -6.
    case Tilde: code.pushInt(-1).emit(InstrKind::BitXor); return operand.becomeValue({TypeKind::Number});
    default: code.emit(InstrKind::Not); return operand.becomeValue({TypeKind::Boolean});
    }
}

void ASParser::requireAssignable(const Operand& target) {
    if (!target.isAssignable)
        tokens_.semanticError(ErrorCode::NotAssignable);
    if (target.isReadOnly)
        tokens_.semanticError(ErrorCode::AccessorMisused);
}

void ASParser::checkAssignable(Type target, Type source, ErrorCode error) {
    // classOf returns null in any other pass, so types are compared only in the code pass.
    if (pass_ == Pass::Code && !isAssignable(target, source, classOf(source)))
        tokens_.semanticError(error);
}

} // namespace lumetra::ASCompiler
