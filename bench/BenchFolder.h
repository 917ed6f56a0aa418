#pragma once
// A fresh folder under the temporary folder for one benchmark program, removed with everything
// in it when the program ends. Made before the first use of the shared preference store, it
// outlives that store, so the store is closed before its file goes.
//   engine::PreferenceStore::OpenShared(BenchFolder::Get("boot_bench").Path("preferences.sqlite"));
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class BenchFolder {
public:
    // The program's folder (the prefix names it on first use).
    static const BenchFolder& Get(const std::string& prefix) {
        static const BenchFolder folder(prefix);
        return folder;
    }

    explicit BenchFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    bool Made() const { return !path.empty(); }
    const std::string& Path() const { return path; }
    std::string Path(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};
