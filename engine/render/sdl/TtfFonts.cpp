#include "engine/render/sdl/TtfFonts.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Fonts.hpp"
#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace engine::render {
namespace {

namespace fs = std::filesystem;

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

// The families the game uses, with Debian's file locations.
struct KnownFamily
{
    const char* folded;
    const char* path;
};
constexpr KnownFamily kKnownFamilies[] = {
    {"wenquanyimicrohei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
    {"wqymicrohei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
    {"fontawesome", "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"},
    {"materialdesignicons", "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf"},
};

// A small stand-in for fontconfig: a file under the system font folders whose name,
// folded, starts with the folded family name.
std::string SearchSystemFonts(const std::string& folded)
{
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) {
            continue;
        }
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file(ec)) {
                continue;
            }
            auto ext = it->path().extension().string();
            if (ext != ".ttf" && ext != ".ttc" && ext != ".otf") {
                continue;
            }
            if (Folded(it->path().stem().string()).starts_with(folded)) {
                return it->path().string();
            }
        }
    }
    return {};
}

std::string FindFontFile(std::string_view name)
{
    std::string folded = Folded(name);
    for (const auto& known : kKnownFamilies) {
        if (folded == known.folded) {
            return known.path;
        }
    }
    std::error_code ec;
    for (const char* ext : {".ttf", ".ttc", ".otf"}) {
        fs::path candidate = Application::ResourcesPath() / (std::string(name) + ext);
        if (fs::is_regular_file(candidate, ec)) {
            return candidate.string();
        }
    }
    if (fs::path(name).is_absolute() && fs::is_regular_file(fs::path(name), ec)) {
        return std::string(name);
    }
    if (!folded.empty()) {
        return SearchSystemFonts(folded);
    }
    return {};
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
        Face face{Fonts::kDefaultFamily, FindFontFile(Fonts::kDefaultFamily), 0};
        if (face.path.empty()) {
            Log::Error("Fonts: the default face \"WenQuanYi Micro Hei\" is not installed (fonts-wqy-microhei)");
        }
        reg.faces.push_back(face);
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
    std::string path = FindFontFile(nameOrPath);
    int id = 0;
    if (path.empty()) {
        Log::Warning("Fonts: no font \"" + key + "\"; using the default face");
    } else {
        id = static_cast<int>(reg.faces.size());
        reg.faces.push_back({key, path, 0});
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
