/*
 * Finds the folder that holds the game's assets by testing candidates in order of preference.
 * Locate builds the list, FirstMissing tests each folder, and the first one lacking nothing
 * becomes the root. Rejected folders are kept with the file they lack, and NotFoundLine turns that
 * record into the message for the player.
 */
#include "app/AssetFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/resources/ResourceLoader.h"

namespace {

namespace fs = std::filesystem;

// Besides the first scene: the translations, the sprites and the sound bank.
const char* const kStartFiles[] = {"Localization/Terms", "Localization/Languages", "Sprites/Catalogue",
                                   "Sound/Food_Game"};

// Gives one spelling to each path so that Locate can compare folders as strings:
// "/opt/game/bin/../share" becomes "/opt/game/share". Symbolic links are not resolved, and a path
// that cannot be made absolute is normalised as it stands.
std::string Normal(const fs::path& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal().string();
}

}  // namespace

std::string AssetFolder::ExecutableFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

std::string AssetFolder::FirstMissing(const std::string& root, const std::string& firstScene) {
    // Looked for, not read: the game reads them when it needs them.
    const engine::FileResourceLoader files(root);
    const std::string scene = "Scenes/" + firstScene;
    if (!files.Opens(scene)) return scene;
    for (const char* path : kStartFiles)
        if (!files.Opens(path)) return path;
    return "";
}

AssetFolder::Search AssetFolder::Locate(const std::string& given, const std::string& firstScene) {
    std::vector<std::string> candidates;
    // A given folder is the only candidate, so a mistyped one is reported rather than replaced by
    // another.
    if (!given.empty()) {
        candidates.push_back(Normal(given));
    } else {
        const char* env = std::getenv("BRISOLA_ASSETS");
        // A variable set to nothing counts as unset.
        if (env && *env) candidates.push_back(Normal(env));
        const std::string beside = ExecutableFolder();
        if (!beside.empty()) candidates.push_back(Normal(fs::path(beside) / ASSETS_BESIDE_BINARY));
        candidates.push_back(Normal(ASSETS_DIR));
    }
    Search search;
    for (const std::string& folder : candidates) {
        bool seen = false;
        // Two candidates can be the same folder; it is tested and reported once.
        for (const Looked& before : search.lacking) seen = seen || before.folder == folder;
        if (seen) continue;
        const std::string missing = FirstMissing(folder, firstScene);
        if (missing.empty()) {
            search.root = folder;
            return search;
        }
        search.lacking.push_back({folder, missing});
    }
    // The root is still empty here, which is how the caller knows that nothing was found.
    return search;
}

std::string AssetFolder::NotFoundLine(const Search& search) {
    std::string where;
    for (size_t i = 0; i < search.lacking.size(); ++i) {
        const Looked& looked = search.lacking[i];
        where += (i ? ", nor in " : "") + looked.folder + " (" +
                 (fs::is_directory(looked.folder) ? "no " + looked.missing + " there" : "no such folder") + ")";
    }
    return "Brisola Kitchen: the game's assets are not in " + where +
           "; give the folder that holds them with --assets-dir=FOLDER";
}
