#pragma once

#include "common/JsonHandler.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"
#include "framework/json/fwd.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"
#include "services/login/TavoPassLogin.hpp"

#include <string>

namespace engine {
class GameObject;
}
namespace fw {
class UIGroup;
}

namespace game {

/// The account screen: user agreement, sign-in, registration, password reset, identity check
/// and about, one panel each. Its handler is called exactly once: with the account on DoClose,
/// with null when the screen goes any other way.
class TavoPassUI : public engine::Cloneable<TavoPassUI, fw::UIBehaviour>
{
public:
    static constexpr const char* TemplateName = "UI/TavoPass";

    engine::Handle<engine::GameObject> goUserAgreement;
    engine::Handle<engine::GameObject> goLogin;
    engine::Handle<engine::GameObject> goRegister;
    engine::Handle<engine::GameObject> goFindPassword;
    engine::Handle<engine::GameObject> goBindCard;
    engine::Handle<engine::GameObject> goAbout;
    engine::Handle<engine::GameObject> goFindPasswordButton;
    engine::Handle<engine::GameObject> goArgeementTip;
    /// On the about view: the user centre and signing out, shown while an account is signed in.
    engine::Handle<engine::GameObject> goAccount;
    engine::Handle<engine::InputField> inpLoginUserName;
    engine::Handle<engine::InputField> inpLoginPassword;
    engine::Handle<engine::InputField> inpRegisterUserName;
    engine::Handle<engine::InputField> inpRegisterPassword;
    engine::Handle<engine::InputField> inpRegisterCheck;
    engine::Handle<engine::InputField> inpCardName;
    engine::Handle<engine::InputField> inpCardID;
    engine::Handle<engine::RawImage> imgQRCode;
    engine::Handle<engine::Text> txtTip;
    engine::Handle<engine::Text> txtVersion;
    /// The smaller second line under the version: the rights notice with the current year.
    engine::Handle<engine::Text> txtRights;

    JsonHandler OnLogin;
    std::string username;
    std::string password;
    fw::JObjectPtr loginData;
    TavoPassUIType uiType = TavoPassUIType::Login;

    TavoPassUI() = default;
    TavoPassUI(const TavoPassUI&) = default;

    static fw::UIGroup* Show(const std::string& appId, JsonHandler onLogin, TavoPassUIType type);

    void OnUIShowArgs(std::string appId, JsonHandler onLogin, TavoPassUIType type);
    void OnUIClose() override;

    void ShowUI(TavoPassUIType type);
    void ShowLogin();
    void ShowRegister();
    void ShowFindPassword();
    void DoAgreeUserAgreement();
    void DoDisagreeUserAgreement();
    void DoQuickLogin();
    void DoLogin();
    void DoRegister();
    void DoFindPassword();
    void DoUserAgreement();
    void DoBindCard();
    void DoFeedBack();
    void DoTerms();
    void DoPrivacy();
    void DoClose();
    void DoUserCenter();
    void DoLogout();

    void ReqCallback(const fw::JObjectPtr& data);

private:
    void SetData();
};

} // namespace game
