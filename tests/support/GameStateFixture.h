#pragma once
// A clean runtime with the state a game test touches kept apart: a preference store in a
// fresh folder of its own, a recording sound backend and captured log lines. The store goes
// back to an idle file and the folder is removed after the test.
#include <memory>
#include <string>

#include "RuntimeFixture.h"
#include "engine/sound/RecordingSoundBackend.h"
#include "engine/util/LogCapture.h"

class GameStateFixture : public RuntimeFixture {
public:
    // A new folder under the test temp folder, or "" when none can be made.
    static std::string NewFolder(const std::string& prefix);

protected:
    // name: the folder's prefix under the test temp folder ("kitchen_tests").
    explicit GameStateFixture(std::string name) : name(std::move(name)) {}

    void SetUp() override;
    void TearDown() override;

    engine::RecordingSoundBackend& Sound() { return *recorder; }
    engine::LogCapture& Logs() { return *logs; }

    std::shared_ptr<engine::RecordingSoundBackend> recorder;
    std::string folder;

private:
    std::string name;
    std::unique_ptr<engine::LogCapture> logs;
};
