/*
 * Runs one Sudoku board: lays out its 81 cells, takes selections and digits, and keeps undo,
 * hints, clock and saved game in step with the record in game. A change to the digits or notes
 * copies the record into a sudoku::Board with Model(), lets that model apply the rule, writes the
 * touched cells back with Commit() and records their old states for undo, then saves and redraws.
 * UpdateAllBlockUI() is the redraw that also notices a solved board and starts its completion. The
 * cells have to be built before LoadGame(), which wires them, takes over the record and resets
 * what the previous game left.
 */
#include "play/SudokuManager.hpp"


#include "engine/anim/Animation.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TweenRunner.hpp"
#include "engine/tween/Tweener.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/json/Json.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/AccessibleLabels.hpp"
#include "play/GameHistory.hpp"
#include "play/PlayHooks.hpp"
#include "play/Setting.hpp"
#include "play/ThemeManager.hpp"
#include "sudoku/HintFinder.hpp"
#include "common/Date.hpp"
#include "common/Defines.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace game {
namespace {

// The board controller's `Ins`, in the runtime's slot.
struct BoardSlot
{
    SudokuManager* ins = nullptr;
};

SudokuManager*& InsRef() { return engine::Runtime::Current().Get<BoardSlot>().ins; }

// The tip line is narrow: a message longer than 35 characters breaks after the 35th.
std::string WrapTip(const std::string& text)
{
    constexpr std::size_t kWidth = 35;
    // The offset is found by counting characters, not bytes, so a multi-byte character is not cut
    // in half. Only one break is made: a text of 80 characters becomes lines of 35 and 45, and one
    // of 35 or fewer comes back unchanged.
    const std::size_t at = engine::Utf8::OffsetOf(text, kWidth);
    return at < text.size() ? text.substr(0, at) + "\n" + text.substr(at) : text;
}

// Scales the three colour channels and leaves alpha alone. Each channel is clamped to 0..1: with
// factor 1.2, 0.5 becomes 0.6, while 0.9 would give 1.08 and stops at 1.
engine::Color Brighter(engine::Color c, float factor)
{
    auto clamp = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {clamp(c.r * factor), clamp(c.g * factor), clamp(c.b * factor), c.a};
}

// Colour tweens go through a 0..1 progress, so no tween type has to know colours.
engine::Tweener& ColorTween(engine::Image& image, engine::Color to, float duration)
{
    // The start colour lives in shared storage because it is filled only when the tween starts. In
    // a sequence, a second tween therefore begins from the colour the first one left, not from the
    // colour at the time the sequence was built.
    auto from = std::make_shared<engine::Color>();
    engine::Handle<engine::Image> target = &image;
    auto& t = engine::Tweener::To<float>(
        [] { return 0.0f; },
        [target, from, to](const float& p) {
            if (target) {
                target->SetColor(engine::Color::Lerp(*from, to, p));
            }
        },
        1.0f, duration);
    t.OnStart([target, from] {
        if (target) {
            *from = target->color();
        }
    });
    t.SetEase(engine::Ease::Linear);
    return t;
}

std::shared_ptr<const engine::AnimationClip> MakeShakeClip()
{
    auto clip = std::make_shared<engine::AnimationClip>("wrongNumShake");
    // The swing alternates sides and fades from 12 to 9 to 5 before it ends at 0 after 0.35 s, so
    // the digit finishes where it began. The one clip is built in the constructor and shared by
    // all cells of the board.
    clip->SetCurve("", engine::AnimatedProperty::AnchoredPositionX,
                   engine::AnimationCurve({{0.0f, 0.0f},
                                           {0.05f, -12.0f},
                                           {0.10f, 12.0f},
                                           {0.15f, -9.0f},
                                           {0.20f, 9.0f},
                                           {0.25f, -5.0f},
                                           {0.30f, 5.0f},
                                           {0.35f, 0.0f}}));
    clip->SetWrapMode(engine::WrapMode::Once);
    return clip;
}

} // namespace

SudokuManager::SudokuManager() : wrongNumShakeAnim(MakeShakeClip()) {}

SudokuManager::~SudokuManager()
{
    // The slot is cleared only while it still names this board. If another board has run Awake()
    // in the meantime, the slot belongs to that one and must survive the end of this one.
    // OnDestroy() keeps the same rule.
    if (InsRef() == this) {
        InsRef() = nullptr;
    }
}

SudokuManager* SudokuManager::Ins() { return engine::Runtime::Exists() ? InsRef() : nullptr; }

void SudokuManager::Awake()
{
    InsRef() = this;
    // A board that already has cells keeps them; the template is used only when the list is empty,
    // so waking does not build a second set.
    if (blocks.empty() && blockTemplate) {
        SetUpFromTemplate();
    }
}

void SudokuManager::OnDestroy()
{
    if (InsRef() == this) {
        InsRef() = nullptr;
    }
}

void SudokuManager::RemapReferences(const engine::CloneMap& map)
{
    // The registered fields are remapped first, then the cells and the selection by hand, so that
    // a cloned board refers to its own copies and not to the cells of the board it was cloned
    // from.
    fw::ComponentTypes::RemapFields(*this, map);
    // The cells are made at runtime, so they and the selection are not template fields.
    for (auto& b : blocks) {
        b = map.Map(b);
    }
    currentSelected_ = map.Map(currentSelected_);
}

// [SECTION] Board

