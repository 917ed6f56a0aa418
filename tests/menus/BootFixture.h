#pragma once
// The boot scenes as shipped, with helpers to time them.
#include <string>

#include "GameAssetsFixture.h"
#include "data/CommonVariables.h"
#include "engine/core/Time.h"
#include "menus/BrisolaLogo.h"

class BootFixture : public GameAssetsFixture {
protected:
    BrisolaLogo* logo = nullptr;

    // The product-logo scene as the splash leaves it: the run's flags already exist.
    void OpenLogo() {
        if (!CommonVariables::Instance) {
            engine::GameObject* flags = engine::GameObject::Create("CommonVariables");
            flags->AddComponent<CommonVariables>();
        }
        Load("BrisolaLogo");
        logo = Component<BrisolaLogo>("LogoCanvas/Logo");
        ASSERT_NE(logo, nullptr);
    }
    bool Shown(const std::string& path) const { return Find(path)->activeSelf(); }
    // Seconds of frames until the scene is active; -1 when it did not come within limit.
    float SecondsUntil(const std::string& scene, float limit) {
        const float start = engine::Time::time();
        if (!RunUntilScene(scene, limit)) return -1.0f;
        return engine::Time::time() - start;
    }
};
