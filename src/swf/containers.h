// The base of the polymorphic records, and the containers that hold records.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lumetra::SwfLib {

/// A record stays where it was made, because its id fields may be registered by address.
struct SwfStruct {
    SwfStruct() = default;
    SwfStruct(const SwfStruct&) = delete;
    SwfStruct& operator=(const SwfStruct&) = delete;
    virtual ~SwfStruct() = default;
};

/// Bytes in the movie's own encoding, without the terminating zero.
using SwfString = std::string;

template <class T> using SwfVector = std::vector<T>;
using SwfStrings = SwfVector<SwfString>;

template <class T> struct SwfPtrVector : std::vector<std::unique_ptr<T>> {
    /// Constructs a record at the end of the list.
    template <class Record = T, class... Arguments> Record& add(Arguments&&... arguments) {
        return add(std::make_unique<Record>(std::forward<Arguments>(arguments)...));
    }

    template <class Record> Record& add(std::unique_ptr<Record> record) {
        Record& added = *record;
        this->push_back(std::move(record));
        return added;
    }
};

} // namespace lumetra::SwfLib
