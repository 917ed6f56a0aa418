/*
 * Turns a map's content check into a gtest result, lays edited or hidden texts over the shipped
 * assets, and cuts an object out of a scene's JSON. They combine: text from WithoutObject goes
 * into ShippedAssetsWith through Replace, and with that loader set, MapCarriesItsTutorials checks
 * the altered content.
 */
#include "support/game/TutorialContent.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

::testing::AssertionResult MapCarriesItsTutorials(int mapID, const TutorialContentCheck::Options& options) {
    const TutorialContentCheck::Report report = TutorialContentCheck::CheckMap(mapID, options);
    if (report.ok()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the content of map " << mapID << " cannot carry its lists:\n" << report.ToString();
}

ShippedAssetsWith::ShippedAssetsWith() : shipped(engine::Resources::AssetsRoot()) {}

// Reads beneath the overlay, so an earlier Replace or Hide does not change the answer.
std::string ShippedAssetsWith::Shipped(const std::string& path) const { return shipped.ReadText(path).value_or(""); }

std::optional<std::string> ShippedAssetsWith::ReadText(const std::string& path) const {
    // Hiding is tested first, so a path both hidden and replaced reads as absent.
    if (hidden.count(path)) return std::nullopt;
    if (auto it = replaced.find(path); it != replaced.end()) return it->second;
    return shipped.ReadText(path);
}

// Descends one name per level, following the first match without backtracking: "Level/Kitchen"
// finds Level among the roots, then erases Kitchen from its children. Unparsable text or a path
// not found returns the input unchanged.
std::string WithoutObject(const std::string& sceneText, const std::string& path) {
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(sceneText, nullptr, false);
    if (scene.is_discarded() || !scene.contains("objects")) return sceneText;
    std::vector<std::string> names;
    std::stringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) names.push_back(name);
    nlohmann::ordered_json* level = &scene["objects"];
    for (size_t i = 0; i < names.size(); ++i) {
        bool found = false;
        for (auto it = level->begin(); it != level->end(); ++it) {
            if (!it->is_object() || it->value("name", "") != names[i]) continue;
            if (i + 1 == names.size()) {
                level->erase(it);
                return scene.dump(1);
            }
            if (!it->contains("children")) return sceneText;
            level = &(*it)["children"];
            found = true;
            break;
        }
        if (!found) return sceneText;
    }
    return sceneText;
}
