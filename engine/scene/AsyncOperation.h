#pragma once
// The progress of an asynchronous scene load.

namespace engine {

struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
};

}  // namespace engine
