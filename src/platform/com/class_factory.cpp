/*
 * Makes COM objects on request through a creator function, and keeps one count of server locks
 * across all factories.
 */
#include "platform/com/class_factory.h"

#include "platform/com/object.h"

namespace lumetra::com {
namespace {

std::atomic<std::size_t> serverLocks;

/// An unlock without a lock must not cancel a later lock.
void unlockServer() {
    std::size_t locks = serverLocks;
    // A failed exchange reloads `locks`, so the test for zero is made again on the current count
    // before each try.
    while (locks != 0 && !serverLocks.compare_exchange_weak(locks, locks - 1)) {
    }
}

class ClassFactory final : ModuleUse, public Object<ClassFactory, IClassFactory> {
public:
    explicit ClassFactory(Creator creator) : creator_(creator) {}

    HRESULT CreateInstance(IUnknown* outer, const GUID* interfaceId, void** object) override {
        return guarded([&] {
            required(object) = nullptr;
            // The creator's reference lasts until the query returns, so an object that lacks the
            // interface is let go here.
            return outer ? CLASS_E_NOAGGREGATION : creator_()->QueryInterface(interfaceId, object);
        });
    }

    HRESULT LockServer(std::int32_t lock) override {
        if (lock)
            ++serverLocks;
        else
            unlockServer();
        return S_OK;
    }

private:
    Creator creator_;
};

} // namespace

Reference<IClassFactory> makeClassFactory(Creator creator) {
    return ClassFactory::create(creator);
}

bool isServerLocked() {
    return serverLocks != 0;
}

} // namespace lumetra::com
