/*
 * Reads and writes tag bodies made of a few plain fields. Each constructor takes the fields from
 * the stream in the order in which the matching writeBody puts them out. The layout of a password
 * tag also depends on its code and on the version of the movie.
 */
#include "swf/control_tags.h"

namespace lumetra::SwfLib {
namespace {

constexpr int firstVersionWithProtectPassword = 6;

} // namespace

SwfTagSetBackgroundColor::SwfTagSetBackgroundColor(SwfInputStream& in) : SwfTag(TagCode::SetBackgroundColor) {
    in.alpha = false;
    color = SwfColor::read(in);
}

void SwfTagSetBackgroundColor::writeBody(SwfOutputStream& out) const {
    out.alpha = false;
    color.write(out);
}

SwfPasswordTag::SwfPasswordTag(TagCode code, SwfInputStream& in) : SwfTag(code) {
    // Before version 6 a Protect tag has no password, and later ones may omit it; the password
    // then stays empty.
    if (code == TagCode::Protect && (in.version < firstVersionWithProtectPassword || !in.hasMoreInTag()))
        return;
    // Protect and EnableDebugger2 have two bytes before the string, which writeBody fills with
    // zero.
    if (code != TagCode::EnableDebugger)
        in.skip(2);
    password = in.readString();
}

void SwfPasswordTag::writeBody(SwfOutputStream& out) const {
    if (code == TagCode::Protect && (out.version < firstVersionWithProtectPassword || password.empty()))
        return;
    if (code != TagCode::EnableDebugger)
        out.writeU16(0);
    out.writeString(password);
}

SwfTagScriptLimits::SwfTagScriptLimits(SwfInputStream& in)
    : SwfTag(TagCode::ScriptLimits), maxRecursionDepth(in.readU16()), scriptTimeoutSeconds(in.readU16()) {}

void SwfTagScriptLimits::writeBody(SwfOutputStream& out) const {
    out.writeU16(maxRecursionDepth);
    out.writeU16(scriptTimeoutSeconds);
}

// A base is initialized before the members, so the depth is read first, as writeBody orders it.
SwfTagSetTabIndex::SwfTagSetTabIndex(SwfInputStream& in)
    : SwfDepthTag(TagCode::SetTabIndex, in.readU16()), tabIndex(in.readU16()) {}

void SwfTagSetTabIndex::writeBody(SwfOutputStream& out) const {
    out.writeU16(depth);
    out.writeU16(tabIndex);
}

} // namespace lumetra::SwfLib
