/*
 * Builds the benchmark inputs in memory as XML, script text or PNG bytes; writing them to disk is
 * left to the caller. Random values come from a generator with its default seed, made anew in each
 * call, so runs can be compared with each other. The polygon and frame documents share the wrapper
 * `movieOf`, while `documentOf` makes a plainer movie of one frame.
 */
#include "workloads.h"

#include "platform/text.h"

#include <cmath>
#include <random>

#include <png.h>

namespace lumetra {
namespace {

// The ids `l` and `f` defined here are the ones that the generated shapes refer to, so they change
// together.
std::string movieOf(const std::string& objects, const std::string& frames) {
    return R"(<movie width="550" height="400" frameRate="12" bgColor="white" SWFVersion="7" compressed="true">)"
           R"(<styles><lineStyle id="l" color="black" width="1"/><solidFillStyle id="f" color="red"/></styles>)"
           "<objects>" +
           objects + "</objects><layers><layer>" + frames + "</layer></layers></movie>";
}

} // namespace

std::string polygonDocument(int count) {
    std::minstd_rand random;
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    std::string objects, frames;
    for (int i = 0; i < count; ++i) {
        // The limits keep every point on the 550 by 400 stage: x reaches at most 499 + 49 = 548,
        // and y 349 + 49 = 398.
        const int x = below(500), y = below(350);
        objects += formatText(R"(<polygon id="p%d" fillStyle="f" lineStyle="l">)", i);
        for (int point = 0; point < 8; ++point)
            objects += formatText(R"(<point x="%d" y="%d"/>)", x + below(50), y + below(50));
        objects += "</polygon>\n";

        if (i % 100 == 0)
            frames += formatText(R"(<frame index="%d">)", i / 100);
        frames += formatText(R"(<show objectId="p%d" moveX="%d"/>)", i, i % 7);
        // Closes a frame after its hundredth polygon or after the last one. With 250 polygons,
        // frames 0 and 1 hold 100 each and frame 2 closes at i = 249 with 50.
        if (i % 100 == 99 || i == count - 1)
            frames += "</frame>\n";
    }
    return movieOf(objects, frames);
}

std::string frameDocument(int count) {
    std::string frames = R"(<frame><show id="s" objectId="box"/></frame>)";
    // Starts at 1 because frame 0 already places the square that the others modify by its show id.
    for (int i = 1; i < count; ++i)
        frames +=
            formatText(R"(<frame index="%d"><modify showId="s" moveX="%d" rotate="%d"/></frame>)", i, i % 500, i % 360);
    return movieOf(R"(<square id="box" size="40" fillStyle="f"/>)", frames);
}

std::string functionScript(int count) {
    std::string source;
    // The index goes into the name, a multiplier and a string, so no two functions are alike. The
    // doubled percent sign comes out as one.
    for (int i = 0; i < count; ++i)
        source += formatText("function f%d(a, b) {\n  var t = 0;\n  for (var k = 0; k < a; k++) {\n"
                             "    if (k %% 3 == 0) { t += b.items[k] * %d; } else { t = t - Math.max(k, b.limit); }\n"
                             "  }\n  return {name: \"f%d\", total: t, parts: [a, b, t]};\n}\n",
                             i, i, i);
    return source;
}

std::string documentOf(const std::string& objects, const std::string& controls) {
    return "<movie><objects>" + objects + "</objects><layers><layer><frame>" + controls +
           "</frame></layer></layers></movie>";
}

Bytes photographPng(int width, int height) {
    std::minstd_rand random;
    Bytes pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // One wave for each of red, green and blue. The sine term stays within 4 to 244 and
            // the grain adds at most 3, so the sum fits a byte.
            for (const double wave : {0.011, 0.007, 0.003})
                pixels.push_back(static_cast<std::uint8_t>(124 + 120 * std::sin(x * wave + y * 0.004) + random() % 4));
        }
    }
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(width),
                    .height = static_cast<png_uint_32>(height),
                    .format = PNG_FORMAT_RGB};
    // `size` goes in as the room available, an upper bound for this image, and comes back as the
    // bytes written, to which the buffer is then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Bytes file(size);
    png_image_write_to_memory(&image, file.data(), &size, false, pixels.data(), 0, nullptr);
    file.resize(size);
    return file;
}

} // namespace lumetra
