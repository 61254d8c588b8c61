#pragma once

#include "common/Date.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <memory>

namespace game {

class DataGame;

/// One day of a month page: its number, locked (future) or playable, the selection mark, the
/// done mark of a won day and the progress ring of a day begun.
class DailyGameCell : public engine::Cloneable<DailyGameCell, engine::Behaviour>
{
public:
    static constexpr const char* ClickSound = "Audio/sound_button";

    engine::Handle<engine::Text> num;
    engine::Handle<engine::GameObject> progressObj;
    engine::Handle<engine::Image> progressImage;
    engine::Handle<engine::GameObject> selectObj;
    engine::Handle<engine::GameObject> doneObj;
    engine::Color disactiveColor = engine::Color::FromHex("#B4BCCB");
    engine::Color activeColor = engine::Color::FromHex("#1B2232");
    /// The number on the selection mark.
    engine::Color selectedColor = engine::Color::FromHex("#FFFFFF");
    /// The progress bar's fill (off the selection mark).
    engine::Color progressColor = engine::Color::FromHex("#2F6FDE");
    engine::Handle<engine::Button> btn;

    Date date;
    /// The day's saved game when it is worth resuming, else null.
    std::shared_ptr<DataGame> dataGame;

    /// Draws the cell for `day` from the clock, the controller's selection and the store.
    void Refresh(const Date& day);
    /// Selects this day on the controller and redraws the page.
    void OnClick();
    /// The saved game kept by the last Refresh, else the day's fresh puzzle; Daily, dated
    /// this cell's day. Null (logged) when the catalogue has none.
    [[nodiscard]] std::shared_ptr<DataGame> GetOrLoadDataGame();

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
