#pragma once
// A clipboard that lives in memory: the default without a window.
#include <string>

#include "engine/host/Clipboard.h"

namespace engine {

class HeadlessClipboard : public Clipboard {
public:
    void SetText(const std::string& value) override { text = value; }
    std::string GetText() const override { return text; }

private:
    std::string text;
};

}  // namespace engine
