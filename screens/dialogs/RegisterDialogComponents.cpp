/*
 * Connects the dialogs, tips and effects to the template reader and to the modules that open them.
 * RegisterDialogComponents ties the names used in templates to C++ fields and methods, then fills
 * the hooks through which the pass, advert and update code reach the dialogs.
 * InstallDialogsInMenuScene registers an installer that builds the play area, edge bars and
 * curtain in code and spawns the waiting indicator. The two halves share no state here: the first
 * deals with types, the second with the objects of one scene.
 */
#include "screens/dialogs/RegisterDialogComponents.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/localization/RegisterLocalizationComponents.hpp"
#include "framework/ui/stack/UIGroup.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "framework/ui/templates/TemplateEnums.hpp"
#include "play/PlayHooks.hpp"
#include "play/RegisterPlayComponents.hpp"
#include "play/ThemeColor.hpp"
#include "screens/dialogs/CommonDialog.hpp"
#include "screens/dialogs/CommonTip.hpp"
#include "screens/dialogs/HotUpdateDialog.hpp"
#include "screens/dialogs/MainPackageUpdateDialog.hpp"
#include "screens/dialogs/MenuBackBtn.hpp"
#include "screens/dialogs/QRCodeDialog.hpp"
#include "screens/dialogs/RedPoint.hpp"
#include "screens/dialogs/ReviewDialog.hpp"
#include "screens/dialogs/SaveFaultTip.hpp"
#include "screens/dialogs/TabBtn.hpp"
#include "screens/dialogs/TavoAdDialog.hpp"
#include "screens/dialogs/WaitTip.hpp"
#include "screens/dialogs/WelcomDialog.hpp"
#include "screens/effects/Black.hpp"
#include "screens/effects/DialogBackdrop.hpp"
#include "screens/effects/Finger.hpp"
#include "screens/effects/FullScreen.hpp"
#include "screens/effects/ScreenFit.hpp"
#include "screens/effects/Shake.hpp"
#include "screens/effects/ShakeHintIamge.hpp"
#include "screens/effects/ShowByFunc.hpp"
#include "screens/effects/TvFocus.hpp"
#include "screens/effects/TweenOnUIShow.hpp"
#include "screens/effects/TweenScript.hpp"
#include "screens/effects/UIFadeIn.hpp"
#include "screens/effects/UIRandomMove.hpp"
#include "screens/endgame/EndGameUtil.hpp"
#include "screens/endgame/Star.hpp"
#include "screens/endgame/StarGroup.hpp"
#include "screens/login/TavoPassUI.hpp"
#include "shell/MenuScene.hpp"
#include "shell/ModTip.hpp"
#include "shell/UpdatePrompts.hpp"
#include "startup/ModMenu.hpp"

