#pragma once

#include "services/login/PasswordVault.hpp"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tests {

/// A keyring in memory whose contents outlive the vault object (as a real keyring outlives a run).
/// It answers at once, or, with `hold` set, only when the test releases the answers (a keyring
/// waiting for the player to unlock it); answers still held when the vault goes are dropped.
class MemoryVault final : public game::PasswordVault
{
public:
    struct Shelf
    {
        bool available = true;
        std::map<std::string, std::string> kept;
        bool hold = false;
        std::deque<std::function<void()>> held;
        int lookups = 0;

        /// Gives the held answers, in the order they were asked for.
        void Release()
        {
            while (!held.empty()) {
                auto answer = std::move(held.front());
                held.pop_front();
                answer();
            }
        }
    };

    explicit MemoryVault(std::shared_ptr<Shelf> shelf) : shelf_(std::move(shelf)) {}
    ~MemoryVault() override { *alive_ = false; }

    bool Available() override { return shelf_->available; }
    void Lookup(const std::string& username, Found onFound) override
    {
        ++shelf_->lookups;
        Answer([shelf = shelf_, username, onFound = std::move(onFound)] {
            auto found = shelf->kept.find(username);
            if (onFound) {
                onFound(shelf->available && found != shelf->kept.end() ? std::optional(found->second) : std::nullopt);
            }
        });
    }
    void Store(const std::string& username, const std::string& password, Done onDone) override
    {
        Answer([shelf = shelf_, username, password, onDone = std::move(onDone)] {
            if (shelf->available) {
                shelf->kept = {{username, password}};
            }
            if (onDone) {
                onDone(shelf->available);
            }
        });
    }
    void Clear(Done onDone) override
    {
        Answer([shelf = shelf_, onDone = std::move(onDone)] {
            if (shelf->available) {
                shelf->kept.clear();
            }
            if (onDone) {
                onDone(shelf->available);
            }
        });
    }

private:
    void Answer(std::function<void()> answer)
    {
        if (!shelf_->hold) {
            answer();
            return;
        }
        shelf_->held.push_back([alive = alive_, answer = std::move(answer)] {
            if (*alive) {
                answer();
            }
        });
    }

    std::shared_ptr<Shelf> shelf_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tests
