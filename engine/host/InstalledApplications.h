#pragma once
// Whether another application is installed, by its application id ("org.example.Game"): the
// default looks for its desktop entry ("<id>.desktop") in the applications folders of the XDG
// data folders; tests install a FixedInstalledApplications. An id that is not a plain dotted
// name is never installed (and no file is looked for).
#include <memory>
#include <set>
#include <string>

namespace engine {

class InstalledApplications {
public:
    virtual ~InstalledApplications() = default;
    virtual bool IsInstalled(const std::string& applicationId) const = 0;

    // Letters, digits, '_' and '-' in dot-separated parts, none of them empty.
    static bool IsValidId(const std::string& applicationId);

    static const InstalledApplications& Current();
    // Replaces the answer; none restores the system's.
    static void Set(std::shared_ptr<InstalledApplications> applications);
};

class FixedInstalledApplications : public InstalledApplications {
public:
    std::set<std::string> installed;
    bool IsInstalled(const std::string& applicationId) const override { return installed.count(applicationId) != 0; }
};

}  // namespace engine
