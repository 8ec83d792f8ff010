// Items by position and by name.
#pragma once

#include "movie/exception.h"

#include <unordered_map>
#include <vector>

namespace lumetra {

template <class T> class SWFCollection {
public:
    /// The empty name is no name, and a name that is taken stays with its first item.
    void add(T item, std::string_view name) {
        if (!name.empty())
            indexByName_.emplace(name, static_cast<int>(items_.size()));
        items_.push_back(std::move(item));
    }

    /// -1 for an unknown name.
    int indexOf(std::string_view name) const {
        const auto found = indexByName_.find(std::string(name));
        return found == indexByName_.end() ? -1 : found->second;
    }

    /// Throws for an absent item, also while errors are ignored.
    const T& get(int index) const {
        if (index < 0 || index >= std::ssize(items_))
            throw SWFException(SWFError::NoSuchItem);
        return items_[index];
    }

    /// An empty value for an unknown name.
    T find(std::string_view name) const {
        const int index = indexOf(name);
        return index < 0 ? T{} : get(index);
    }

private:
    std::vector<T> items_;
    std::unordered_map<std::string, int> indexByName_;
};

} // namespace lumetra
