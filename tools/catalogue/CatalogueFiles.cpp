#include "tools/catalogue/CatalogueFiles.hpp"

#include "tools/catalogue/MiniJson.hpp"

#include <chrono>
#include <fstream>
#include <sstream>

namespace tools {

std::filesystem::path CatalogueFiles::LevelSetPath(const std::filesystem::path& dir, Band band,
                                                   int firstIndex)
{
    return dir / std::string(BandInfo::Name(band)) / (std::to_string(firstIndex) + ".json");
}

std::filesystem::path CatalogueFiles::DailyPath(const std::filesystem::path& dir, int year, int month)
{
    return dir / "Daily" / (std::to_string(year) + "-" + std::to_string(month) + ".json");
}

std::filesystem::path CatalogueFiles::IndexPath(const std::filesystem::path& dir)
{
    return dir / "LvIndex.json";
}

std::string CatalogueFiles::WriteLvSet(const std::vector<LvEntry>& entries)
{
    std::string out = "{\"set\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i != 0) {
            out += ',';
        }
        out += "{\"ques\":" + MiniJson::Quote(entries[i].ques) +
               ",\"answer\":" + MiniJson::Quote(entries[i].answer) + "}";
    }
    out += "]}\n";
    return out;
}

std::optional<std::vector<LvEntry>> CatalogueFiles::ParseLvSet(std::string_view text, std::string& error)
{
    const auto doc = MiniJson::Parse(text, error);
    if (!doc) {
        return std::nullopt;
    }
    if (doc->kind != MiniJson::Kind::Object) {
        error = "top level is not an object";
        return std::nullopt;
    }
    const MiniJson* set = doc->Find("set");
    if (set == nullptr || set->kind != MiniJson::Kind::Array) {
        error = "no \"set\" array";
        return std::nullopt;
    }
    std::vector<LvEntry> entries;
    for (std::size_t i = 0; i < set->items.size(); ++i) {
        const MiniJson& item = set->items[i];
        const MiniJson* ques = item.kind == MiniJson::Kind::Object ? item.Find("ques") : nullptr;
        const MiniJson* answer = item.kind == MiniJson::Kind::Object ? item.Find("answer") : nullptr;
        if (ques == nullptr || answer == nullptr || ques->kind != MiniJson::Kind::String ||
            answer->kind != MiniJson::Kind::String) {
            error = "entry " + std::to_string(i) + " lacks string \"ques\" and \"answer\"";
            return std::nullopt;
        }
        entries.push_back({ques->text, answer->text});
    }
    return entries;
}

std::string CatalogueFiles::WriteLvIndex(const LvIndexRecord& r)
{
    std::ostringstream out;
    out << "{\"DailyStartYear\":" << r.DailyStartYear << ",\"DailyStartMonth\":" << r.DailyStartMonth
        << ",\"TotalMonth\":" << r.TotalMonth << ",\"EasyCount\":" << r.EasyCount
        << ",\"MedCount\":" << r.MedCount << ",\"HardCount\":" << r.HardCount
        << ",\"ExpertCount\":" << r.ExpertCount << ",\"CountPerSet\":" << r.CountPerSet << "}\n";
    return out.str();
}

std::optional<LvIndexRecord> CatalogueFiles::ParseLvIndex(std::string_view text, std::string& error)
{
    const auto doc = MiniJson::Parse(text, error);
    if (!doc) {
        return std::nullopt;
    }
    if (doc->kind != MiniJson::Kind::Object) {
        error = "top level is not an object";
        return std::nullopt;
    }
    LvIndexRecord r;
    struct Field
    {
        const char* name;
        int* target;
    };
    const Field fields[] = {
        {"DailyStartYear", &r.DailyStartYear}, {"DailyStartMonth", &r.DailyStartMonth},
        {"TotalMonth", &r.TotalMonth},         {"EasyCount", &r.EasyCount},
        {"MedCount", &r.MedCount},             {"HardCount", &r.HardCount},
        {"ExpertCount", &r.ExpertCount},       {"CountPerSet", &r.CountPerSet},
    };
    for (const auto& f : fields) {
        const MiniJson* v = doc->Find(f.name);
        if (v == nullptr) {
            continue;
        }
        if (v->kind != MiniJson::Kind::Number || !v->integral || v->integer < INT32_MIN ||
            v->integer > INT32_MAX) {
            error = std::string("\"") + f.name + "\" is not a 32-bit integer";
            return std::nullopt;
        }
        *f.target = static_cast<int>(v->integer);
    }
    return r;
}

bool CatalogueFiles::WriteFile(const std::filesystem::path& path, std::string_view text)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

std::optional<std::string> CatalogueFiles::ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

int CatalogueFiles::DaysInMonth(int year, int month)
{
    using namespace std::chrono;
    const year_month_day_last last{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

Band CatalogueFiles::DailyBand(int year, int month, int day)
{
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    const weekday wd{sys_days{date}};
    const unsigned iso = wd.iso_encoding(); // Monday 1 .. Sunday 7
    return iso <= 4 ? Band::Medium : Band::Hard;
}

} // namespace tools
