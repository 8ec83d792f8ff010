// Resources fetched over http and ftp.
#pragma once

#include "platform/bytes.h"
#include "platform/size_limits.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace lumetra {

class TransferError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TransferLimits {
    std::size_t bytes = maxResourceBytes;
    /// How long a server may stay silent, or trickle, before the transfer is given up.
    std::chrono::seconds stall{20};
};

bool isUrl(std::string_view name);

/// Throws `TransferError` unless the server delivers the resource itself: a redirection is not followed. Throws
/// `OverBudget` when the load has no time left for its fetches.
Bytes fetchUrl(std::string_view url, const TransferLimits& limits = {});

} // namespace lumetra
