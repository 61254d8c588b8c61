#include "services/login/PasswordVault.hpp"

#include "engine/core/Log.hpp"

#include <libsecret/secret.h>

#include <cstdlib>

namespace game {
namespace {

const SecretSchema* Schema()
{
    // One schema for the game's account entries; "username" tells accounts apart.
    static const SecretSchema schema = {
        "com.calmgrid.sudoku.TavoPass",
        SECRET_SCHEMA_NONE,
        {
            {"kind", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"username", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

constexpr const char* Kind = "account-password";

class SecretServiceVault final : public PasswordVault
{
public:
    bool Available() override
    {
        if (failed_) {
            return false;
        }
        // Without a session bus GLib would try to start one through X11; a game never should.
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        return bus && *bus;
    }

    std::optional<std::string> Lookup(const std::string& username) override
    {
        if (!Available()) {
            return std::nullopt;
        }
        GError* error = nullptr;
        gchar* secret =
            secret_password_lookup_sync(Schema(), nullptr, &error, "kind", Kind, "username", username.c_str(), nullptr);
        if (error) {
            Fail("look-up", error);
            return std::nullopt;
        }
        if (!secret) {
            return std::nullopt;
        }
        std::string password(secret);
        secret_password_free(secret);
        return password;
    }

    bool Store(const std::string& username, const std::string& password) override
    {
        if (!Available()) {
            return false;
        }
        Clear();
        if (!Available()) {
            return false;
        }
        GError* error = nullptr;
        const gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "Calm Grid Sudoku account",
                                                       password.c_str(), nullptr, &error, "kind", Kind, "username",
                                                       username.c_str(), nullptr);
        if (error) {
            Fail("store", error);
            return false;
        }
        return ok;
    }

    void Clear() override
    {
        if (!Available()) {
            return;
        }
        GError* error = nullptr;
        secret_password_clear_sync(Schema(), nullptr, &error, "kind", Kind, nullptr);
        if (error) {
            Fail("clear", error);
        }
    }

private:
    // The first failure makes the keyring unavailable for the rest of the run, so a missing
    // Secret Service costs one warning and no more waits.
    void Fail(const char* what, GError* error)
    {
        engine::Log::Warning(std::string("[TavoPass] the keyring ") + what + " failed (" + error->message +
                             "); the password is not kept on this device");
        g_error_free(error);
        failed_ = true;
    }

    bool failed_ = false;
};

} // namespace

std::unique_ptr<PasswordVault> PasswordVault::SecretService() { return std::make_unique<SecretServiceVault>(); }

} // namespace game
