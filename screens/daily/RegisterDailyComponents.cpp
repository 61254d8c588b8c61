/*
 * Ties the names used by templates to the C++ members and click handlers of the four daily
 * component types. Each chain starts with the type's name, then adds its fields and, where it has
 * them, the methods that can be called by name. The compiler checks the member pointers but not
 * the strings, so renaming a member does not rename its entry, and a changed string no longer
 * matches templates that use the old one.
 */
#include "screens/daily/RegisterDailyComponents.hpp"

#include "framework/ui/templates/ComponentTypes.hpp"
#include "screens/daily/DailyContainerItem.hpp"
#include "screens/daily/DailyController.hpp"
#include "screens/daily/DailyGameCell.hpp"
#include "screens/daily/MonthCup.hpp"

namespace game {

void RegisterDailyComponents()
{
    // The names differ in case style, such as "scroller" and "FinishAnimObject"; each repeats its
    // member's spelling exactly. The four methods are the panel's click handlers.
    fw::ComponentTypes::Register<DailyController>("DailyController")
        .Field("scroller", &DailyController::scroller)
        .Field("dateText", &DailyController::dateText)
        .Field("leftBtn", &DailyController::leftBtn)
        .Field("rightBtn", &DailyController::rightBtn)
        .Field("cupsParents", &DailyController::cupsParents)
        .Field("FinishAnimObject", &DailyController::FinishAnimObject)
        .Field("CupFinishEffect", &DailyController::CupFinishEffect)
        .Field("weekdayTexts", &DailyController::weekdayTexts)
        .Field("cupText", &DailyController::cupText)
        .Field("pageGraphics", &DailyController::pageGraphics)
        .Field("cardGraphics", &DailyController::cardGraphics)
        .Field("textGraphics", &DailyController::textGraphics)
        .Field("mutedGraphics", &DailyController::mutedGraphics)
        .Field("accentGraphics", &DailyController::accentGraphics)
        .Field("accentSoftGraphics", &DailyController::accentSoftGraphics)
        .Field("lineGraphics", &DailyController::lineGraphics)
        .Field("onAccentGraphics", &DailyController::onAccentGraphics)
        .Method("OnStartPlayBtnClick", &DailyController::OnStartPlayBtnClick)
        .Method("OnLeftButtonClick", &DailyController::OnLeftButtonClick)
        .Method("OnRightButtonClick", &DailyController::OnRightButtonClick)
        .Method("OnDailyTipBtnClick", &DailyController::OnDailyTipBtnClick);

    fw::ComponentTypes::Register<DailyContainerItem>("DailyContainerItem")
        .Field("layout", &DailyContainerItem::layout);

    // The colours are registered beside the object references, so a template can set the cell's
    // look as well as its parts.
    fw::ComponentTypes::Register<DailyGameCell>("DailyGameCell")
        .Field("num", &DailyGameCell::num)
        .Field("progressObj", &DailyGameCell::progressObj)
        .Field("progressImage", &DailyGameCell::progressImage)
        .Field("selectObj", &DailyGameCell::selectObj)
        .Field("doneObj", &DailyGameCell::doneObj)
        .Field("disactiveColor", &DailyGameCell::disactiveColor)
        .Field("activeColor", &DailyGameCell::activeColor)
        .Field("selectedColor", &DailyGameCell::selectedColor)
        .Field("progressColor", &DailyGameCell::progressColor)
        .Field("btn", &DailyGameCell::btn)
        .Method("OnClick", &DailyGameCell::OnClick);

    // `effectAnim` has no entry here. A cup whose clip is not set by other means gets the default
    // reveal in MonthCup::Awake.
    fw::ComponentTypes::Register<MonthCup>("MonthCup")
        .Field("cupBg", &MonthCup::cupBg)
        .Field("cup", &MonthCup::cup)
        .Field("cupFrame", &MonthCup::cupFrame)
        .Field("effect", &MonthCup::effect)
        .Field("maskParent", &MonthCup::maskParent);
}

} // namespace game
