/*
 * Copies the root element's attributes into the movie, then loads its styles, objects and layers
 * in document order. That order matters, because a lookup by id finds just what was defined
 * earlier.
 */
#include "xswf/loaders.h"

namespace lumetra {

void LoadMovieElement(const Element& element, XSWFContext& context) {
    SWFMovie& movie = context.movie;
    movie.width = element["width"].length();
    movie.height = element["height"].length();
    movie.frameRate = element["frameRate"].factor();
    movie.background = SWFColor(element["bgColor"].text);
    movie.version = element["SWFVersion"].byte();
    movie.compressed = element["compressed"].flag();
    // Passing the present value as the default keeps the movie's own setting when the attribute is
    // absent.
    movie.saveObjectsFirst = element["saveObjectsFirst"].flag(movie.saveObjectsFirst);
    movie.useNetwork = element["useNetwork"].flag(movie.useNetwork);
    movie.setClassPath(context.classPath);

    for (const Element& child : element.children) {
        if (child.is("styles")) {
            LoadStyles(child, context);
        } else if (child.is("objects")) {
            LoadObjects(child, context);
        } else if (child.is("layers")) {
            // Set here because sprites loaded before may have left their own ids as the clip name.
            context.currentClipName = mainClipName;
            LoadLayers(child, movie, context);
        }
    }
}

} // namespace lumetra
