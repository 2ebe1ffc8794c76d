// The controller of the scene "Boot": it chooses the tables, builds the roots, lets the cloud answer, chooses the
// profile, tells the player when it could not all be read, passes the privacy, version and message gates and loads
// the first scene. Each step is a callback of the one
// before, so no step runs twice, and the scene is loaded again by a reboot and by a reset.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace pelrook {

class Camera;
class ConfigsData;
class GameConfigs;
class UIForceUpdatePopup;
class UILoadingPanel;
class UIPrivacyPopup;
class UIProfileNoticePopup;

class Boot : public Component {
public:
    // The numbers before the first part that is not one; empty for an empty text.
    static std::vector<int32_t> VersionStringToList(std::string_view version);

    // Whether the installed version may run where this one is required. The forced update is for a false.
    static bool IsVersionAccepted(std::string_view installed, std::string_view required);

    // The status line's text for the cloud's answer.
    static std::string ConnectionStatus(bool isBackendConnected, const std::string* backendId);

    // The cloud's profile when the player should go on from it: it answered without an error, and has played longer.
    static std::string ChooseCloudProfile(const std::string& cloudJsonData, const std::string& error,
                                          const std::string& localJsonData);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void OnConfigAllUpdated(const std::optional<ConfigsData>& bundle);
    void BuildRoots();
    void PrepareLogin();
    void Connect();
    void OnCloudSyncFinished(const std::string& cloudJsonData, const std::string& error);
    void BuildPlayer();
    void CheckProfileLoss();
    void CheckPrivacyAgreement();
    void OnPrivacyAccepted();
    void CheckGameVersion();
    void OnGameVersionValidated();
    void OnSystemMessageHandled();
    void LoadMainMenu();
    void LoadStoryIntro();
    void UpdateStatus(std::string text) const;

    // Takes the step that follows a long one. A browser gives the page one thread, which must go back to it often:
    // there the step waits for the next frame. The desktop goes on at once, as its frames must stay as they are.
    void Then(void (Boot::*step)());
    Routine NextFrameCR(void (Boot::*step)());
    Ref<Camera> LoadingCamera() const;

    Ref<UILoadingPanel> _loadingScreen;
    Ref<Node> _simpleLoading;
    Ref<UIProfileNoticePopup> _profileNoticePopup;
    Ref<UIPrivacyPopup> _privacyPopup;
    Ref<UIForceUpdatePopup> _forceUpdatePopup;
    Ref<Node> _systemMessageContext;
    // Read from the bundle, until the roots are built.
    std::shared_ptr<const GameConfigs> _configs;
    // Until the cloud's first answer.
    Lifetime _syncLife;
    std::string _sceneLoadParam;
};

}  // namespace pelrook
