// synth: writes the game's synthesised sounds and music as WAV files.
//   synth --out resources/Audio

#include "engine/core/Log.hpp"
#include "tools/sounds/SoundBank.hpp"
#include "tools/sounds/WavFile.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

bool WriteClip(const std::filesystem::path& dir, const tools::SoundClip& clip)
{
    std::string error;
    auto path = (dir / (clip.name + ".wav")).string();
    if (!tools::WavFile::Write(path, clip.signal.SampleRate(), clip.signal.Samples(), error)) {
        engine::Log::Error("synth: " + error);
        return false;
    }
    // Keeps the first five characters, which cuts rather than rounds: 12.345678 is logged as
    // 12.34.
    engine::Log::Info("synth: wrote " + path + " (" + std::to_string(clip.signal.Seconds()).substr(0, 5) +
                      " s)");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path out;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // A trailing --out with no value falls through to the usage error; if the option is
        // repeated, the last directory wins.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            engine::Log::Error("usage: synth --out DIR");
            return 2;
        }
    }
    if (out.empty()) {
        engine::Log::Error("usage: synth --out DIR");
        return 2;
    }
    std::error_code ec;
    // An existing directory is not an error, so reruns into the same folder pass.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        engine::Log::Error("synth: cannot create " + out.string() + ": " + ec.message());
        return 1;
    }

    bool ok = true;
    for (const auto& clip : tools::SoundBank::Effects()) {
        // WriteClip stays on the left of && so that one failure doesn't short-circuit the
        // remaining clips.
        ok = WriteClip(out, clip) && ok;
    }
    std::string list = "{\"music\":[";
    bool first = true;
    for (const auto& clip : tools::SoundBank::Music()) {
        ok = WriteClip(out, clip) && ok;
        // Entries carry a fixed Audio/ prefix and no .wav extension, whatever --out was; a clip
        // that failed to write is still listed.
        list += (first ? "\"Audio/" : ",\"Audio/") + clip.name + "\"";
        first = false;
    }
    list += "]}\n";
    std::ofstream json(out / "MusicList.json", std::ios::trunc);
    json << list;
    // A failed open also leaves the stream in a failed state, so this test catches it too.
    if (!json) {
        engine::Log::Error("synth: cannot write MusicList.json");
        ok = false;
    }
    return ok ? 0 : 1;
}
