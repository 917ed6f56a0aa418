/*
 * Checks a link against a fixed list of schemes and hands the accepted ones to one shared opener,
 * which is headless until Set puts another in its place.
 */
#include "engine/host/UrlOpener.h"

#include <cctype>

#include "engine/host/HeadlessUrlOpener.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// Kept in lower case, since StartsWithNoCase lowers just the link's letters.
constexpr const char* kSchemes[] = {"mailto:", "tel:", "market://", "itms-apps://", "http://", "https://"};

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Created on first use, so static initialisers elsewhere can already call it.
std::shared_ptr<UrlOpener>& Installed() {
    static std::shared_ptr<UrlOpener> opener = std::make_shared<HeadlessUrlOpener>();
    return opener;
}
}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    for (const char* scheme : kSchemes) {
        std::string prefix = scheme;
        // No scheme here begins another, so the first match decides: a bare "mailto:" has 7
        // characters, not more than 7, and is refused.
        if (StartsWithNoCase(url, prefix)) return url.size() > prefix.size();
    }
    return false;
}

bool UrlOpener::OpenURL(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("UrlOpener: refused to open \"" + url + "\" (not a mail, telephone, store or web link)");
        return false;
    }
    return Current().Launch(url);
}

UrlOpener& UrlOpener::Current() { return *Installed(); }

void UrlOpener::Set(std::shared_ptr<UrlOpener> opener) {
    Installed() = opener ? std::move(opener) : std::make_shared<HeadlessUrlOpener>();
}

}  // namespace engine
