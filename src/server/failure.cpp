#include "server/failure.h"

#include "movie/exception.h"
#include "platform/budget.h"
#include "xswf/errors.h"

namespace lumetra {
namespace {

/// An error code is one of these plus the failure's own number.
enum class ErrorBase { Load = 0x1000, Model = 0x2000, Element = 0x2100, Dom = 0x3000, Xml = 0x4000, Parse = 0x5000 };

Failure numbered(ErrorBase base, auto number, const char* message) {
    return {static_cast<Status>(0x8000'0000 | (static_cast<int>(base) + static_cast<int>(number))), message};
}

} // namespace

Failure Failure::of(const std::exception_ptr& exception) try {
    try {
        std::rethrow_exception(exception);
    } catch (const SWFException& failure) {
        return numbered(ErrorBase::Model, failure.code, failure.what());
    } catch (const OverBudget& failure) {
        return of(std::make_exception_ptr(SWFException(SWFError::InvalidContent, {}, failure.what())));
    } catch (const XSWFException& failure) {
        return numbered(ErrorBase::Load, failure.code, failure.what());
    } catch (const XSWFExceptionRuntime& failure) {
        return numbered(ErrorBase::Element, failure.code, failure.what());
    } catch (const XmlParseError& failure) {
        return numbered(ErrorBase::Parse, 1, failure.what());
    } catch (const XmlLibraryError& failure) {
        const bool inDom = failure.source == XmlLibraryError::Source::Dom;
        return numbered(inDom ? ErrorBase::Dom : ErrorBase::Xml, failure.code, failure.what());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return numbered(ErrorBase::Load, 1, "An unknown error occured.");
    }
} catch (const std::bad_alloc&) {
    // Also when the message of another failure finds no room. This one is short enough to need none.
    return numbered(ErrorBase::Model, SWFError::BadAllocation, badAllocationText);
}

} // namespace lumetra
