// The home screen's small overlay that reads the cloud's copy of the profile: a newer copy restarts the game with it,
// any other answer offers the local profile to the cloud. It gives up after six seconds.
#pragma once

#include <array>
#include <string>

#include "engine/core/Callback.h"
#include "engine/scene/Node.h"

namespace pelrook {

class Text;
class UIGameButton;

class UINetworkLoadingPanel : public Component {
public:
    static constexpr float TimeoutSeconds = 6;
    static constexpr float DotSeconds = 0.55f;

    // Opens the overlay; one that is open already goes on with its own reading.
    void SyncProgression();
    void Init(const Action& onCancel = {});
    void Hide();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;

private:
    void OnCloudSyncFinished(const std::string& cloudProfile, const std::string& error);
    void Timeout();

    Ref<UIGameButton> _cancelButton;
    Ref<Text> _loadingAnimLabel;
    bool _isOpen = false;
    // From a sync's start until the overlay hides.
    Lifetime _syncLife;
    std::array<std::string, 4> _dotStrings{".", "..", "...", ""};
    int _dotCount = 0;
    float _dotAnimTimer = 0;
    float _openTimer = 0;
};

}  // namespace pelrook
