#pragma once

#include "services/login/PasswordVault.hpp"

#include <map>
#include <memory>
#include <string>

namespace tests {

/// A keyring in memory whose contents outlive the vault object (as a real keyring outlives a run).
class MemoryVault final : public game::PasswordVault
{
public:
    struct Shelf
    {
        bool available = true;
        std::map<std::string, std::string> kept;
    };

    explicit MemoryVault(std::shared_ptr<Shelf> shelf) : shelf_(std::move(shelf)) {}

    bool Available() override { return shelf_->available; }
    std::optional<std::string> Lookup(const std::string& username) override
    {
        auto found = shelf_->kept.find(username);
        if (!shelf_->available || found == shelf_->kept.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    bool Store(const std::string& username, const std::string& password) override
    {
        if (!shelf_->available) {
            return false;
        }
        shelf_->kept = {{username, password}};
        return true;
    }
    void Clear() override
    {
        if (shelf_->available) {
            shelf_->kept.clear();
        }
    }

private:
    std::shared_ptr<Shelf> shelf_;
};

} // namespace tests
