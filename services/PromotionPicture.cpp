/*
 * Finds a promoted game's picture by trying the local file, the built-in sprite and the cloud in
 * that order. Load checks the name through LocalPath first, and every path through it ends in a
 * single answer, with an empty sprite when there is no picture.
 */
#include "services/PromotionPicture.h"

#include <filesystem>
#include <system_error>

#include "engine/ui/RuntimePictures.h"
#include "engine/ui/SpriteCatalogue.h"
#include "engine/util/Log.h"
#include "engine/util/UserFolders.h"
#include "services/RemoteConfigIntegrator.h"
#include "services/VelmoraFirebaseStorage.h"

std::string PromotionPicture::LocalPath(const std::string& imageName) {
    // The name becomes part of a file path, so it is checked before any path is built.
    if (!RemoteConfigIntegrator::IsSafeImageName(imageName)) {
        engine::Log::Error("PromotionPicture: refused the picture name \"" + imageName +
                           "\": it must not hold \"..\", a path separator or a control character");
        return {};
    }
    return engine::UserFolders::DataFolder() + "/" + kFolder + imageName + ".png";
}

engine::Sprite PromotionPicture::LoadImage(const std::string& localPath, const std::string& imageName) {
    // Registered without the extension: "fox" becomes "Images/CrossPromotion/fox", the same name
    // BuiltIn looks up.
    return engine::RuntimePictures::AddFile(std::string(kFolder) + imageName, localPath);
}

engine::Sprite PromotionPicture::BuiltIn(const std::string& imageName) {
    const engine::SpriteCatalogue* catalogue = engine::SpriteCatalogue::Main();
    const engine::Sprite* sprite = catalogue ? catalogue->Find(std::string(kFolder) + imageName) : nullptr;
    return sprite ? *sprite : engine::Sprite();
}

void PromotionPicture::Load(const std::string& imageName, Done done) {
    // Wraps done so that no branch has to test for an empty one; the download callback keeps its
    // own copy.
    auto answer = [done](const engine::Sprite& picture) {
        if (done) done(picture);
    };
    const std::string path = LocalPath(imageName);
    if (path.empty()) return answer(engine::Sprite());
    std::error_code ec;
    // An existing local file settles the answer, even if it cannot be read as a picture. The error
    // code keeps exists from throwing.
    if (std::filesystem::exists(path, ec)) return answer(LoadImage(path, imageName));
    if (engine::Sprite builtIn = BuiltIn(imageName)) return answer(builtIn);

    // The folder is prepared before the download writes there; an error does not throw, and the
    // download is requested regardless.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    VelmoraFirebaseStorage::DownloadToPathFromFirebaseStorage(
        std::string(kFolder) + imageName + ".png", "file://" + path, [answer, path, imageName](bool downloaded) {
            answer(downloaded ? LoadImage(path, imageName) : engine::Sprite());
        });
}
