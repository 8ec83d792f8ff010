#include "xswf/schema.h"

#include "platform/files.h"
#include "platform/text.h"
#include "xswf/xerces_reader.h"

#include <mutex>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/util/StringPool.hpp>

namespace lumetra {
namespace {

using namespace xercesc;

/// A pool remembers every namespace that a document has declared; one that has gathered more than this is dropped.
constexpr unsigned maxNamespaces = 64;

unsigned nameCount(XMLGrammarPool& grammars) {
    return grammars.getURIStringPool()->getStringCount();
}

/// The compiled schemas that no load is using, the last used first.
class IdleSchemas {
public:
    static IdleSchemas& instance() {
        // Never destroyed, since at exit the host may already have shut the XML library down.
        static auto& schemas = *new IdleSchemas;
        return schemas;
    }

    /// Replaces the one schema of `wanted` with an idle one of the same file and text, if there is one.
    void lend(std::list<Schema::Compiled>& wanted) {
        const std::scoped_lock lock(mutex_);
        const auto found = std::ranges::find_if(schemas_, [&](const Schema::Compiled& idle) {
            return idle.path == wanted.front().path && idle.text == wanted.front().text;
        });
        if (found != schemas_.end()) {
            wanted.clear();
            wanted.splice(wanted.end(), schemas_, found);
        }
    }

    void keep(std::list<Schema::Compiled>& used) {
        const std::scoped_lock lock(mutex_);
        schemas_.splice(schemas_.begin(), used);
        if (schemas_.size() > capacity)
            schemas_.pop_back();
    }

private:
    static constexpr std::size_t capacity = 64;

    std::mutex mutex_;
    std::list<Schema::Compiled> schemas_;
};

std::unique_ptr<XMLGrammarPool> compile(const Schema::Compiled& schema) try {
    auto grammars = std::make_unique<XMLGrammarPoolImpl>();
    const MemBufInputSource source(schema.text.data(), schema.text.size(), fromUtf8(schema.path).c_str());
    if (!SchemaReader(*grammars).loadGrammar(source, Grammar::SchemaGrammarType, true))
        throw XmlParseError(0, 0, "the schema cannot be compiled");
    return grammars;
} catch (const XmlParseError& failure) {
    // Its error code is that of a faulty document, so the text must tell them apart.
    throw XmlParseError("In the schema " + schema.path + ": " + failure.what());
}

} // namespace

Schema::Schema(const std::string& location) {
    Compiled& wanted = compiled_.emplace_back(Compiled{nativePath(location)});
    if (readFile(location, wanted.text) != FileStatus::Ok)
        throw XSWFException(XSWFException::Code::SchemaNotFound, "XML schema file is not found.");
    IdleSchemas::instance().lend(compiled_);
    if (Compiled& schema = compiled_.front(); !schema.grammars) {
        schema.grammars = compile(schema);
        schema.ownNames = nameCount(grammars());
    }
}

Schema::~Schema() {
    if (nameCount(grammars()) <= compiled_.front().ownNames + maxNamespaces)
        IdleSchemas::instance().keep(compiled_);
}

} // namespace lumetra