void SudokuManager::SetUpFromTemplate()
{
    if (!blockTemplate || boxPrents.size() < 9) {
        engine::Log::Error("SudokuManager: the board needs a cell template and nine box containers");
        return;
    }
    for (auto& box : boxPrents) {
        if (!box) {
            continue;
        }
        // Children are destroyed at once, last one first. The loop tests ChildCount(), so a
        // destruction put off to the end of the frame would leave the count unchanged and the loop
        // would not end.
        while (box->ChildCount() > 0) {
            engine::GameObject::DestroyImmediate(&box->Child(box->ChildCount() - 1));
        }
    }
    blocks.clear();
    for (int a = 0; a < 81; ++a) {
        // Boxes are numbered row by row like the cells. Cell 50 is in row 5, column 5: 50 / 27 = 1
        // gives box row 1, and (50 % 9) / 3 = 1 gives box column 1, so it goes into container 1 *
        // 3 + 1 = 4.
        engine::GameObject* box = boxPrents[static_cast<size_t>((a / 27) * 3 + (a % 9) / 3)].Get();
        if (!box) {
            engine::Log::Error("SudokuManager: a box container is missing");
            // A failed build leaves the list empty rather than half filled, because the code that
            // wires neighbours indexes all 81 cells.
            blocks.clear();
            return;
        }
        engine::GameObject& cell = engine::GameObject::Instantiate(blockTemplate->gameObject(), box);
        cell.SetActive(true);
        char name[3];
        std::snprintf(name, sizeof name, "%02d", a);
        cell.SetName(name);
        // Cells sit on the box's thin-line panel: three to a row with 2 px between them.
        const engine::Rect boxRect = engine::RectTransform::Of(*box).rect();
        constexpr float kGap = 2;
        // Two gaps are taken off before dividing by three. A box 184 wide gives (184 - 4) / 3 = 60
        // per cell, with columns at 0, 62 and 124. The anchor and pivot are the top left corner,
        // so rows further down get a negative y.
        const float size = (boxRect.width - 2 * kGap) / 3;
        const float column = static_cast<float>(a % 3);
        const float row = static_cast<float>((a / 9) % 3);
        auto& rt = engine::RectTransform::Of(cell);
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({size, size});
        rt.SetAnchoredPosition({column * (size + kGap), -row * (size + kGap)});
        Block* block = cell.GetComponent<Block>();
        if (!block) {
            engine::Log::Error("SudokuManager: the cell template has no Block");
            blocks.clear();
            return;
        }
        block->index = a;
        blocks.emplace_back(block);
    }
}

void SudokuManager::WireBlocks()
{
    // Indexes are not checked here: the list must hold either no cells, in which case the loop
    // below does nothing, or all 81.
    auto at = [this](int i) { return blocks[static_cast<size_t>(i)]; };
    for (int a = 0; a < static_cast<int>(blocks.size()); ++a) {
        Block* b = blocks[static_cast<size_t>(a)].Get();
        if (!b) {
            continue;
        }
        // Wiring runs at every load, so the selection and the three neighbour lists are cleared
        // before they are filled; otherwise a second game would append each neighbour again. A
        // cell is left out of its own lists.
        b->selected = false;
        b->board = this;
        b->rowList.clear();
        b->colList.clear();
        b->boxList.clear();
        const int rowStart = a - a % 9;
        for (int i = rowStart; i < rowStart + 9; ++i) {
            if (i != a) {
                b->rowList.push_back(at(i));
            }
        }
        for (int i = a % 9; i <= 80; i += 9) {
            if (i != a) {
                b->colList.push_back(at(i));
            }
        }
        // The index of the box's top left cell. For cell 50 it is (5 / 3) * 3 + (50 / 27) * 27 = 3
        // + 27 = 30, and the offsets below then walk 30 to 32, 39 to 41 and 48 to 50.
        const int s = ((a % 9) / 3) * 3 + (a / 27) * 27;
        for (int i : {s, s + 1, s + 2, s + 9, s + 10, s + 11, s + 18, s + 19, s + 20}) {
            if (i != a) {
                b->boxList.push_back(at(i));
            }
        }
        if (b->btn) {
            // Old listeners go first, since a cell wired by an earlier load would otherwise handle
            // one click twice.
            b->btn->onClick.RemoveAllListeners();
            engine::Handle<Block> self = b;
            b->btn->onClick.AddListener(*b, [this, self] {
                if (self) {
                    OnBlockClick(self.Get());
                }
            });
        }
    }
}

void SudokuManager::LoadGame(std::shared_ptr<DataGame> data)
{
    if (!data) {
        engine::Log::Error("SudokuManager: no game to load");
        return;
    }
    auto params = fw::JObject::New();
    params->Set("mode", std::string(ToString(data->difficulty)));
    params->Set("data", data->date.ToKeyText());
    params->Set("是否当日", data->date == Date::Today());
    PlayHooks::Event("开局", params);

    if (data->saveTime == 0) {
        GameHistory::CountStart(data->difficulty); // never saved: a game begins
    }
    isGamePause = false;
    // Cleared before the redraw further down: a record that is already solved starts its
    // completion from that redraw, and a flag left over from the last game would suppress it.
    completionStarted_ = false;
    // The steps of the last game name its cells: on the new record they would write its
    // digits back (a restart could be undone into a solved-looking board).
    _batchModifies.clear();
    _redoModifies.clear();
    heldDigit = 0;
    ClearExplainedHint();
    _timer = 0;
    WireBlocks();
    game = std::move(data);
    // The flag is only switched on here, never off. Turning the limit on in the settings therefore
    // does not reset a record that already carries the flag.
    if (!Setting::MistakeLimit()) {
        game->noMistakeLimit = true;
    }
    if (game->blocks.size() != 81) {
        // A record of the wrong size is logged but still loaded. Model() and Commit() bound their
        // indexes by the record's size, so a short one leaves the remaining model cells at their
        // defaults.
        engine::Log::Error("SudokuManager: the game record has " + std::to_string(game->blocks.size()) + " cells");
    }
    // The record, the wiring and the cleared lists must all be in place by now, since both redraws
    // read them. UpdateUI() comes first because it paints all pad digits in one colour, and
    // UpdateAllBlockUI() then greys the finished ones.
    UpdateUI();
    UpdateAllBlockUI(false);
    PlayHooks::Sound("Audio/sound_magic_wind");
    Reveal();
}

