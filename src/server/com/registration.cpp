// The entry points that register the module, and the keys and values that they write.
#include "platform/com/boundary.h"
#include "platform/com/registry.h"
#include "server/com/classes.h"

#include <filesystem>

namespace lumetra::com {
namespace {

const std::string applicationId = "{FB1E900B-35DD-45FB-BAA7-40F9393D3C52}";
const std::string typeLibraryId = "{52B1470F-85B8-4771-A131-C0027F9B8DBE}";

std::string findModule() {
    Dl_info module{};
    std::error_code ignored;
    return dladdr(&applicationId, &module) ? std::filesystem::canonical(module.dli_fname, ignored) : "";
}

/// Found while the module loads: it may have been named relative to a folder that the host then leaves.
const std::string modulePath = findModule();

RegistryValues valuesOf(const ServedClass& served) {
    const std::string id = guidText(served.id);
    const std::string key = "CLSID\\" + id;
    const std::string versioned = served.progId();
    const std::string independent = served.versionIndependentProgId;
    return {
        {versioned, served.friendlyName},
        {versioned + "\\CLSID", id},
        {independent, served.friendlyName},
        {independent + "\\CLSID", id},
        {independent + "\\CurVer", versioned},
        {key, served.friendlyName},
        {key + "\\ProgID", versioned},
        {key + "\\VersionIndependentProgID", independent},
        {key + "\\Programmable", ""},
        {key + "\\InprocServer32", modulePath},
        {key + "\\InprocServer32", "apartment", "ThreadingModel"},
        {key + "\\AppID", applicationId},
        {key + "\\TypeLib", typeLibraryId},
    };
}

RegistryValues moduleValues() {
    RegistryValues values = {
        {"AppID\\" + applicationId, "Lumetra"},
        {"AppID\\Lumetra.DLL", applicationId, "AppID"},
    };
    for (const ServedClass& served : servedClasses) {
        const RegistryValues ofClass = valuesOf(served);
        values.insert(values.end(), ofClass.begin(), ofClass.end());
    }
    values.push_back({"TypeLib\\" + typeLibraryId + "\\1.0", "Lumetra 1.0 Type Library"});
    return values;
}

} // namespace

HRESULT DllRegisterServer() {
    return guarded([] { return modulePath.empty() ? CO_E_DLLNOTFOUND : addToRegistry(moduleValues()); });
}

HRESULT DllUnregisterServer() {
    return guarded([] { return removeFromRegistry(moduleValues()); });
}

} // namespace lumetra::com
