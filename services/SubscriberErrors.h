#pragma once
// How the analytics subscribers keep their own errors: the error is written to the log after
// the subscriber's prefix ("GameAnalyticsSubscriber: ...") and goes no further.
#include <exception>
#include <string>

#include "engine/util/Log.h"

template <class F>
void RunLoggingErrors(const char* logPrefix, F&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(logPrefix) + e.what());
    }
}
