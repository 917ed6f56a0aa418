/*
 * Loads a list of localization terms and sets a random one whenever the component is enabled; if
 * the list or the localize component is missing, the term is left alone.
 */
#include "menus/HintManager.h"

#include <string>

#include "data/ContentLoader.h"
#include "engine/localization/Localize.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "menus/HintTermNames.h"

REGISTER_COMPONENT(HintManager);

void HintManager::Configure(const engine::FieldReader& fields) {
    std::string path;
    if (!fields.Read("hintNamesHolder", path)) return;
    std::string error;
    hintNamesHolder = ContentLoader::Load<HintTermNames>(path, &error);
    if (!hintNamesHolder) engine::Log::Error("HintManager: " + error);
}

void HintManager::Awake() { localizeComponent = GetComponent<engine::Localize>(); }

void HintManager::OnEnable() {
    if (!hintNamesHolder || !localizeComponent) return;
    const std::vector<std::string>& terms = hintNamesHolder->GetHintTermNames();
    // An empty list has no index to pick, so the term stays as it was.
    if (terms.empty()) return;
    localizeComponent->SetTerm(terms[size_t(engine::Random::Range(0, int(terms.size())))]);
}
