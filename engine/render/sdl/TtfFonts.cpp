#include "engine/render/sdl/TtfFonts.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Fonts.hpp"
#include "engine/render/Renderer.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace engine::render {
namespace {

namespace fs = std::filesystem;

struct FoundFace
{
    std::string path;
    int index = 0;
};

struct Face
{
    std::string name;
    std::string path; // empty: could not be found (falls back to the default face)
    int index = 0;
};

struct Registry
{
    std::vector<Face> faces;
    std::map<std::string, int> byName;
    std::map<std::tuple<int, int, int>, TTF_Font*> open; // (face, pixel size, style)
    bool ttfReady = false;
    bool ttfFailed = false;

    ~Registry() { Close(); }
    void Close()
    {
        for (auto& [key, font] : open) {
            TTF_CloseFont(font);
        }
        open.clear();
        if (ttfReady) {
            TTF_Quit();
            ttfReady = false;
        }
    }
};

Registry& Reg()
{
    static Registry registry;
    return registry;
}

std::string Folded(std::string_view s)
{
    std::string out;
    for (char c : s) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return out;
}

// Fontconfig's own configuration, loaded once: the system's fonts as the desktop sees them.
class FontConfig
{
public:
    FontConfig() : config_(FcInitLoadConfigAndFonts()) {}
    ~FontConfig()
    {
        if (config_) {
            FcConfigDestroy(config_);
        }
    }
    FontConfig(const FontConfig&) = delete; // owns the configuration
    FontConfig& operator=(const FontConfig&) = delete;

    /// The regular face of `family`: its file and index in the file. Fontconfig always offers
    /// some face; only one whose family is the one asked for counts, unless `anyFace`.
    [[nodiscard]] std::optional<FoundFace> Match(const std::string& family, bool anyFace) const
    {
        if (!config_ || family.empty()) {
            return std::nullopt;
        }
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcConfigSubstitute(config_, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config_, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) {
            return std::nullopt;
        }
        std::optional<FoundFace> found;
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && (anyFace || HasFamily(match, family))) {
            int index = 0;
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            found = FoundFace{reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
        return found;
    }

private:
    static bool HasFamily(FcPattern* match, const std::string& family)
    {
        const std::string wanted = Folded(family);
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (Folded(reinterpret_cast<const char*>(name)) == wanted) {
                return true;
            }
        }
        return false;
    }

    FcConfig* config_;
};

const FontConfig& SystemFonts()
{
    static FontConfig fonts;
    return fonts;
}

// A font shipped with the game, a file path, or a family the system knows.
std::optional<FoundFace> FindFontFile(std::string_view name)
{
    std::error_code ec;
    for (const char* ext : {".ttf", ".ttc", ".otf"}) {
        fs::path candidate = Application::ResourcesPath() / (std::string(name) + ext);
        if (fs::is_regular_file(candidate, ec)) {
            return FoundFace{candidate.string(), 0};
        }
    }
    if (fs::path(name).is_absolute() && fs::is_regular_file(fs::path(name), ec)) {
        return FoundFace{std::string(name), 0};
    }
    return SystemFonts().Match(std::string(name), false);
}

bool EnsureTtf()
{
    auto& reg = Reg();
    if (reg.ttfReady) {
        return true;
    }
    if (reg.ttfFailed) {
        return false;
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("Fonts: TTF_Init failed: ") + TTF_GetError());
        reg.ttfFailed = true;
        return false;
    }
    reg.ttfReady = true;
    return true;
}

void EnsureDefault()
{
    auto& reg = Reg();
    if (reg.faces.empty()) {
        auto found = FindFontFile(Fonts::kDefaultFamily);
        if (!found) {
            Log::Error("Fonts: the default face \"WenQuanYi Micro Hei\" is not installed (fonts-wqy-microhei)");
            // Text in the system's nearest face reads better than no text at all.
            found = SystemFonts().Match(Fonts::kDefaultFamily, true);
        }
        reg.faces.push_back({Fonts::kDefaultFamily, found ? found->path : "", found ? found->index : 0});
        reg.byName[""] = 0;
        reg.byName[Folded(Fonts::kDefaultFamily)] = 0;
    }
}

int StyleBits(const TextKey& key)
{
    return (key.bold ? TTF_STYLE_BOLD : 0) | (key.italic ? TTF_STYLE_ITALIC : 0);
}

} // namespace

int Fonts::Resolve(std::string_view nameOrPath)
{
    EnsureDefault();
    auto& reg = Reg();
    std::string key(nameOrPath);
    if (auto it = reg.byName.find(key); it != reg.byName.end()) {
        return it->second;
    }
    auto found = FindFontFile(nameOrPath);
    int id = 0;
    if (!found) {
        Log::Warning("Fonts: no font \"" + key + "\"; using the default face");
    } else {
        id = static_cast<int>(reg.faces.size());
        reg.faces.push_back({key, found->path, found->index});
    }
    reg.byName[key] = id;
    return id;
}

std::string Fonts::FilePath(int font)
{
    EnsureDefault();
    auto& reg = Reg();
    if (font < 0 || font >= static_cast<int>(reg.faces.size())) {
        return {};
    }
    return reg.faces[static_cast<std::size_t>(font)].path;
}

TextSize Fonts::Measure(const TextKey& key)
{
    TTF_Font* font = sdl::FontFor(key);
    if (!font || key.text.empty()) {
        return {0, font ? TTF_FontHeight(font) : 0};
    }
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, key.text.c_str(), &w, &h) != 0) {
        return {0, TTF_FontHeight(font)};
    }
    return {w, h};
}

FontMetrics Fonts::Metrics(int font, int pixelSize, bool bold)
{
    TextKey key{"", font, pixelSize, bold, false};
    TTF_Font* f = sdl::FontFor(key);
    if (!f) {
        return {pixelSize, pixelSize, 0, pixelSize};
    }
    return {TTF_FontHeight(f), TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

bool Fonts::HasGlyph(int font, char32_t codePoint)
{
    TextKey key{"", font, 16, false, false};
    TTF_Font* f = sdl::FontFor(key);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(codePoint)) != 0;
}

void Fonts::CloseAll() { Reg().Close(); }

namespace sdl {

TTF_Font* FontFor(const TextKey& key)
{
    if (!EnsureTtf()) {
        return nullptr;
    }
    EnsureDefault();
    auto& reg = Reg();
    int faceId = key.font;
    if (faceId < 0 || faceId >= static_cast<int>(reg.faces.size()) || reg.faces[static_cast<std::size_t>(faceId)].path.empty()) {
        faceId = 0;
    }
    int size = std::clamp(key.pixelSize, 1, 1000);
    auto mapKey = std::make_tuple(faceId, size, StyleBits(key));
    if (auto it = reg.open.find(mapKey); it != reg.open.end()) {
        return it->second;
    }
    const Face& face = reg.faces[static_cast<std::size_t>(faceId)];
    if (face.path.empty()) {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), size, face.index);
    if (!font) {
        Log::Error("Fonts: cannot open \"" + face.path + "\": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(font, StyleBits(key));
    reg.open[mapKey] = font;
    return font;
}

SDL_Surface* RasteriseText(const TextKey& key)
{
    TTF_Font* font = FontFor(key);
    if (!font || key.text.empty()) {
        return nullptr;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Warning(std::string("Fonts: cannot rasterise text: ") + TTF_GetError());
    }
    return surface;
}

} // namespace sdl
} // namespace engine::render
