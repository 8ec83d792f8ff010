// The parser, which checks types and builds instructions as it reads. Its rules are in the files beside this one.
#pragma once

#include "actionscript/built_ins.h"
#include "actionscript/compilation.h"
#include "actionscript/operand.h"
#include "actionscript/scope.h"
#include "actionscript/token_cursor.h"
#include "platform/scoped_value.h"

#include <unordered_map>
#include <unordered_set>

namespace lumetra::ASCompiler {

/// The declaration pass records locals and members; it resolves no name and checks no type.
enum class Pass { Declarations, Code };

class ASParser {
public:
    ASParser(Compilation& compilation, Source& script, Pass pass);
    ASParser(Compilation& compilation, ClassFile& file, Pass pass);

    // Both throw CompilationEnded when there is no going on after an error.
    Bytes program();
    void classFile();

    /// The script declares a name after using it as a class or a built-in.
    bool hasMistakenLocals() const { return hasMistakenLocals_; }

private:
    struct Attributes {
        bool isStatic = false;
        bool hasVisibility = false;
    };

    struct FunctionName {
        enum class Kind { Plain, Getter, Setter };

        std::string_view name;
        Kind kind = Kind::Plain;
        std::string_view property;
    };

    /// A head with the suffixes that have been read so far.
    struct Chain {
        Operand operand;
        /// What the next suffix is checked against. It becomes the operand's only when `isTyped`.
        Type type;
        bool isTyped = false;
        bool isStaticContext = false;
        const Function_def* function = nullptr;
        /// The class that the chain names, and the class that its value is known to be an instance of.
        const Class_def* namedClass = nullptr;
        const Class_def* instanceClass = nullptr;
        /// The superclass, while the chain is only `super`.
        const Class_def* superclass = nullptr;
        /// The names so far, while nothing declares them and they may yet lead to a class.
        Path globalPath;

        void forgetName();
        void takeType(const Member& member);
    };

    /// Whether parentheses after a head call it, or are left to `new`.
    enum class Use { Value, Constructor };

    /// Who declares a name. Script is any function around it, or the class being compiled with those above it but for
    /// MovieClip, whose methods a built-in call of the same name may stand for.
    enum class Declarer { Nobody, Script, MovieClip };

    struct PendingAssignment;

    // expressions.cpp. With `keep` false an expression leaves no value.
    Operand expressionList(bool keep = true);
    Operand nestedExpression();
    Operand assignmentExpression(bool keep = true);
    bool assignmentHead(Operand& operand, bool keep, std::vector<PendingAssignment>& pending);
    void finishAssignment(PendingAssignment& pending, Operand& value, bool keep);
    void binaryOperators(Operand& operand);
    Operand unaryExpression(bool keep);
    void applyPrefix(TokenType prefix, Operand& operand, bool keep);
    void requireAssignable(const Operand& target);
    void checkAssignable(Type target, Type source, ErrorCode error);

    // primaries.cpp
    Operand postfixExpression();
    void primaryExpression(Chain& chain, Use use);
    void literal(Operand& operand);
    void constant(Operand& operand);
    void arrayLiteral(Operand& operand);
    void objectLiteral(Operand& operand);
    void functionExpression(Operand& operand);
    void newTarget(Chain& target);
    void newExpression(Operand& operand);
    bool suffix(Chain& chain, Use use);
    void indexSuffix(Chain& chain);
    void callSuffix(Chain& chain);
    Type checkCallArguments(const Function_def* callee, std::span<const Type> types);
    void argumentList(auto readArgument);
    Arguments arguments();
    bool builtIn(Operand& operand, std::string_view name);
    void builtInCall(Operand& operand, const BuiltIn& called);
    Operand propertyName();
    void refuseEventBlock(const Chain& callee);

    // names.cpp
    std::string_view identifier();
    Path qualifiedName();
    TypedId typedIdentifier();
    Type typeAnnotation();
    void nameHead(Chain& chain, Use use);
    void identifierHead(Chain& chain, std::string_view name, Use use);
    void identifierType(Chain& chain, std::string_view name);
    bool classHead(Chain& chain, std::string_view name);
    bool declareByAssignment(std::string_view name);
    Declarer resolveIdentifier(Operand& operand, std::string_view name);
    Member findOwnMember(std::string_view name);
    void referToMember(Operand& operand, const Member& member, std::string_view name);
    Operand classReference(const Class_def& def);
    void memberSuffix(Chain& chain, std::string_view name);
    void memberType(Chain& chain, std::string_view name);
    const Class_def* resolveClassName(const Path& name, Certainty certainty);
    const Class_def* guessClass(std::string_view name);
    const Class_def* noteUse(const Class_def* def);
    const Class_def* classOf(Type type) const;

