#pragma once

#include "engine/core/Resources.hpp"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fw {

/// One URL read (file: or http(s):): whether it has ended, its error text
/// (empty when none) and the bytes read, with text and picture views.
class Fetch
{
public:
    explicit Fetch(std::string url) : url_(std::move(url)) {}

    [[nodiscard]] const std::string& url() const { return url_; }
    [[nodiscard]] bool isDone() const { return done_; }
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] std::span<const std::byte> bytes() const { return bytes_; }
    /// The bytes as UTF-8 text, without a leading byte order mark.
    [[nodiscard]] std::string text() const;
    /// The bytes as a picture, through the Picture loader; null when none is
    /// registered or the bytes are not a picture.
    [[nodiscard]] std::shared_ptr<engine::Asset> texture() const;

    void Succeed(std::vector<std::byte> bytes);
    void Fail(std::string error);

    /// Reads a "file://" URL at once (the fetch is done afterwards).
    void ReadFileUrl();
    [[nodiscard]] static bool IsFileUrl(std::string_view url);
    [[nodiscard]] static bool IsHttpUrl(std::string_view url);

private:
    std::string url_;
    bool done_ = false;
    std::string error_;
    std::vector<std::byte> bytes_;
};

} // namespace fw
