#pragma once
// Where the game's assets are. A folder given on the command line is the one; otherwise
// $BRISOLA_ASSETS when set, else the folder installed beside the executable
// (<bin>/../share/brisola-kitchen/assets), else the source tree's assets folder the game was
// built from. A folder counts only when it holds every file the game starts with.
#include <string>
#include <vector>

class AssetFolder {
public:
    struct Looked {
        std::string folder;
        std::string missing;  // the first start file it lacks
    };
    struct Search {
        std::string root;             // empty when no folder had the assets
        std::vector<Looked> lacking;  // the folders looked in before, in order
    };

    static Search Locate(const std::string& given, const std::string& firstScene);
    // The first file the game starts with that the folder lacks (without its extension); empty
    // when it has them all.
    static std::string FirstMissing(const std::string& root, const std::string& firstScene);
    // The one line that says where the assets were looked for and how to point elsewhere.
    static std::string NotFoundLine(const Search& search);
    // The folder of the running executable.
    static std::string ExecutableFolder();
};