    // statements.cpp
    void statement(Code& out);
    void substatement(Code& out);
    void simpleStatement(Code& out);
    void terminator();
    Code& parenthesised(Code& out);
    void ifStatement(Code& out);
    void loopBody(Code& out, ControlFlow::Kind kind, Label end, Label continueLabel);
    void whileStatement(Code& out);
    void doStatement(Code& out);
    void forStatement(Code& out);
    void forInLoop(Code& out, const TypedId& variable, bool isDeclared);
    void countingLoop(Code& out);
    void switchStatement(Code& out);
    void caseTest(Code& out, bool isFirst);
    void jumpStatement(Code& out, Exit exit);
    void returnStatement(Code& out);

    // guarded_blocks.cpp
    void withStatement(Code& out);
    void preferWithObjects(Operand& holder, std::string_view name);
    void tryStatement(Code& out);
    std::set<Exit> tryAndCatchBlocks(Code& body);
    void finallyClause(Code& body, std::set<Exit>& exits);
    void substatementBlock(Code& out);
    Code catchClauses();
    void catchTest(Code& out, Type type, Label mismatch);

    // definitions.cpp
    bool nextDirective(Code& out);
    void recoveringDirective(Code& out);
    void recover();
    void directive(Code& out);
    void block(Code& out);
    bool atMetadata();
    void metadataAmongStatements();
    void metadata();
    void importDirective();
    void importPackage(const Path& package);
    Attributes attributes();
    void definition(Code& out);
    void variableDeclarations(Code& out, TypedId variable, bool allowsTypes = true);
    void declareVariable(const TypedId& variable);
    void functionDefinition(Attributes attributes);
    FunctionName functionName();
    std::string_view accessorName(FunctionName::Kind kind, std::string_view property);
    std::vector<TypedId> parameterList();
    CompiledFunction functionCommon(const FunctionName& name, Attributes attributes);
    Code functionBody(const FunctionName& name, const Function_def& def);
    Code getterCall(std::string_view property);

    // classes.cpp
    void classDeclaration();
    void interfaceDefinition();
    void interfaceBody();
    void definedName();
    void extendsClause();
    void interfaceList(ErrorCode notAnInterface);
    void intrinsicClassBody();
    void memberDeclaration(Attributes attributes);
    void memberVariables(Attributes attributes);
    ScopedValue<std::vector<MemberUse>*> enterMember(std::string_view name);
    void noteMemberUse(const Class_def* holder, std::string_view name);
    void declareMethod(const FunctionName& name, const Function_def& def);
    void defineMethod(const FunctionName& name, CompiledFunction&& method);

    // parser.cpp
    /// Counts one level of nesting for as long as the result lives.
    ScopedValue<int> nest();
    Scope newScope(const Scope* outer);
    void closeScope();
    void noteDeclaration(std::string_view name);
    const Symbols& currentSymbols() const;
    bool inClassBody() const { return file_ && !scope_->inFunction; }
    bool isConstructor(std::string_view name) const { return inClassBody() && name == file_->def.name(); }
    Label newLabel() { return compilation_.labels.newLabel(); }

    Compilation& compilation_;
    Source& source_;
    TokenCursor tokens_;
    Pass pass_;
    /// Null, and empty, in the main script.
    ClassFile* file_ = nullptr;
    std::optional<ClassBuilder> builder_;
    std::vector<MemberUse>* memberUses_ = nullptr;

    std::size_t scopeCount_ = 0;
    Scope topLevel_;
    Scope* scope_ = &topLevel_;

    /// The last statement has no ';' although its line goes on.
    bool missingTerminator_ = false;
    bool inNamedFunction_ = false;
    bool inStaticMember_ = false;
    /// Also where the `with` is outside the current function.
    bool inWith_ = false;
    /// How many members have been left to `preferWithObjects`.
    std::size_t withLookups_ = 0;

    std::unordered_map<std::string_view, const Class_def*> guessedClasses_;
    std::unordered_set<std::string_view> assumedGlobals_;
    bool hasMistakenLocals_ = false;
};

} // namespace lumetra::ASCompiler
