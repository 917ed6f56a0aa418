#pragma once
// Whether a map's content can carry its tutorial lists, read from the data without playing.
// For every taught level of the map it reports what the level's list needs and does not find:
// the customers and their orders (the level table's customers in turn, one per part of the list
// between NewCustomer steps, ordering what the list serves, plates holding what the list puts
// on them), the tap stations, ingredient sources, drop stations, seats, tips, boards and bin the
// steps point at (usable at that level), the products they name (item templates of level 1) and
// the texts they say (translated in each checked language). The "GARBAGE" list is reported
// with the map. The tables, the scene and the templates are read through the resource loader.
//   TutorialContentCheck::Report report = TutorialContentCheck::CheckMap(2);
//   if (!report.ok()) engine::Log::Error(report.ToString());
#include <string>
#include <vector>

class TutorialContentCheck {
public:
    struct Options {
        // The scene to read; empty: "Map{0:D2}".
        std::string sceneName;
        // The languages whose texts must be there.
        std::vector<std::string> languages{"English", "Turkish"};
    };

    // What one list misses; nothing when its level carries it.
    struct ListReport {
        std::string listKey;
        int level = 0;  // 1-based; 0 for "GARBAGE"
        std::vector<std::string> missing;
    };

    struct Report {
        int mapID = 0;
        // Tables or scene that could not be read at all.
        std::vector<std::string> unreadable;
        std::vector<ListReport> lists;

        bool ok() const;
        // The report of a list, or none.
        const ListReport* List(const std::string& listKey) const;
        // One line per missing thing, "01_04: step 3 OneTap(Food/1): ...".
        std::string ToString() const;
    };

    static Report CheckMap(int mapID, const Options& options);
    static Report CheckMap(int mapID) { return CheckMap(mapID, Options()); }
};
