// `Movie` behind the dual interface `IMovie`.
#include "platform/com/dispatch.h"
#include "platform/com/error_info.h"
#include "platform/text.h"
#include "server/com/classes.h"
#include "server/movie.h"

namespace lumetra::com {
namespace {

constexpr Member movieMembers[] = {
    method<&IMovie::LoadXMLFile>(1, "LoadXMLFile", {"_fileName"}),
    getter<&IMovie::get_SWFContentSize>(6, "SWFContentSize", {"_size"}),
    getter<&IMovie::get_SWFContentBinary>(7, "SWFContentBinary", {"_content"}),
    getter<&IMovie::get_IgnoreErrors>(8, "IgnoreErrors", {"_flag"}),
    setter<&IMovie::put_IgnoreErrors>(8, "IgnoreErrors"),
    getter<&IMovie::get_ResourceLocation>(9, "ResourceLocation", {"_path"}),
    setter<&IMovie::put_ResourceLocation>(9, "ResourceLocation"),
    method<&IMovie::LoadXMLString>(10, "LoadXMLString", {"_xmlData"}),
    method<&IMovie::SaveToFile>(11, "SaveToFile", {"_fileName"}),
    getter<&IMovie::get_Version>(12, "Version", {"_version"}),
    getter<&IMovie::get_SWFContentBase64>(14, "SWFContentBase64"),
    getter<&IMovie::get_Width>(15, "Width", {"_width"}),
    getter<&IMovie::get_Height>(16, "Height", {"_height"}),
    getter<&IMovie::get_SchemaLocation>(19, "SchemaLocation", {"_path"}),
    setter<&IMovie::put_SchemaLocation>(19, "SchemaLocation"),
    getter<&IMovie::get_ClassPath>(20, "ClassPath", {"_path"}),
    setter<&IMovie::put_ClassPath>(20, "ClassPath"),
};

/// For a failure of the shell's own, which has no description: an earlier one must not be taken for it.
HRESULT undescribed(HRESULT result) {
    if (result < 0)
        clearErrorInfo();
    return result;
}

HRESULT getNumber(std::int32_t* out, std::int32_t number) {
    return undescribed(give(out, [&] { return number; }));
}

HRESULT getText(BSTR* out, std::string_view text) {
    return undescribed(give(out, [&] { return makeString(text).release(); }));
}

HRESULT putText(std::string& property, BSTR text) {
    return undescribed(guarded([&] {
        property = toUtf8(viewOf(text));
        return S_OK;
    }));
}

class MovieObject final : public DualObject<MovieObject, movieMembers, IMovie, ISupportErrorInfo> {
public:
    HRESULT LoadXMLFile(BSTR fileName) override {
        return report([&] { return movie_.LoadXMLFile(toUtf8(viewOf(fileName))); });
    }
    HRESULT LoadXMLString(BSTR xmlData) override {
        return report([&] { return movie_.LoadXMLString(viewOf(xmlData)); });
    }
    HRESULT SaveToFile(BSTR fileName) override {
        return report([&] { return movie_.SaveToFile(toUtf8(viewOf(fileName))); });
    }

    HRESULT get_SWFContentSize(std::int32_t* size) override {
        return report([&] { return movie_.SWFContentSize(required(size)); });
    }
    HRESULT get_SWFContentBinary(VARIANT* content) override {
        return getContent(content, &Movie::SWFContentBinary, [](ByteView bytes) { return Variant(bytes); });
    }
    HRESULT get_SWFContentBase64(VARIANT* content) override {
        return getContent(content, &Movie::SWFContentBase64,
                          [](std::string_view text) { return Variant(makeString(text)); });
    }

    HRESULT get_IgnoreErrors(std::int32_t* flag) override { return getNumber(flag, ignoreErrors_); }
    HRESULT put_IgnoreErrors(std::int32_t flag) override {
        ignoreErrors_ = flag;
        movie_.IgnoreErrors = flag != 0;
        return S_OK;
    }

    /// The one getter that lets a null out pointer pass.
    HRESULT get_ResourceLocation(BSTR* path) override {
        if (!path)
            return S_OK;
        return undescribed(give(path, [&] { return copyString(resourceLocation_.get()).release(); }));
    }
    HRESULT put_ResourceLocation(BSTR path) override {
        return undescribed(guarded([&] {
            String copy = copyString(path);
            movie_.ResourceLocation = toUtf8(viewOf(path));
            resourceLocation_ = std::move(copy);
            return S_OK;
        }));
    }

    HRESULT get_SchemaLocation(BSTR* path) override { return getText(path, movie_.SchemaLocation); }
    HRESULT put_SchemaLocation(BSTR path) override { return putText(movie_.SchemaLocation, path); }
    HRESULT get_ClassPath(BSTR* path) override { return getText(path, movie_.ClassPath); }
    HRESULT put_ClassPath(BSTR path) override { return putText(movie_.ClassPath, path); }
    HRESULT get_Version(BSTR* version) override { return getText(version, Movie::Version); }
    HRESULT get_Width(std::int32_t* twips) override { return getNumber(twips, movie_.Width()); }
    HRESULT get_Height(std::int32_t* twips) override { return getNumber(twips, movie_.Height()); }

    HRESULT InterfaceSupportsErrorInfo(const GUID* interfaceId) override {
        return guarded([&] { return required(interfaceId) == IMovie::iid ? S_OK : S_FALSE; });
    }

private:
    /// Runs an operation of the movie, and describes its failure.
    HRESULT report(auto operation) {
        clearErrorInfo();
        return guarded([&] {
            const Status status = operation();
            if (status != S_OK)
                setErrorInfo(IMovie::iid, movieClass.progId(), movie_.lastFailure().message);
            return status;
        });
    }

    /// A failure leaves the variant empty, also one that is ignored.
    template <class Form> HRESULT getContent(VARIANT* out, Status (Movie::*read)(Form&), auto toVariant) {
        return report([&] {
            required(out) = {};
            Form content;
            const Status status = (movie_.*read)(content);
            if (!movie_.lastFailure())
                *out = toVariant(content).release();
            return status;
        });
    }

    Movie movie_;
    // These two read back exactly as they were put, which the movie's bool and UTF-8 text could not give.
    std::int32_t ignoreErrors_ = 0;
    String resourceLocation_ = makeString(u"");
};

} // namespace

Reference<IUnknown> createMovie() {
    return MovieObject::create();
}

} // namespace lumetra::com
