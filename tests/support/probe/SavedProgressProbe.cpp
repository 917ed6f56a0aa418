// The game as a separate process on a data folder of its own, for the tests that kill it. It
// boots the saved state the way the product-logo scene does, opens Map 1 with its own menus and
// plays level after level as a player does (taps and drags through the interface). After every
// commit of the store it prints one line with what the file now holds, named after the step of
// the game it belongs to; it can stop right after a chosen commit and wait there to be killed.
//
//   saved_progress_probe --folder=DIR [--levels=N] [--experience=N] [--pause-at=STEP:N]
//   saved_progress_probe --folder=DIR --dump
//
// Lines on standard output (one JSON object each):
//   {"commit": 7, "step": "level-end", "state": {"Coin": 655, ...}}
//   {"paused": 7}             then it waits for its end
//   {"no-commit": "level-up:2"}   the first such step ended with fewer commits; exit 3
//   {"done": 2, "saving": "None"}   the levels asked for were played
//   {"state": {...}, "saving": "None"}   with --dump: what the game finds on opening the folder
// Steps: "first-start" (the boot of a new folder), "boot" (a later boot), "setup" (--experience),
// "level-end", "level-up" (a commit during play that raises the level or pays its reward) and
// "play" (everything else: a tip's experience, a map's default records).
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "app/GameModules.h"
#include "data/CommonDataManager.h"
#include "data/CommonVariables.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "kitchen/GamePlayController.h"
#include "menus/MenuScreen.h"
#include "menus/MenuSystem.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/UiTestDriver.h"
#include "support/game/KitchenBot.h"

namespace {

using Json = nlohmann::ordered_json;
constexpr float kFrame = 1.0f / 60.0f;

struct Options {
    std::string folder;
    int levels = 0;  // 0: until killed
    int experience = -1;
    std::string pauseStep;
    int pauseAt = 0;
    bool dump = false;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* name) { return a.substr(std::strlen(name)); };
        if (a.rfind("--folder=", 0) == 0) o.folder = value("--folder=");
        else if (a.rfind("--levels=", 0) == 0) o.levels = std::atoi(value("--levels=").c_str());
        else if (a.rfind("--experience=", 0) == 0) o.experience = std::atoi(value("--experience=").c_str());
        else if (a == "--dump") o.dump = true;
        else if (a.rfind("--pause-at=", 0) == 0) {
            const std::string spec = value("--pause-at=");
            const size_t colon = spec.find(':');
            o.pauseStep = spec.substr(0, colon);
            o.pauseAt = colon == std::string::npos ? 1 : std::atoi(spec.substr(colon + 1).c_str());
        }
    }
    return o;
}

void Say(const Json& line) {
    const std::string text = line.dump() + "\n";
    if (write(STDOUT_FILENO, text.data(), text.size()) != ssize_t(text.size())) _exit(9);
}

// What the file holds now, read through a connection of its own: only committed rows.
Json Committed(const std::string& path) {
    Json state = Json::object();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &rows, nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW) {
                const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
                switch (sqlite3_column_type(rows, 1)) {
                    case SQLITE_INTEGER: state[key] = sqlite3_column_int64(rows, 1); break;
                    case SQLITE_FLOAT: state[key] = sqlite3_column_double(rows, 1); break;
                    case SQLITE_TEXT:
                        state[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)),
                                                 size_t(sqlite3_column_bytes(rows, 1)));
                        break;
                    default: state[key] = nullptr;
                }
            }
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close_v2(db);
    return state;
}

const char* SavingText(SaveManager::SavingProblem problem) {
    switch (problem) {
        case SaveManager::SavingProblem::None: return "None";
        case SaveManager::SavingProblem::CannotSave: return "CannotSave";
        case SaveManager::SavingProblem::AnotherCopy: return "AnotherCopy";
    }
    return "?";
}

// Names each commit after the step of the game that makes it, and stops after the chosen one.
class CommitWatcher {
public:
    CommitWatcher(const Options& options, std::string path) : options(options), path(std::move(path)) {}

    std::string step = "boot";  // set by the probe around its own steps

    void OnCommit() {
        Json state = Committed(path);
        const std::string name = NameOf(state);
        previous = state;
        ++commits;
        Say({{"commit", commits}, {"step", name}, {"state", state}});
        if (options.pauseStep.empty()) return;
        if (name == options.pauseStep && !targetPassed) {
            if (++inTarget == options.pauseAt) {
                Say({{"paused", commits}});
                for (;;) pause();
            }
        } else if (inTarget > 0 && !targetPassed) {
            targetPassed = true;
            Say({{"no-commit", options.pauseStep + ":" + std::to_string(options.pauseAt)}});
            _exit(3);
        }
    }

private:
    std::string NameOf(const Json& state) const {
        const GamePlayController* level = GamePlayController::Instance.Get();
        if (step != "play") return step;
        if (level && level->isGameFinished) return "level-end";
        auto value = [](const Json& s, const char* key) -> long long {
            return s.contains(key) && s[key].is_number_integer() ? s[key].get<long long>() : 0;
        };
        if (value(state, "ExperienceLevel") > value(previous, "ExperienceLevel") ||
            value(state, "Experience") < value(previous, "Experience") ||
            value(state, "Coin") != value(previous, "Coin") || value(state, "Diamond") != value(previous, "Diamond"))
            return "level-up";
        return "play";
    }

