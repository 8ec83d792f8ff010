// The component itself: an XSWF document in, a SWF movie out.
#pragma once

#include "platform/bytes.h"
#include "server/failure.h"
#include "xswf/xml_source.h"

#include <memory>
#include <string>

namespace lumetra {

class SWFMovie;

/// Use each object on one thread at a time; objects never affect each other. Narrow text is UTF-8. No call throws.
class Movie {
public:
    static constexpr std::string_view Version = "2.0";

    /// Leaves faulty items out, and makes every call report success.
    bool IgnoreErrors = false;
    /// The folder or URL of relative resource names; when empty, the folder of a document that is loaded from a file.
    std::string ResourceLocation;
    std::string SchemaLocation;
    /// Folders separated by ';': that of the intrinsic classes, then those of other classes.
    std::string ClassPath;

    Movie();
    ~Movie();

    Status LoadXMLFile(std::string_view fileName);
    Status LoadXMLString(std::u16string_view text) { return CreateMovie(text); }
    /// The content of a document's file, in the encoding that it declares.
    Status LoadXMLBytes(ByteView bytes) { return CreateMovie(bytes); }

    Status SaveToFile(std::string_view fileName);
    Status SWFContentSize(std::int32_t& size);
    /// The view lasts until the next load.
    Status SWFContentBinary(ByteView& content);
    Status SWFContentBase64(std::string& text);

    /// In twips.
    std::int32_t Width() const;
    std::int32_t Height() const;

    /// The failure of the last load or output call, also when it was ignored.
    const Failure& lastFailure() const { return failure_; }
    /// Why that call left items out.
    const std::vector<Failure>& skippedItems() const { return skippedItems_; }

private:
    Status CreateMovie(const XmlSource& source);
    void SetError(const std::exception_ptr& exception);
    /// Does the work with fresh per-thread state, and records the failure that ends it.
    Status run(auto work);

    std::unique_ptr<SWFMovie> movie_;
    Failure failure_;
    std::vector<Failure> skippedItems_;
};

} // namespace lumetra
