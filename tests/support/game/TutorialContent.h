#pragma once
// For the content tests of the maps: whether a map's tables and scene carry its tutorial lists,
// as a test assertion that prints what is missing, and the shipped assets with some of their
// texts replaced (a copy of a table or a scene with one thing changed).
//   EXPECT_TRUE(MapCarriesItsTutorials(2));
//   auto assets = std::make_shared<ShippedAssetsWith>();
//   assets->Replace("Scenes/Map02", WithoutObject(assets->Shipped("Scenes/Map02"), "Level/Kitchen/KitchenCanvas/Counter/Garbage"));
//   engine::Resources::SetLoader(assets);
#include <map>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/resources/ResourceLoader.h"
#include "tutorial/TutorialContentCheck.h"

// Runs TutorialContentCheck::CheckMap on the resources now loaded; fails with its report.
::testing::AssertionResult MapCarriesItsTutorials(int mapID,
                                                  const TutorialContentCheck::Options& options = TutorialContentCheck::Options());

class ShippedAssetsWith : public engine::ResourceLoader {
public:
    ShippedAssetsWith();
    // The shipped text of a resource path ("Data/Map01/LevelInfoList"); empty when there is none.
    std::string Shipped(const std::string& path) const;
    void Replace(const std::string& path, std::string text) { replaced[path] = std::move(text); }
    // The resource reads as absent.
    void Hide(const std::string& path) { hidden.insert(path); }
    std::optional<std::string> ReadText(const std::string& path) const override;

private:
    engine::FileResourceLoader shipped;
    std::map<std::string, std::string> replaced;
    std::set<std::string> hidden;
};

// A scene's text without the object at a path of names from one of its roots ("Level/Kitchen/...").
std::string WithoutObject(const std::string& sceneText, const std::string& path);
