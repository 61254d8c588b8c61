// icons: draws the program's icon from the hall's motif into a hicolor theme folder.
//   icons --scene resources/UI/HallBoard.json --id com.calmgrid.sudoku --out build/icons

#include "engine/core/Log.hpp"
#include "engine/render/sdl/SdlImageIo.hpp"
#include "tools/icons/IconArt.hpp"
#include "tools/icons/Motif.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// The fixed sizes desktops look up before falling back to the scalable one.
constexpr int Sizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Returns exit code 2 so that callers can report and leave in one statement; failures to read or
// write give 1 instead.
int Usage()
{
    engine::Log::Error("usage: icons --scene FILE.json --id APP_ID --out DIR");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path scene;
    std::filesystem::path out;
    std::string id;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Each option takes a value, so an argument in last place is an error whatever it says.
        // With no arguments at all the loop is skipped and the test for empty values below catches
        // it.
        if (i + 1 >= argc) {
            return Usage();
        }
        if (arg == "--scene") {
            scene = argv[++i];
        } else if (arg == "--id") {
            id = argv[++i];
        } else if (arg == "--out") {
            out = argv[++i];
        } else {
            return Usage();
        }
    }
    // The id becomes a file name; a slash in it would point to another folder than the one created
    // below.
    if (scene.empty() || out.empty() || id.empty() || id.find('/') != std::string::npos) {
        return Usage();
    }
    std::ifstream in(scene, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        engine::Log::Error("icons: cannot read " + scene.string());
        return 1;
    }
    std::string error;
    auto motif = tools::ReadMotif(text.str(), error);
    if (!motif) {
        engine::Log::Error("icons: " + scene.string() + ": " + error);
        return 1;
    }
    auto art = tools::MakeIcon(*motif);

    std::error_code ec;
    auto scalable = out / "hicolor" / "scalable" / "apps";
    std::filesystem::create_directories(scalable, ec);
    std::ofstream svg(scalable / (id + ".svg"), std::ios::trunc);
    svg << tools::ToSvg(art);
    // The flush pushes buffered text out now, so a failed write shows before the PNG files are
    // started. The same test covers a file that did not open.
    if (ec || !svg.flush()) {
        engine::Log::Error("icons: cannot write " + (scalable / (id + ".svg")).string());
        return 1;
    }
    for (int size : Sizes) {
        auto folder = out / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(folder, ec);
        // Size 16 lands in hicolor/16x16/apps. The folder error is tested first, so nothing is
        // rasterised for a folder that could not be made. Files of earlier sizes stay on disk
        // after a failure.
        if (ec || !engine::render::sdl::SavePngRgba(folder / (id + ".png"), size, size, tools::Rasterise(art, size))) {
            engine::Log::Error("icons: cannot write " + (folder / (id + ".png")).string());
            return 1;
        }
    }
    return 0;
}
