#pragma once
// Opens mail, telephone, store and web links with the system. Only links of the known
// schemes ("mailto:", "tel:", "market://", "itms-apps://", "http://", "https://") are
// passed on; anything else is refused and logged.
#include <memory>
#include <string>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Through the installed opener; false when the link is refused or the system failed.
    static bool OpenURL(const std::string& url);
    // Whether the link starts with one of the known schemes (any letter case) and names
    // something after it.
    static bool IsAllowed(const std::string& url);

    static UrlOpener& Current();
    // Replaces the opener; none restores the headless one.
    static void Set(std::shared_ptr<UrlOpener> opener);

protected:
    // Hands an allowed link to the system; false when it could not.
    virtual bool Launch(const std::string& url) = 0;
};

}  // namespace engine
