/*
 * Checks what the module's exported register and unregister functions do to the text registry, and
 * how CreateObject finds classes through it. The fixture points XDG_DATA_HOME at a scratch folder,
 * so the calls work on a throwaway registry. The tests seed that folder, call the exports in order
 * and compare the text or the HRESULT they get.
 */
#include "com/client.h"
#include "platform/files.h"
#include "support/scratch_folder.h"

namespace lumetra::com {
namespace {

using testing::HasSubstr;

class Registration : public testing::Test {
protected:
    // Members are initialised before this body runs, so the folder exists when its path goes into
    // the environment.
    Registration() { setenv("XDG_DATA_HOME", data.path().c_str(), true); }

    std::string registry() const { return std::string(asText(readFile(data / file).value())); }

    static constexpr const char* file = "lumetra/registry.txt";
    const ScratchFolder data;
};

TEST_F(Registration, WritesEachKeyOnceAndRemovesOnlyItsOwn) {
    // Both keys must survive: one merely starts like the module's own, the other is a named value
    // under a key that the module shares.
    const std::string foreign = "# A note\nHKCR\\Lumetra.Movie.2\t\tOther\nHKCR\\Lumetra.Movie\tOwner\tme\n";
    // Despite its lower case and missing final newline, this line counts as the module's own, so
    // it is gone after unregistering.
    data.write(file, foreign + "hkcr\\lumetra.movie\\clsid\t\tstale");
    ASSERT_EQ(EXPORTED(DllRegisterServer)(), S_OK);
    const std::string registered = registry();

    const std::string id = "{E746DFBF-498F-4276-B2FF-D460F8126568}", app = "{FB1E900B-35DD-45FB-BAA7-40F9393D3C52}";
    const std::string key = "CLSID\\" + id;
    for (const std::string& line : std::vector<std::string>{
             "Lumetra.Movie.1\t\tMovie Object",
             "Lumetra.Movie\\CLSID\t\t" + id,
             "Lumetra.Movie\\CurVer\t\tLumetra.Movie.1",
             key + "\\VersionIndependentProgID\t\tLumetra.Movie",
             key + "\\Programmable\t\t",
             key + "\\InprocServer32\t\t" + std::filesystem::canonical(LUMETRA_MODULE).string(),
             key + "\\InprocServer32\tThreadingModel\tapartment",
             key + "\\AppID\t\t" + app,
             "AppID\\" + app + "\t\tLumetra",
             "AppID\\Lumetra.DLL\tAppID\t" + app,
         })
        EXPECT_THAT(registered, HasSubstr("\nHKCR\\" + line + '\n'));

    EXPECT_EQ(EXPORTED(DllRegisterServer)(), S_OK);
    EXPECT_EQ(registry(), registered);
    EXPECT_EQ(EXPORTED(DllUnregisterServer)(), S_OK);
    EXPECT_EQ(registry(), foreign);
}

TEST_F(Registration, LetsAClientCreateEveryClassByItsProgId) {
    Reference<IMovie> movie;
    Reference<IAsCompiler> compiler;
    Reference<IAsError> error;
    Reference<IAsErrors> errors;
    EXPECT_EQ(EXPORTED(DllUnregisterServer)(), S_OK);
    // Unregistering with nothing registered succeeds and leaves no file or folder behind.
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
    EXPECT_EQ(CreateObject("Lumetra.Movie", movie), CO_E_CLASSSTRING);

    ASSERT_EQ(EXPORTED(DllRegisterServer)(), S_OK);
    EXPECT_EQ(CreateObject("lumetra.movie", movie), S_OK);
    EXPECT_EQ(CreateObject("AsCompiler.AsCompiler.1", compiler), S_OK);
    EXPECT_EQ(CreateObject("AsCompiler.AsError", error), S_OK);
    EXPECT_EQ(CreateObject("AsCompiler.AsErrors", errors), S_OK);
    EXPECT_EQ(CreateObject("AsCompiler.AsErrors", movie), E_NOINTERFACE);
}

TEST_F(Registration, ReportsAFileThatItCannotReadOrWrite) {
    // A plain file in place of the folder stops the write; below, a folder in place of the
    // registry stops the read.
    data.write("lumetra", "in the way");
    EXPECT_EQ(EXPORTED(DllRegisterServer)(), REGDB_E_WRITEREGDB);

    std::filesystem::remove(data / "lumetra");
    std::filesystem::create_directories(data / file);
    EXPECT_EQ(EXPORTED(DllUnregisterServer)(), REGDB_E_READREGDB);
}

} // namespace
} // namespace lumetra::com
