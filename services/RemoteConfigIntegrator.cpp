/*
 * Keeps one section's value table in step with the saved copy, the built-in defaults and the
 * cloud. Awake loads the table and builds the section object from it; a fetch then copies changed
 * cloud values in, saves them and refills that same object. Keys containing "_path" take a detour:
 * their cloud value is stored only once the picture has arrived, and meanwhile the section's
 * enabled key is held at "FALSE". downloadsInProgress links the merge to the download callbacks,
 * so each download must raise it once and lower it once.
 */
#include "services/RemoteConfigIntegrator.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "data/ContentLoader.h"
#include "data/EnumNames.h"
#include "data/EnumParser.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Handler.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Log.h"
#include "engine/util/UserFolders.h"
#include "services/GeneralConfig.h"
#include "services/IRemoteConfigService.h"
#include "services/RemoteConfigInfo.h"
#include "services/VelmoraFirebaseRemoteConfig.h"
#include "services/VelmoraFirebaseStorage.h"

REGISTER_COMPONENT(RemoteConfigIntegrator);

template <>
struct EnumNames<RemoteConfigIntegrator::ConfigType> {
    using T = RemoteConfigIntegrator::ConfigType;
    // The count is written out: a new ConfigType needs an entry here and a larger count, since
    // more entries than the count do not compile.
    static constexpr std::array<std::pair<T, std::string_view>, 3> entries{{
        {T::BaseConfig, "BaseConfig"},
        {T::Campaign, "Campaign"},
        {T::GeneralConfig, "GeneralConfig"},
    }};
};

namespace {

// Also true for the word "null" in any letter case: "Null" has four letters and matches after
// upper-casing, while "nulls" already fails the length test.
bool IsNullOrEmpty(const std::string& text) {
    if (text.empty()) return true;
    if (text.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != "NULL"[i]) return false;
    return true;
}

}  // namespace

// Created on first use, so a library may register its class during static initialisation in any
// order. Campaign has no maker here; until one is registered, MakeSection builds a plain
// BaseConfig for it.
std::map<RemoteConfigIntegrator::ConfigType, RemoteConfigIntegrator::SectionMaker>& RemoteConfigIntegrator::Makers() {
    static std::map<ConfigType, SectionMaker> makers{
        {ConfigType::BaseConfig, [] { return std::make_shared<BaseConfig>(); }},
        {ConfigType::GeneralConfig, [] { return std::make_shared<GeneralConfig>(); }},
    };
    return makers;
}

// An empty maker is ignored, so MakeSection can call whatever it finds. Registering a type again
// replaces its maker, but only for sections built afterwards.
void RemoteConfigIntegrator::RegisterConfigType(ConfigType type, SectionMaker maker) {
    if (maker) Makers()[type] = std::move(maker);
}

void RemoteConfigIntegrator::Configure(const engine::FieldReader& fields) {
    std::string type;
    if (fields.Read("configType", type)) configType = EnumParser::ToEnum(type, ConfigType::BaseConfig);
    fields.Read("configKey", configKey);
    fields.Read("AdditionalParams", AdditionalParams);
}

// ---------------------------------------------------------------- creation

void RemoteConfigIntegrator::Awake() {
    engine::Log::Info("Remote: Register for the event " + configKey);
    VelmoraFirebaseRemoteConfig::OnRemoteDataFetch += engine::Bind(this, &RemoteConfigIntegrator::OnRemoteDataFetch);
    // Has to come before AddToDefaults, which is given the table filled here.
    LoadValues();
    VelmoraFirebaseRemoteConfig::AddToDefaults(configValues);
    downloadsInProgress = 0;
    gameObject().name = configKey;
    engine::SceneManager::sceneLoaded += engine::Bind(this, &RemoteConfigIntegrator::OnSceneLoaded);
}

void RemoteConfigIntegrator::OnDestroy() {
    VelmoraFirebaseRemoteConfig::OnRemoteDataFetch -= engine::Bind(this, &RemoteConfigIntegrator::OnRemoteDataFetch);
    engine::SceneManager::sceneLoaded -= engine::Bind(this, &RemoteConfigIntegrator::OnSceneLoaded);
}

