/*
 * Holds the outcome of one URL read and turns its bytes into text or a picture. Succeed or Fail
 * ends the read, and both set done; an empty error then means success. ReadFileUrl does the whole
 * read itself and ends in one of the two.
 */
#include "framework/resources/Fetch.hpp"

#include <string_view>

namespace fw {

std::string Fetch::text() const
{
    std::string_view view(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
    if (view.starts_with("\xEF\xBB\xBF")) {
        view.remove_prefix(3);
    }
    return std::string(view);
}

std::shared_ptr<engine::Asset> Fetch::texture() const
{
    if (!done_ || !error_.empty()) {
        return nullptr;
    }
    // The picture loader reads the format from the bytes; "png" only picks the kind.
    return engine::Resources::FromBytes(bytes_, "png", url_, engine::AssetType::Picture);
}

void Fetch::Succeed(std::vector<std::byte> bytes)
{
    bytes_ = std::move(bytes);
    error_.clear();
    done_ = true;
}

void Fetch::Fail(std::string error)
{
    bytes_.clear();
    // An empty message would make the failure look like a success, so a fixed text replaces it.
    error_ = error.empty() ? std::string("unknown error") : std::move(error);
    done_ = true;
}

bool Fetch::IsFileUrl(std::string_view url) { return url.starts_with("file://"); }

bool Fetch::IsHttpUrl(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

void Fetch::ReadFileUrl()
{
    if (!IsFileUrl(url_)) {
        Fail("not a file URL: " + url_);
        return;
    }
    // "file://" + an absolute path; extra leading slashes ("file:///" + "/a") name the same file.
    std::string path = url_.substr(7);
    if (path.empty() || path.front() != '/') {
        Fail("not an absolute file URL: " + url_);
        return;
    }
    auto bytes = engine::Resources::ReadFile(path);
    if (!bytes) {
        Fail("Cannot read " + url_);
        return;
    }
    Succeed(std::move(*bytes));
}

} // namespace fw
