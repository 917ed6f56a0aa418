#pragma once
// Starts the game's reporting once per run: creates the live analytics subscribers, lets them
// join the hub (Facebook, Firebase, GameAnalytics, which is the order the hub calls them) and
// reports every later scene load as "Scene_Loaded". The first one to start lives for the run;
// a later copy destroys its own object.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/FacebookAnalyticsSubscriber.h"
#include "services/FirebaseAnalyticsSubscriber.h"
#include "services/GameAnalyticsSubscriber.h"

class AnalyticsInitializer : public engine::Component {
public:
    inline static engine::Ref<AnalyticsInitializer> Instance;

    std::shared_ptr<FacebookAnalyticsSubscriber> velmoraFacebookAnalytics;
    std::shared_ptr<FirebaseAnalyticsSubscriber> velmoraFirebaseAnalytics;
    std::shared_ptr<GameAnalyticsSubscriber> velmoraGameAnalytics;

    void Start() override;
    void OnDestroy() override;
    void OnSceneLoaded(const std::string& sceneName);
};
