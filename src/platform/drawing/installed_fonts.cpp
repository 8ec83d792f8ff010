#include "platform/drawing/installed_fonts.h"

#include "platform/handle.h"

#include <cstdlib>
#include <mutex>
#include <utility>

#include <fontconfig/fontconfig.h>

namespace lumetra::drawing {
namespace {

using Pattern = Handle<FcPattern, FcPatternDestroy>;

/// A configuration of our own, so that a host which uses Fontconfig too is not disturbed.
FcConfig* config = nullptr;
std::mutex configMutex;

/// Other threads may still be drawing while the process exits; they wait, and then load it again.
void freeConfig() {
    const std::lock_guard lock(configMutex);
    if (config)
        FcConfigDestroy(std::exchange(config, nullptr));
}

const FcChar8* asFcText(const char* text) {
    return reinterpret_cast<const FcChar8*>(text);
}

Pattern patternOf(const FontQuery& query) {
    Pattern pattern(FcPatternCreate());
    const Handle<FcCharSet, FcCharSetDestroy> characters(FcCharSetCreate());
    if (!pattern || !characters)
        throw std::bad_alloc();
    for (const std::string& family : query.families)
        FcPatternAddString(pattern.get(), FC_FAMILY, asFcText(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, query.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, query.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Otherwise the host's language would sway the choice.
    FcPatternAddString(pattern.get(), FC_LANG, asFcText("en"));
    if (query.character != 0) {
        FcCharSetAddChar(characters.get(), query.character);
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters.get());
    }
    return pattern;
}

} // namespace

std::optional<std::string> findInstalledFont(const FontQuery& query) {
    [[maybe_unused]] static const int registered = std::atexit(freeConfig);
    const std::lock_guard lock(configMutex);
    if (!config)
        config = FcInitLoadConfigAndFonts();
    if (!config)
        return std::nullopt;

    const Pattern pattern = patternOf(query);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    const Pattern match(FcFontMatch(config, pattern.get(), &result));
    FcChar8* file;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    return reinterpret_cast<const char*>(file);
}

} // namespace lumetra::drawing