    const Options& options;
    std::string path;
    Json previous = Json::object();
    int commits = 0;
    int inTarget = 0;
    bool targetPassed = false;
};

engine::GameObject* Find(const std::string& path) {
    for (engine::Scene* scene : engine::Runtime::Get().LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            const std::string prefix = root->name + "/";
            if (path.rfind(prefix, 0) == 0)
                if (engine::GameObject* found = root->Find(path.substr(prefix.size()))) return found;
        }
    return nullptr;
}

bool Shown(const std::string& path) {
    engine::GameObject* go = Find(path);
    auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
    return go && go->activeInHierarchy() && (!button || button->IsInteractable());
}

// Plays Map 1 from its level list, one level after another, as a player does.
class Player {
public:
    Player() : ui([this] { Frame(); }), bot([this] { Frame(); }) {}

    bool Until(const std::function<bool()>& condition, float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }
    bool Click(const std::string& path) { return Until([&] { return Shown(path); }, 10.0f) && ui.TapObject(Find(path)); }

    // One level from the screen that starts it to its result; false when the flow stalls.
    bool PlayALevel(bool fromLevelList) {
        if (!Click(fromLevelList ? "Level/MenuCanvas/MainMenu(LevelMenu)/PlayButton"
                                 : "Level/MenuCanvas/UpgradeMenu/UpgradeWindow/NextLevelButton"))
            return false;
        GamePlayController* level = GamePlayController::Instance.Get();
        if (!level) return false;
        for (int round = 0; round < 600 && !level->isGameFinished; ++round) bot.PlayLevel(60);
        if (!level->isGameFinished) return false;
        const std::string result = "Level/MenuCanvas/RestartMenu/RestartWindow/ButtonRow/NextButton";
        const std::string levelUp = "Level/MenuCanvas/LevelUpPopupMenu/Window/ContinueButton";
        if (!Until([&] { return Shown(result) || Shown(levelUp); }, 15.0f)) return false;
        if (Shown(levelUp) && !Click(levelUp)) return false;
        return Click(result);
    }

private:
    void Frame() { platform.Step(kFrame); }

    engine::HeadlessPlatform platform{kFrame};
    engine::UiTestDriver ui;
    KitchenBot bot;
};

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    if (options.folder.empty()) {
        std::fprintf(stderr, "saved_progress_probe: --folder=DIR is needed\n");
        return 2;
    }
    const std::string path = options.folder + "/preferences.sqlite";
    RegisterGameModules();
    engine::Resources::SetLoader(std::make_shared<engine::FileResourceLoader>(ASSETS_DIR));
    engine::LocalizationManager::SetCurrentLanguage("English");
    engine::Random::Seed(uint32_t(getpid()));
    engine::PreferenceStore::OpenShared(path);

    if (options.dump) {
        const SaveManager::SavingProblem problem = SaveManager::GetSavingProblem();
        Say({{"state", Committed(path)}, {"saving", SavingText(problem)}});
        return 0;
    }

    CommitWatcher watcher(options, path);
    engine::PreferenceStore::Instance().SetCommitListener([&watcher] { watcher.OnCommit(); });

    // What the boot scenes leave for a level scene: the run's flags and the common holder.
    engine::GameObject::Create("CommonVariables")->AddComponent<CommonVariables>();
    const bool firstStart = SaveManager::GetVersion().empty();
    watcher.step = firstStart ? "first-start" : "boot";
    SaveManager::Init();
    SaveManager::UpdateVersion();
    if (firstStart && options.experience >= 0) {
        watcher.step = "setup";
        SaveManager::SetExperiencePoints(options.experience);
    }
    watcher.step = "play";
    engine::GameObject* common = engine::GameObject::Create("CommonDataManager");
    common->AddComponent<CommonDataManager>();

    engine::SceneManager::LoadScene("Map01");
    Player player;
    for (int played = 0; options.levels == 0 || played < options.levels; ++played) {
        if (!player.PlayALevel(played == 0)) {
            std::fprintf(stderr, "saved_progress_probe: the level flow stalled after %d levels\n", played);
            return 4;
        }
    }
    if (!options.pauseStep.empty()) {
        Say({{"no-commit", options.pauseStep + ":" + std::to_string(options.pauseAt)}});
        return 3;
    }
    Say({{"done", options.levels}, {"saving", SavingText(SaveManager::GetSavingProblem())}});
    return 0;
}
