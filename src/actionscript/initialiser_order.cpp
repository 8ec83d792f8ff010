#include "actionscript/initialiser_order.h"

#include "actionscript/dependency_graph.h"
#include "platform/budget.h"

#include <algorithm>
#include <set>

namespace lumetra::ASCompiler {
namespace {

/// Why one member should come after another, from the weakest reason to the strongest.
enum class Reason {
    /// Using a class may run any of its code, such as its `toString`.
    SameClass,
    /// Any initialiser of a class may fill the members that others have made.
    UsedClass,
    Superclass,
    /// An object of unknown class is asked for a member of that name.
    SameName,
    UsedInFunction,
    UsedDirectly,
    Fixed,
};

/// A member of a class, or its constructor. Without a name it is the class with all its initialisers run, and without a
/// class it is every member of that name.
using Part = std::pair<const Class_def*, std::string_view>;

class PartGraph {
public:
    PartGraph(ClassLoader& classes, std::span<const Class_def* const> group) : classes_(classes), group_(group) {
        for (const Class_def* def : group)
            addClass(def);
        // The parts of other classes join as they are met, since their code may call back into the group.
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            checkProcessorTime();
            if (const Part part = parts_[i]; part.first)
                addUses(part);
            else
                addNamesakes(part.second);
        }
        places_ = graph_.places();
    }

    std::size_t placeOf(const Part& part) const { return places_[nodes_.at(part)]; }

private:
    DependencyGraph::Node nodeOf(const Part& part) {
        const auto [entry, isNew] = nodes_.try_emplace(part);
        if (isNew) {
            entry->second = graph_.addNode();
            parts_.push_back(part);
        }
        return entry->second;
    }

    void need(const Part& part, const Part& needed, Reason reason) {
        // Numbers `part` before `needed` with any compiler, since the numbers order what no need does.
        const DependencyGraph::Node node = nodeOf(part);
        graph_.addNeed(node, nodeOf(needed), static_cast<int>(reason));
    }

    void addClass(const Class_def* def) {
        const ClassFile& file = classes_.fileOf(*def);
        std::optional<Part> previous;
        const auto follow = [&](const Part& part) {
            if (previous)
                need(part, *previous, Reason::Fixed);
            else if (def->superclass)
                need(part, {def->superclass, ""}, Reason::Superclass);
            previous = part;
        };
        for (const Initialiser& initialiser : file.code.dependentInitialisers)
            follow({def, initialiser.name});
        follow({def, ""});

        for (const auto& [name, uses] : file.memberUses) {
            need({def, name}, {def, ""}, Reason::SameClass);
            need({def, ""}, {def, name}, Reason::SameClass);
        }
    }

    void addUses(const Part& part) {
        const auto [def, name] = part;
        if (name == def->name() && def->superclass)
            need(part, {def->superclass, def->superclass->name()}, Reason::UsedInFunction);
        const auto& memberUses = classes_.fileOf(*def).memberUses;
        if (const auto entry = memberUses.find(name); entry != memberUses.end())
            for (const MemberUse& use : entry->second)
                addUse(part, use);
    }

    void addUse(const Part& user, const MemberUse& use) {
        const Member member = use.holder ? use.holder->findMember(use.name) : Member{};
        // A subclass may override what is not static.
        if (!member.isStatic)
            need(user, {nullptr, use.name}, Reason::SameName);
        if (!use.holder)
            return;
        need(user, {member.owner ? member.owner : use.holder, use.name},
             use.isInFunction ? Reason::UsedInFunction : Reason::UsedDirectly);
        if (use.holder != user.first)
            need(user, {use.holder, ""}, Reason::UsedClass);
    }

    /// Many classes of the group may inherit the member from one, which is needed once.
    void addNamesakes(std::string_view name) {
        std::set<const Class_def*> owners;
        for (const Class_def* def : group_)
            if (const Class_def* owner = name == def->name() ? def : def->findMember(name).owner;
                owner && owners.insert(owner).second)
                need({nullptr, name}, {owner, name}, Reason::Fixed);
    }

    ClassLoader& classes_;
    std::span<const Class_def* const> group_;
    DependencyGraph graph_;
    std::map<Part, DependencyGraph::Node> nodes_;
    std::vector<Part> parts_;
    std::vector<std::size_t> places_;
};

} // namespace

std::vector<OrderedInitialiser> orderInitialisers(ClassLoader& classes, std::span<const Class_def* const> group) {
    std::vector<OrderedInitialiser> order;
    for (const Class_def* def : group)
        for (Initialiser& initialiser : classes.fileOf(*def).code.dependentInitialisers)
            order.push_back({def, &initialiser});
    // Those of a single class keep their order, and need no graph.
    if (order.empty() || order.front().owner == order.back().owner)
        return order;
    const PartGraph graph(classes, group);
    std::ranges::stable_sort(order, {}, [&](const OrderedInitialiser& entry) {
        return graph.placeOf({entry.owner, entry.initialiser->name});
    });
    return order;
}

} // namespace lumetra::ASCompiler
