/*
 * Each call locks the weak pointer anew, so a transfer already freed reads the same as one that is
 * Done.
 */
#include "engine/net/HttpRequest.hpp"

#include "engine/net/HttpTransfer.hpp"

namespace engine {

bool HttpRequest::IsPending() const
{
    auto transfer = transfer_.lock();
    return transfer && transfer->state != HttpTransfer::State::Done;
}

void HttpRequest::Cancel()
{
    if (auto transfer = transfer_.lock(); transfer && transfer->state != HttpTransfer::State::Done) {
        transfer->owner->Cancel(*transfer);
    }
}

} // namespace engine