void SudokuManager::Reveal()
{
    const engine::Color flash = Brighter(primaryColor, 1.2f);
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const size_t i = static_cast<size_t>(9 * r + c);
            Block* b = i < blocks.size() ? blocks[i].Get() : nullptr;
            if (!b || !b->upperBg) {
                continue;
            }
            engine::Image& cover = *b->upperBg;
            // A reveal still running from an earlier load would fight over the same cover, so it
            // is stopped first. This works because each sequence below is registered with its
            // cover as the target.
            engine::TweenRunner::Current().Kill(cover);
            cover.SetColor(engine::Color{1, 1, 1, 1});
            cover.gameObject().SetActive(true);
            engine::Handle<engine::Image> handle = &cover;
            auto& seq = engine::Sequence::Create();
            // The wave runs down the rows and, more quickly, along the columns. Cell 80 waits 0.05
            // * 8 + 0.02 * 8 = 0.56 s, and with its two tweens of 0.15 s the whole reveal takes
            // 0.86 s.
            seq.AppendInterval(0.05f * static_cast<float>(r) + 0.02f * static_cast<float>(c));
            seq.Append(ColorTween(cover, flash, 0.15f));
            seq.Append(ColorTween(cover, flash.WithAlpha(0), 0.15f));
            seq.AppendCallback([handle] {
                if (handle) {
                    handle->gameObject().SetActive(false);
                }
            });
            seq.SetTarget(cover);
        }
    }
}

void SudokuManager::OnBlockClick(Block* b)
{
    if (!b) {
        return;
    }
    for (auto& cell : blocks) {
        if (cell) {
            cell->selected = false;
        }
    }
    b->selected = true;
    currentSelected_ = b;
    // With digit-first entry the click itself places the held digit. The new selection has to be
    // set before this, because SetNumber() takes its target from the selected cell.
    if (heldDigit != 0 && Setting::DigitFirstEntry()) {
        const DataBlock* data = b->Data();
        // A given cell or one that already shows the held digit is only selected.
        if (data && data->trap && (PencilOn || data->userAnswer != heldDigit)) {
            SetNumber(heldDigit);
            return;
        }
    }
    UpdateAllBlockUI(false);
}

void SudokuManager::MoveSelection(int dRow, int dColumn)
{
    if (blocks.size() != 81) {
        return;
    }
    Block* current = CurrentSelected();
    // With nothing selected the step is ignored and the centre cell, row 4 and column 4, is
    // chosen.
    int index = 40;
    if (current) {
        // Movement wraps round the edges. Adding 9 keeps the sum from going negative for steps
        // down to -9: from row 0 with a step of -1, (0 - 1 + 9) % 9 = 8, the bottom row.
        const int row = (current->index / 9 + dRow + 9) % 9;
        const int column = (current->index % 9 + dColumn + 9) % 9;
        index = row * 9 + column;
    }
    OnBlockClick(blocks[static_cast<size_t>(index)].Get());
}

void SudokuManager::ApplyThemeColors()
{
    // With themeColors off, the colours already held by the fields stay in use. Both redraw
    // methods call this first, so a theme change shows at the next redraw without separate notice.
    if (!themeColors) {
        return;
    }
    const Theme& theme = ThemeManager::Current();
    pencilOnColor = theme.accentColor;
    pencilOffColor = theme.darkColor;
    // Pad digits are labels: the accent's deeper shade keeps them at 4.5:1 on the keys.
    primaryColor = theme.accentTextColor;
    lowerNumDisableColor = theme.lineColor;
}

void SudokuManager::UpdateUI()
{
    ApplyThemeColors();
    const engine::Color pencil = PencilOn ? pencilOnColor : pencilOffColor;
    if (pencilImage) {
        pencilImage->SetColor(pencil);
    }
    if (pencilText) {
        pencilText->SetColor(pencil);
    }
    if (PencilOnOrOFF) {
        PencilOnOrOFF->SetColor(pencil);
        PencilOnOrOFF->SetText(fw::LocalizedUtil::T(PencilOn ? "UI_SUDOKUMANAGER_PENCIL_ON" : "UI_SUDOKUMANAGER_PENCIL_OFF"));
    }
    for (auto& l : LowerNumbers) {
        if (l) {
            l->SetColor(PencilOn ? pencilOffColor : primaryColor);
        }
    }
    // Without a game the count is taken as 0. The reward icon and the number exclude each other:
    // the icon is shown at exactly 0, the number otherwise.
    const int hints = game ? static_cast<int>(game->hintAvailable) : 0;
    if (hintAdIconObj) {
        hintAdIconObj->SetActive(hints == 0);
        PlayHooks::MarkReward(hintAdIconObj->GetComponent<engine::Text>());
    }
    if (hintCountObj) {
        hintCountObj->SetActive(hints != 0);
    }
    if (hintCount) {
        hintCount->SetText(std::to_string(hints));
    }
}

