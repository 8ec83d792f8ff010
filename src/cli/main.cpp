// The `lumetra` command: options in, `Movie` calls out.
#include "movie/exception.h"
#include "platform/files.h"
#include "platform/size_limits.h"
#include "platform/text.h"
#include "server/movie.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include <dlfcn.h>
#include <malloc.h>

namespace lumetra {
namespace {

enum ExitCode { Succeeded, Failed, BadUsage };

constexpr std::string_view standardStream = "-";

/// A folder of the product, given from that of the command: in the build tree, and as it is installed.
std::filesystem::path productFolder(const char* built, const char* installed) {
    std::error_code ignored;
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    const bool inBuildTree = std::filesystem::exists(folder / "share/xswf.xsd", ignored);
    return (folder / (inBuildTree ? built : installed)).lexically_normal();
}

std::filesystem::path shippedFiles() {
    return productFolder("share", LUMETRA_INSTALLED_SHARE);
}

void print(const Failure& failure) {
    // Builds no string, so that a lack of memory can be reported too.
    std::fprintf(stderr, "lumetra: error 0x%08X: %s\n", static_cast<unsigned>(failure.status), failure.message.c_str());
}

bool changeRegistration(const char* entryPoint) {
    void* module = dlopen((productFolder(".", LUMETRA_INSTALLED_LIB) / "liblumetra.so").c_str(), RTLD_NOW);
    void* entry = module ? dlsym(module, entryPoint) : nullptr;
    if (!entry) {
        std::cerr << "lumetra: " << dlerror() << '\n';
        return false;
    }
    const Status status = reinterpret_cast<Status (*)()>(entry)();
    if (status != 0)
        print({status, "The registry file in the user's data folder could not be changed."});
    return status == 0;
}

/// Page faults are much of a short run's time, so the heap gets a stretch of huge pages and keeps what is freed.
void prepareHeap() {
    constexpr int keptBytes = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, keptBytes);
    mallopt(M_TRIM_THRESHOLD, keptBytes);
    reservedBytes(keptBytes / 2);
}

/// A movie needs both a document and an output, which the usage that the library makes up from the options would show
/// as optional: they are, but only beside the registration flags.
class UsageFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App*, std::string name) const override {
        return "Usage: " + name + " DOCUMENT -o FILE [OPTIONS]\n       " + name + " --register | --unregister\n";
    }
};

struct Options {
    std::string document, output;
    std::string schema = shippedFiles() / "xswf.xsd";
    std::string resources;
    std::string intrinsics = shippedFiles() / "classes";
    std::vector<std::string> classes;
    bool ignoreErrors = false;
    bool base64 = false;
    bool registerModule = false, unregisterModule = false;

    void declare(CLI::App& app) {
        app.formatter(std::make_shared<UsageFormatter>());
        app.set_version_flag("--version", "Lumetra " + std::string(Movie::Version));
        auto* source =
            app.add_option("DOCUMENT", document, "The XSWF document, or - for standard input")->type_name("");
        auto* target = app.add_option("-o", output, "The movie to write, or - for standard output")->type_name("FILE");
        app.add_option("--schema", schema, "The XML schema to validate against")->type_name("FILE");
        app.add_option("--resources", resources,
                       "The folder or URL of relative names; by default the document's folder")
            ->type_name("LOCATION");
        app.add_option("--intrinsics", intrinsics, "The folder with FP7 and FP8, the player's own classes")
            ->type_name("DIR");
        app.add_option("--classes", classes, "A folder of ActionScript classes; may be repeated")
            ->type_name("DIR")
            ->allow_extra_args(false);
        app.add_flag("--ignore-errors", ignoreErrors, "Leave faulty items out, and succeed if any movie is written");
        app.add_flag("--base64", base64, "Write the movie as Base64 text");
        declareRegistration(app, source, target);
    }

    /// The document and the output are required only when there is a movie to build.
    void declareRegistration(CLI::App& app, CLI::Option* source, CLI::Option* target) {
        auto* add = app.add_flag("--register", registerModule, "Register the COM module for this user");
        auto* remove = app.add_flag("--unregister", unregisterModule, "Remove that registration");
        app.callback([=] {
            const bool building = !*add && !*remove;
            if ((*add && *remove) || (!building && (*source || *target)))
                throw CLI::ValidationError("--register and --unregister each stand alone");
            for (const CLI::Option* file : {source, target}) {
                if (building && !*file)
                    throw CLI::RequiredError(file->get_name());
            }
        });
    }
};

class Command {
public:
    explicit Command(const Options& options) : options_(options) {
        movie_.IgnoreErrors = options.ignoreErrors;
        movie_.SchemaLocation = options.schema;
        movie_.ResourceLocation = options.resources;
        movie_.ClassPath = options.intrinsics;
        for (const std::string& folder : options.classes)
            movie_.ClassPath += ';' + folder;
    }

    bool run() {
        const Status status = load();
        printFailures();
        return status == 0 && save();
    }

private:
    Status load() {
        return options_.document == standardStream ? movie_.LoadXMLBytes(readStandardInput())
                                                   : movie_.LoadXMLFile(options_.document);
    }

    /// Stops once it has more than a document may hold.
    static Bytes readStandardInput() {
        Bytes content;
        std::array<char, 1 << 16> block;
        while (content.size() <= maxResourceBytes && std::cin.read(block.data(), block.size()).gcount() > 0)
            append(content, asBytes(std::string_view(block.data(), std::cin.gcount())));
        return content;
    }

    /// Even while errors are ignored, there is no success without a movie.
    bool save() {
        if (!options_.base64 && options_.output != standardStream) {
            movie_.SaveToFile(options_.output);
            return !printFailures();
        }
        std::string text;
        ByteView content;
        options_.base64 ? movie_.SWFContentBase64(text) : movie_.SWFContentBinary(content);
        return !printFailures() && write(options_.base64 ? asBytes(text) : content);
    }

    bool write(ByteView content) const {
        const FileStatus status =
            options_.output == standardStream ? writeStandardOutput(content) : writeFile(options_.output, content);
        if (status != FileStatus::Ok)
            print(Failure::of(std::make_exception_ptr(writeFailure(status, options_.output))));
        return status == FileStatus::Ok;
    }

    static FileStatus writeStandardOutput(ByteView content) {
        return std::cout << asText(content) << std::flush ? FileStatus::Ok : FileStatus::Failed;
    }

    /// Prints the failures of the last call, also those that were ignored. True if one of them ended it.
    bool printFailures() const {
        std::ranges::for_each(movie_.skippedItems(), print);
        if (movie_.lastFailure())
            print(movie_.lastFailure());
        return bool(movie_.lastFailure());
    }

    const Options& options_;
    Movie movie_;
};

bool run(const Options& options) {
    if (options.registerModule)
        return changeRegistration("DllRegisterServer");
    if (options.unregisterModule)
        return changeRegistration("DllUnregisterServer");
    return Command(options).run();
}

} // namespace
} // namespace lumetra

int main(int argc, char** argv) try {
    using namespace lumetra;
    prepareHeap();
    CLI::App app("Builds a Flash movie (SWF) from an XSWF document.", "lumetra");
    Options options;
    options.declare(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? Succeeded : BadUsage;
    }
    return run(options) ? Succeeded : Failed;
} catch (const std::bad_alloc&) {
    lumetra::print(lumetra::Failure::of(std::current_exception()));
    return lumetra::Failed;
}
