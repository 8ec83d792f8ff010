// A script's loosely typed arguments as the types that a member takes. Each throws an `Error` with a DISP_E result.
#pragma once

#include <lumetra.h>

namespace lumetra::com {

/// Whether this is the value that a script passes for an argument that it leaves out.
bool isOmitted(const VARIANT& argument);

/// A fraction rounds to the nearest integer, a half to the even one.
std::int32_t toInteger(const VARIANT& argument);
String toString(const VARIANT& argument);
/// The array stays the argument's.
SAFEARRAY* toByteArray(const VARIANT& argument);

} // namespace lumetra::com