// For the key "general" both the saved table and the asset are named "general_values". A saved
// table is taken whole, without mixing in the asset, so a changed default shows only after the
// saved copy is dropped.
void RemoteConfigIntegrator::LoadValues() {
    const std::string savedKey = configKey + "_values";
    // Must precede the lookup below, or the table of the earlier version would be loaded again.
    if (SaveManager::CheckifAnotherVersionInstalled()) SaveManager::DeleteKey(savedKey);
    if (auto saved = SaveManager::GetTheObject<BaseConfig::Values>(savedKey)) {
        configValues = *saved;
    } else {
        configValues.Clear();
        std::string error;
        if (auto defaults = ContentLoader::Copy<RemoteConfigInfo>("Data/Common/" + savedKey, &error)) {
            for (const RemoteConfigValue& value : defaults->RemoteValues) configValues.Add(value.itemKey, value.itemValue);
        } else {
            engine::Log::Error("RemoteConfigIntegrator: " + error);
        }
        SaveValues();
    }
    config = MakeSection();
    config->SetConfigValues(configKey, configValues, AdditionalParams);
    OnConfigInit.Invoke(configKey);
}

// Never returns null: an unknown type and a maker that yields nothing both end in a plain
// BaseConfig. LoadValues and the merge rely on this when they call through config unchecked.
std::shared_ptr<BaseConfig> RemoteConfigIntegrator::MakeSection() const {
    auto maker = Makers().find(configType);
    if (maker != Makers().end())
        if (std::shared_ptr<BaseConfig> made = maker->second()) return made;
    engine::Log::Error("RemoteConfigIntegrator: no section class is known for the type of " + configKey);
    return std::make_shared<BaseConfig>();
}

void RemoteConfigIntegrator::SaveValues() const { SaveManager::SaveTheObject(configKey + "_values", configValues); }

// Nothing is reloaded or rebuilt here; the key is simply announced again to whoever is subscribed
// by now.
void RemoteConfigIntegrator::OnSceneLoaded(const std::string&) { OnConfigInit.Invoke(configKey); }

// ---------------------------------------------------------------- merge after a fetch

void RemoteConfigIntegrator::OnRemoteDataFetch() {
    // A disabled section skips this fetch altogether and keeps its table until a later one.
    if (!isActiveAndEnabled()) return;
    const std::vector<std::string> keys = VelmoraFirebaseRemoteConfig::GetKeysByPrefix(configKey);
    engine::Log::Info("Remote: Check changed Remote values " + configKey);
    const IRemoteConfigService& service = IRemoteConfigService::Current();
    bool changed = false;
    bool refused = false;
    for (const std::string& key : keys) {
        std::string* stored = configValues.Find(key);
        if (!stored) continue;  // the merge never adds keys
        const std::string cloud = service.GetValue(key);
        if (*stored == cloud) continue;
        // A picture key does not take its cloud value here: PictureDownloaded writes it once the
        // file has arrived, so the table does not name a picture that is still on its way.
        if (key.find("_path") != std::string::npos) {
            // The call stands left of the || so that it runs for each changed picture; the other
            // way round, one refused name would skip the downloads after it.
            refused = !DownloadPicture(key, cloud) || refused;
            continue;
        }
        LogChange(key, *stored, cloud);
        *stored = cloud;
        changed = true;
    }
    // With two downloads still running for the key "promo", "promo_enabled" is saved as "FALSE",
    // overriding even a "TRUE" the loop has just copied from the cloud. A refused name does the
    // same with no download pending.
    if (downloadsInProgress > 0 || refused) {
        configValues[EnabledKey()] = "FALSE";
        SaveValues();
    } else if (changed) {
        SaveValues();
    }
    // The existing object is refilled, not replaced, so the pointer that RemoteConfigContainer
    // registered keeps showing current values. This happens even when nothing changed.
    config->SetConfigValues(configKey, configValues, AdditionalParams);
    OnConfigInit.Invoke(configKey);
}

void RemoteConfigIntegrator::LogChange(const std::string& key, const std::string& stored, const std::string& to) const {
    engine::Log::Info("Remote: Change config value " + key + " : from " + stored + " to " + to);
}

// ---------------------------------------------------------------- campaign pictures

