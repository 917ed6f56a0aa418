// The game's process (the saved-progress probe: Map 1 with its own menus, played by the headless
// player) killed right after each commit of a first start, a level-up and a level end, and at
// random moments. On restart every step is wholly there or wholly absent, nothing that was
// reported saved is lost, and a second copy on the same folder never writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <numeric>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "data/LevelUnlockInfo.h"
#include "data/MapInfo.h"
#include "data/ProgressInfo.h"
#include "data/StringSerializer.h"
#include "engine/prefs/PreferenceStore.h"
#include "menus/MenuManager.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

// One run of the probe: the states it reported after each commit and how it ended.
struct ProbeRun {
    std::vector<Json> states;
    std::vector<std::string> steps;
    bool paused = false;
    bool killed = false;
    int exitCode = -1;
    Json last;  // its last line
};

// Starts the probe; kills it when it pauses, or once `killAfter` has passed (when given).
ProbeRun RunProbe(const std::string& folder, std::vector<std::string> args, int killAfterMs = -1) {
    ProbeRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    args.insert(args.begin(), "--folder=" + folder);
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(SAVED_PROGRESS_PROBE)};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(SAVED_PROGRESS_PROBE, argv.data());
        _exit(127);
    }
    close(out[1]);
    const auto deadline = Clock::now() + std::chrono::milliseconds(killAfterMs);
    std::string pending;
    bool open = true;
    while (open) {
        int wait = -1;
        if (killAfterMs >= 0 && !run.killed) {
            wait = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            if (wait <= 0) {
                kill(child, SIGKILL);
                run.killed = true;
                wait = -1;
            }
        }
        pollfd fd{out[0], POLLIN, 0};
        if (poll(&fd, 1, wait) == 0) continue;
        char buffer[65536];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, size_t(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            Json line = Json::parse(pending.substr(0, end), nullptr, false);
            if (line.is_discarded()) continue;
            run.last = line;
            if (line.contains("commit")) {
                run.states.push_back(line["state"]);
                run.steps.push_back(line["step"].get<std::string>());
            }
            if (line.contains("paused") && !run.killed) {
                kill(child, SIGKILL);
                run.paused = run.killed = true;
            }
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

// What the game finds when it opens the folder again.
Json Restart(const std::string& folder, std::string* saving = nullptr) {
    ProbeRun dump = RunProbe(folder, {"--dump"});
    if (saving) *saving = dump.last.value("saving", "");
    return dump.last.value("state", Json::object());
}

long long Int(const Json& state, const char* key) {
    return state.contains(key) && state[key].is_number() ? state[key].get<long long>() : 0;
}

template <class T>
std::shared_ptr<T> Record(const Json& state, const char* key) {
    if (!state.contains(key) || !state[key].is_string()) return nullptr;
    auto read = StringSerializer::TryDeserializeObject<T>(state[key].get<std::string>());
    return read ? *read : nullptr;
}

// Read once per distinct record: the books add up the stars of every state since a level-up.
int StarSum(const Json& state) {
    static std::unordered_map<std::string, int> sums;
    const char* key = "Map01_LevelUnlockInfo";
    if (!state.contains(key) || !state[key].is_string()) return 0;
    const std::string& text = state[key].get_ref<const std::string&>();
    if (auto known = sums.find(text); known != sums.end()) return known->second;
    auto unlock = Record<LevelUnlockInfo>(state, key);
    const int sum = unlock ? std::accumulate(unlock->LevelStars.begin(), unlock->LevelStars.end(), 0) : 0;
    return sums.emplace(text, sum).first->second;
}

// Books that balance only between whole steps: the wallet against the first-start coins, the
// level results and the level-up rewards; the stars against the map's and the cross-map
// statistics; the experience against the level; the level-up's reset of its play count.
std::vector<std::string> Faults(const std::vector<Json>& history) {
    std::vector<std::string> faults;
    const Json& state = history.back();
    const bool installed = state.contains("AppVersion");
    auto map = Record<MapInfo>(state, "Map01main_MapInfo");
    const long long earned = map ? map->EarnedMoney : 0;
    long long rewardCoins = 0, rewardDiamonds = 0;
    for (long long level = 2; level <= Int(state, "ExperienceLevel"); ++level) {
        rewardCoins += MenuManager::LevelUpReward(int(level)).first;
        rewardDiamonds += MenuManager::LevelUpReward(int(level)).second;
    }
    if (Int(state, "Coin") != (installed ? 500 : 0) + earned + rewardCoins)
        faults.push_back("coins " + std::to_string(Int(state, "Coin")) + " are not the first-start coins, " +
                         std::to_string(earned) + " earned and " + std::to_string(rewardCoins) + " of rewards");
    if (Int(state, "Diamond") != rewardDiamonds) faults.push_back("diamonds are not the level-up rewards");
    if (installed != state.contains("FortuneCoinValue")) faults.push_back("the version came without its reset");

    if (auto unlock = Record<LevelUnlockInfo>(state, "Map01_LevelUnlockInfo")) {
        int completed = 0;
        for (int stars : unlock->LevelStars) completed += stars > 0 ? 1 : 0;
        if (!map || map->TotalStarCount != StarSum(state) || map->CompletedLevelCount != completed)
            faults.push_back("the map's statistics do not count its stars");
        auto progress = Record<ProgressInfo>(state, "ProgressInfo");
        if (!progress || progress->TotalStarCounts.empty() || progress->TotalStarCounts[0] != StarSum(state) ||
            progress->CompletedLevelCounts[0] != completed)
            faults.push_back("the cross-map progress does not count the map's stars");
    }
    if (history.size() >= 2) {
        const Json& before = history[history.size() - 2];
        if (Int(state, "Experience") < Int(before, "Experience") &&
            Int(state, "ExperienceLevel") <= Int(before, "ExperienceLevel"))
            faults.push_back("experience went down without a level-up");
    }
    // Plays toward a better result since the last level-up: one per rise of the stars.
    size_t since = 0;
    for (size_t i = 1; i < history.size(); ++i)
        if (Int(history[i], "ExperienceLevel") > Int(history[i - 1], "ExperienceLevel")) since = i;
    int better = 0;
    for (size_t i = since + 1; i < history.size(); ++i) better += StarSum(history[i]) > StarSum(history[i - 1]) ? 1 : 0;
    if (auto progress = Record<ProgressInfo>(state, "ProgressInfo"); progress && progress->PlayCountForExp != better)
        faults.push_back("the play count for experience is " + std::to_string(progress->PlayCountForExp) + ", not " +
                         std::to_string(better));
    return faults;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "; ";
    return text;
}

class SavedProgressKillTest : public ::testing::Test {};

// Every commit of the first occurrence of each step, one fresh folder per kill.
TEST_F(SavedProgressKillTest, AKillRightAfterEachCommitOfAStepLeavesAllOfItOrNone) {
    for (const std::string step : {"first-start", "level-up", "level-end"}) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(step + " commit " + std::to_string(n));
            engine::testing::TempFolder folder("killed_game");
            ProbeRun run = RunProbe(folder.Path(), {"--levels=2", "--experience=140", "--pause-at=" + step + ":" + std::to_string(n)});
            if (!run.paused) {
                EXPECT_GT(n, 1) << "the step happened";
                EXPECT_EQ(run.exitCode, 3) << run.last.dump();
                break;
            }
            ASSERT_FALSE(run.states.empty());
            EXPECT_EQ(run.steps.back(), step);
            for (size_t i = 1; i <= run.states.size(); ++i) {
                std::vector<Json> upTo(run.states.begin(), run.states.begin() + long(i));
                EXPECT_EQ(Join(Faults(upTo)), "") << "after commit " << i << " (" << run.steps[i - 1] << ")";
            }
            const Json restored = Restart(folder.Path());
            EXPECT_EQ(restored, run.states.back()) << "what was committed is what the game finds";

            // The game goes on from there, and its books stay straight.
            ProbeRun next = RunProbe(folder.Path(), {"--levels=1"});
            ASSERT_EQ(next.exitCode, 0) << next.last.dump();
            std::vector<Json> history = run.states;
            history.insert(history.end(), next.states.begin(), next.states.end());
            EXPECT_EQ(Join(Faults(history)), "");
            EXPECT_EQ(Int(Restart(folder.Path()), "Coin") >= 500, true) << "the first-start coins were paid";
        }
    }
}

