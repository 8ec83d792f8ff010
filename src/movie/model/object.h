// The bases of the movie model: what can be told apart, what can be defined and what can be placed.
#pragma once

#include "movie/model/bounds.h"

#include <string>

namespace lumetra {

/// The classes that the writer tells apart.
enum class ClassCode {
    Shape = 8,
    Morph = 9,
    ShowObject = 10,
    HideObject = 11,
    ModifyObject = 12,
    ReplaceObject = 13,
    StartSound = 14,
    SolidFillStyle = 16,
    BitmapFillStyle = 17,
    GradientFillStyle = 18,
    Rectangle = 19,
    Polyline = 21,
    Arc = 22,
    DynamicText = 24,
    Sound = 25,
    StreamingSound = 26,
    Sprite = 27,
    Button = 28,
    Font = 31,
    Export = 32,
    Bitmap = 33,
};

/// The parts of a movie refer to each other by address, so none is copied or moved.
struct SWFClass {
    SWFClass() = default;
    SWFClass(const SWFClass&) = delete;
    SWFClass& operator=(const SWFClass&) = delete;
    virtual ~SWFClass() = default;

    virtual ClassCode type() const = 0;

    /// For use once `type` has said what this is.
    template <class Derived> Derived& as() { return static_cast<Derived&>(*this); }
    template <class Derived> const Derived& as() const { return static_cast<const Derived&>(*this); }
};

inline thread_local int objectIdCounter = 1;

/// Something that becomes a character. All text in the model is UTF-8.
struct SWFObject : SWFClass {
    const int id = objectIdCounter++;
    std::string name;        ///< How the document, and so an error message, calls it.
    std::string linkageName; ///< The name that it is exported under; empty for none.
};

struct SWFPlaceable : SWFObject {
    Bounds bounds;
    bool placed = false; ///< A frame or a button shows it.
};

} // namespace lumetra
