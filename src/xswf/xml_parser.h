// A document parsed and validated against a schema. Nothing that the document itself names is ever opened.
#pragma once

#include "xswf/element.h"
#include "xswf/xml_source.h"

namespace lumetra {

/// Returns the first `movie` element. Throws `XSWFException`, `XmlParseError` or `XmlLibraryError`.
Element parseMovieElement(const XmlSource& source, const std::string& schemaLocation);

} // namespace lumetra