TEST_F(SavedProgressKillTest, KillsAtRandomMomentsLoseNothingThatWasReportedSaved) {
    // The moments fall within the time a start and two played levels take on this machine.
    int span = 0;
    {
        engine::testing::TempFolder scratch("timed_game");
        const auto start = Clock::now();
        ASSERT_EQ(RunProbe(scratch.Path(), {"--levels=2"}).exitCode, 0);
        span = int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()) + 1;
    }
    engine::testing::TempFolder folder("killed_game");
    std::mt19937 random(std::random_device{}());
    std::vector<Json> history;
    int levelEnds = 0;
    for (int round = 0; round < 30; ++round) {
        const int after = std::uniform_int_distribution<int>(0, span)(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(after) + " ms");
        ProbeRun run = RunProbe(folder.Path(), {"--experience=140"}, after);
        ASSERT_TRUE(run.killed);
        for (size_t i = 0; i < run.states.size(); ++i) {
            history.push_back(run.states[i]);
            levelEnds += run.steps[i] == "level-end" ? 1 : 0;
            EXPECT_EQ(Join(Faults(history)), "") << "after the commit " << run.steps[i];
        }
        const Json restored = Restart(folder.Path());
        if (history.empty() || restored != history.back()) {
            // Killed between a commit and its report: the state is newer, never older.
            for (size_t i = 0; i + 1 < history.size(); ++i)
                EXPECT_FALSE(restored == history[i] && restored != history.back()) << "went back to commit " << i;
            history.push_back(restored);
            EXPECT_EQ(Join(Faults(history)), "") << "the commit that was not reported";
        }
    }
    EXPECT_GT(levelEnds, 0) << "the kills came while levels were played and ended";
}

// The first copy is this test; the second one boots, plays and ends levels on the same folder.
TEST_F(SavedProgressKillTest, ASecondCopyOnTheSameFolderNeverWrites) {
    engine::testing::TempFolder folder("two_copies");
    ASSERT_EQ(RunProbe(folder.Path(), {"--levels=1"}).exitCode, 0);
    const Json before = Restart(folder.Path());
    {
        engine::PreferenceStore first(folder.Path("preferences.sqlite"));
        ASSERT_EQ(first.SavingState(), engine::PreferenceStore::Saving::Works);
        ProbeRun second = RunProbe(folder.Path(), {"--levels=2"});
        EXPECT_EQ(second.exitCode, 0);
        EXPECT_TRUE(second.states.empty()) << "the second copy committed";
        EXPECT_EQ(second.last.value("saving", ""), "AnotherCopy");
        std::string saving;
        EXPECT_EQ(Restart(folder.Path(), &saving), before);
        EXPECT_EQ(saving, "AnotherCopy");
        first.SetInt("Coin", first.GetInt("Coin") + 1);
        EXPECT_TRUE(first.Flush()) << "the first copy still saves";
    }
    Json after = Restart(folder.Path());
    EXPECT_EQ(Int(after, "Coin"), Int(before, "Coin") + 1);
    after["Coin"] = before["Coin"];
    EXPECT_EQ(after, before);
}

}  // namespace
