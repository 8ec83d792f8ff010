// The classes that the module serves.
#pragma once

#include "platform/com/class_factory.h"

namespace lumetra::com {

Reference<IUnknown> createMovie();
Reference<IUnknown> createAsCompiler();
Reference<IUnknown> createAsError();
Reference<IUnknown> createAsErrors();

// Holds only constants and a function pointer, so that the table below can be `constexpr`.
struct ServedClass {
    GUID id;
    const char* versionIndependentProgId;
    const char* friendlyName;
    Creator create;

    // "Lumetra.Movie" gives "Lumetra.Movie.1".
    std::string progId() const { return versionIndependentProgId + std::string(".1"); }
};

inline constexpr ServedClass movieClass{CLSID_Movie, "Lumetra.Movie", "Movie Object", createMovie};

// Another class needs a row here and a creator declared above. `movieClass` has a name of its own
// for code that needs just that row.
inline constexpr ServedClass servedClasses[] = {
    movieClass,
    {CLSID_CAsCompiler, "AsCompiler.AsCompiler", "CAsCompiler Object", createAsCompiler},
    {CLSID_CAsError, "AsCompiler.AsError", "CAsError Object", createAsError},
    {CLSID_CAsErrors, "AsCompiler.AsErrors", "CAsErrors Object", createAsErrors},
};

} // namespace lumetra::com
