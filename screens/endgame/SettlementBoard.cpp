/*
 * Settles a solved game and shows its result. OnUIShowArgs takes the game from SudokuManager,
 * removes its save, adds it to the history and hands over to SettleDaily or SettleOrdinary, which
 * record the statistics and choose the visible labels. Both arrange the same card from the
 * measurements Awake took, so one instance can change between the one-row and the three-row form.
 * From here the player goes to the difficulty picker or back to the hall.
 */
#include "screens/endgame/SettlementBoard.hpp"

#include "screens/hall/ShareGame.hpp"
#include "common/Defines.hpp"
#include "common/GameMainData.hpp"
#include "engine/core/Log.hpp"
#include "framework/json/Json.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "framework/ui/stack/UIModBase.hpp"
#include "play/DataGame.hpp"
#include "play/HintText.hpp"
#include "play/GameHistory.hpp"
#include "play/PlayHooks.hpp"
#include "play/Setting.hpp"
#include "play/SudokuManager.hpp"
#include "screens/daily/DailyProgress.hpp"
#include "screens/endgame/EndGameUtil.hpp"
#include "screens/hall/DifficultySelectDialog.hpp"
#include "screens/hall/HallBoard.hpp"
#include "screens/statistics/StatisData.hpp"
#include "services/native/NativeModule.hpp"
#include "shell/Client.hpp"
#include "shell/HallEntry.hpp"

#include <cmath>
#include <cstdio>