namespace game {
namespace {

// Plain bars beside (or above and below) the play area; they take the touches that land there.
constexpr const char* BarColor = "#E3E7EE";

// Gives the template reader the names of two enums: easing names come from EaseName, so they
// follow the engine, while the tween properties are spelt out by hand.
void RegisterEnums()
{
    std::vector<std::pair<std::string, engine::Ease>> eases;
    // Counts through the enum's integer values, so it relies on them running without gaps from 0
    // to OutElastic; an easing placed after OutElastic would not be registered.
    for (int i = 0; i <= static_cast<int>(engine::Ease::OutElastic); ++i) {
        const auto ease = static_cast<engine::Ease>(i);
        eases.emplace_back(engine::EaseName(ease), ease);
    }
    fw::TemplateEnums::Register<engine::Ease>(eases);
    // A property added to TweenScript needs an entry here before a template can name it.
    fw::TemplateEnums::Register<TweenScript::Property>({{"Scale", TweenScript::Property::Scale},
                                                        {"Alpha", TweenScript::Property::Alpha},
                                                        {"AnchorPos", TweenScript::Property::AnchorPos},
                                                        {"Rotation", TweenScript::Property::Rotation}});
}

// "InvokeTarget": {"path": "Top/Panel", "component": "HallBoard"}: a component of a registered
// type on an object of the template.
bool ReadInvokeTarget(ShowByFunc& self, const fw::JTokenPtr& token, const fw::TemplateContext& ctx, std::string& error)
{
    // An explicit JSON null clears the target and counts as success, whereas a missing token goes
    // on to the error below.
    if (token && token->IsNull()) {
        self.InvokeTarget = nullptr;
        return true;
    }
    // A missing token and one that holds no object both end up as null here, so they share one
    // message.
    auto object = token ? token->OptObject(nullptr) : nullptr;
    if (!object) {
        error = "expected {\"path\": ..., \"component\": ...}";
        return false;
    }
    const std::string path = (*object)["path"]->OptString("");
    const std::string name = (*object)["component"]->OptString("");
    // Resolve is given `error` to fill, so a failed lookup returns without adding a message of its
    // own.
    engine::GameObject* target = ctx.Resolve(path, error);
    if (!target) {
        return false;
    }
    // The type is looked up by its registered name first and then searched for on the object. An
    // unknown name and a known type that the object lacks both leave `component` null.
    const fw::ComponentType* type = fw::ComponentTypes::Find(name);
    engine::Component* component = type ? type->FindOn(*target) : nullptr;
    if (!component) {
        // An empty path is printed as ".", so a missing HallBoard there reads: no component
        // 'HallBoard' on '.'.
        error = "no component '" + name + "' on '" + (path.empty() ? "." : path) + "'";
        return false;
    }
    self.InvokeTarget = component;
    return true;
}

// Creates one hidden bar of zero size, coloured for the page. The anchors decide which side of the
// parent it lies along and the pivot decides which way it grows: with anchors {0, 0} to {0, 1} and
// pivot x 0, the bar spans the full height at the left side, and a width given later extends to
// the right.
engine::RectTransform& MakeEdge(engine::GameObject& parent, const char* name, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 pivot)
{
    auto& edge = engine::GameObject::Create(name, &parent);
    auto& rt = engine::RectTransform::Of(edge);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition({0, 0});
    // The size is relative to the anchors, so zero means full length along the stretched axis and
    // no thickness across it.
    rt.SetSizeDelta({0, 0});
    edge.AddComponent<engine::Image>().SetColor(engine::Color::FromHex(BarColor));
    // The bars beyond the play area are the page's colour in every theme.
    edge.AddComponent<ThemeColor>().role = ThemeRole::Page;
    // The bar starts inactive, so it neither draws nor takes touches until something activates it.
    edge.SetActive(false);
    return rt;
}

// The layer is stretched to its parent instead of getting a fixed size, so it keeps covering the
// parent when that changes size.
engine::GameObject& MakeFullScreenLayer(const char* name, engine::GameObject& parent)
{
    auto& layer = engine::GameObject::Create(name, &parent);
    engine::RectTransform::Of(layer).StretchToParent();
    return layer;
}

// Builds the play area, the safe area and four bars under the menu's root, hands them to a new
// ScreenFit there, and sets the hook that fits each new group of screens. The references are
// assigned by hand because no template fills this component.
void InstallScreenFit(ModMenu& menu)
{
    engine::GameObject& root = menu.gameObject();
    auto& area = engine::GameObject::Create("GameArea", &root);
    auto& areaRt = engine::RectTransform::Of(area);
    // Both anchors sit at the centre, so the size delta set next is the area's real size and not a
    // margin around the parent's.
    areaRt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    areaRt.SetSizeDelta({MenuScene::ReferenceWidth, MenuScene::ReferenceHeight});
    auto& safe = engine::GameObject::Create("SafeArea", &area);
    // The safe area is a child of the play area and starts out just as large.
    engine::RectTransform::Of(safe).SetSizeDelta({MenuScene::ReferenceWidth, MenuScene::ReferenceHeight});

    auto& fit = root.AddComponent<ScreenFit>();
    fit.Canvas = menu.ThisCanvas;
    fit.GameArea = &areaRt;
    fit.SafeArea = &engine::RectTransform::Of(safe);
    // Every bar is anchored to its own side and has its pivot on that outer edge: x 0 for left, x
    // 1 for right, y 1 for top, y 0 for bottom. Thickness therefore extends inwards from the edge
    // of the root.
    fit.LeftEdge = &MakeEdge(root, "LeftEdge", {0, 0}, {0, 1}, {0, 0.5f});
    fit.RightEdge = &MakeEdge(root, "RightEdge", {1, 0}, {1, 1}, {1, 0.5f});
    fit.TopEdge = &MakeEdge(root, "TopEdge", {0, 1}, {1, 1}, {0.5f, 1});
    fit.BottomEdge = &MakeEdge(root, "BottomEdge", {0, 0}, {1, 0}, {0.5f, 0});

    // Every group of screens sits over the play area, so screens never stretch into the bars.
    menu.onGroupCreated = [](fw::UIGroup& group) {
        // The object is reached through a handle, so a group without one is skipped.
        // GetOrAddComponent reuses a FullScreen that the group already carries, which avoids a
        // second one working on the same object.
        if (engine::GameObject* object = group.GroupObject.Get()) {
            object->GetOrAddComponent<FullScreen>().Fit();
        }
    };
}

// Makes the curtain in code but takes the waiting indicator from its template, so only the
// indicator can fail to appear.
void InstallTipLayers(ModTip& tip)
{
    // The curtain and the waiting indicator cover the whole screen, above every screen; the
    // toast is spawned after them and so draws above both.
    engine::GameObject& root = tip.gameObject();
    auto& curtain = MakeFullScreenLayer("Black", root);
    curtain.AddComponent<engine::Image>().SetColor(engine::Color::FromHex("#000000"));
    // Black gets its canvas group by hand here, since no template sets the field for a curtain
    // built in code.
    auto& curtainGroup = curtain.AddComponent<engine::CanvasGroup>();
    curtain.AddComponent<Black>().CanvasGroup = &curtainGroup;

    // A failed spawn is logged and nothing more: the curtain is already in place and the installer
    // carries on.
    if (!tip.Spawn(WaitTip::TemplateName)) {
        engine::Log::Error("WaitTip: no waiting indicator; waits show nothing");
    }
}

} // namespace

// The strings are the contract with the templates: a C++ member can be renamed freely, but
// changing its string breaks each template that uses it. Field exposes a member to be filled,
// Method names a handler without arguments, the Int, Bool and String forms take one argument, and
// ShowArgs names the method that receives what was passed when the screen was opened.
void RegisterDialogComponents()
{
    // The dialogs' labels take their texts through TextHelper.
    fw::RegisterLocalizationComponents();
    // Every dialog template paints itself from the theme.
    RegisterScreenComponents();
    // Done ahead of TweenScript's registration, whose `property` and `ease` fields templates fill
    // in by name.
    RegisterEnums();

    // The buttons are exposed as fields and no click method is listed, so a template cannot name a
    // handler of this class.
    fw::ComponentTypes::Register<CommonDialog>("CommonDialog")
        .Field("TitleText", &CommonDialog::TitleText)
        .Field("ContentText", &CommonDialog::ContentText)
        .Field("ConfirmText", &CommonDialog::ConfirmText)
        .Field("CancelText", &CommonDialog::CancelText)
        .Field("BtnConfirm", &CommonDialog::BtnConfirm)
        .Field("BtnCancel", &CommonDialog::BtnCancel)
        .ShowArgs(&CommonDialog::OnUIShowArgs);
    // There are no show arguments: the text arrives through CommonTip::Show, as in the ShowTip
    // hook below.
    fw::ComponentTypes::Register<CommonTip>("CommonTip")
        .Field("CanvasGroup", &CommonTip::CanvasGroup)
        .Field("Content", &CommonTip::Content)
        .Field("Background", &CommonTip::Background);
    fw::ComponentTypes::Register<WaitTip>("WaitTip").Field("CanvasGroup", &WaitTip::CanvasGroup);
    fw::ComponentTypes::Register<WelcomDialog>("WelcomDialog").Method("OnOkBtnClick", &WelcomDialog::OnOkBtnClick);
    fw::ComponentTypes::Register<Star>("Star").Field("active", &Star::active).Field("unactive", &Star::unactive);
    // MethodInt binds a method with an int parameter, so the number of stars travels with the
    // call.
    fw::ComponentTypes::Register<StarGroup>("StarGroup")
        .Field("stars", &StarGroup::stars)
        .MethodInt("OnStarClick", &StarGroup::OnStarClick)
        .MethodInt("SetValue", &StarGroup::SetValue);
    // The "StarGroup" field refers to the component type of the same name registered just above.
    fw::ComponentTypes::Register<ReviewDialog>("ReviewDialog")
        .Field("StarGroup", &ReviewDialog::StarGroup)
        .Method("OnBackClick", &ReviewDialog::OnBackClick)
        .Method("OnCommentBtnClick", &ReviewDialog::OnCommentBtnClick);
    // Show packs a std::string with MakeArgs and OnUIShowArgs takes a std::string; change the two
    // together.
    fw::ComponentTypes::Register<QRCodeDialog>("QRCodeDialog")
        .Field("imgQRCode", &QRCodeDialog::imgQRCode)
        .Method("OnCloseBtnClick", &QRCodeDialog::OnCloseBtnClick)
        .ShowArgs(&QRCodeDialog::OnUIShowArgs);
    // The whole account flow is a single component, so its panels, inputs, texts and handlers are
    // all bound here. A new handler has to be added to this list before a template can name it.
    fw::ComponentTypes::Register<TavoPassUI>("TavoPassUI")
        .Field("goUserAgreement", &TavoPassUI::goUserAgreement)
        .Field("goLogin", &TavoPassUI::goLogin)
        .Field("goRegister", &TavoPassUI::goRegister)
        .Field("goFindPassword", &TavoPassUI::goFindPassword)
        .Field("goBindCard", &TavoPassUI::goBindCard)
        .Field("goAbout", &TavoPassUI::goAbout)
        .Field("goFindPasswordButton", &TavoPassUI::goFindPasswordButton)
        .Field("goArgeementTip", &TavoPassUI::goArgeementTip)
        .Field("goAccount", &TavoPassUI::goAccount)
        .Field("inpLoginUserName", &TavoPassUI::inpLoginUserName)
        .Field("inpLoginPassword", &TavoPassUI::inpLoginPassword)
        .Field("inpRegisterUserName", &TavoPassUI::inpRegisterUserName)
        .Field("inpRegisterPassword", &TavoPassUI::inpRegisterPassword)
        .Field("inpRegisterCheck", &TavoPassUI::inpRegisterCheck)
        .Field("inpCardName", &TavoPassUI::inpCardName)
        .Field("inpCardID", &TavoPassUI::inpCardID)
        .Field("imgQRCode", &TavoPassUI::imgQRCode)
        .Field("txtTip", &TavoPassUI::txtTip)
        .Field("txtVersion", &TavoPassUI::txtVersion)
        .Field("txtRights", &TavoPassUI::txtRights)
        .Method("ShowLogin", &TavoPassUI::ShowLogin)
        .Method("ShowRegister", &TavoPassUI::ShowRegister)
        .Method("ShowFindPassword", &TavoPassUI::ShowFindPassword)
        .Method("DoAgreeUserAgreement", &TavoPassUI::DoAgreeUserAgreement)
        .Method("DoDisagreeUserAgreement", &TavoPassUI::DoDisagreeUserAgreement)
        .Method("DoQuickLogin", &TavoPassUI::DoQuickLogin)
        .Method("DoLogin", &TavoPassUI::DoLogin)
        .Method("DoRegister", &TavoPassUI::DoRegister)
        .Method("DoFindPassword", &TavoPassUI::DoFindPassword)
        .Method("DoUserAgreement", &TavoPassUI::DoUserAgreement)
        .Method("DoBindCard", &TavoPassUI::DoBindCard)
        .Method("DoFeedBack", &TavoPassUI::DoFeedBack)
        .Method("DoTerms", &TavoPassUI::DoTerms)
        .Method("DoPrivacy", &TavoPassUI::DoPrivacy)
        .Method("DoClose", &TavoPassUI::DoClose)
        .Method("DoUserCenter", &TavoPassUI::DoUserCenter)
        .Method("DoLogout", &TavoPassUI::DoLogout)
        .ShowArgs(&TavoPassUI::OnUIShowArgs);
    // The show argument is the reward handler that TavoAdDialog::Show moves into the overlay call.
    fw::ComponentTypes::Register<TavoAdDialog>("TavoAdDialog")
        .Field("img", &TavoAdDialog::img)
        .Field("QRCode", &TavoAdDialog::QRCode)
        .Field("btnBack", &TavoAdDialog::btnBack)
        .Field("goInstall", &TavoAdDialog::goInstall)
        .Field("goView", &TavoAdDialog::goView)
        .Method("GetReward", &TavoAdDialog::GetReward)
        .Method("OnCloseClick", &TavoAdDialog::OnCloseClick)
        .ShowArgs(&TavoAdDialog::OnUIShowArgs);
    // Opened without arguments, so it has no ShowArgs, unlike the package dialog below, which
    // needs the version number.
    fw::ComponentTypes::Register<HotUpdateDialog>("HotUpdateDialog")
        .Field("versionText", &HotUpdateDialog::versionText)
        .Method("OnOKBtnClick", &HotUpdateDialog::OnOKBtnClick);
    // The handler's string repeats the member's spelling, "OnCloseClcked", and templates must use
    // it in that form.
    fw::ComponentTypes::Register<MainPackageUpdateDialog>("MainPackageUpdateDialog")
        .Field("versionText", &MainPackageUpdateDialog::versionText)
        .Method("OnUpdateClicked", &MainPackageUpdateDialog::OnUpdateClicked)
        .Method("OnCloseClcked", &MainPackageUpdateDialog::OnCloseClcked)
        .ShowArgs(&MainPackageUpdateDialog::OnUIShowArgs);
    // `destroy` is true unless a template sets it otherwise, and its value goes straight to
    // ModMenu::Back.
    fw::ComponentTypes::Register<MenuBackBtn>("MenuBackBtn").Field("destroy", &MenuBackBtn::destroy);
    fw::ComponentTypes::Register<RedPoint>("RedPoint").Field("text", &RedPoint::text).MethodString("SetText", &RedPoint::SetText);
    // `_toggle` is left out because Awake finds it on the tab's own object. OnToggleOn is meant
    // for the toggle's value change, while SetActive goes through the toggle.
    fw::ComponentTypes::Register<TabBtn>("TabBtn")
        .Field("activeNode", &TabBtn::activeNode)
        .Field("disactiveNode", &TabBtn::disactiveNode)
        .Field("contents", &TabBtn::contents)
        .Field("customArg", &TabBtn::customArg)
        .MethodBool("OnToggleOn", &TabBtn::OnToggleOn)
        .MethodBool("SetActive", &TabBtn::SetActive);

    // The curtain in the menu scene is built in code; this entry lets templates carry the
    // component too.
    fw::ComponentTypes::Register<Black>("Black").Field("CanvasGroup", &Black::CanvasGroup);
    fw::ComponentTypes::Register<UIFadeIn>("UIFadeIn").Field("onlyOnResume", &UIFadeIn::onlyOnResume);
    // It has no settings for templates, but the name must still be registered for one to add it.
    fw::ComponentTypes::Register<TweenOnUIShow>("TweenOnUIShow");
    // Restart is exposed so that a template's event can play the tween again.
    fw::ComponentTypes::Register<TweenScript>("TweenScript")
        .Field("property", &TweenScript::property)
        .Field("from", &TweenScript::from)
        .Field("to", &TweenScript::to)
        .Field("duration", &TweenScript::duration)
        .Field("delay", &TweenScript::delay)
        .Field("ease", &TweenScript::ease)
        .Field("autoPlay", &TweenScript::autoPlay)
        .Method("Restart", &TweenScript::Restart);
    fw::ComponentTypes::Register<Shake>("Shake")
        .Field("startTime", &Shake::startTime)
        .Field("durationTime", &Shake::durationTime)
        .Field("animation", &Shake::animation);
    fw::ComponentTypes::Register<ShakeHintIamge>("ShakeHintIamge")
        .Field("startTime", &ShakeHintIamge::startTime)
        .Field("durationTime", &ShakeHintIamge::durationTime)
        .Field("animation", &ShakeHintIamge::animation);
    fw::ComponentTypes::Register<Finger>("Finger")
        .Field("fingerImage", &Finger::fingerImage)
        .Field("blockSize", &Finger::blockSize);
    fw::ComponentTypes::Register<UIRandomMove>("UIRandomMove")
        .Field("Radius", &UIRandomMove::Radius)
        .Field("offset", &UIRandomMove::offset)
        .Field("Speed", &UIRandomMove::Speed)
        .Field("RandomScaleFactor", &UIRandomMove::RandomScaleFactor);
    // InvokeTarget may be a component of any registered type, which a plain Field cannot express,
    // so ReadInvokeTarget resolves it from a path and a type name.
    fw::ComponentTypes::Register<ShowByFunc>("ShowByFunc")
        .Custom("InvokeTarget", &ReadInvokeTarget)
        .Field("FuncName", &ShowByFunc::FuncName)
        .Field("Show", &ShowByFunc::Show)
        .Field("Targets", &ShowByFunc::Targets);
    // InstallScreenFit assigns the canvas, both areas and the four edges in code, and leaves Tall,
    // Wide and BottomMargin at their defaults.
    fw::ComponentTypes::Register<ScreenFit>("ScreenFit")
        .Field("Canvas", &ScreenFit::Canvas)
        .Field("Tall", &ScreenFit::Tall)
        .Field("Wide", &ScreenFit::Wide)
        .Field("BottomMargin", &ScreenFit::BottomMargin)
        .Field("GameArea", &ScreenFit::GameArea)
        .Field("SafeArea", &ScreenFit::SafeArea)
        .Field("LeftEdge", &ScreenFit::LeftEdge)
        .Field("RightEdge", &ScreenFit::RightEdge)
        .Field("TopEdge", &ScreenFit::TopEdge)
        .Field("BottomEdge", &ScreenFit::BottomEdge);
    // The menu's group hook adds this component with default settings; a template can choose its
    // own through these fields.
    fw::ComponentTypes::Register<FullScreen>("FullScreen")
        .Field("WholeWindow", &FullScreen::WholeWindow)
        .Field("ExtendToTop", &FullScreen::ExtendToTop)
        .Field("ExtendToBottom", &FullScreen::ExtendToBottom)
        .Field("ExtendToLeft", &FullScreen::ExtendToLeft)
        .Field("ExtendToRight", &FullScreen::ExtendToRight);
    fw::ComponentTypes::Register<DialogBackdrop>("DialogBackdrop");

    // These hooks let the pass, advert and update code open dialogs without including them. The
    // lambdas capture nothing, so they hold no pointer into a scene and stay usable after a menu
    // scene is replaced.
    TavoPassHooks::Current().ShowTip = [](const std::string& text) { CommonTip::Show(text); };
    TavoPassHooks::Current().ShowWait = [] { WaitTip::Show(); };
    TavoPassHooks::Current().HideWait = [] { WaitTip::Hide(); };
    // The login handler is taken by value and moved on, so its ownership passes to the dialog's
    // Show.
    TavoPassHooks::Current().ShowUI = [](const std::string& appId, JsonHandler onLogin, TavoPassUIType type) {
        TavoPassUI::Show(appId, std::move(onLogin), type);
    };
    TavoPassHooks::Current().ShowQRCode = [](const std::string& link) { QRCodeDialog::Show(link); };
    AdsModule::Screens().ShowDialog = [](AdsModule::RewardHandler onReward) { TavoAdDialog::Show(std::move(onReward)); };
    // Adverts use one callback with a flag where the pass hooks have two; both drive the same
    // WaitTip.
    AdsModule::Screens().Wait = [](bool shown) { shown ? WaitTip::Show() : WaitTip::Hide(); };
    // The group returned by Show is dropped, so the caller cannot tell a prompt that opened from
    // one withheld because today's was already shown.
    UpdatePrompts::SetMainPackage([](int newVersion) { MainPackageUpdateDialog::Show(newVersion); });
    UpdatePrompts::SetPatchReady([] { HotUpdateDialog::Show(); });
}

// Nothing is built by this call itself; the work happens when a menu scene runs the installer. The
// modules are looked up at that moment, so the layers go onto the ones that exist then.
void InstallDialogsInMenuScene()
{
    MenuScene::AddInstaller([](engine::Scene&) {
        if (ModMenu* menu = ModMenu::Ins()) {
            InstallScreenFit(*menu);
            // Idle unless the configuration says TV mode.
            menu->gameObject().AddComponent<TvFocus>();
        }
        // Checked separately from the menu, so a scene lacking one module still gets the parts
        // that belong to the other.
        if (ModTip* tip = ModTip::Ins()) {
            InstallTipLayers(*tip);
            tip->gameObject().AddComponent<SaveFaultTip>();
        }
    });
}

} // namespace game
