// The entry points that hand out classes and tell whether they are still in use.
#include "platform/com/object.h"
#include "server/com/classes.h"

namespace lumetra::com {

/// The dynamic loader does all that there is to do at attach and detach, and never calls this.
std::int32_t DllMain(void*, std::uint32_t, void*) {
    return true;
}

HRESULT DllGetClassObject(const GUID* classId, const GUID* interfaceId, void** factory) {
    return guarded([&] {
        required(factory) = nullptr;
        for (const ServedClass& served : servedClasses) {
            if (served.id == required(classId))
                return makeClassFactory(served.create)->QueryInterface(interfaceId, factory);
        }
        return CLASS_E_CLASSNOTAVAILABLE;
    });
}

HRESULT DllCanUnloadNow() {
    return ModuleUse::any() || isServerLocked() ? S_FALSE : S_OK;
}

} // namespace lumetra::com