bool SudokuManager::IsSolved() const { return !blocks.empty() && game && Model().IsSolved(); }

void SudokuManager::UpdateAllBlockUI(bool fromInput)
{
    ApplyThemeColors();
    if (_NumberBtns) {
        _NumberBtns->UpdateTexts();
    }
    // The draw state is read once and handed to all cells, so one redraw shows them all by the
    // same state.
    const BlockDrawState state = BlockDrawState::Read(this);
    int counts[9] = {};
    for (auto& b : blocks) {
        if (!b) {
            continue;
        }
        b->UpdateUI(state);
        if (b->IsRightInput()) {
            // Only digits that are right are counted, which is why a pad key is disabled at nine
            // correct placements and not merely at nine entered ones. If one of them is erased or
            // undone, the next redraw enables the key again.
            ++counts[b->Shown() - 1];
        }
    }
    for (int d = 1; d <= 9; ++d) {
        const size_t i = static_cast<size_t>(d - 1);
        engine::Text* label = i < LowerNumbers.size() ? LowerNumbers[i].Get() : nullptr;
        if (!label) {
            continue;
        }
        engine::Button* button = label->gameObject().GetComponentInParent<engine::Button>();
        if (counts[d - 1] == 9) {
            if (button) {
                button->SetInteractable(false);
            }
            label->SetColor(lowerNumDisableColor);
        } else {
            if (button) {
                button->SetInteractable(true);
            }
            label->SetColor(PencilOn ? pencilOffColor : primaryColor);
        }
    }
    // Comes after the counting loop because a held digit is released by these counts.
    UpdateHeldDigit(counts);
    engine::Runtime::Current().RequestRedraw();

    if (IsSolved()) {
        // A redraw while the completion ripple runs (a click, the pause button) must not
        // open the settlement screen a second time: it opens once per solved game.
        if (!completionStarted_ && !isGamePause) {
            StartCompletion();
        }
        // A solved board skips the row, column and box ripples below; the completion already sends
        // one across all cells.
        return;
    }
    Block* current = CurrentSelected();
    // Only SetNumber() passes true, and only for an entered digit. Undo, redo, hints and notes
    // redraw without a ripple even when they complete a line. The selected cell is not in its own
    // lists, so it stays still while its neighbours flash.
    if (fromInput && current) {
        for (const auto* list : {&current->boxList, &current->rowList, &current->colList}) {
            if (current->IsListComplete(*list)) {
                std::vector<Block*> cells;
                for (const auto& b : *list) {
                    cells.push_back(b.Get());
                }
                Ripple(cells);
            }
        }
    }
}

void SudokuManager::UpdateHeldDigit(const int (&rightCounts)[9])
{
    // Once all nine are placed the digit has nowhere left to go, so it is let go before the keys
    // are tinted.
    if (heldDigit >= 1 && heldDigit <= 9 && rightCounts[heldDigit - 1] == 9) {
        heldDigit = 0;
    }
    if (!_NumberBtns) {
        return;
    }
    const Theme& theme = ThemeManager::Current();
    for (size_t i = 0; i < _NumberBtns->Buttons.size(); ++i) {
        engine::Button* button = _NumberBtns->Buttons[i].Get();
        engine::Image* key = button ? button->gameObject().GetComponentInParent<engine::Image>() : nullptr;
        if (key) {
            // Key i stands for digit i + 1. A heldDigit of 0 matches no key, so all keys take the
            // normal colour.
            key->SetColor(static_cast<int>(i) + 1 == heldDigit ? theme.boxSelectedColor : theme.boxNormalColor);
        }
    }
}

void SudokuManager::HoldDigit(int digit)
{
    if (digit < 1 || digit > 9) {
        return;
    }
    // Choosing the held digit again releases it: 5 holds 5, a second 5 gives 0, and 7 after 5
    // switches to 7. The redraw may release it at once if that digit is already complete.
    heldDigit = heldDigit == digit ? 0 : digit;
    UpdateAllBlockUI(false);
}

float SudokuManager::Ripple(const std::vector<Block*>& cells)
{
    Block* current = CurrentSelected();
    if (!current) {
        return 0;
    }
    // Distances in the engine's world units: reference-canvas pixels over 100 (a board
    // diagonal is about 14 units, so the flash crosses it in some 0.07 s).
    float perUnit = 100;
    if (engine::Canvas* canvas = current->gameObject().GetComponentInParent<engine::Canvas>()) {
        // The scale turns screen distance back into reference pixels: at scale 1.5, 300 pixels are
        // 300 / 150 = 2 units, a delay of 0.01 s. The floor of 0.01 keeps a canvas with scale 0
        // from causing a division by zero.
        perUnit = 100 * std::max(canvas->rootCanvas() ? canvas->rootCanvas()->scaleFactor() : canvas->scaleFactor(), 0.01f);
    }
    const engine::Vector2 origin = engine::RectTransform::Of(current->gameObject()).position();
    const engine::Color flash = Brighter(primaryColor, 1.2f);
    float longest = 0;
    for (Block* b : cells) {
        if (!b || !b->bg) {
            continue;
        }
        const engine::Vector2 p = engine::RectTransform::Of(b->gameObject()).position();
        const float d = (p - origin).Length() / perUnit;
        const float delay = 0.005f * d;
        longest = std::max(longest, delay);
        engine::Image& bg = *b->bg;
        auto& seq = engine::Sequence::Create();
        seq.AppendInterval(delay);
        seq.Append(ColorTween(bg, flash, 0.2f));
        // The cell's colour is read while the sequence is being built, before the flash has
        // touched it, so this tween leads back to the colour the cell had before the flash.
        seq.Append(ColorTween(bg, bg.color(), 0.2f));
        seq.SetTarget(bg);
    }
    // This is the longest waiting time only; the caller has to add the 0.4 s of the two tweens.
    return longest;
}

