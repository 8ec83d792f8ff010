// The instructions that the parser builds and the assembler turns into SWF actions.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace lumetra::ASCompiler {

/// The value of a kind is the code of its SWF action. Those from 0x80 on carry data.
enum class InstrKind : std::uint8_t {
    PlaceLabel = 0x00, // writes nothing
    Relay = 0x01,      // a place that a branch to its label may go by, in a block that is too long for one branch
    StopSounds = 0x09,
    Subtract = 0x0B,
    Multiply = 0x0C,
    Divide = 0x0D,
    Not = 0x12,
    Pop = 0x17,
    ToInteger = 0x18,
    GetVariable = 0x1C,
    SetVariable = 0x1D,
    StringAdd = 0x21,
    GetProperty = 0x22,
    SetProperty = 0x23,
    CloneSprite = 0x24,
    RemoveSprite = 0x25,
    StartDrag = 0x27,
    Throw = 0x2A,
    CastOp = 0x2B,
    ImplementsOp = 0x2C,
    RandomNumber = 0x30,
    CharToAscii = 0x32,
    AsciiToChar = 0x33,
    GetTime = 0x34,
    DeleteMember = 0x3A,
    DeleteVariable = 0x3B,
    DefineLocal = 0x3C,
    CallFunction = 0x3D,
    Return = 0x3E,
    Modulo = 0x3F,
    NewObject = 0x40,
    DefineLocal2 = 0x41,
    InitArray = 0x42,
    InitObject = 0x43,
    TypeOf = 0x44,
    TargetPath = 0x45,
    Add2 = 0x47,
    Less2 = 0x48,
    Equals2 = 0x49,
    ToNumber = 0x4A,
    PushDuplicate = 0x4C,
    StackSwap = 0x4D,
    GetMember = 0x4E,
    SetMember = 0x4F,
    Increment = 0x50,
    Decrement = 0x51,
    CallMethod = 0x52,
    NewMethod = 0x53,
    InstanceOf = 0x54,
    Enumerate2 = 0x55,
    BitAnd = 0x60,
    BitOr = 0x61,
    BitXor = 0x62,
    ShiftLeft = 0x63,
    ShiftRight = 0x64,
    ShiftRightUnsigned = 0x65,
    StrictEquals = 0x66,
    Greater = 0x67,
    Extends = 0x69,
    StoreRegister = 0x87,
    Try = 0x8F,
    With = 0x94,
    Push = 0x96,
    Jump = 0x99,
    GetUrl2 = 0x9A,
    DefineFunction = 0x9B,
    If = 0x9D,
};

/// All scripts and functions share the player's four registers, so none keeps its value where script may run: in a
/// call, an accessor, a watch or the conversion of an object.
enum class Register : std::uint8_t {
    Scratch = 0,
    SecondScratch = 2,
    // While a class is being defined.
    Constructor = 0,
    Prototype = 1,
    // While control is leaving a `with` or `try` block.
    ExitValue = 2,
    ExitKind = 3,
};

enum class Label : std::uint32_t {};

/// Hands out labels that are unique in a compilation.
class Labels {
public:
    Label newLabel() { return Label{count_++}; }

private:
    std::uint32_t count_ = 0;
};

struct NullValue {};
struct UndefinedValue {};

/// Marks a get as reading something that may be an accessor property, and so may run script code.
struct MayRunScript {};

struct FunctionHeader {
    std::string_view name;
    std::vector<std::string_view> params;
    Label end;
};

struct TryHeader {
    Label handler;
    Label end;
};

struct UrlRequest {
    enum class Method : std::uint8_t { None, Get, Post };

    Method method = Method::None;
    /// The target is a clip, rather than a level or a window.
    bool isForClip = false;
    bool isForVariables = false;
};

using Param =
    std::variant<std::monostate, std::string_view, NullValue, UndefinedValue, Register, bool, double, std::int32_t,
                 Label, MayRunScript, TryHeader, UrlRequest, std::shared_ptr<const FunctionHeader>>;

struct Instr {
    InstrKind kind;
    Param param;
};

/// Instructions in the order in which they run. Lists are joined in constant time, at either end, which keeps the
/// compiler linear although arguments, branches and loop updates run in another order than they are written in.
///
/// The builders are not inline, which keeps the stack frames of the recursive parser small.
class Code {
public:
    Code& emit(InstrKind kind);
    Code& emit(InstrKind kind, Param&& param);
    Code& append(Code&& other);
    Code& prepend(Code&& other);
    void removeLast() { instrs_.pop_back(); }

    Code& push(Param&& value);
    Code& pushString(std::string_view text);
    Code& pushInt(std::int64_t value);
    Code& pushRegister(Register source);
    Code& pop();

    /// Copies the top of the stack into a register; `popInto` moves it there.
    Code& store(Register target);
    Code& popInto(Register target);

    Code& label(Label place);
    Code& jump(Label target);
    Code& jumpIf(Label target);
    Code& jumpUnless(Label target);

    Code& getVariable(std::string_view name);
    Code& getMember(std::string_view name);
    Code& getMembers(std::span<const std::string_view> names);
    /// Reads the first name as a variable and the others as members.
    Code& getPath(std::span<const std::string_view> names);

    Code& defineFunction(FunctionHeader header, Code&& body);

    /// True when this code only computes: it changes no variable and no register, and may as well run twice.
    bool isPure() const;

    /// The text, when this code is no more than a string constant.
    std::optional<std::string_view> stringConstant() const;

    bool empty() const { return instrs_.empty(); }
    auto begin() const { return instrs_.begin(); }
    auto end() const { return instrs_.end(); }

private:
    std::list<Instr> instrs_;
};

} // namespace lumetra::ASCompiler
