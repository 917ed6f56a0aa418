#pragma once
// One remote-configuration section: builds its section object from the section's value table,
// keeps the table saved under "{0}_values" (dropped when the application version changes),
// merges every successful fetch into it, downloads the campaign pictures it names into the
// player's data folder, and announces every (re)build through OnConfigInit.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "services/BaseConfig.h"

class RemoteConfigIntegrator : public engine::Component {
public:
    enum class ConfigType : int32_t { BaseConfig = 0, Campaign = 1, GeneralConfig = 3 };
    using OnConfigInitialized = engine::Event<const std::string&>;
    using SectionMaker = std::function<std::shared_ptr<BaseConfig>()>;

    // Raised with the section key when a section is built, after every merge of a fetch and
    // on every scene load.
    inline static OnConfigInitialized OnConfigInit;

    // The class a section type builds, for section classes of the libraries above (the
    // campaigns); BaseConfig and GeneralConfig are known from the start.
    static void RegisterConfigType(ConfigType type, SectionMaker maker);

    ConfigType configType = ConfigType::BaseConfig;
    std::string configKey;
    std::vector<std::string> AdditionalParams;
    int downloadsInProgress = 0;

    const std::shared_ptr<BaseConfig>& Config() const { return config; }
    const BaseConfig::Values& GetConfigValues() const { return configValues; }

    // The local picture file of a campaign picture: the data folder, the name and ".png"; empty
    // (logged) for a name that holds "..", a path separator or a control character.
    static std::string ImagePath(const std::string& imageName);
    // A picture name that stays in its folder: no "..", path separator or control character.
    static bool IsSafeImageName(const std::string& imageName);
    // Deletes the local picture file of that name when it exists.
    static void DeleteImage(const std::string& imageName);

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadValues();
    std::shared_ptr<BaseConfig> MakeSection() const;
    void SaveValues() const;
    void OnRemoteDataFetch();
    void OnSceneLoaded(const std::string& sceneName);
    // A changed picture key: counted as pending until its download finishes; false when its
    // picture name was refused (the section then stays off).
    bool DownloadPicture(const std::string& key, const std::string& cloudValue);
    void PictureDownloaded(const std::string& key, const std::string& cloudValue, bool success);
    void FinishDownload();
    void LogChange(const std::string& key, const std::string& stored, const std::string& to) const;
    std::string EnabledKey() const { return configKey + "_enabled"; }

    BaseConfig::Values configValues;
    std::shared_ptr<BaseConfig> config;

    static std::map<ConfigType, SectionMaker>& Makers();
};
