// Puts things after those that they need, and gives up the weakest needs where they run in a circle.
#pragma once

#include <cstddef>
#include <vector>

namespace lumetra::ASCompiler {

class DependencyGraph {
public:
    using Node = std::size_t;

    /// The nodes are numbered from 0.
    Node addNode();
    void addNeed(Node node, Node needed, int strength);

    /// The place of each node in the order. Those on a circle of the strongest needs share one.
    std::vector<std::size_t> places();

private:
    using Nodes = std::vector<Node>;

    struct Need {
        Node needed;
        int strength;
    };

    void place(const Nodes& nodes, int leastStrength);
    void findCircles(Node root, int leastStrength, std::vector<Nodes>& circles);

    std::vector<std::vector<Need>> needs_;
    int strongest_ = 0;
    /// During a search, the number of the earliest visit that each node leads back to.
    std::vector<std::size_t> earliest_;
    std::vector<std::size_t> places_;
    std::size_t placeCount_ = 0;
};

} // namespace lumetra::ASCompiler
