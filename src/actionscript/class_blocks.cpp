/*
 * Assembles the classes that a script uses, directly or through other classes, into named blocks.
 * A depth-first search gathers classes that use each other into groups, and each group is
 * assembled as soon as it is complete, so its blocks follow those of the groups it uses.
 * Assembling moves the code out of the class files, which works because visits_ lets each class
 * through only once, whichever way it is reached.
 */
#include "actionscript/class_blocks.h"

#include "actionscript/initialiser_order.h"
#include "actionscript/token_cursor.h"
#include "platform/budget.h"
#include "platform/size_limits.h"
#include "platform/text.h"

#include <algorithm>
#include <utility>

namespace lumetra::ASCompiler {
namespace {

using Classes = std::vector<const Class_def*>;

Classes basesOf(const Class_def& def) {
    Classes bases = def.interfaces;
    if (def.superclass)
        bases.insert(bases.begin(), def.superclass);
    return bases;
}

class BlockAssembler {
public:
    explicit BlockAssembler(Compilation& compilation) : compilation_(compilation) {}

    /// Tarjan's search for the groups of classes that use each other, which finds a group after all that it uses.
    /// Returns the number of the earliest visit that the class leads back to.
    std::size_t visit(const Class_def* def, int depth) {
        const std::size_t number = visits_.size();
        // A finished class returns SIZE_MAX, which leaves the caller's minimum alone; one still
        // ungrouped returns its own number. If A (0) and B (1) use each other, B gets 0 from A and
        // stays in ungrouped_, and A then closes the group of B and A.
        if (const auto [visited, isNew] = visits_.try_emplace(def, number); !isNew)
            return visited->second;
        checkDepth(def, depth);

        const std::size_t groupStart = ungrouped_.size();
        std::size_t earliest = number;
        for (const Classes& needed : {fileOf(def).source.uses, basesOf(*def)})
            for (const Class_def* other : needed)
                earliest = std::min(earliest, visit(other, depth + 1));
        ungrouped_.push_back(def);
        if (earliest < number)
            return earliest;

        const Classes group(ungrouped_.begin() + groupStart, ungrouped_.end());
        ungrouped_.resize(groupStart);
        // With its old number, a finished class would look like a way back to an earlier visit,
        // and a later class that uses it would not close its own group.
        for (const Class_def* member : group)
            visits_[member] = finished;
        assembleGroup(group);
        return finished;
    }

    std::vector<CompiledBlock> blocks;

private:
    static constexpr std::size_t finished = SIZE_MAX;

    ClassFile& fileOf(const Class_def* def) { return compilation_.classes.fileOf(*def); }

    void checkDepth(const Class_def* def, int depth) {
        if (depth < maxNesting)
            return;
        compilation_.report(fileOf(def).position, formatText("Classes use one another more than %d deep.", maxNesting));
        throw CompilationEnded{};
    }

    /// The group in its own order, but with each class after its superclass and its interfaces.
    Classes basesFirst(const Classes& group) {
        std::set<const Class_def*> waiting(group.begin(), group.end());
        Classes order;
        const auto place = [&](const auto& self, const Class_def* def, int depth) -> void {
            // Passes over classes outside the group and those already taken up, which also ends a
            // circle of bases.
            if (!waiting.erase(def))
                return;
            checkDepth(def, depth);
            for (const Class_def* base : basesOf(*def))
                self(self, base, depth + 1);
            // An intrinsic class gets no block, but its bases have still been placed.
            if (!def->isIntrinsic)
                order.push_back(def);
        };
        for (const Class_def* def : group)
            place(place, def, 0);
        return order;
    }

    /// Goes after the definition of the last of the classes, in whose block the initialisers then stand.
    void appendInitialisers(Code& code, const Classes& classes) {
        const Label blockEnd = fileOf(classes.back()).code.end;
        // The code so far ends with the definition of the last class, so its registers count as
        // loaded. Others are loaded only when the owner changes: for owners C, A, A, C after class
        // C, that is before the first A and the second C.
        const Class_def* inRegisters = classes.back();
        for (const auto [owner, initialiser] : orderInitialisers(compilation_.classes, classes)) {
            // Lets a branch to the end of the block get there in steps across long initialisers.
            // The assembler writes nothing for it unless the block exceeds 32,767 bytes.
            code.emit(InstrKind::Relay, blockEnd);
            if (std::exchange(inRegisters, owner) != owner)
                code.append(Code(fileOf(owner).code.registerLoading));
            code.append(std::move(initialiser->code));
        }
    }

    void assembleGroup(const Classes& group) {
        const Classes order = basesFirst(group);
        for (const Class_def* def : order) {
            checkProcessorTime();
            ClassFile& file = fileOf(def);
            Code code = std::move(file.code.definition);
            if (def == order.back())
                appendInitialisers(code, order);
            code.append(std::move(file.code.ending));
            CompiledBlock& block = blocks.emplace_back(CompiledBlock{.name = classPackagesName(*def)});
            compilation_.assemble(code, block.code, file.position);
        }
    }

    Compilation& compilation_;
    std::map<const Class_def*, std::size_t> visits_;
    Classes ungrouped_;
};

} // namespace

std::vector<CompiledBlock> assembleNamedBlocks(Compilation& compilation, const Source& script) {
    BlockAssembler assembler(compilation);
    for (const Class_def* def : script.uses)
        assembler.visit(def, 0);
    return std::move(assembler.blocks);
}

} // namespace lumetra::ASCompiler