bool RemoteConfigIntegrator::IsSafeImageName(const std::string& imageName) {
    // The ".." test is a plain substring search, so "a..b" is refused too. The unsigned cast below
    // lets bytes from 0x80 up, as in UTF-8 names, pass; as signed values they would count as below
    // 0x20.
    if (imageName.empty() || imageName.find("..") != std::string::npos) return false;
    for (char c : imageName)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

std::string RemoteConfigIntegrator::ImagePath(const std::string& imageName) {
    if (!IsSafeImageName(imageName)) {
        engine::Log::Error("RemoteConfigIntegrator: refused the picture name \"" + imageName +
                           "\": it must not hold \"..\", a path separator or a control character");
        return {};
    }
    return engine::UserFolders::DataFolder() + "/" + imageName + ".png";
}

void RemoteConfigIntegrator::DeleteImage(const std::string& imageName) {
    const std::string path = ImagePath(imageName);
    std::error_code ec;
    // The error_code overloads report a file system failure without throwing; the code is not
    // read, so a file that cannot be deleted simply stays.
    if (!path.empty() && std::filesystem::exists(path, ec)) std::filesystem::remove(path, ec);
}

bool RemoteConfigIntegrator::DownloadPicture(const std::string& key, const std::string& cloudValue) {
    ++downloadsInProgress;
    // Cuts the key at its first "_path": "promo_path" gives the picture name "promo", and so the
    // file "promo.png".
    const std::string imageName = key.substr(0, key.find("_path"));
    const std::string stored = configValues[key];
    const std::string path = ImagePath(imageName);
    if (path.empty()) {
        // Refused like a failed download: nothing is written, the campaign stays off.
        configValues[key] = "NULL";
        // Lowered directly, because FinishDownload would copy the cloud's enabled value back on
        // reaching zero.
        --downloadsInProgress;
        LogChange(key, stored, "NULL, disable campaign.");
        return false;
    }
    // An empty or "null" cloud value means there is no picture to fetch: the local file goes and
    // the step counts as finished at once.
    if (IsNullOrEmpty(cloudValue)) {
        DeleteImage(imageName);
        configValues[key] = "NULL";
        LogChange(key, stored, "NULL, enable campaign.");
        FinishDownload();
        return true;
    }
    // The download may outlast this component, so the callback goes through a Ref and does nothing
    // once it is gone. The strings are captured by copy because the references end with this call.
    engine::Ref<RemoteConfigIntegrator> self(this);
    VelmoraFirebaseStorage::DownloadToPathFromFirebaseStorage(cloudValue, "file://" + path,
                                                              [self, key, cloudValue](bool success) {
                                                                  if (self) self->PictureDownloaded(key, cloudValue, success);
                                                              });
    return true;
}

// A success stores the cloud value, so the next fetch finds it equal and does not download again.
// A failure stores "NULL", which differs from the cloud's value, so the next fetch tries once
// more.
void RemoteConfigIntegrator::PictureDownloaded(const std::string& key, const std::string& cloudValue, bool success) {
    const std::string stored = configValues[key];
    if (!success) {
        DeleteImage(key.substr(0, key.find("_path")));
        configValues[key] = "NULL";
        --downloadsInProgress;
        SaveValues();
        LogChange(key, stored, "NULL, disable campaign.");
        return;
    }
    configValues[key] = cloudValue;
    LogChange(key, stored, cloudValue);
    FinishDownload();
}

// When the last picture is in, the section follows the cloud's switch again; it takes effect
// at the next merge or start, when the saved table is read.
void RemoteConfigIntegrator::FinishDownload() {
    // With two downloads pending, the first to finish takes the count from 2 to 1 and only saves;
    // the second reaches 0 and also copies the cloud's enabled value.
    --downloadsInProgress;
    if (downloadsInProgress <= 0) {
        const std::string cloudEnabled = IRemoteConfigService::Current().GetValue(EnabledKey());
        std::string& enabled = configValues[EnabledKey()];
        // Logged before the assignment: enabled refers into the table, so afterwards the old value
        // would be lost.
        LogChange(EnabledKey(), enabled, cloudEnabled);
        enabled = cloudEnabled;
    }
    SaveValues();
}
