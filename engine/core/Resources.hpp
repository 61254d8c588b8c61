#pragma once

#include "engine/core/Handle.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a caller asks a resource to become. The file kind (its extension)
/// decides what a file can be: .json/.txt text (also Template and Record),
/// .png/.jpg Picture, .wav/.ogg Audio, .ttf/.ttc/.otf Font.
enum class AssetType
{
    Any,      // the file's own kind
    Text,
    Template, // a JSON text turned into an object tree (framework/ui registers it)
    Picture,
    Audio,
    Font,
    Record,   // a JSON text read as a record by whoever registers the loader
};

/// Base of every loaded asset; held by std::shared_ptr.
class Asset : public Tracked
{
public:
    explicit Asset(std::string name) : name_(std::move(name)) {}
    ~Asset() override = default;

    /// The last component of the path it was loaded by ("button" for "Audio/button").
    [[nodiscard]] const std::string& Name() const { return name_; }

private:
    std::string name_;
};

/// The bytes of a text file (.json, .txt) with their UTF-8 view.
class TextAsset : public Asset
{
public:
    static constexpr AssetType kAssetType = AssetType::Text;

    TextAsset(std::string name, std::vector<std::byte> bytes);

    [[nodiscard]] std::span<const std::byte> bytes() const { return bytes_; }
    [[nodiscard]] std::string text() const;

private:
    std::vector<std::byte> bytes_;
};

/// The built-in resource store under Application::ResourcesPath(), addressed by
/// path without extension ("Hard/1200", "UI/HallBoard", "en/ScriptText").
/// Typed assets come from loaders that the engine parts register per type.
class Resources
{
public:
    /// `name` is the asset's name (the last path component, as Asset::Name()); the full
    /// path of the load, for messages, is LoadingPath().
    using Loader = std::function<std::shared_ptr<Asset>(std::span<const std::byte> bytes, const std::string& name)>;
    using Callback = std::function<void(std::shared_ptr<Asset>)>;

    /// The kind a file extension (with or without the dot, any case) stands for;
    /// nullopt for an extension the store does not know.
    [[nodiscard]] static std::optional<AssetType> KindOfExtension(std::string_view extension);

    /// Sets (or, with an empty function, removes) the loader of a type.
    static void RegisterLoader(AssetType type, Loader loader);
    [[nodiscard]] static bool HasLoader(AssetType type);

    /// The asset at `path`, or null when there is no such file, the file cannot
    /// become `type`, or no loader serves it. Nothing is logged for a miss.
    [[nodiscard]] static std::shared_ptr<Asset> Load(std::string_view path, AssetType type = AssetType::Any);

    /// Like Load, but the file is read and converted in the Network phase of a
    /// later frame; `onDone` gets the asset or null. Needs a Runtime; without
    /// one there is no later frame and `onDone` is called at once.
    static void LoadAsync(std::string_view path, AssetType type, Callback onDone);

    /// Turns the bytes of a file of kind `extension` into an asset of `type`
    /// through the same rules and loaders as Load (patch archives use it).
    [[nodiscard]] static std::shared_ptr<Asset> FromBytes(std::span<const std::byte> bytes, std::string_view extension,
                                                          const std::string& name, AssetType type);

    /// True for a relative path that stays inside the store: not empty, no
    /// root, no "." or ".." component, no backslash or NUL.
    [[nodiscard]] static bool IsSafePath(std::string_view path);

    /// The file that backs `path` for `type`, if any (for tools and tests).
    [[nodiscard]] static std::optional<std::string> FindFile(std::string_view path, AssetType type);

    /// The full store path of the innermost load in progress ("fr/UI/GameBoard"), so a
    /// loader's error lines can name the file; empty outside Load and outside a LoadingScope.
    [[nodiscard]] static const std::string& LoadingPath();
    /// Marks the path being loaded for LoadingPath() while alive (Load sets one; a store that
    /// calls FromBytes itself, like the patch archives, sets its own). Scopes nest.
    class LoadingScope
    {
    public:
        explicit LoadingScope(std::string path);
        ~LoadingScope();
        LoadingScope(const LoadingScope&) = delete; // an entry of a stack
        LoadingScope& operator=(const LoadingScope&) = delete;
    };

    /// Runs `step` once, in the Network phase of a frame after the current one.
    /// Without a Runtime the step runs at once.
    static void RunOnLaterFrame(std::function<void()> step);

    /// Reads a whole file; nullopt when it cannot be read.
    [[nodiscard]] static std::optional<std::vector<std::byte>> ReadFile(const std::string& path);
};

} // namespace engine
