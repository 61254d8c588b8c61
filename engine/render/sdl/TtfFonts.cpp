#include "engine/render/sdl/TtfFonts.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Fonts.hpp"
#include "engine/render/Renderer.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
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
    std::string boldPath; // a true bold weight; empty: bold is drawn synthetically
    int boldIndex = 0;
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

    /// The regular (or bold) face of `family`: its file and index in the file. Fontconfig always
    /// offers some face; only one whose family is the one asked for counts, unless `anyFace`,
    /// and a bold one only when its own weight is bold (not one fontconfig would embolden).
    [[nodiscard]] std::optional<FoundFace> Match(const std::string& family, bool anyFace, bool bold = false) const
    {
        if (!config_ || family.empty()) {
            return std::nullopt;
        }
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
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
        // Fontconfig keeps the weight as an integer or, for some faces, a double.
        double weight = FC_WEIGHT_REGULAR;
        int whole = FC_WEIGHT_REGULAR;
        if (FcPatternGetDouble(match, FC_WEIGHT, 0, &weight) != FcResultMatch &&
            FcPatternGetInteger(match, FC_WEIGHT, 0, &whole) == FcResultMatch) {
            weight = whole;
        }
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && (anyFace || HasFamily(match, family)) &&
            (!bold || weight >= FC_WEIGHT_BOLD)) {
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
        // Titles and buttons are bold: a face drawn at a true bold weight, covering the same
        // scripts, so the strokes keep their counters instead of running together.
        const auto bold = SystemFonts().Match(Fonts::kBoldFamily, false, true);
        if (!bold) {
            Log::Warning(std::string("Fonts: no bold face \"") + Fonts::kBoldFamily +
                         "\" (fonts-noto-cjk); bold text is emboldened");
        }
        reg.faces.push_back({Fonts::kDefaultFamily, found ? found->path : "", found ? found->index : 0,
                             bold ? bold->path : "", bold ? bold->index : 0});
        reg.byName[""] = 0;
        reg.byName[Folded(Fonts::kDefaultFamily)] = 0;
    }
}

int StyleBits(const TextKey& key)
{
    return (key.bold ? TTF_STYLE_BOLD : 0) | (key.italic ? TTF_STYLE_ITALIC : 0);
}

// Bold text of a face with a true bold weight: drawn in that face, but laid out in the regular
// face's line box (its ascent and descent), so a bold title takes the room a regular one does
// and shares its baseline.
bool TrueBold(const TextKey& key)
{
    const auto& reg = Reg();
    const int face = key.font >= 0 && key.font < static_cast<int>(reg.faces.size()) ? key.font : 0;
    return key.bold && !reg.faces[static_cast<std::size_t>(face)].boldPath.empty() &&
           !reg.faces[static_cast<std::size_t>(face)].path.empty();
}

TTF_Font* RegularOf(const TextKey& key)
{
    TextKey regular = key;
    regular.text.clear();
    regular.bold = false;
    return sdl::FontFor(regular);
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
    // The default family by any spelling is the default face, with its bold.
    if (Folded(key) == Folded(Fonts::kDefaultFamily)) {
        reg.byName[key] = 0;
        return 0;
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

std::string Fonts::FilePath(int font, bool bold)
{
    EnsureDefault();
    auto& reg = Reg();
    if (font < 0 || font >= static_cast<int>(reg.faces.size())) {
        return {};
    }
    const Face& face = reg.faces[static_cast<std::size_t>(font)];
    return bold ? face.boldPath : face.path;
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
    if (TrueBold(key)) {
        if (TTF_Font* regular = RegularOf(key)) {
            h = TTF_FontHeight(regular);
        }
    }
    return {w, h};
}

FontMetrics Fonts::Metrics(int font, int pixelSize, bool bold)
{
    TextKey key{"", font, pixelSize, bold, false};
    EnsureDefault();
    TTF_Font* f = TrueBold(key) ? RegularOf(key) : sdl::FontFor(key);
    if (!f) {
        return {pixelSize, pixelSize, 0, pixelSize};
    }
    return {TTF_FontHeight(f), TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

bool Fonts::HasGlyph(int font, char32_t codePoint, bool bold)
{
    TextKey key{"", font, 16, bold, false};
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
    const bool trueBold = key.bold && !face.boldPath.empty();
    const std::string& path = trueBold ? face.boldPath : face.path;
    // The bold face draws a little larger than the default face at one pixel size; at 93 % its
    // capitals and marks stand as tall as the regular's, so they fit the regular's line box.
    const int openSize = trueBold ? std::max(1, static_cast<int>(std::lround(size * 0.93))) : size;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), openSize, trueBold ? face.boldIndex : face.index);
    if (!font) {
        Log::Error("Fonts: cannot open \"" + path + "\": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(font, trueBold ? StyleBits(key) & ~TTF_STYLE_BOLD : StyleBits(key));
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
        return nullptr;
    }
    TTF_Font* regular = TrueBold(key) ? RegularOf(key) : nullptr;
    if (!regular) {
        return surface;
    }
    // Into the regular face's line box, baselines together: only the bold face's spare room
    // above its tallest marks goes.
    const int height = TTF_FontHeight(regular);
    const int top = std::max(0, TTF_FontAscent(font) - TTF_FontAscent(regular));
    SDL_Surface* boxed = SDL_CreateRGBSurfaceWithFormat(0, surface->w, height, 32, surface->format->format);
    if (!boxed) {
        return surface;
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_Rect from{0, top, surface->w, std::min(height, surface->h - top)};
    SDL_Rect to{0, 0, from.w, from.h};
    SDL_FillRect(boxed, nullptr, SDL_MapRGBA(boxed->format, 255, 255, 255, 0));
    SDL_BlitSurface(surface, &from, boxed, &to);
    SDL_SetSurfaceBlendMode(boxed, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface);
    return boxed;
}

} // namespace sdl
} // namespace engine::render
