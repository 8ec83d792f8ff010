// The three classes that present a compiler. They can be created and called, but compile nothing and list no errors.
#include "platform/com/dispatch.h"
#include "server/com/classes.h"

namespace lumetra::com {
namespace {

/// The id of a member that has none of its own, from its position in the interface.
constexpr DISPID idAt(int position) {
    // The position counts from 0 and includes members that have an id of their own. In
    // `errorMembers` the seven getters take 0 to 6, so `GetDescription` is `idAt(7)`, or
    // 0x60020007. Moving a member would change the id that callers may have stored.
    return 0x6002'0000 + position;
}

// Counts optional parameters from the end of the list, here `outputFilename`.
constexpr std::size_t lastIsOptional = 1;

// Ties each interface method to the id and the names by which it is called late-bound. `Errors`
// has the plain id 5, which does not clash with `idAt(5)`, 0x60020005.
constexpr Member compilerMembers[] = {
    method<&IAsCompiler::AddSourceDir>(idAt(0), "AddSourceDir", {"path"}),
    method<&IAsCompiler::AddIntrinsicDir>(idAt(1), "AddIntrinsicDir", {"path"}),
    method<&IAsCompiler::SetMetadataDir>(idAt(2), "SetMetadataDir", {"path"}),
    method<&IAsCompiler::CompileData>(idAt(3), "CompileData", {"source", "Length", "outputFilename"}, lastIsOptional),
    method<&IAsCompiler::CompileFile>(idAt(4), "CompileFile", {"path", "outputFilename"}, lastIsOptional),
    method<&IAsCompiler::SetLogFile>(idAt(5), "SetLogFile", {"path"}),
    method<&IAsCompiler::Reset>(idAt(6), "Reset"),
    getter<&IAsCompiler::get_Errors>(5, "Errors", {"ppErrors"}),
};

// Keeps no state. The methods answer `S_OK` without looking at their arguments, so null pointers
// and missing paths succeed as well.
class CAsCompiler final : public DualObject<CAsCompiler, compilerMembers, IAsCompiler> {
public:
    HRESULT AddSourceDir(BSTR) override { return S_OK; }
    HRESULT AddIntrinsicDir(BSTR) override { return S_OK; }
    HRESULT SetMetadataDir(BSTR) override { return S_OK; }
    // Success here does not mean that there is output: neither the source nor the file name is
    // used.
    HRESULT CompileData(SAFEARRAY*, std::int32_t, BSTR) override { return S_OK; }
    HRESULT CompileFile(BSTR, BSTR) override { return S_OK; }
    HRESULT SetLogFile(BSTR) override { return S_OK; }
    HRESULT Reset() override { return S_OK; }
    // Creates no `CAsErrors`, so a caller gets no collection at all, not an empty one.
    HRESULT get_Errors(IAsErrors** errors) override { return giveNothing(errors); }
};

// Every field can be reached in two ways, as a read-only property with a small id and through a
// pair of Get and Set methods with ids from `idAt`.
constexpr Member errorMembers[] = {
    getter<&IAsError::get_Description>(1, "Description"),
    getter<&IAsError::get_Filename>(2, "Filename"),
    getter<&IAsError::get_Code>(3, "Code"),
    getter<&IAsError::get_Line>(4, "Line"),
    getter<&IAsError::get_Column>(5, "Column"),
    getter<&IAsError::get_Offset>(6, "Offset"),
    getter<&IAsError::get_Length>(7, "Length"),
    method<&IAsError::GetDescription>(idAt(7), "GetDescription"),
    method<&IAsError::SetDescription>(idAt(8), "SetDescription"),
    method<&IAsError::GetFilename>(idAt(9), "GetFilename"),
    method<&IAsError::SetFilename>(idAt(10), "SetFilename"),
    method<&IAsError::GetCode>(idAt(11), "GetCode"),
    method<&IAsError::SetCode>(idAt(12), "SetCode"),
    method<&IAsError::GetLine>(idAt(13), "GetLine"),
    method<&IAsError::SetLine>(idAt(14), "SetLine"),
    method<&IAsError::GetColumn>(idAt(15), "GetColumn"),
    method<&IAsError::SetColumn>(idAt(16), "SetColumn"),
    method<&IAsError::GetOffset>(idAt(17), "GetOffset"),
    method<&IAsError::SetOffset>(idAt(18), "SetOffset"),
    method<&IAsError::GetLength>(idAt(19), "GetLength"),
    method<&IAsError::SetLength>(idAt(20), "SetLength"),
};

// The only one of the three classes that stores anything. The public methods all end in the
// private `get` and `set` overloads, which choose by field type between plain integers and owned
// strings. A new object has zero in its numbers until they are set.
class CAsError final : public DualObject<CAsError, errorMembers, IAsError> {
public:
    HRESULT get_Description(BSTR* value) override { return get(description_, value); }
    HRESULT get_Filename(BSTR* value) override { return get(filename_, value); }
    HRESULT get_Code(std::int32_t* value) override { return get(code_, value); }
    HRESULT get_Line(std::int32_t* value) override { return get(line_, value); }
    HRESULT get_Column(std::int32_t* value) override { return get(column_, value); }
    HRESULT get_Offset(std::int32_t* value) override { return get(offset_, value); }
    HRESULT get_Length(std::int32_t* value) override { return get(length_, value); }

