/*
 * Turns a difficulty and index, or a date, into a set path and an entry position, then builds a
 * fresh game record from that one entry. Each load reads and parses the whole set again, and a
 * missing set or entry ends in an exception rather than an empty record.
 */
#include "play/LvUtil.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "framework/json/Json.hpp"
#include "framework/resources/UResources.hpp"

#include <stdexcept>

namespace game {
namespace {

// The catalogue ships with the game; a set that cannot be read is a broken
// installation, reported to the caller like any other failed load.
LvSet LoadSet(const std::string& path)
{
    auto asset = std::dynamic_pointer_cast<engine::TextAsset>(fw::UResources::Load(path, engine::AssetType::Text));
    if (!asset) {
        throw std::runtime_error("level set " + path + " is missing");
    }
    return LvSet::FromJson(fw::JObject::Parse(asset->text()));
}

const SimpleLv& Entry(const LvSet& set, std::size_t entry, const std::string& path)
{
    // A negative position also ends here: index -1 gives -1 % 100 = -1, which becomes a huge
    // size_t and fails this test.
    if (entry >= set.set.size()) {
        throw std::runtime_error("level set " + path + " has no entry " + std::to_string(entry));
    }
    return set.set[entry];
}

} // namespace

std::string LvUtil::LevelSetPath(GameDifficulty difficulty, int index)
{
    // Rounds down to the set's first index: 99 gives 0, 100 gives 100.
    return std::string(ToString(difficulty)) + "/" + std::to_string(index - index % CountPerSet);
}

std::string LvUtil::DailySetPath(const Date& date)
{
    return "Daily/" + std::to_string(date.year) + "-" + std::to_string(date.month);
}

DataGame LvUtil::LoadLevel(GameDifficulty difficulty, int index)
{
    std::string path = LevelSetPath(difficulty, index);
    LvSet set = LoadSet(path);
    // Entry returns a reference into set, so set must stay a named local until the record is
    // built.
    DataGame game = DataGame::FromSimpleLv(Entry(set, static_cast<std::size_t>(index % CountPerSet), path));
    game.difficulty = difficulty;
    game.index = index;
    return game;
}

DataGame LvUtil::RandomInDifficulty(GameDifficulty difficulty)
{
    return LoadLevel(difficulty, engine::Random::Range(0, CountPerDifficulty));
}

DataGame LvUtil::LoadDaily(const Date& date)
{
    std::string path = DailySetPath(date);
    LvSet set = LoadSet(path);
    DataGame game = DataGame::FromSimpleLv(Entry(set, static_cast<std::size_t>(date.day - 1), path));
    game.difficulty = GameDifficulty::Daily;
    game.date = date;
    return game;
}

} // namespace game
