#pragma once
// The picture of a promoted game, by its picture name: the local copy in the player's data
// folder ("Images/CrossPromotion/<name>.png"), else the built-in sprite of that name, else the
// cloud file of that path downloaded into the local copy first. The picture comes back on the
// main thread: at once from the local copy or the built-in one, after the download otherwise.
// A name that could leave the folder is refused (no picture, nothing read or written).
#include <functional>
#include <string>

#include "engine/ui/Sprite.h"

class PromotionPicture {
public:
    static constexpr const char* kFolder = "Images/CrossPromotion/";
    // No picture when none can be had.
    using Done = std::function<void(const engine::Sprite& picture)>;

    static void Load(const std::string& imageName, Done done);
    // The local copy's path; empty (logged) for a refused name.
    static std::string LocalPath(const std::string& imageName);
    // A local picture file as a picture; no picture when it is not a readable PNG.
    static engine::Sprite LoadImage(const std::string& localPath, const std::string& imageName);
    // The built-in picture; no picture when the sprite catalogue has none of that name.
    static engine::Sprite BuiltIn(const std::string& imageName);
};
