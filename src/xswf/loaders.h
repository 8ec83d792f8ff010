// The loaders by which one family of elements hands its children to another.
#pragma once

#include "xswf/context.h"

namespace lumetra {

void LoadMovieElement(const Element& element, XSWFContext& context);
void LoadStyles(const Element& styles, XSWFContext& context);
void LoadObjects(const Element& objects, XSWFContext& context);
void LoadLayers(const Element& layers, SWFClip& clip, XSWFContext& context);
void LoadActions(const Element& actions, SWFFrame& frame, const XSWFContext& context);

void LoadShape(const Element& element, XSWFContext& context);
void LoadMorph(const Element& element, XSWFContext& context);
void LoadButton(const Element& element, XSWFContext& context);

/// Null for an element that is no primitive, or that was skipped because errors are ignored.
SWFPrimitive* loadPrimitive(const Element& element, XSWFContext& context);

/// Null for an element that is no action. A script's `src` is joined to `scriptLocation`.
std::unique_ptr<SWFAction> loadAction(const Element& element, std::string_view scriptLocation);

/// From `color` and `alpha`.
SWFColor readColor(const Element& element);

/// From `alpha`, `transparentColor` and `jpegQuality`.
void readBitmapOptions(const Element& element, SWFBitmapGdiPlus& bitmap);

} // namespace lumetra
