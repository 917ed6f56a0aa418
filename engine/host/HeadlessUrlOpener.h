#pragma once
// A URL opener that opens nothing and remembers the last link it was given (headless runs
// and tests).
#include <string>

#include "engine/host/UrlOpener.h"

namespace engine {

class HeadlessUrlOpener : public UrlOpener {
public:
    const std::string& lastUrl() const { return last; }
    int openCount() const { return count; }

protected:
    bool Launch(const std::string& url) override {
        last = url;
        ++count;
        return true;
    }

private:
    std::string last;
    int count = 0;
};

}  // namespace engine
