/*
 * Defines where catalogue files live, how their JSON text is written and read, and which
 * difficulty a given day gets. Writing and parsing are kept apart from disk access: the text
 * functions work on strings, and two small functions move strings to and from files. Both parsers
 * go through one helper that accepts a single JSON object only, and they report failure as an
 * empty result with a reason in the error argument. The date functions depend on their arguments
 * alone, so repeated calls for a day agree.
 */
#include "tools/catalogue/CatalogueFiles.hpp"

#include "framework/json/Json.hpp"

#include <chrono>
#include <fstream>
#include <sstream>

namespace tools {

std::filesystem::path CatalogueFiles::LevelSetPath(const std::filesystem::path& dir, Band band,
                                                   int firstIndex)
{
    // The name carries the first index, not a set number: 300.json holds puzzles 300 to 399.
    return dir / std::string(BandInfo::Name(band)) / (std::to_string(firstIndex) + ".json");
}

std::filesystem::path CatalogueFiles::DailyPath(const std::filesystem::path& dir, int year, int month)
{
    // The month has no leading zero, so January 2026 is 2026-1.json. Readers must build the name
    // the same way.
    return dir / "Daily" / (std::to_string(year) + "-" + std::to_string(month) + ".json");
}

std::filesystem::path CatalogueFiles::IndexPath(const std::filesystem::path& dir)
{
    return dir / "LvIndex.json";
}

std::string CatalogueFiles::WriteLvSet(const std::vector<LvEntry>& entries)
{
    fw::JsonWriter out;
    out.WriteObjectStart();
    out.WritePropertyName("set");
    out.WriteArrayStart();
    for (const auto& entry : entries) {
        out.WriteObjectStart();
        out.WritePropertyName("ques");
        out.Write(std::string_view(entry.ques));
        out.WritePropertyName("answer");
        out.Write(std::string_view(entry.answer));
        out.WriteObjectEnd();
    }
    out.WriteArrayEnd();
    out.WriteObjectEnd();
    return out.TakeString() + "\n";
}

namespace {

/// The text as one JSON object; none, with a reason, for anything else. The reader stops at
/// the end of the document; inside an array, text after it becomes a syntax error, as it
/// should be in a file this tool wrote.
fw::JObjectPtr ParseObject(std::string_view text, std::string& error)
{
    try {
        const auto wrapped = fw::JArray::Parse("[" + std::string(text) + "]");
        // The count catches what the added brackets would let through: empty text becomes an empty
        // array, and two objects separated by a comma become two items. The type check turns away
        // a lone number, string or array.
        if (!wrapped || wrapped->Count() != 1 || wrapped->Item(0)->Type() != fw::JType::Object) {
            error = "top level is not one object";
            return nullptr;
        }
        return wrapped->Item(0)->AsObject();
    } catch (const fw::JsonException& e) {
        error = e.what();
        return nullptr;
    }
}

bool IsString(const fw::JTokenPtr& token)
{
    // A null token counts as not a string, so callers can pass the result of a lookup without
    // checking it first.
    return token && token->Type() == fw::JType::String;
}

} // namespace

// All or nothing: the first malformed entry discards those already read. Only the shape is
// checked, so a "ques" of the wrong length passes.
std::optional<std::vector<LvEntry>> CatalogueFiles::ParseLvSet(std::string_view text, std::string& error)
{
    const auto doc = ParseObject(text, error);
    if (!doc) {
        return std::nullopt;
    }
    const auto set = doc->Item("set");
    if (!set || set->Type() != fw::JType::Array) {
        error = "no \"set\" array";
        return std::nullopt;
    }
    std::vector<LvEntry> entries;
    const auto items = set->AsArray();
    for (int i = 0; i < items->Count(); ++i) {
        const auto item = items->Item(i);
        // An item that is not an object turns into null here, and so do both lookups, so that a
        // wrong item type and a missing member end in the same error.
        const auto object = item->Type() == fw::JType::Object ? item->AsObject() : nullptr;
        const auto ques = object ? object->Item("ques") : nullptr;
        const auto answer = object ? object->Item("answer") : nullptr;
        if (!IsString(ques) || !IsString(answer)) {
            error = "entry " + std::to_string(i) + " lacks string \"ques\" and \"answer\"";
            return std::nullopt;
        }
        entries.push_back({ques->AsString(), answer->AsString()});
    }
    return entries;
}

std::string CatalogueFiles::WriteLvIndex(const CatalogueCounts& counts)
{
    fw::JsonWriter out;
    out.WriteObjectStart();
    // The field table drives both this and ParseLvIndex, so a field added there is written and
    // read without changes here. Members appear in table order.
    for (const auto& field : CatalogueCounts::kFields) {
        out.WritePropertyName(field.name);
        out.Write(static_cast<std::int32_t>(counts.*field.member));
    }
    out.WriteObjectEnd();
    return out.TakeString() + "\n";
}

std::optional<CatalogueCounts> CatalogueFiles::ParseLvIndex(std::string_view text, std::string& error)
{
    const auto doc = ParseObject(text, error);
    if (!doc) {
        return std::nullopt;
    }
    CatalogueCounts counts;
    for (const auto& field : CatalogueCounts::kFields) {
        if (!doc->Has(field.name)) {
            continue;
        }
        // The reader keeps a whole number that fits in 32 bits as JInt; fractions and wider
        // numbers are other classes.
        const auto value = doc->Item(field.name);
        // The cast gives null for any other class of token, and also for a null pointer. So 100 is
        // accepted, while 100.5 or "100" is an error.
        const auto* number = dynamic_cast<const fw::JInt*>(value.get());
        if (number == nullptr) {
            error = "\"" + std::string(field.name) + "\" is not a 32-bit integer";
            return std::nullopt;
        }
        counts.*field.member = number->value;
    }
    return counts;
}

// Creates missing parent directories and replaces an existing file. The directory error code is
// not looked at: if the directory is still missing, opening the stream fails, the write does
// nothing and the result is false. Binary mode keeps line ends as given on all platforms.
bool CatalogueFiles::WriteFile(const std::filesystem::path& path, std::string_view text)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

// None means the file could not be opened; an empty file gives an empty string.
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
    // The calendar type takes care of leap years: February has 29 days in 2028 and 28 in 2026. The
    // month must be 1 to 12.
    const year_month_day_last last{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

Band CatalogueFiles::DailyBand(int year, int month, int day)
{
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // Going through a day count yields the weekday. 1 January 2026 is a Thursday, ISO 4, and gets
    // Medium; the next day is 5 and gets Hard.
    const weekday wd{sys_days{date}};
    const unsigned iso = wd.iso_encoding(); // Monday 1 .. Sunday 7
    return iso <= 4 ? Band::Medium : Band::Hard;
}

} // namespace tools
