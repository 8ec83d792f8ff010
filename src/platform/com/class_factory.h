// The factory that creates the objects of one class.
#pragma once

#include <lumetra.h>

namespace lumetra::com {

using Creator = Reference<IUnknown> (*)();

Reference<IClassFactory> makeClassFactory(Creator creator);

/// Whether a client has called `LockServer` to lock more often than to unlock.
bool isServerLocked();

} // namespace lumetra::com
