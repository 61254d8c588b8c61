/*
 * Greys graphics by recolouring them, with one grey material shared by every caller. The material
 * and the colour to restore are kept per graphic in a GraphicMaterials component on its own
 * object, which SetGreyMaterail writes and MaterialOf and IsGrey read. SetGreyMaterail runs Init
 * itself, so callers need no set-up call.
 */
#include "framework/ui/effects/UGUIGrey.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "framework/json/Json.hpp"
#include "framework/ui/effects/GraphicMaterials.hpp"

namespace fw {

std::shared_ptr<UIMaterial> UGUIGrey::UI_Default_Grey_Mat;

void UGUIGrey::Init()
{
    if (UI_Default_Grey_Mat) {
        return;
    }
    auto material = std::make_shared<UIMaterial>();
    material->name = "UI/Default-Grey";
    material->grey = true;
    auto asset = std::dynamic_pointer_cast<engine::TextAsset>(
        engine::Resources::Load("UI/Default-Grey", engine::AssetType::Text));
    if (!asset) {
        engine::Log::Error("没有找到UI/Default-Grey，你是否移除了它?");
    } else {
        auto json = JObject::OptParse(asset->text());
        // Anything but exactly three weights leaves the built-in ones in place.
        if (auto w = json->Item("weights")->GetArray(); w && w->Count() == 3) {
            material->weightR = (*w)[0]->OptFloat(material->weightR);
            material->weightG = (*w)[1]->OptFloat(material->weightG);
            material->weightB = (*w)[2]->OptFloat(material->weightB);
        }
    }
    // Stored even when the resource is missing, so the error is logged once and not on every later
    // call.
    UI_Default_Grey_Mat = std::move(material);
}

std::shared_ptr<UIMaterial> UGUIGrey::MaterialOf(const engine::Graphic& graphic)
{
    auto* holder = graphic.gameObject().GetComponent<GraphicMaterials>();
    auto* entry = holder ? holder->Find(graphic) : nullptr;
    return entry ? entry->material : nullptr;
}

void UGUIGrey::SetGreyMaterail(engine::Graphic& graphic, bool grey, std::shared_ptr<UIMaterial> originMaterial)
{
    Init();
    std::shared_ptr<UIMaterial> next = grey ? UI_Default_Grey_Mat : std::move(originMaterial);
    auto& holder = graphic.gameObject().GetOrAddComponent<GraphicMaterials>();
    auto* entry = holder.Find(graphic);
    if (!entry) {
        holder.entries.push_back({&graphic, nullptr, graphic.color()});
        entry = &holder.entries.back();
    }
    const bool wasGrey = entry->material && entry->material->grey;
    const bool willGrey = next && next->grey;
    // Record the colour only while the graphic is not grey; a second grey call would otherwise
    // save the luminance as the original and lose the real colour.
    if (!wasGrey) {
        entry->original = graphic.color();
    }
    entry->material = next;
    if (willGrey) {
        const engine::Color c = entry->original;
        // With the built-in weights, pure red (1, 0, 0) gives 0.299 in all three channels; alpha
        // is kept.
        const float l = c.r * next->weightR + c.g * next->weightG + c.b * next->weightB;
        graphic.SetColor({l, l, l, c.a});
    } else if (wasGrey) {
        graphic.SetColor(entry->original);
    }
}

bool UGUIGrey::IsGrey(const engine::Graphic& graphic)
{
    auto m = MaterialOf(graphic);
    // The null test matters before Init has run: both pointers are null then, and a graphic
    // without a material would count as grey.
    return m && m == UI_Default_Grey_Mat;
}

void UGUIGrey::SetBtnDisableGrey(engine::Button& button, bool enable, engine::Color /*labelColor*/)
{
    button.SetInteractable(enable);
    for (engine::Graphic* g : button.gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        SetGreyMaterail(*g, !enable, nullptr);
    }
}

} // namespace fw