    // The Get methods forward to the property getters, so both ways give the same answer.
    HRESULT GetDescription(BSTR* value) override { return get_Description(value); }
    HRESULT SetDescription(BSTR value) override { return set(description_, value); }
    HRESULT GetFilename(BSTR* value) override { return get_Filename(value); }
    HRESULT SetFilename(BSTR value) override { return set(filename_, value); }
    HRESULT GetCode(std::int32_t* value) override { return get_Code(value); }
    HRESULT SetCode(std::int32_t value) override { return set(code_, value); }
    HRESULT GetLine(std::int32_t* value) override { return get_Line(value); }
    HRESULT SetLine(std::int32_t value) override { return set(line_, value); }
    HRESULT GetColumn(std::int32_t* value) override { return get_Column(value); }
    HRESULT SetColumn(std::int32_t value) override { return set(column_, value); }
    HRESULT GetOffset(std::int32_t* value) override { return get_Offset(value); }
    HRESULT SetOffset(std::int32_t value) override { return set(offset_, value); }
    HRESULT GetLength(std::int32_t* value) override { return get_Length(value); }
    HRESULT SetLength(std::int32_t value) override { return set(length_, value); }

private:
    // Null is refused before `give` is reached, so a bad argument is reported as `E_INVALIDARG`.
    static HRESULT get(std::int32_t field, std::int32_t* value) {
        return value ? give(value, [&] { return field; }) : E_INVALIDARG;
    }

    // The caller gets a copy of its own, which by the COM rules it must free. `release` gives up
    // ownership of that copy, which would otherwise be freed at the end of the expression, while
    // the field keeps its text.
    static HRESULT get(const String& field, BSTR* value) {
        return value ? give(value, [&] { return copyString(field.get()).release(); }) : E_INVALIDARG;
    }

    // Stores any number, negative ones included, and cannot fail.
    static HRESULT set(std::int32_t& field, std::int32_t value) {
        field = value;
        return S_OK;
    }

    // Null is refused and leaves the old text in place; an empty text has to be passed as an empty
    // `BSTR`.
    static HRESULT set(String& field, BSTR value) {
        if (!value)
            return E_INVALIDARG;
        // Copying needs memory and can throw, and no exception may leave a COM method. The copy is
        // complete before it is assigned, so a failure also keeps the old text. The caller still
        // owns the `BSTR` that it passed.
        return guarded([&] {
            field = copyString(value);
            return S_OK;
        });
    }

    String description_, filename_;
    std::int32_t code_ = 0, line_ = 0, column_ = 0, offset_ = 0, length_ = 0;
};

/// Keeps its collection alive, and with it the module in use.
class EmptyEnumerator final : public Object<EmptyEnumerator, IEnumVARIANT> {
public:
    // `collection_` takes the bare pointer over, so the reference that it will release must be
    // added here.
    explicit EmptyEnumerator(IUnknown& collection) : collection_(&collection) { collection.AddRef(); }

    // The count is cleared first, so that it is valid on the error path too. Asking for 0 items
    // gives `S_OK`, asking for more gives `S_FALSE` with none fetched, and `items` is left
    // untouched. One item may be asked for with a null `fetched`, three may not.
    HRESULT Next(std::uint32_t count, VARIANT* items, std::uint32_t* fetched) override {
        if (fetched)
            *fetched = 0;
        // Only a caller that asks for one item can tell from the result alone how many it got.
        return !items || (count > 1 && !fetched) ? E_POINTER : Skip(count);
    }
    // `S_FALSE` says that fewer items were passed over than asked for, which in an empty list is
    // so for any count but 0. `Next` relies on this result as well.
    HRESULT Skip(std::uint32_t count) override { return count == 0 ? S_OK : S_FALSE; }
    HRESULT Reset() override { return S_OK; }
    // There is no position to carry over, so a new enumerator on the same collection is a full
    // copy. It holds its own reference and may outlive this one.
    HRESULT Clone(IEnumVARIANT** copy) override {
        return give(copy, [&] { return create(*collection_).release(); });
    }

private:
    Reference<IUnknown> collection_;
};

// `DISPID_VALUE` makes `Item` the default member, and `DISPID_NEWENUM` is the id that a script's
// For Each loop asks for.
constexpr Member errorsMembers[] = {
    getter<&IAsErrors::get_Item>(DISPID_VALUE, "Item", {"Index", "pVal"}),
    getter<&IAsErrors::get__NewEnum>(DISPID_NEWENUM, "_NewEnum"),
    getter<&IAsErrors::get_Count>(1, "Count"),
    method<&IAsErrors::AddError>(idAt(3), "AddError", {"pWhat", "pFilename", "Line", "Column", "Offset", "Length"}),
};

// Empty for good: its members agree that there is nothing in it, whatever was added before.
class CAsErrors final : public DualObject<CAsErrors, errorsMembers, IAsErrors> {
public:
    // No index is valid in an empty collection, so the argument is not looked at.
    HRESULT get_Item(std::int32_t, IAsError** item) override { return refuse(item, E_INVALIDARG); }
    // The enumerator holds a reference to this object, so a loop can go on after the caller has
    // released the collection.
    HRESULT get__NewEnum(IUnknown** enumerator) override {
        return give(enumerator, [&] { return EmptyEnumerator::create(*this).release(); });
    }
    HRESULT get_Count(std::int32_t* count) override { return giveNothing(count); }
    // Reports success but drops the error, so `Count` and `Item` answer as before.
    HRESULT AddError(BSTR, BSTR, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { return S_OK; }
};

} // namespace

// This and the two functions below give the table of served classes access to types that are local
// to this file. The result is converted to `IUnknown`, from which a client asks for the interface
// that it wants.
Reference<IUnknown> createAsCompiler() {
    return CAsCompiler::create();
}

Reference<IUnknown> createAsError() {
    return CAsError::create();
}

Reference<IUnknown> createAsErrors() {
    return CAsErrors::create();
}

} // namespace lumetra::com
