#include "services/login/PasswordVault.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

#include <libsecret/secret.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <thread>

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
// Turns of the keyring's context per frame: a few answers at most are ever waiting.
constexpr int MaxDispatchesPerFrame = 16;

// The keyring's answers arrive on a main context of the game's own, so only the game's frame
// runs them (never another GLib loop of the process, nor another thread).
GMainContext* KeyringContext()
{
    static GMainContext* context = g_main_context_new();
    return context;
}

void DispatchKeyringAnswers()
{
    for (int i = 0; i < MaxDispatchesPerFrame && g_main_context_iteration(KeyringContext(), FALSE); ++i) {
    }
}

// Hooked into each running game's frame for as long as that game runs.
class KeyringPump
{
public:
    explicit KeyringPump(engine::Runtime& runtime) : runtime_(runtime)
    {
        pump_ = runtime.AddSystem(engine::FrameSystem::HostAnswers, [] { DispatchKeyringAnswers(); });
    }
    ~KeyringPump() { runtime_.RemoveSystem(pump_); }
    KeyringPump(const KeyringPump&) = delete; // the frame hook is this object's
    KeyringPump& operator=(const KeyringPump&) = delete;

private:
    engine::Runtime& runtime_;
    int pump_ = 0;
};

// What the vault and its calls in flight share: a call may answer after the vault is gone.
struct Shared
{
    bool alive = true;
    bool failed = false;
    bool busy = false;
    int pending = 0; // libsecret calls not yet answered
    GCancellable* cancel = g_cancellable_new();
    std::deque<std::function<void()>> queue; // calls waiting for the one in flight
};

// One libsecret call: what it answers to and what comes after it.
struct Call
{
    std::shared_ptr<Shared> shared;
    std::function<void(GAsyncResult*)> finish;
};

void RunNext(const std::shared_ptr<Shared>& shared)
{
    if (shared->busy || shared->queue.empty() || !shared->alive) {
        return;
    }
    shared->busy = true;
    auto start = std::move(shared->queue.front());
    shared->queue.pop_front();
    start();
}

void Finished(const std::shared_ptr<Shared>& shared)
{
    shared->busy = false;
    RunNext(shared);
}

void OnAnswer(GObject* /*source*/, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<Call> call(static_cast<Call*>(data));
    --call->shared->pending;
    call->finish(result);
}

class SecretServiceVault final : public PasswordVault
{
public:
    ~SecretServiceVault() override
    {
        shared_->alive = false;
        shared_->queue.clear();
        g_cancellable_cancel(shared_->cancel);
        // Cancelled calls answer on the next turns of the context; let them free what they hold.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (shared_->pending > 0 && std::chrono::steady_clock::now() < until) {
            if (!g_main_context_iteration(KeyringContext(), FALSE)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        g_object_unref(shared_->cancel);
    }

    bool Available() override
    {
        if (shared_->failed) {
            return false;
        }
        // Without a session bus GLib would try to start one through X11; a game never should.
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        return bus && *bus;
    }

    void Lookup(const std::string& username, Found onFound) override
    {
        Queue([onFound] { Answer(onFound, std::nullopt); }, [this, username, onFound] {
            Start(
                [&](GAsyncReadyCallback callback, gpointer call) {
                    secret_password_lookup(Schema(), shared_->cancel, callback, call, "kind", Kind, "username",
                                           username.c_str(), nullptr);
                },
                [shared = shared_, onFound = std::move(onFound)](GAsyncResult* result) {
                    GError* error = nullptr;
                    gchar* secret = secret_password_lookup_finish(result, &error);
                    std::optional<std::string> password;
                    if (secret) {
                        password = std::string(secret);
                        secret_password_free(secret);
                    }
                    const bool ok = Check(*shared, "look-up", error);
                    if (shared->alive) {
                        if (onFound) {
                            onFound(ok ? password : std::nullopt);
                        }
                        Finished(shared);
                    }
                });
        });
    }

    void Store(const std::string& username, const std::string& password, Done onDone) override
    {
        if (!Available()) {
            Answer(std::move(onDone), false);
            return;
        }
        // One account's password at a time: whatever was kept goes first.
        Clear(nullptr);
        Queue([onDone] { Answer(onDone, false); }, [this, username, password, onDone] {
            Start(
                [&](GAsyncReadyCallback callback, gpointer call) {
                    secret_password_store(Schema(), SECRET_COLLECTION_DEFAULT, "Calm Grid Sudoku account",
                                          password.c_str(), shared_->cancel, callback, call, "kind", Kind, "username",
                                          username.c_str(), nullptr);
                },
                [shared = shared_, onDone = std::move(onDone)](GAsyncResult* result) {
                    GError* error = nullptr;
                    const gboolean stored = secret_password_store_finish(result, &error);
                    const bool ok = Check(*shared, "store", error) && stored;
                    if (shared->alive) {
                        if (onDone) {
                            onDone(ok);
                        }
                        Finished(shared);
                    }
                });
        });
    }

    void Clear(Done onDone) override
    {
        Queue([onDone] { Answer(onDone, false); }, [this, onDone] {
            Start(
                [&](GAsyncReadyCallback callback, gpointer call) {
                    secret_password_clear(Schema(), shared_->cancel, callback, call, "kind", Kind, nullptr);
                },
                [shared = shared_, onDone = std::move(onDone)](GAsyncResult* result) {
                    GError* error = nullptr;
                    secret_password_clear_finish(result, &error); // false also when nothing was kept
                    const bool ok = Check(*shared, "clear", error);
                    if (shared->alive) {
                        if (onDone) {
                            onDone(ok);
                        }
                        Finished(shared);
                    }
                });
        });
    }

private:
    template <typename T, typename Handler>
    static void Answer(Handler handler, T value)
    {
        if (handler) {
            handler(std::move(value));
        }
    }

    // Runs `call` in the keyring's queue, one call at a time; `unavailable` answers instead when
    // there is no keyring, now or by the time the call's turn comes.
    void Queue(std::function<void()> unavailable, std::function<void()> call)
    {
        if (!Available()) {
            unavailable();
            return;
        }
        shared_->queue.push_back([this, unavailable = std::move(unavailable), call = std::move(call)] {
            if (!Available()) {
                unavailable();
                Finished(shared_);
                return;
            }
            call();
        });
        RunNext(shared_);
    }

    // Makes the libsecret call with the game's context as the thread's default, so its answer
    // is dispatched by the game's frame.
    template <typename Begin>
    void Start(Begin begin, std::function<void(GAsyncResult*)> finish)
    {
        if (engine::Runtime::Exists()) {
            (void)engine::Runtime::Current().Get<KeyringPump>();
        }
        auto* call = new Call{shared_, std::move(finish)};
        ++shared_->pending;
        g_main_context_push_thread_default(KeyringContext());
        begin(&OnAnswer, call);
        g_main_context_pop_thread_default(KeyringContext());
    }

    // The first failure makes the keyring unavailable for the rest of the run, so a missing
    // Secret Service costs one warning and no more waits. A cancelled call (the vault went) is
    // no failure of the keyring.
    static bool Check(Shared& shared, const char* what, GError* error)
    {
        if (!error) {
            return true;
        }
        if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) && shared.alive) {
            if (!shared.failed) {
                engine::Log::Warning(std::string("[TavoPass] the keyring ") + what + " failed (" + error->message +
                                     "); the password is not kept on this device");
            }
            shared.failed = true;
        }
        g_error_free(error);
        return false;
    }

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

} // namespace

std::unique_ptr<PasswordVault> PasswordVault::SecretService() { return std::make_unique<SecretServiceVault>(); }

} // namespace game
