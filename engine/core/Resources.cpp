/*
 * Finds files by a path without extension, reads them and turns their bytes into assets through
 * loaders registered per type. Load runs the whole chain: FindFile checks the path and tries the
 * known extensions, ReadFile fetches the bytes, and FromBytes picks the loader. LoadAsync puts the
 * same chain off to a later frame through a one-shot hook in the Runtime. The loader table and the
 * stack of paths being loaded are shared by the whole process.
 */
#include "engine/core/Resources.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

namespace engine {
namespace {

std::map<AssetType, Resources::Loader>& Loaders()
{
    static std::map<AssetType, Resources::Loader> loaders;
    return loaders;
}

// One row of the extension table, which serves both ways: from an extension to its kind, and from
// a wanted type to the extensions worth trying.
struct ExtensionKind
{
    std::string_view extension;
    AssetType kind;
};

// The order is the search order when several files share a name.
constexpr std::array kExtensions{
    ExtensionKind{"json", AssetType::Text},    ExtensionKind{"txt", AssetType::Text},
    ExtensionKind{"png", AssetType::Picture},  ExtensionKind{"jpg", AssetType::Picture},
    ExtensionKind{"jpeg", AssetType::Picture}, ExtensionKind{"wav", AssetType::Audio},
    ExtensionKind{"ogg", AssetType::Audio},    ExtensionKind{"ttf", AssetType::Font},
    ExtensionKind{"ttc", AssetType::Font},     ExtensionKind{"otf", AssetType::Font},
};

// Text files can become text, templates and records; other kinds only themselves.
bool KindServes(AssetType kind, AssetType wanted)
{
    if (wanted == AssetType::Any || wanted == kind) {
        return true;
    }
    return kind == AssetType::Text && (wanted == AssetType::Template || wanted == AssetType::Record);
}

// A stack because a loader may itself load other assets; the innermost path is at the back.
std::vector<std::string>& LoadingStack()
{
    static std::vector<std::string> stack;
    return stack;
}

std::string LastComponent(std::string_view path)
{
    auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

TextAsset::TextAsset(std::string name, std::vector<std::byte> bytes)
    : Asset(std::move(name))
    , bytes_(std::move(bytes))
{
}

// The mark is dropped only from this copy; bytes() still includes it.
std::string TextAsset::text() const
{
    std::string_view view(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
    // A UTF-8 byte order mark is not part of the text.
    if (view.starts_with("\xEF\xBB\xBF")) {
        view.remove_prefix(3);
    }
    return std::string(view);
}

std::optional<AssetType> Resources::KindOfExtension(std::string_view extension)
{
    if (extension.starts_with('.')) {
        extension.remove_prefix(1);
    }
    std::string lower(extension);
    // tolower is undefined for negative values, so the bytes go through unsigned char first.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& e : kExtensions) {
        if (e.extension == lower) {
            return e.kind;
        }
    }
    return std::nullopt;
}

void Resources::RegisterLoader(AssetType type, Loader loader)
{
    // An empty function erases the entry instead of being stored, so a loader found in the map can
    // be called without a check.
    if (loader) {
        Loaders()[type] = std::move(loader);
    } else {
        Loaders().erase(type);
    }
}

bool Resources::HasLoader(AssetType type) { return Loaders().contains(type); }

bool Resources::IsSafePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The `<=` lets a trailing slash be caught: for "a/" the second round starts at 2, the size of
    // the path, finds an empty part and refuses it. "a//b" fails on its empty middle part.
    while (start <= path.size()) {
        auto end = path.find('/', start);
        auto part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::FindFile(std::string_view path, AssetType type)
{
    if (!IsSafePath(path)) {
        return std::nullopt;
    }
    const auto base = Application::ResourcesPath() / std::filesystem::path(std::string(path));
    for (const auto& e : kExtensions) {
        if (!KindServes(e.kind, type)) {
            continue;
        }
        // The extension is appended, not replaced, so a dot in the name survives: "v1.2" is looked
        // up as "v1.2.json", then "v1.2.txt" and so on.
        auto file = base;
        file += ".";
        file += std::string(e.extension);
        std::error_code ec;
        // The error_code overload makes a file that cannot be examined count as missing instead of
        // throwing.
        if (std::filesystem::is_regular_file(file, ec)) {
            return file.string();
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::byte>> Resources::ReadFile(const std::string& path)
{
    std::error_code ec;
    // A directory can be opened as a stream on some systems, so it is ruled out before the open.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size < 0) {
        return std::nullopt;
    }
    in.seekg(0, std::ios::beg);
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and gives an empty vector, which differs from the nullopt of a
    // failure.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return std::nullopt;
    }
    return bytes;
}

std::shared_ptr<Asset> Resources::FromBytes(std::span<const std::byte> bytes, std::string_view extension,
                                            const std::string& name, AssetType type)
{
    auto kind = KindOfExtension(extension);
    if (!kind || !KindServes(*kind, type)) {
        return nullptr;
    }
    // Any becomes the file's own kind here: a "png" asked for as Any goes to the Picture loader. A
    // Template or Record request keeps its type, though the file is text.
    const AssetType wanted = type == AssetType::Any ? *kind : type;
    if (auto it = Loaders().find(wanted); it != Loaders().end()) {
        try {
            return it->second(bytes, name);
        } catch (const std::exception& e) {
            // A damaged file is bad input, not a miss: say so and go on without it.
            Log::Warning("Resources: cannot load \"" + name + "\": " + e.what());
            return nullptr;
        }
    }
    // Text works without a registered loader, and a registered one takes precedence over this. For
    // other types a missing loader means null.
    if (wanted == AssetType::Text) {
        return std::make_shared<TextAsset>(name, std::vector<std::byte>(bytes.begin(), bytes.end()));
    }
    return nullptr;
}

std::shared_ptr<Asset> Resources::Load(std::string_view path, AssetType type)
{
    auto file = FindFile(path, type);
    if (!file) {
        return nullptr;
    }
    auto bytes = ReadFile(*file);
    if (!bytes) {
        return nullptr;
    }
    // Must be alive while FromBytes runs, so that a loader can read LoadingPath(); it ends on
    // return, also when something throws.
    LoadingScope scope{std::string(path)};
    return FromBytes(*bytes, std::filesystem::path(*file).extension().string(), LastComponent(path), type);
}

void Resources::LoadAsync(std::string_view path, AssetType type, Callback onDone)
{
    // The path is copied into a string because the caller's view may be gone by the time the step
    // runs.
    RunOnLaterFrame([p = std::string(path), type, onDone = std::move(onDone)] {
        auto asset = Load(p, type);
        if (onDone) {
            onDone(std::move(asset));
        }
    });
}

const std::string& Resources::LoadingPath()
{
    static const std::string none;
    return LoadingStack().empty() ? none : LoadingStack().back();
}

Resources::LoadingScope::LoadingScope(std::string path) { LoadingStack().push_back(std::move(path)); }

Resources::LoadingScope::~LoadingScope() { LoadingStack().pop_back(); }

void Resources::RunOnLaterFrame(std::function<void()> step)
{
    if (!Runtime::Exists()) {
        step();
        return;
    }
    Runtime& runtime = Runtime::Current();
    // State shared between this call and the hook. It sits behind a shared_ptr because the hook is
    // built before AddSystem returns its id, and because copies of the hook must see the same
    // `done`.
    struct Pending
    {
        std::function<void()> step;
        std::int64_t frame = 0;
        int id = 0;
        bool done = false;
    };
    auto pending = std::make_shared<Pending>();
    pending->step = std::move(step);
    pending->frame = runtime.TimeData().frameCount;
    runtime.KeepAwake(); // the step runs in the next frame, which must not wait
    pending->id = runtime.AddSystem(FrameSystem::LaterFrameSteps, [pending, &runtime] {
        // A hook added early in a frame could still be called in that same frame, so it waits for
        // the count to move on: queued in frame 7, it runs in frame 8.
        if (pending->done || runtime.TimeData().frameCount <= pending->frame) {
            return;
        }
        pending->done = true;
        // The hook removes itself before it runs the step, so a step that throws is not tried
        // again. RunHooks calls a copy of the hook, which keeps `pending` alive through the
        // removal.
        runtime.RemoveSystem(pending->id);
        auto run = std::move(pending->step);
        run();
    });
}

} // namespace engine
