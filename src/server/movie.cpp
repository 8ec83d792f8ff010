#include "server/movie.h"

#include "movie/build_scope.h"
#include "platform/base64.h"
#include "xswf/loaders.h"
#include "xswf/xml_parser.h"

namespace lumetra {
namespace {

/// Empty for a bare file name.
std::string folderOf(std::string_view fileName) {
    const std::size_t separator = fileName.find_last_of("/\\");
    return std::string(fileName.substr(0, separator == fileName.npos ? 0 : std::max<std::size_t>(separator, 1)));
}

} // namespace

Movie::Movie() : movie_(std::make_unique<SWFMovie>()) {}

Movie::~Movie() = default;

Status Movie::run(auto work) {
    failure_ = {};
    skippedItems_.clear();
    const BuildScope scope(IgnoreErrors);
    const auto record = [&](auto step) {
        try {
            step();
        } catch (...) {
            SetError(std::current_exception());
        }
    };
    record(work);
    record([&] { std::ranges::transform(ignoredFailures, std::back_inserter(skippedItems_), Failure::of); });
    return IgnoreErrors ? 0 : failure_.status;
}

void Movie::SetError(const std::exception_ptr& exception) {
    movie_->clear();
    failure_ = Failure::of(exception);
}

Status Movie::LoadXMLFile(std::string_view fileName) {
    const ScopedValue location(ResourceLocation, ResourceLocation.empty() ? folderOf(fileName) : ResourceLocation);
    return CreateMovie(XmlFile{fileName});
}

Status Movie::CreateMovie(const XmlSource& source) {
    return run([&] {
        { // The document's memory is free again before the movie is generated.
            const Element element = parseMovieElement(source, SchemaLocation);
            movie_ = std::make_unique<SWFMovie>();
            XSWFContext context{*movie_, ResourceLocation, ClassPath};
            LoadMovieElement(element, context);
        }
        movie_->generate();
        movie_->clear();
    });
}

Status Movie::SaveToFile(std::string_view fileName) {
    return run([&] { movie_->save(fileName); });
}

Status Movie::SWFContentSize(std::int32_t& size) {
    size = 0;
    return run([&] { size = saturate(std::ssize(movie_->output())); });
}

Status Movie::SWFContentBinary(ByteView& content) {
    return run([&] { content = movie_->output(); });
}

Status Movie::SWFContentBase64(std::string& text) {
    return run([&] { text = encodeBase64(movie_->output()); });
}

std::int32_t Movie::Width() const {
    return saturate(movie_->width);
}

std::int32_t Movie::Height() const {
    return saturate(movie_->height);
}

} // namespace lumetra
