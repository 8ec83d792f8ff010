// The order in which the member initialisers run of classes that use each other.
#pragma once

#include "actionscript/class_loader.h"

namespace lumetra::ASCompiler {

struct OrderedInitialiser {
    const Class_def* owner;
    Initialiser* initialiser;
};

/// Each class's initialisers keep their order. As far as that allows, one comes after those whose members it may use,
/// by itself or through the functions that it calls, and then after those of its superclass.
std::vector<OrderedInitialiser> orderInitialisers(ClassLoader& classes, std::span<const Class_def* const> group);

} // namespace lumetra::ASCompiler
