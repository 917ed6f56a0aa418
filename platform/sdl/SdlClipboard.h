#pragma once
// The system clipboard through SDL (needs the video subsystem).
#include "engine/host/Clipboard.h"

namespace engine {

class SdlClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override;
    std::string GetText() const override;
};

}  // namespace engine
