#pragma once
// Opens allowed links with the system's handler through SDL_OpenURL.
#include "engine/host/UrlOpener.h"

namespace engine {

class SdlUrlOpener : public UrlOpener {
protected:
    bool Launch(const std::string& url) override;
};

}  // namespace engine
