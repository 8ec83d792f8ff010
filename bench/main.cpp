// Each row measures a piece of work against its floor; `ratio` should be at most `target`, unless the row says
// otherwise.
#include "dom_parser.h"
#include "floors.h"
#include "measure.h"
#include "server/movie.h"
#include "support/scratch_folder.h"
#include "support/sound_files.h"
#include "workloads.h"

namespace lumetra {
namespace {

using benchmark::State;

constexpr const char* schema = LUMETRA_SHARE "/xswf.xsd";
// Shared by all the rows, so a file name written by two rows stands for the same content: each
// generated name carries its count.
const ScratchFolder folder;

/// Loads the document that many times with one `Movie`.
Work loading(const std::string& document, int times = 1) {
    return [=] {
        Movie movie;
        movie.SchemaLocation = schema;
        movie.ClassPath = LUMETRA_SHARE "/classes";
        for (int i = 0; i < times; ++i) {
            if (movie.LoadXMLFile(document) != 0)
                throw std::runtime_error(movie.lastFailure().message);
        }
    };
}

// Returns the peak memory in MiB, which the timed rows ignore. Each run overwrites the same
// `out.swf`.
double runCommand(const std::string& document) {
    return runProgram({LUMETRA_COMMAND, document, "-o", folder / "out.swf"});
}

double runParseOnly(const std::string& document) {
    return runProgram({PARSE_ONLY_COMMAND, schema, document});
}

std::string polygons(int count) {
    return folder.write("polygons" + std::to_string(count), polygonDocument(count));
}

std::string frames(int count) {
    return folder.write("frames" + std::to_string(count), frameDocument(count));
}

// Writes two files: the script, as `4000.as` for 4000, and a document that refers to it by the
// path `write` returned.
std::string functions(int count) {
    const std::string source = folder.write(std::to_string(count) + ".as", functionScript(count));
    return folder.write("functions" + std::to_string(count),
                        documentOf("", "<actions><actionScript src='" + source + "'/></actions>"));
}

// A child's peak memory starts from its parent's, so this row comes while the benchmark itself is still small.
void manyPolygonsMemory(State& state) {
    const std::string document = polygons(20'000);
    double work = 0, floor = 0;
    for (auto _ : state) {
        work = runCommand(document);
        floor = runParseOnly(document);
    }
    state.counters = {{"work_MiB", work}, {"floor_MiB", floor}, {"ratio", work / floor}, {"target", 1.5}};
}
// Benchmarks run in the order of registration, so this one stays above the others. One iteration
// is enough, as the counters keep just the last run's values.
BENCHMARK(manyPolygonsMemory)->Iterations(1);

void polygonCommand(State& state, int count, double target) {
    const std::string document = polygons(count);
    // The two lambdas drop the memory figure. The document is written before `compare` starts, so
    // generating it is not timed.
    compare(
        state, [&] { runCommand(document); }, [&] { runParseOnly(document); }, target);
}
BENCHMARK_CAPTURE(polygonCommand, 20000, 20'000, 1.35)->Iterations(7);
BENCHMARK_CAPTURE(polygonCommand, 20, 20, 1.5)->Iterations(101);

void repeatedLoad(State& state) {
    const std::string document = polygons(20);
    // Built outside the timed work, so the floor is a bare parse with the grammar already cached,
    // while each load on the other side starts from a new `Movie`.
    DomParser parser(schema);
    compare(
        state, loading(document), [&] { parser.parse(document.c_str()); }, 2);
}
BENCHMARK(repeatedLoad)->Iterations(2001);

void scriptCommand(State& state) {
    const std::string document = functions(4000);
    compare(
        state, [&] { runCommand(document); },
        [] {
            // This is the script that `functions(4000)` wrote above, so the name and that count
            // change together.
            runProgram({"gzip", "-6", "-c", folder / "4000.as"});
        },
        10);
}
BENCHMARK(scriptCommand)->Iterations(21);

void losslessPng(State& state) {
    const std::string picture = folder.write("a.png", photographPng(1600, 1200));
    // The document names the picture by a relative path; both are written to the scratch folder.
    const std::string document = folder.write("png", documentOf("<image id='i' src='a.png'/>", "<show objectId='i'/>"));
    compare(
        state, loading(document), [&] { decodeAndDeflatePng(picture); }, 1.2);
}
BENCHMARK(losslessPng)->Iterations(7);

void mp3Stream(State& state) {
    TestSound tone = makeTone(44100, 180, {440, 660});
    folder.write("a.wav", wavFile(tone));
    // The 128 here and the 128 given to `encodeWithLame` change together, or the two sides would
    // encode at different rates.
    const std::string document = folder.write(
        "mp3", documentOf("<sound id='s' src='a.wav' mp3Quality='128'/>", "<startSoundStream objectId='s'/>"));
    compare(
        state, loading(document), [&] { encodeWithLame(tone.samples, 128); }, 1.15);
}
BENCHMARK(mp3Stream)->Iterations(5);

void tenTimes(State& state, std::string (*documentOfSize)(int), int size) {
    // The smaller document serves as the floor. Time that grows in step with size gives a ratio
    // near 10, so 12 leaves some slack, while quadratic growth would give near 100.
    compare(state, loading(documentOfSize(10 * size)), loading(documentOfSize(size)), 12);
}
BENCHMARK_CAPTURE(tenTimes, polygons, polygons, 2000)->Iterations(9);
BENCHMARK_CAPTURE(tenTimes, frames, frames, 6000)->Iterations(9);
BENCHMARK_CAPTURE(tenTimes, functions, functions, 400)->Iterations(21);

// The same loads on one thread and spread over eight workers: here `ratio` is the gain, and should be at least
// `target`. Processes share nothing, so their gain is all that the machine has to give.
void eight(State& state, void (*runSideBySide)(int, const Work&)) {
    constexpr int workers = 8, loadsEach = 2000;
    const std::string document = polygons(20);
    const Work spread = [&] { runSideBySide(workers, loading(document, loadsEach)); };
    // Both sides make 8 * 2000 = 16,000 loads, the floor with one `Movie` on one thread and the
    // other with one for each worker.
    compare(state, spread, loading(document, workers * loadsEach), 6);
    // `compare` reports spread time over single-thread time, so the inverse is the gain: 2 s
    // against 13 s gives 0.154, which becomes 6.5. It has to follow `compare`, which sets the
    // counter.
    state.counters["ratio"] = 1 / state.counters["ratio"];
}
BENCHMARK_CAPTURE(eight, threads, runInThreads)->Iterations(3);
BENCHMARK_CAPTURE(eight, processes, runInProcesses)->Iterations(3);

} // namespace
} // namespace lumetra

int main(int argc, char** argv) {
    benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