void SudokuManager::StartCompletion()
{
    completionStarted_ = true;
    PlayHooks::Sound("Audio/sound_magic_wind");
    // Ripple() measures from the selected cell and does nothing without one, so the centre cell is
    // selected when there is none.
    if (!CurrentSelected() && blocks.size() > 40 && blocks[40]) {
        for (auto& b : blocks) {
            if (b) {
                b->selected = false;
            }
        }
        blocks[40]->selected = true;
        currentSelected_ = blocks[40];
    }
    std::vector<Block*> all;
    for (auto& b : blocks) {
        all.push_back(b.Get());
    }
    const float longest = Ripple(all);
    // The added 0.41 s covers the two tweens of 0.2 s and a small margin, so the settlement opens
    // after the last cell has its colour back. With a longest delay of 0.07 s that is 0.48 s.
    Delay(longest + 0.41f, [] { PlayHooks::Settlement(); });
}

void SudokuManager::PauseGame()
{
    // Set before the redraw below, which must already see the pause: it keeps a solved board from
    // starting its completion now. The reveal sequences are killed so that they no longer change
    // or hide the covers.
    isGamePause = true;
    for (auto& b : blocks) {
        if (b && b->upperBg) {
            engine::TweenRunner::Current().Kill(*b->upperBg);
        }
    }
    UpdateAllBlockUI(false);
}

void SudokuManager::SaveGame()
{
    if (!game) {
        return;
    }
    fw::PlayerPrefsAES::SetString(SavedGameKey(*game), game->ToJsonStamped()->ToFormatString());
}

void SudokuManager::ClearSavedGame()
{
    if (!game) {
        return;
    }
    fw::PlayerPrefsAES::DeleteKey(SavedGameKey(*game));
}

std::string SudokuManager::SavedGameKey(const DataGame& game)
{
    // Each daily game has a key of its own by date, while all other difficulties share one slot.
    // Saving a new random game therefore replaces the previous one, whatever its difficulty.
    return game.difficulty == GameDifficulty::Daily ? Defines::GetSaveDayGameKeyForDate(game.date)
                                                    : std::string(Defines::SavedRandomGameKey);
}

std::shared_ptr<DataGame> SudokuManager::LoadSavedGame(const std::string& key)
{
    try {
        // A missing record gives null without a log entry. Errors from reading the store and from
        // parsing the JSON both end in the catch below, so a caller sees null in either case and
        // need not handle exceptions.
        if (auto text = fw::PlayerPrefsAES::GetString(key, std::nullopt)) {
            return std::make_shared<DataGame>(DataGame::FromJson(*text));
        }
    } catch (const std::exception& error) {
        engine::Log::Error("SudokuManager: the saved game cannot be read (" + key + "): " + error.what());
    }
    return nullptr;
}

std::string SudokuManager::GetTimeString(float seconds)
{
    // Fractions are cut off and anything not above 0 counts as 0. For example 3725.9 becomes 3725,
    // which is 1 h, 2 min and 5 s, shown as "01:02:05"; 59.9 gives "00:59", as hours appear only
    // when there are some.
    const long long t = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    const long long h = t / 3600;
    const long long m = (t / 60) % 60;
    const long long s = t % 60;
    char text[48];
    if (h > 0) {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
    } else {
        std::snprintf(text, sizeof text, "%02lld:%02lld", m, s);
    }
    return text;
}

void SudokuManager::Update()
{
    if (!game || isGamePause || isScreenPaused) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    game->timeSpend += dt;
    _timer += dt;
    // The clock shows whole seconds: an idle screen wakes when the shown second changes, not a
    // second after its last frame (which lags the clock and now and then skips a second).
    const float spent = game->timeSpend;
    const float scale = engine::Time::timeScale();
    if (scale > 0) {
        // At 12.3 s of play the next second is 0.7 s away; at time scale 2 that is 0.35 s of real
        // time. The extra 0.002 s lands the frame just after the change instead of just before it.
        // At scale 0 the clock stands still, so no frame is requested.
        const double toNextSecond = std::floor(spent) + 1.0 - spent;
        engine::Runtime::Current().RequestFrameIn(toNextSecond / scale + 0.002);
    }
    // The clock is part of the saved record, so it is written about once a second while play runs;
    // a crash then loses little more than a second.
    if (_timer > 1.0f) {
        SaveGame();
        _timer = 0;
    }
}

// Going to the background may be the last thing the app does: keep the clock's last second too.
void SudokuManager::OnApplicationPause(bool paused)
{
    if (paused && game && !isGamePause && !isScreenPaused) {
        SaveGame();
    }
}

// [SECTION] Actions

std::string SudokuManager::AccessibleLabel(int index) const
{
    if (!game || index < 0 || index >= static_cast<int>(game->blocks.size())) {
        return {};
    }
    return AccessibleLabels::Cell(index, game->blocks[static_cast<std::size_t>(index)], TargetIndex(CurrentSelected()) == index);
}

bool SudokuManager::InputLocked() const
{
    // Reaching the mistake limit closes everything that changes the cells: digits, notes, erasing,
    // undo, redo and hints. Selecting a cell and switching the pencil remain possible. The result
    // is also false without a game, so it does not replace a check for one.
    return game && game->HasMistakeLimit() && sudoku::Board::IsMistakeLimit(game->mistakeSpend);
}

