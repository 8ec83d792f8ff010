// The `lumetra` command: options in, `Movie` calls out.
#include "movie/exception.h"
#include "platform/files.h"
#include "platform/text.h"
#include "server/movie.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <sstream>

#include <malloc.h>

namespace lumetra {
namespace {

enum ExitCode { Succeeded, Failed, BadUsage };

constexpr std::string_view standardStream = "-";

std::filesystem::path shippedFiles() {
    std::error_code ignored;
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    const bool inBuildTree = std::filesystem::exists(folder / "share/xswf.xsd", ignored);
    return inBuildTree ? folder / "share" : (folder / LUMETRA_INSTALLED_SHARE).lexically_normal();
}

struct Options {
    std::string document, output;
    std::string schema = shippedFiles() / "xswf.xsd";
    std::string resources;
    std::string intrinsics = shippedFiles() / "classes";
    std::vector<std::string> classes;
    bool ignoreErrors = false;
    bool base64 = false;

    void declare(CLI::App& app) {
        app.set_version_flag("--version", "Lumetra " + std::string(Movie::Version));
        app.add_option("DOCUMENT", document, "The XSWF document, or - for standard input")->required()->type_name("");
        app.add_option("-o", output, "The movie to write, or - for standard output")->required()->type_name("FILE");
        app.add_option("--schema", schema, "The XML schema to validate against")->type_name("FILE");
        app.add_option("--resources", resources,
                       "The folder or URL of relative names; by default the document's folder")
            ->type_name("LOCATION");
        app.add_option("--intrinsics", intrinsics, "The folder with FP7 and FP8, the player's own classes")
            ->type_name("DIR");
        app.add_option("--classes", classes, "A folder of ActionScript classes; may be repeated")
            ->type_name("DIR")
            ->allow_extra_args(false);
        app.add_flag("--ignore-errors", ignoreErrors, "Leave faulty items out and report success");
        app.add_flag("--base64", base64, "Write the movie as Base64 text");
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

    bool run() { return check(load()) && save(); }

private:
    Status load() {
        if (options_.document != standardStream)
            return movie_.LoadXMLFile(options_.document);

        std::ostringstream input;
        input << std::cin.rdbuf();
        const std::u16string text = fromUtf8(input.view());
        const bool isUtf8 = toUtf8(text) == input.view();
        return isUtf8 ? movie_.LoadXMLString(text) : movie_.LoadXMLBytes(asBytes(input.view()));
    }

    bool save() {
        if (!options_.base64 && options_.output != standardStream)
            return check(movie_.SaveToFile(options_.output));

        std::string text;
        ByteView content;
        const bool carryOn = check(options_.base64 ? movie_.SWFContentBase64(text) : movie_.SWFContentBinary(content));
        if (movie_.lastFailure())
            return carryOn;
        return write(options_.base64 ? asBytes(text) : content);
    }

    bool write(ByteView content) const {
        const FileStatus status =
            options_.output == standardStream ? writeStandardOutput(content) : writeFile(options_.output, content);
        if (status == FileStatus::Ok)
            return true;
        print(Failure::of(std::make_exception_ptr(writeFailure(status, options_.output))));
        return options_.ignoreErrors;
    }

    static FileStatus writeStandardOutput(ByteView content) {
        return std::cout << asText(content) << std::flush ? FileStatus::Ok : FileStatus::Failed;
    }

    /// Prints the failures of the last call, also those that were ignored.
    bool check(Status status) const {
        std::ranges::for_each(movie_.skippedItems(), print);
        if (movie_.lastFailure())
            print(movie_.lastFailure());
        return status == 0;
    }

    static void print(const Failure& failure) {
        std::cerr << formatText("lumetra: error 0x%08X: ", static_cast<unsigned>(failure.status)) << failure.message
                  << '\n';
    }

    const Options& options_;
    Movie movie_;
};

} // namespace
} // namespace lumetra

int main(int argc, char** argv) {
    using namespace lumetra;
    // This process is short-lived, so it reuses freed memory rather than giving it back and faulting it in again.
    constexpr int keptBytes = 16 << 20;
    mallopt(M_MMAP_THRESHOLD, keptBytes);
    mallopt(M_TRIM_THRESHOLD, keptBytes);

    CLI::App app("Builds a Flash movie (SWF) from an XSWF document.", "lumetra");
    Options options;
    options.declare(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? Succeeded : BadUsage;
    }
    return Command(options).run() ? Succeeded : Failed;
}
