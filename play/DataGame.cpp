/*
 * Builds a game record from a catalogue puzzle, writes it to JSON and reads it back. Both ways of
 * writing share BuildJson and differ only in whether the record keeps the time stamp. Reading
 * fills a new record and then puts it through Damage, so a record that parses but could not be
 * played ends in an exception and is not returned.
 */
#include "play/DataGame.hpp"

#include "framework/json/Json.hpp"
#include "common/Defines.hpp"
#include "play/LvUtil.hpp"
#include "play/TimeUtil.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace game {

DataGame DataGame::FromSimpleLv(const SimpleLv& lv)
{
    DataGame game;
    game.blocks.reserve(81);
    for (std::size_t k = 0; k < 81; ++k) {
        DataBlock block;
        // Strings shorter than 81 are not read past their end: a missing answer becomes 0 and a
        // missing puzzle character counts as a blank. Otherwise the character code is turned into
        // its digit, '7' - '0' = 7.
        block.answer = k < lv.answer.size() ? lv.answer[k] - '0' : 0;
        block.trap = k >= lv.ques.size() || lv.ques[k] == '.';
        block.userAnswer = block.trap ? 0 : block.answer;
        game.blocks.push_back(std::move(block));
    }
    return game;
}

fw::JObjectPtr DataGame::BuildJson(std::int64_t stamp) const
{
    auto o = fw::JObject::New();
    o->Set("difficulty", static_cast<std::int32_t>(difficulty));
    o->Set("index", index);
    // The time travels as text in the invariant form, whatever the interface language.
    o->Set("timeSpend", fw::NumberText::FormatFloat(timeSpend.Get()));
    o->Set("mistakeSpend", mistakeSpend.Get());
    o->Set("hintAvailable", hintAvailable.Get());
    o->Set("blocks", fw::JArray::From(blocks, [](const DataBlock& b) { return b.ToJson(); }));
    o->Set("saveTime", stamp);
    if (noMistakeLimit) {
        o->Set("noMistakeLimit", true);
    }
    o->Set("hintUsed", hintUsed.Get());
    return o;
}

// The current time goes into the JSON alone: the method is const and leaves saveTime as it was.
// Use ToJsonStamped when the record in memory must carry the same stamp as the saved one.
fw::JObjectPtr DataGame::ToJson() const { return BuildJson(TimeUtil::Timestamp()); }

fw::JObjectPtr DataGame::ToJsonStamped()
{
    saveTime = TimeUtil::Timestamp();
    return BuildJson(saveTime);
}

DataGame DataGame::FromJson(const fw::JObjectPtr& json)
{
    if (!json) {
        throw fw::JsonException("Input doesn't evaluate to proper JSON text");
    }
    DataGame game;
    game.difficulty = static_cast<GameDifficulty>((*json)["difficulty"]->AsInt());
    game.index = (*json)["index"]->AsInt();
    const auto& timeText = (*json)["timeSpend"];
    if (!timeText->IsValue()) {
        (void)timeText->AsValue(); // raises the model's type error naming the member
    }
    auto time = fw::NumberText::ParseFloat(timeText->ToString());
    if (!time) {
        throw fw::JsonException("timeSpend is not a number: " + timeText->ToString());
    }
    game.timeSpend = *time;
    game.mistakeSpend = (*json)["mistakeSpend"]->AsInt();
    game.hintAvailable = (*json)["hintAvailable"]->AsInt();
    for (const auto& cell : *(*json)["blocks"]->AsArray()) {
        game.blocks.push_back(DataBlock::FromJson(cell->AsObject()));
    }
    game.saveTime = (*json)["saveTime"]->OptLong(0);
    // A missing flag means the game was played with the limit.
    game.noMistakeLimit = (*json)["noMistakeLimit"]->OptBool(false);
    // Records saved before hints were counted read as none used.
    game.hintUsed = std::max(0, (*json)["hintUsed"]->OptInt(0));
    // This must come last, since the checks look at the finished record, the number of cells
    // included.
    if (auto damage = game.Damage()) {
        throw fw::JsonException("damaged game record: " + *damage);
    }
    return game;
}

// Stops at the first thing found wrong and returns its text, which FromJson puts into the
// exception. The number of cells is checked before the cells themselves.
std::optional<std::string> DataGame::Damage() const
{
    using std::to_string;
    switch (difficulty) {
    case GameDifficulty::Easy:
    case GameDifficulty::Medium:
    case GameDifficulty::Hard:
    case GameDifficulty::Expert:
        if (index < 0 || index >= LvUtil::CountPerDifficulty) {
            return "index " + to_string(index) + " is outside the catalogue";
        }
        break;
    case GameDifficulty::Daily:
        if (index != -1) {
            return "a daily game has index " + to_string(index);
        }
        break;
    default:
        return "difficulty " + to_string(static_cast<int>(difficulty)) + " is none of the game's";
    }
    // A count equal to the maximum passes, so a game saved right after its last allowed mistake
    // still loads. Without a limit, a count of zero or more is accepted however high it is.
    if (mistakeSpend < 0 || (HasMistakeLimit() && mistakeSpend > Defines::MaxMistake)) {
        return "mistakes " + to_string(mistakeSpend.Get());
    }
    if (hintAvailable < 0) {
        return "hints " + to_string(hintAvailable.Get());
    }
    const float time = timeSpend;
    // The comparison alone is not enough: NaN < 0 is false, and so is infinity < 0, so both would
    // pass as a valid time.
    if (!std::isfinite(time) || time < 0) {
        return "time " + fw::NumberText::FormatFloat(time);
    }
    if (blocks.size() != 81) {
        return to_string(blocks.size()) + " cells";
    }
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const DataBlock& cell = blocks[k];
        // Cells count from 0, row by row: cell 40 is the fifth cell of the fifth row.
        const std::string at = "cell " + to_string(k) + ": ";
        if (cell.answer < 1 || cell.answer > 9) {
            return at + "answer " + to_string(cell.answer);
        }
        if (cell.userAnswer < 0 || cell.userAnswer > 9) {
            return at + "digit " + to_string(cell.userAnswer);
        }
        // A blank may hold a digit that differs from the answer, because a wrong entry is part of
        // play and is saved with the game. A given has to match.
        if (!cell.trap && cell.userAnswer != cell.answer) {
            return at + "a given cell shows " + to_string(cell.userAnswer) + " for " + to_string(cell.answer);
        }
        // Exactly one note per digit: more would be saved and never shown, fewer cannot be drawn.
        if (cell.hintNum.size() != 9) {
            return at + to_string(cell.hintNum.size()) + " notes";
        }
    }
    return std::nullopt;
}

DataGame DataGame::FromJson(const std::string& text) { return FromJson(fw::JObject::Parse(text)); }

} // namespace game