BatchModify& SudokuManager::RecordModify(const sudoku::Changes& changes)
{
    ClearExplainedHint(); // the board changed: the step shown may no longer hold
    // The stored step holds the cells as they were before the change, which is what undo needs to
    // write back.
    _batchModifies.push_back(BatchModify::From(changes));
    return _batchModifies.back();
}

BatchModify& SudokuManager::RecordChange(const sudoku::Changes& changes)
{
    // A fresh action makes the undone steps meaningless, so they are dropped. Redo calls
    // RecordModify() directly instead, or the first redo would throw away the rest of its own
    // list.
    _redoModifies.clear();
    return RecordModify(changes);
}

sudoku::Board SudokuManager::Model() const
{
    sudoku::Board model;
    if (game) {
        const int count = std::min<int>(sudoku::Board::kCells, static_cast<int>(game->blocks.size()));
        for (int i = 0; i < count; ++i) {
            // The model is a copy of the record. Whatever is done to it has no effect on the game
            // until Commit() writes it back, so a refused or empty change can simply be abandoned.
            model.At(i) = game->blocks[static_cast<size_t>(i)].ToCell();
        }
    }
    return model;
}

void SudokuManager::Commit(const sudoku::Board& model, const sudoku::Changes& changes)
{
    // The entries in before serve only to name the touched cells; the values written come from the
    // model after the change. The record must exist, which the callers check first.
    for (const auto& before : changes.before) {
        if (static_cast<size_t>(before.index) < game->blocks.size()) {
            game->blocks[static_cast<size_t>(before.index)].Assign(model.At(before.index));
        }
    }
}

int SudokuManager::TargetIndex(const Block* block) const
{
    // Both a missing selection and a cell without data give -1, so callers need a single test for
    // a negative index.
    if (!block || !block->Data()) {
        return -1;
    }
    return block->index;
}

void SudokuManager::SetNumber(int i)
{
    Block* current = CurrentSelected();
    const int index = TargetIndex(current);
    if (index < 0 || i < 1 || i > 9 || InputLocked()) {
        return;
    }
    sudoku::Board model = Model();
    if (model.At(index).given) {
        PlayHooks::Tip(WrapTip(fw::LocalizedUtil::ToLocalized("CanNotFillPreNum")));
        return;
    }
    // The lock is a setting of this one model, and Model() makes a new one each time, so it has to
    // be passed on before Note() or Enter(). Undo, redo, hints and filled notes leave it unset.
    model.SetLockRight(Setting::LockRightDigits());
    if (PencilOn) {
        const sudoku::Changes changes = model.Note(index, i);
        if (changes.result == sudoku::Changes::Result::LockedRight) {
            PlayHooks::Tip(fw::LocalizedUtil::T("RightDigitLocked"));
            return;
        }
        PlayHooks::Sound("Audio/sound_edit_note");
        Commit(model, changes);
        RecordChange(changes);
        SaveGame();
        UpdateAllBlockUI(false);
        return;
    }
    // Entering the digit already there ends here, so repeating a wrong digit costs no second
    // mistake and adds no undo step.
    if (model.At(index).entry == i) {
        return;
    }
    const sudoku::Changes changes = model.Enter(index, i, Setting::AutoRemoveNotes());
    if (changes.result == sudoku::Changes::Result::LockedRight) {
        PlayHooks::Tip(fw::LocalizedUtil::T("RightDigitLocked"));
        return;
    }
    if (!changes.Changed()) {
        return;
    }
    Commit(model, changes);
    RecordChange(changes);
    if (changes.mistake) {
        PlayHooks::Sound("Audio/sound_error");
        // The mistake is counted after the digit is committed and before SaveGame(), so the stored
        // record holds both. Undo restores cells only and does not take the mistake back.
        game->mistakeSpend += 1;
        MisTakeNumChanged.Invoke(static_cast<int>(game->mistakeSpend));
        ShakeDigit(*current);
    } else {
        PlayHooks::Sound("Audio/sound_edit_value");
    }
    SaveGame();
    UpdateAllBlockUI(true);
}

void SudokuManager::ShakeDigit(Block& cell)
{
    if (!cell.lbl || !wrongNumShakeAnim) {
        return;
    }
    engine::GameObject& object = cell.lbl->gameObject();
    engine::Animation& player = object.GetOrAddComponent<engine::Animation>();
    // A player left from a shake less than half a second ago already has the clip and is simply
    // played again.
    if (player.GetClipCount() == 0) {
        player.AddClip(wrongNumShakeAnim, "shakeNum");
        player.SetClip(wrongNumShakeAnim);
    }
    player.Play();
    engine::Handle<engine::Animation> handle = &player;
    // The clip lasts 0.35 s, so it has ended by the time the player is removed. The handle is
    // tested because the cell may be gone by then.
    Delay(0.5f, [handle] {
        if (handle) {
            // Put the digit back where the layout has it before the player goes.
            handle->Stop();
            auto& rt = engine::RectTransform::Of(handle->gameObject());
            rt.SetAnchoredPosition({0, rt.anchoredPosition().y});
            engine::GameObject::Destroy(handle.Get());
        }
    });
}

void SudokuManager::PencilClick()
{
    PencilOn = !PencilOn;
    // The order matters: UpdateUI() gives all pad digits the pencil or normal colour, and
    // UpdateAllBlockUI() then puts the disabled colour back on those that are complete.
    UpdateUI();
    UpdateAllBlockUI(false);
    PlayHooks::Sound(PencilOn ? "Audio/sound_pencil_on" : "Audio/sound_pencil_off");
}

