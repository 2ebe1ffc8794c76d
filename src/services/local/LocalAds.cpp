#include "services/local/LocalAds.h"

#include "services/ServiceScreens.h"

namespace pelrook {
namespace {

enum ErrorCode { UnknownUnit = 1, NoVideo, Unplayable, AlreadyPlaying };

}  // namespace

class LocalAds::Ad : public IRewardedAd {
public:
    Ad(LocalAds& service, std::string unitId) : _service(service), _unitId(std::move(unitId)) {}

    void Load() override { _service->_line.Answer(Action(this, &Ad::OnLoadEnded)); }
    bool IsLoaded() const override { return _isLoaded; }

    void Show() override {
        _isLoaded = false;
        if (_service->_line.Has(ProviderFault::Garbage)) {
            return FailedToShowEvent.Raise(Unplayable, "The video cannot be played.");
        }
        if (_service->_playing) return FailedToShowEvent.Raise(AlreadyPlaying, "Another video is playing.");
        CreateScreen<IVideoScreen>().Play({this, &Ad::OnEnded});
        _service->_playing = this;
        OpeningEvent.Raise();
    }

private:
    void OnLoadEnded() {
        if (_unitId.empty()) return FailedToLoadEvent.Raise(UnknownUnit, "The settings name no unit for this video.");
        if (_service->_line.Has(ProviderFault::Fail)) return FailedToLoadEvent.Raise(NoVideo, "No video is available.");
        _isLoaded = true;
        LoadedEvent.Raise();
    }

    void OnEnded(bool wasFinished) {
        if (_service) _service->_playing = {};
        if (wasFinished) EarnedRewardEvent.Raise();
        ClosedEvent.Raise();
    }

    Ref<LocalAds> _service;
    std::string _unitId;
    bool _isLoaded = false;
};

void LocalAds::Initialize(const std::vector<std::string>&, Action onCompleted) {
    _line.Answer(std::move(onCompleted));
}

std::unique_ptr<IRewardedAd> LocalAds::CreateRewardedAd(const std::string& unitId) {
    return std::make_unique<Ad>(*this, unitId);
}

}  // namespace pelrook
