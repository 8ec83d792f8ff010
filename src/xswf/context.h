// What the element loaders of one load share.
#pragma once

#include "movie/model/collection.h"
#include "movie/model/movie.h"
#include "xswf/element.h"
#include "xswf/errors.h"

namespace lumetra {

/// The clip name of the main timeline; no sprite is likely to have it as its id.
constexpr std::string_view mainClipName = " ";

struct XSWFContext {
    SWFMovie& movie;
    std::string resourceLocation;
    std::string classPath;

    // By id; the movie owns them.
    SWFCollection<SWFLineStyle*> lineStyles;
    SWFCollection<SWFFillStyle*> fillStyles;
    SWFCollection<SWFPlaceable*> placeables;
    SWFCollection<SWFSound*> sounds;
    SWFCollection<SWFFont*> fonts;
    SWFCollection<SWFShowObject*> showObjects;

    SWFCollection<std::string> soundStreams; ///< The id of each clip's streamed sound, by clip name.
    std::string currentClipName;
    int anonymousShowCounter = 99999;
};

/// Reports a fault of the document, whose `format` takes texts only. Returns only while errors are ignored.
template <class... Texts> void fault(XSWFExceptionRuntime::Code code, const char* format, const Texts&... texts) {
    throwUnlessIgnored(XSWFExceptionRuntime(code, formatText(format, quotable(texts).c_str()...)));
}

/// The item that an attribute names. A name that is unknown is a fault, and gives null while errors are ignored.
template <class T> T* lookUp(const SWFCollection<T*>& items, Attribute name, const char* faultFormat) {
    T* item = items.find(name.text);
    if (!item)
        fault(XSWFExceptionRuntime::Code::UndefinedName, faultFormat, name.text);
    return item;
}

/// Makes the object known under the element's `id`, as the last step of loading it.
template <class T> void define(SWFCollection<T*>& items, std::type_identity_t<T>& object, const Element& element) {
    object.name = element["id"].text;
    items.add(&object, object.name);
}

constexpr const char* undefinedObject = "Object '%s' is not defined";
constexpr const char* undefinedSound = "Sound object '%s' is not defined";

} // namespace lumetra