namespace game {
namespace {

void SetShown(const engine::Handle<engine::Text>& label, bool shown)
{
    if (label) {
        label->gameObject().SetActive(shown);
    }
}

void SetText(const engine::Handle<engine::Text>& label, const std::string& text)
{
    if (label) {
        label->SetText(text);
    }
}

// Month and day are padded to two digits, so 5 June 2026 gives 2026-06-05. The buffer holds those
// ten characters and the terminator with room to spare, and snprintf cuts off a longer result.
std::string DateText(const Date& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

} // namespace

void SettlementBoard::Show()
{
    if (fw::UIModBase* stack = EndGameUtil::Stack()) {
        stack->Cover(std::vector<std::string>{TemplateName});
    }
}

// Measures the card before LayOutCard first moves anything; later measurements could pick up the
// one-row form. The top label's y is negated to get a positive margin: a label at -30 gives a
// margin of 30.
void SettlementBoard::Awake()
{
    if (resultCard) {
        cardHeight_ = resultCard->sizeDelta().y;
    }
    if (currentGameTimeText) {
        timeRowY_ = engine::RectTransform::Of(currentGameTimeText->gameObject()).anchoredPosition().y;
    }
    if (dailyTip) {
        tipY_ = engine::RectTransform::Of(dailyTip->gameObject()).anchoredPosition().y;
    }
    if (gameModeText) {
        cardMargin_ = -engine::RectTransform::Of(gameModeText->gameObject()).anchoredPosition().y;
    }
}

// Sets sizes and positions from the stored measurements, not from the current ones, so repeated
// calls do not add up. With a card height of 300, a row height of 50 and a margin of 30, the
// single-row card is 110 high, its row sits at -30 and the tip moves up by 190.
void SettlementBoard::LayOutCard(bool singleRow)
{
    if (!resultCard || !currentGameTimeText) {
        return;
    }
    // A lone row keeps the card's top margin above and below it.
    auto& row = engine::RectTransform::Of(currentGameTimeText->gameObject());
    const float singleHeight = row.sizeDelta().y + 2 * cardMargin_;
    resultCard->SetSizeDelta({resultCard->sizeDelta().x, singleRow ? singleHeight : cardHeight_});
    row.SetAnchoredPosition({row.anchoredPosition().x, singleRow ? -cardMargin_ : timeRowY_});
    if (dailyTip) {
        // The finished-today line follows the card's bottom edge.
        auto& tip = engine::RectTransform::Of(dailyTip->gameObject());
        tip.SetAnchoredPosition({tip.anchoredPosition().x, singleRow ? tipY_ + cardHeight_ - singleHeight : tipY_});
    }
}

void SettlementBoard::OnUIShowArgs()
{
    PlayHooks::NoBanner();
    CheckReview();
    SudokuManager* board = SudokuManager::Ins();
    if (!board || !board->game) {
        engine::Log::Error("SettlementBoard: no finished game on the board");
        return;
    }
    // Deleted before anything is recorded, so a finished game never comes back as "continue".
    board->ClearSavedGame();
    const DataGame& game = *board->game;
    GameHistory::Append(GameHistory::Of(game, true));
    PlayHooks::Sound(WinSound);
    SetText(currentGameTime, SudokuManager::GetTimeString(game.timeSpend));
    auto params = EndGameUtil::ModeParams(game);
    params->Set("modeTime", static_cast<float>(game.timeSpend));
    PlayHooks::Event("胜利", params);
    const RatingText rating = RatingText::Of(game);
    SetText(ratingText, rating.title + " · " + rating.hardest);
    // Hidden first, because the same instance may still show it from an earlier win; only
    // SettleOrdinary can turn it on again.
    SetShown(newBestText, false);
    if (game.difficulty == GameDifficulty::Daily) {
        SettleDaily(game);
    } else {
        SettleOrdinary(game);
    }
}

// Reuses the time row for the puzzle's date, overwriting the time that OnUIShowArgs has just put
// there, and hides the rows that do not apply.
void SettlementBoard::SettleDaily(const DataGame& game)
{
    StatisData::RecordDailyWin(game.date, game.timeSpend, game.mistakeSpend);
    SetText(currentGameTime, DateText(game.date));
    SetText(currentGameTimeText, fw::LocalizedUtil::T("SettlementBoard_DailyDate"));
    SetShown(bestTimeText, false);
    SetShown(bestTime, false);
    SetShown(gameModeText, false);
    SetShown(gameMode, false);
    LayOutCard(true);

    const std::string finishKey = Defines::GetSaveDayGameFinishKeyForDate(game.date);
    // Read before the flag is set below, since the old value is needed twice: a first finish marks
    // the day and may count a cup, while a replay does neither and also shows no solver count.
    const bool replay = fw::PlayerPrefsAES::GetBool(finishKey, false);
    if (!replay) {
        EndGameUtil::DailyAnimDate(game.date);
        fw::PlayerPrefsAES::SetBool(finishKey, true);
        // The cup is counted when its month becomes complete, whether or not its reveal is seen.
        DailyProgress::CountCupOnFirstFinish(game.date);
    }
    // The line speaks of today's puzzle, so a past day solved from the calendar goes without it.
    if (game.date != Date::Today()) {
        SetShown(dailyTip, false);
        return;
    }
    // Only a figure the server gives for the day is shown; without one the line stays hidden.
    const Client* client = Client::Ins();
    const auto count = replay || !client || !client->Config
                           ? std::nullopt
                           : SolvedCount(client->Config->ServerConfig, game.date);
    SetShown(dailyTip, count.has_value());
    if (count) {
        SetText(dailyTip, fw::LocalizedUtil::T("UI_SETTLEMENTBOARD_ONUISHOWARGS", *count));
    }
}

// Turns back on each label that SettleDaily hides, so the order in which results appear on one
// instance does not matter.
void SettlementBoard::SettleOrdinary(const DataGame& game)
{
    SetShown(gameModeText, true);
    SetShown(gameMode, true);
    SetShown(bestTimeText, true);
    SetShown(bestTime, true);
    SetShown(dailyTip, false);
    LayOutCard(false);
    SetText(currentGameTimeText, fw::LocalizedUtil::T("SettlementBoard_Time"));
    SetText(gameMode, GameMainData::LevelName(game.difficulty));
    const bool best = StatisData::RecordWin(game.difficulty, game.timeSpend, game.HasMistakeLimit());
    SetShown(newBestText, best);
    SetText(newBestText, fw::LocalizedUtil::T("Settlement_NewBestTime"));
    // Read after RecordWin, so that a win that sets the record is the time shown. A difficulty
    // without a best time is displayed as zero.
    const StatisData& record = StatisData::AllData()[game.difficulty];
    SetText(bestTime, SudokuManager::GetTimeString(record.BestTime.value_or(0.0f)));
}

// A missing configuration, table or day is normal and returns nothing silently; a value that is
// present but malformed is logged as well.
std::optional<std::int64_t> SettlementBoard::SolvedCount(const fw::JObjectPtr& serverConfig, const Date& day)
{
    if (!serverConfig) {
        return std::nullopt;
    }
    const fw::JTokenPtr table = serverConfig->Item(SolvedCountKey);
    if (!table || !table->IsValid()) {
        return std::nullopt;
    }
    if (!table->IsObject()) {
        engine::Log::Warning(std::string("SettlementBoard: the server's ") + SolvedCountKey +
                             " is not an object: " + table->ToString());
        return std::nullopt;
    }
    const fw::JTokenPtr figure = table->Item(day.ToKeyText());
    if (!figure || !figure->IsValid()) {
        return std::nullopt;
    }
    // A whole number of players, at least the one who has just solved it.
    const double value = figure->IsNumber() ? figure->AsDouble() : 0;
    // 1834 passes, while 0, 12.5 and a quoted "1834" are refused; NaN fails the floor comparison.
    // The upper bound lies below 2^53, up to which a double holds whole numbers exactly, so the
    // cast loses nothing and cannot overflow.
    if (!figure->IsNumber() || value < 1 || value != std::floor(value) || value > 9.0e15) {
        engine::Log::Warning(std::string("SettlementBoard: the server's ") + SolvedCountKey + " for " +
                             day.ToKeyText() + " is not a count of players: " + figure->ToString());
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

void SettlementBoard::CheckReview()
{
    if (!EndGameUtil::ReviewSupported() || Setting::AlreadyComment()) {
        return;
    }
    // The raised count is stored whether or not the prompt follows, and it is not reset here.
    const int wins = Setting::CompleteGameNumAfterRefuseComment() + 1;
    Setting::SetCompleteGameNumAfterRefuseComment(wins);
    const int refusals = Setting::CommentRefuseNum();
    // Compared for equality, so passing the mark does not prompt at each further win: without
    // refusals only a count of 1 qualifies, and after two refusals only 20, not 21.
    if ((refusals == 0 && wins == 1) || (refusals > 0 && wins == refusals * 10)) {
        EndGameUtil::Review();
    }
}

void SettlementBoard::OnNewGameBtnClick() { DifficultySelectDialog::Show(false); }

void SettlementBoard::OnHoneBtnClick()
{
    fw::UIModBase* stack = EndGameUtil::Stack();
    if (!stack) {
        return;
    }
    // Returning to the group already on the stack is preferred; HallBoard's own record is asked
    // first, then PlayHooks, and a new hall is shown only when neither has one.
    fw::UIGroup* hall = HallBoard::Group();
    if (!hall) {
        hall = PlayHooks::GetHallGroup();
    }
    if (hall) {
        stack->BackTo(hall, true);
    } else {
        engine::Log::Warning("SettlementBoard: the hall has no group on the stack; showing it afresh");
        HallEntry::Show();
    }
}

void SettlementBoard::OnShareBtnClick()
{
    ShareGame();
    PlayHooks::Event("点击分享", fw::JObject::New());
}

// Back does the same as the hall button instead of popping a single screen.
bool SettlementBoard::OnUIBack()
{
    OnHoneBtnClick();
    return true;
}

} // namespace game
