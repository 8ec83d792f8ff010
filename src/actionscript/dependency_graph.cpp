/*
 * Orders nodes so that, as far as circles allow, each comes after those it needs. places() hands
 * all nodes to place(), which has findCircles() split them into circles, needed ones first, and
 * numbers these in turn. A circle of several nodes is split again without its weakest needs, until
 * it falls apart or only the strongest are left. All searches share earliest_, so place() ends the
 * search over its own nodes before it goes into a circle.
 */
#include "actionscript/dependency_graph.h"

#include "platform/budget.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace lumetra::ASCompiler {
namespace {

constexpr std::size_t unvisited = 0;
constexpr std::size_t finished = SIZE_MAX;

} // namespace

DependencyGraph::Node DependencyGraph::addNode() {
    needs_.emplace_back();
    return needs_.size() - 1;
}

void DependencyGraph::addNeed(Node node, Node needed, int strength) {
    needs_[node].push_back({needed, strength});
    strongest_ = std::max(strongest_, strength);
}

std::vector<std::size_t> DependencyGraph::places() {
    Nodes nodes(needs_.size());
    std::iota(nodes.begin(), nodes.end(), 0);
    earliest_.resize(nodes.size());
    places_.resize(nodes.size());
    place(nodes, 0);
    return places_;
}

void DependencyGraph::place(const Nodes& nodes, int leastStrength) {
    for (const Node node : nodes)
        earliest_[node] = unvisited;
    std::vector<Nodes> circles;
    for (const Node node : nodes)
        if (earliest_[node] == unvisited)
            findCircles(node, leastStrength, circles);

    for (const Nodes& circle : circles) {
        // Say A needs B with strength 5 and B needs A with strength 1. They stay one circle at
        // least strengths 0 and 1. At 2 only A's need counts, and B gets the place before A.
        if (circle.size() > 1 && leastStrength < strongest_) {
            place(circle, leastStrength + 1);
            continue;
        }
        for (const Node node : circle)
            places_[node] = placeCount_;
        ++placeCount_;
    }
}

/// Tarjan's search, which finds a circle, or a node that is on none, after all that it needs. It keeps a stack of its
/// own, since a chain of needs may have any length.
void DependencyGraph::findCircles(Node root, int leastStrength, std::vector<Nodes>& circles) {
    struct Visit {
        Node node;
        std::size_t number;
        std::size_t circleStart;
        std::size_t nextNeed = 0;
    };
    std::size_t visitCount = 0;
    Nodes waiting;
    std::vector<Visit> path{{root, earliest_[root] = ++visitCount, 0}};
    while (!path.empty()) {
        Visit& visit = path.back();
        if (visit.nextNeed == needs_[visit.node].size()) {
            checkProcessorTime();
            waiting.push_back(visit.node);
            // Nothing led back beyond this node, so it and all that has waited since its visit
            // form one circle.
            if (earliest_[visit.node] == visit.number) {
                for (const Node node : circles.emplace_back(waiting.begin() + visit.circleStart, waiting.end()))
                    earliest_[node] = finished;
                waiting.resize(visit.circleStart);
            }
            path.pop_back();
        } else if (const auto [needed, strength] = needs_[visit.node][visit.nextNeed]; strength < leastStrength) {
            ++visit.nextNeed;
        } else if (earliest_[needed] == unvisited) {
            path.push_back({needed, earliest_[needed] = ++visitCount, waiting.size()});
        } else {
            // A node just searched comes by here too, since its need was not yet counted off. One
            // of a finished circle changes nothing, as SIZE_MAX is never the smaller.
            earliest_[visit.node] = std::min(earliest_[visit.node], earliest_[needed]);
            ++visit.nextNeed;
        }
    }
}

} // namespace lumetra::ASCompiler
