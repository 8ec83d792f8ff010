// The per-thread state of all subsystems, made fresh for one call so that its result depends on its inputs alone.
#pragma once

#include "actionscript/class_folders.h"
#include "movie/exception.h"
#include "movie/model/object.h"
#include "platform/budget.h"
#include "platform/scoped_value.h"
#include "swf/character_ids.h"
#include "wmf/font_name_counter.h"

namespace lumetra {

class BuildScope {
public:
    explicit BuildScope(bool errorsIgnored) : ignoreErrors_(ignoreErrors, errorsIgnored) {}

private:
    ScopedValue<bool> ignoreErrors_;
    ScopedValue<std::vector<std::exception_ptr>> ignoredFailures_{ignoredFailures, {}};
    ScopedValue<Budget> budget_{budget, Budget::ofLoad()};
    ScopedValue<int> objectIds_{objectIdCounter, 1};
    ScopedValue<int> characterIds_{SwfLib::nextCharacterId, 1};
    ScopedValue<int> fontNames_{fontNameCounter, 1};
    ScopedValue<std::string> intrinsicDir_{ASCompiler::intrinsicDir, {}};
    ScopedValue<std::vector<std::string>> sourceDirs_{ASCompiler::sourceDirs, {}};
};

} // namespace lumetra
