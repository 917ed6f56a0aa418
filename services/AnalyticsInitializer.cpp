/*
 * Keeps a single component alive across scene loads and connects analytics to scene changes. Start
 * builds and initialises the three subscribers first and binds the scene handler last; OnDestroy
 * ends the subscribers and then takes the binding away. Between the two, each scene load passes
 * its name to the broadcaster as text.
 */
#include "services/AnalyticsInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/events/Handler.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(AnalyticsInitializer);

void AnalyticsInitializer::Start() {
    // Returning here leaves Instance with the first component. The copy's three pointers stay
    // null, which is why OnDestroy checks each of them before use.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    velmoraFacebookAnalytics = std::make_shared<FacebookAnalyticsSubscriber>();
    velmoraFacebookAnalytics->Init();
    velmoraFirebaseAnalytics = std::make_shared<FirebaseAnalyticsSubscriber>();
    velmoraFirebaseAnalytics->Init();
    velmoraGameAnalytics = std::make_shared<GameAnalyticsSubscriber>();
    velmoraGameAnalytics->Init();
    engine::SceneManager::sceneLoaded += engine::Bind(this, &AnalyticsInitializer::OnSceneLoaded);
}

// A copy destroyed at its start created nothing and leaves nothing.
void AnalyticsInitializer::OnDestroy() {
    if (velmoraFacebookAnalytics) velmoraFacebookAnalytics->Destroy();
    if (velmoraFirebaseAnalytics) velmoraFirebaseAnalytics->Destroy();
    if (velmoraGameAnalytics) velmoraGameAnalytics->Destroy();
    engine::SceneManager::sceneLoaded -= engine::Bind(this, &AnalyticsInitializer::OnSceneLoaded);
}

void AnalyticsInitializer::OnSceneLoaded(const std::string& sceneName) {
    AnalyticsBroadcaster::LogCustomEvent("Scene_Loaded", sceneName, 1.0f);
}