void SudokuManager::EraserClick()
{
    if (PlayHooks::QuickFinish()) {
        DebugCompleteGame();
        return;
    }
    const int index = TargetIndex(CurrentSelected());
    if (index < 0) {
        PlayHooks::Tip(fw::LocalizedUtil::T("EraseNoSelectTip"));
        return;
    }
    if (InputLocked()) {
        return;
    }
    sudoku::Board model = Model();
    model.SetLockRight(Setting::LockRightDigits());
    const sudoku::Changes changes = model.Erase(index);
    if (changes.result == sudoku::Changes::Result::LockedRight) {
        PlayHooks::Tip(fw::LocalizedUtil::T("RightDigitLocked"));
        return;
    }
    // A cell on which Erase() has nothing to change gets the same tip as no selection at all, and
    // no empty step enters the undo list.
    if (!changes.Changed()) {
        PlayHooks::Tip(fw::LocalizedUtil::T("EraseNoSelectTip"));
        return;
    }
    Commit(model, changes);
    RecordChange(changes);
    UpdateAllBlockUI(false);
    SaveGame();
}

void SudokuManager::OnUndoAction()
{
    if (InputLocked()) {
        return;
    }
    if (_batchModifies.empty()) {
        PlayHooks::Tip(fw::LocalizedUtil::ToLocalized("UI_SUDOKUMANAGER_ONUNDOACTION"));
        return;
    }
    BatchModify step = std::move(_batchModifies.back());
    _batchModifies.pop_back();
    if (step.Modifies.empty() || !game) {
        return;
    }
    sudoku::Board model = Model();
    // Undo() itself returns a change, whose old states are the cells just before the undo. If a
    // step took a cell from 0 to 5, undoing it writes 0 and the returned change remembers 5, which
    // makes it the redo step.
    const sudoku::Changes undone = model.Undo(step.ToStep());
    Commit(model, undone);
    ClearExplainedHint();
    _redoModifies.push_back(BatchModify::From(undone));
    SelectAfterStep(step);
}

void SudokuManager::OnRedoAction()
{
    if (InputLocked()) {
        return;
    }
    if (_redoModifies.empty() || !game) {
        PlayHooks::Tip(fw::LocalizedUtil::T("RedoNothingTip"));
        return;
    }
    BatchModify step = std::move(_redoModifies.back());
    _redoModifies.pop_back();
    if (step.Modifies.empty()) {
        return;
    }
    // The step goes back as the change it undid: no mistake, sound or hint is counted again.
    sudoku::Board model = Model();
    const sudoku::Changes redone = model.Undo(step.ToStep());
    Commit(model, redone);
    // The step returns to the undo list, so undo and redo can alternate as often as wanted.
    RecordModify(redone);
    SelectAfterStep(step);
}

void SudokuManager::SelectAfterStep(const BatchModify& step)
{
    for (auto& b : blocks) {
        if (b) {
            b->selected = false;
        }
    }
    // Reads the front entry without a test, so both callers turn away empty steps first. The first
    // cell named in the step becomes the selection, which shows the player where the change took
    // place.
    const size_t first = static_cast<size_t>(step.Modifies.front().index);
    if (first < blocks.size() && blocks[first]) {
        blocks[first]->selected = true;
        currentSelected_ = blocks[first];
    }
    UpdateAllBlockUI(false);
    SaveGame();
}

void SudokuManager::FillNotes()
{
    if (!game || InputLocked()) {
        return;
    }
    sudoku::Board model = Model();
    const sudoku::Changes changes = model.FillNotes();
    if (!changes.Changed()) {
        PlayHooks::Tip(fw::LocalizedUtil::T("FillNotesNothingTip"));
        return;
    }
    Commit(model, changes);
    // All filled cells form one step, so a single undo takes the whole fill back.
    RecordChange(changes);
    PlayHooks::Sound("Audio/sound_edit_note");
    SaveGame();
    UpdateAllBlockUI(false);
}

int SudokuManager::GetCurNumLeftNum(int i) const { return Model().Remaining(i); }

void SudokuManager::ClearExplainedHint()
{
    if (explainedHint) {
        explainedHint.reset();
        explainedResult = false;
        // The number rises when a shown step is found, applied or cleared, but not when there was
        // nothing to clear. Applying a step can raise it twice, so compare it for being different,
        // not for being one higher.
        ++explainedVersion;
    }
}

void SudokuManager::GetHint()
{
    if (!game) {
        return;
    }
    // The quick finish fills cells by the classic rule whatever the setting says.
    if (!Setting::ExplainHints() || PlayHooks::QuickFinish()) {
        ClassicHint();
        return;
    }
    // An explained hint takes two presses: the first finds a step and shows it, the second applies
    // it. Once the result is shown, the next press searches again. If no step is found, the
    // classic hint for the selected cell takes over.
    if (!explainedHint || explainedResult) {
        if (InputLocked()) {
            return;
        }
        sudoku::ExplainedHint found = sudoku::HintFinder::Find(Model());
        if (found.kind == sudoku::ExplainedHint::Kind::None) {
            ClassicHint();
            return;
        }
        // Showing the step costs nothing and reports nothing: only placing it is a hint.
        explainedHint = std::move(found);
        explainedResult = false;
        ++explainedVersion;
        UpdateAllBlockUI(false);
        return;
    }
    if (game->hintAvailable == 0) {
        if (!PlayHooks::VideoReady("")) {
            PlayHooks::Tip(PlayHooks::RewardText("UI_SUDOKUMANAGER_GETHINT"));
            return;
        }
        OfferHintVideo();
    } else if (!InputLocked()) {
        ApplyExplainedHint();
    }
    ReportHintEvent();
}

void SudokuManager::ApplyExplainedHint()
{
    // A copy is needed because RecordChange() clears explainedHint through RecordModify(). The
    // copy is moved back at the end, so the step can stay on show together with its result.
    sudoku::ExplainedHint hint = *explainedHint;
    sudoku::Board model = Model();
    sudoku::Changes changes;
    // Two kinds of step put a digit on the board: correcting a wrong entry, which names its cell
    // in the hint itself, and a step with a cell of 0 or more. Otherwise the step only removes
    // candidates and the selection stays where it is.
    const bool places = hint.kind == sudoku::ExplainedHint::Kind::WrongEntry || hint.step.cell >= 0;
    const int target = hint.kind == sudoku::ExplainedHint::Kind::WrongEntry ? hint.cell : hint.step.cell;
    if (places) {
        changes = model.Hint(target, Setting::AutoRemoveNotes());
    } else {
        // The candidates the step removes leave the notes; a cell without notes gets the
        // candidates the step saw, less the removed ones, so the result stays on the board.
        std::vector<std::pair<int, std::uint16_t>> notes;
        for (const auto& [cell, removed] : hint.step.removals) {
            const std::uint16_t seen = hint.candidates[static_cast<size_t>(cell)];
            // The masks hold one bit per candidate: seen 1011 with removed 0010 leaves 1001. The
            // cast is there because ~ widens the operand to int.
            notes.emplace_back(cell, static_cast<std::uint16_t>(seen & ~removed));
        }
        changes = model.SetNotes(notes);
    }
    game->hintAvailable -= 1;
    game->hintUsed += 1;
    // The hint count is drawn only by UpdateUI(), so the redraw of the cells at the end would not
    // show that one was spent.
    UpdateUI();
    if (changes.Changed()) {
        Commit(model, changes);
        RecordChange(changes);
    }
    if (places && static_cast<size_t>(target) < blocks.size() && blocks[static_cast<size_t>(target)]) {
        for (auto& b : blocks) {
            if (b) {
                b->selected = false;
            }
        }
        blocks[static_cast<size_t>(target)]->selected = true;
        currentSelected_ = blocks[static_cast<size_t>(target)];
    }
    PlayHooks::Sound("Audio/sound_hint");
    // The step stays marked with its result until the next change.
    explainedHint = std::move(hint);
    explainedResult = true;
    ++explainedVersion;
    SaveGame();
    UpdateAllBlockUI(false);
}

void SudokuManager::OfferHintVideo()
{
    // The callbacks may run after this board has been destroyed, so they hold a handle they can
    // test instead of a plain this.
    engine::Handle<SudokuManager> self = this;
    PlayHooks::Video(
        "GetHint",
        [self](const fw::JObjectPtr&) {
            PlayHooks::MusicMute(true);
            if (self) {
                // Pausing stops the clock in Update() while the video plays, so watching it does
                // not add to the playing time.
                self->isGamePause = true;
            }
        },
        [self](const fw::JObjectPtr& result) {
            if (!self) {
                return;
            }
            self->isGamePause = false;
            PlayHooks::MusicMute(false);
            const bool ok = PlayHooks::IsRewarded(result);
            if (ok && self->game) {
                PlayHooks::Tip(fw::LocalizedUtil::T("HaveGetHint"));
                // The reward only adds to the count and is saved at once; the player still has to
                // press for the hint.
                self->game->hintAvailable += 1;
                self->UpdateUI();
                self->SaveGame();
            }
        });
}

void SudokuManager::ReportHintEvent()
{
    auto params = fw::JObject::New();
    params->Set("mode", std::string(ToString(game->difficulty)));
    PlayHooks::Event("点击提示", params);
}

void SudokuManager::ClassicHint()
{
    if (game->hintAvailable == 0) {
        if (!PlayHooks::VideoReady("")) {
            PlayHooks::Tip(PlayHooks::RewardText("UI_SUDOKUMANAGER_GETHINT"));
            return;
        }
        OfferHintVideo();
    } else {
        const int index = TargetIndex(CurrentSelected());
        if (index >= 0 && !InputLocked()) {
            sudoku::Board model = Model();
            if (model.At(index).given) {
                PlayHooks::Tip(fw::LocalizedUtil::T("CanNotHintPreNum"));
            } else if (!model.At(index).IsRight()) {
                game->hintAvailable -= 1;
                game->hintUsed += 1;
                UpdateUI();
                const sudoku::Changes changes = model.Hint(index, Setting::AutoRemoveNotes());
                Commit(model, changes);
                RecordChange(changes);
                PlayHooks::Sound("Audio/sound_hint");
                SaveGame();
                UpdateAllBlockUI(false);
            }
        }
    }
    ReportHintEvent();
}

void SudokuManager::DebugCompleteGame()
{
    if (!game) {
        return;
    }
    // A hundred hints are more than the 75 cells below can use, so the loop does not run into the
    // video offer.
    game->hintAvailable = 100;
    // Each cell is selected in turn because the classic hint works on the selection. Cells 75 to
    // 80 are left out, so the last six stay for the player to finish.
    for (size_t a = 0; a < 75 && a < blocks.size(); ++a) {
        for (auto& b : blocks) {
            if (b) {
                b->selected = false;
            }
        }
        if (!blocks[a]) {
            continue;
        }
        blocks[a]->selected = true;
        currentSelected_ = blocks[a];
        GetHint();
    }
}

} // namespace game
