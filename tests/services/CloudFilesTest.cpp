// Cloud file downloads over HTTP from a loopback server into the data folder: whole files only,
// never outside that folder, and the failures reported as the callers expect.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "services/HttpCloudStorage.h"
#include "services/VelmoraFirebaseStorage.h"
#include "services/fixtures/LoopbackServer.h"
#include "services/fixtures/ServicesFixture.h"

namespace {

namespace fs = std::filesystem;

// Downloads and uploads files through VelmoraFirebaseStorage against a real HTTP server on the
// local machine. SetUp registers the served paths, starts the server, installs an HttpCloudStorage
// as the cloud service and points the bucket address at the server. The tests then call the static
// functions, or run their routines on a component, and step frames with WaitFor until the answer
// comes. The server's request count shows whether a refusal came before any traffic. The service
// and the bucket address are static state, so a test may replace either after SetUp.
class CloudFilesTest : public ServicesFixture {
protected:
    void SetUp() override {
        // Goes first because the data folder used below comes from the base fixture.
        ServicesFixture::SetUp();
        server.http.Get("/bucket/campaigns/lantern.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("PNG lantern", "image/png");
        });
        server.http.Get("/bucket/big.bin", [](const httplib::Request&, httplib::Response& response) {
            // One byte over the limit, the smallest body that must be refused.
            response.set_content(std::string(VelmoraFirebaseStorage::kMemoryLimit + 1, 'x'), "application/octet-stream");
        });
        // Keeps the request body so that the upload test can compare what really arrived.
        server.http.Put("/bucket/uploads/record.bin", [this](const httplib::Request& request, httplib::Response&) {
            uploaded = request.body;
        });
        server.Start();
        http = std::make_shared<HttpClient>();
        cloud = std::make_shared<HttpCloudStorage>(dataFolder, http, 5000);
        ICloudStorageService::Set(cloud);
        // File paths are appended to this address, hence the closing slash: campaigns/lantern.png
        // becomes /bucket/campaigns/lantern.png, the route above.
        VelmoraFirebaseStorage::storageBucket = server.Url("/bucket/");
    }
    void TearDown() override {
        // The client stops while the server is still up, and the base fixture, set up first, is
        // taken down last.
        http->Stop();
        server.Stop();
        ServicesFixture::TearDown();
    }
    // An empty result means that the callback never came. It equals neither true nor false, so a
    // test expecting a failure does not pass on a mere timeout.
    std::optional<bool> Download(const std::string& path, const std::string& destination) {
        std::optional<bool> result;
        VelmoraFirebaseStorage::DownloadToPathFromFirebaseStorage(path, destination, [&](bool ok) { result = ok; });
        WaitFor([&] { return result.has_value(); });
        return result;
    }
    static std::string Read(const std::string& path) {
        // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as
        // an empty text.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    LoopbackServer server;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<HttpCloudStorage> cloud;
    std::string uploaded;
};

TEST_F(CloudFilesTest, APictureIsDownloadedIntoItsFileInTheDataFolder) {
    const std::string local = dataFolder + "/decoration_image_0.png";
    EXPECT_EQ(Download("campaigns/lantern.png", "file://" + local), true);
    EXPECT_EQ(Read(local), "PNG lantern");
    // The neighbouring .part file must be gone too, so that only the finished file remains under
    // the folder.
    EXPECT_FALSE(fs::exists(local + ".part"));
    EXPECT_TRUE(Logs().Contains("VelmoraFirebaseStorage: Start downloading image campaigns/lantern.png from Firebase"));
    EXPECT_TRUE(Logs().Contains("VelmoraFirebaseStorage: Finished downloading image campaigns/lantern.png"));
}

TEST_F(CloudFilesTest, AMissingFileFailsAndLeavesNoFileBehind) {
    // No route serves this picture, so the download has to end in a failure with neither the
    // target nor its .part file left.
    const std::string local = dataFolder + "/special_image_1.png";
    EXPECT_EQ(Download("campaigns/none.png", "file://" + local), false);
    EXPECT_FALSE(fs::exists(local));
    EXPECT_FALSE(fs::exists(local + ".part"));
    EXPECT_TRUE(Logs().Contains("VelmoraFirebaseStorage: Download task has failed to complete."));
}

struct RefusedDestination {
    const char* name;
    // A function and not a text, because the cases are built before any test runs, while the data
    // folder is known only once SetUp has finished.
    std::function<std::string(const std::string& dataFolder)> destination;
    friend void PrintTo(const RefusedDestination& c, std::ostream* os) { *os << c.name; }
};

class RefusedDestinationTest : public CloudFilesTest, public ::testing::WithParamInterface<RefusedDestination> {};

TEST_P(RefusedDestinationTest, NothingIsWrittenOutsideTheDataFolder) {
    const std::string destination = GetParam().destination(dataFolder);
    EXPECT_EQ(Download("campaigns/lantern.png", destination), false);
    EXPECT_TRUE(Logs().Contains("HttpCloudStorage: refused to write outside the data folder: " + destination));
    // The destination is checked before the request goes out, so a refused one costs no traffic.
    EXPECT_EQ(server.requests, 0) << "nothing was even fetched";
    EXPECT_FALSE(fs::exists(folder + "/escaped.png"));
}

// Each case defeats a simpler check. AnotherFolder starts with the same characters as the data
// folder, so comparing prefixes without the separator would let it in. ClimbingOut starts inside
// and leaves through its parent steps. NotAFileAddress does lie in the folder but lacks the file
// scheme, and TheFolderItself names no file at all.
INSTANTIATE_TEST_SUITE_P(
    Destinations, RefusedDestinationTest,
    ::testing::Values(
        RefusedDestination{"ClimbingOut", [](const std::string& d) { return "file://" + d + "/../../escaped.png"; }},
        RefusedDestination{"AnotherFolder", [](const std::string& d) { return "file://" + d + "-other/escaped.png"; }},
        RefusedDestination{"NotAFileAddress", [](const std::string& d) { return d + "/escaped.png"; }},
        RefusedDestination{"Relative", [](const std::string&) { return std::string("file://escaped.png"); }},
        RefusedDestination{"TheFolderItself", [](const std::string& d) { return "file://" + d + "/"; }}),
    [](const ::testing::TestParamInfo<RefusedDestination>& info) { return info.param.name; });

TEST_F(CloudFilesTest, AnAddressThatClimbsOutOfTheBucketIsNotValid) {
    EXPECT_EQ(Download("../admin/secret.png", "file://" + dataFolder + "/a.png"), false);
    // %2e is an encoded dot, so this is the same climb as above, written in a way that a search
    // for two plain dots would miss.
    EXPECT_EQ(Download("campaigns/%2e%2e/secret.png", "file://" + dataFolder + "/a.png"), false);
    // A raw space is not allowed in an address; it is refused here, not encoded on the caller's
    // behalf.
    EXPECT_EQ(Download("campaigns/with space.png", "file://" + dataFolder + "/a.png"), false);
    EXPECT_EQ(server.requests, 0);
    // An ordinary address inside the bucket is still accepted, so the refusals above are not
    // simply a refusal of everything.
    EXPECT_TRUE(cloud->GetReferenceFromUrl(server.Url("/bucket/campaigns/lantern.png")).has_value());
    EXPECT_FALSE(cloud->GetReferenceFromUrl("file:///etc/passwd").has_value());
}

TEST_F(CloudFilesTest, AMemoryDownloadAboveItsLimitIsAFailure) {
    std::optional<bool> small;
    // The callback gets a pointer that is null on failure, so it has to be tested before the bytes
    // are read.
    VelmoraFirebaseStorage::DownloadFromFirebaseStorage("campaigns/lantern.png", [&](const auto* bytes) {
        small = bytes && std::string(bytes->begin(), bytes->end()) == "PNG lantern";
    });
    ASSERT_TRUE(WaitFor([&] { return small.has_value(); }));
    EXPECT_TRUE(*small);
    std::optional<bool> big;
    // The body is kMemoryLimit + 1 bytes long. The caller gets null, not the part that would have
    // fitted.
    VelmoraFirebaseStorage::DownloadFromFirebaseStorage("big.bin", [&](const auto* bytes) { big = bytes != nullptr; });
    ASSERT_TRUE(WaitFor([&] { return big.has_value(); }));
    EXPECT_FALSE(*big);
}

// A component that runs the storage routines, as a caller's component does.
class StorageUser : public engine::Component {};

TEST_F(CloudFilesTest, AStreamedDownloadReportsItsProgressAndBytes) {
    auto* user = engine::GameObject::Create("User")->AddComponent<StorageUser>();
    std::string bytes;
    // Starts at -1 so that a progress callback that never ran differs from one that reported 0
    // bytes.
    int64_t lastProgress = -1;
    // The function returns a routine that does its work only while a component runs it.
    user->StartCoroutine(VelmoraFirebaseStorage::DownloadFromFirebaseStorageWithStream(
        "campaigns/lantern.png", [&](const VelmoraFirebaseStorage::Bytes& b) { bytes.assign(b.begin(), b.end()); },
        [&](int64_t done, int64_t) { lastProgress = done; }));
    ASSERT_TRUE(WaitFor([&] { return !bytes.empty(); }));
    EXPECT_EQ(bytes, "PNG lantern");
    // One more frame, so that a progress report still waiting when the bytes arrived is delivered
    // before it is checked.
    Frame();
    // The length of the served text: three letters, a space and seven letters.
    EXPECT_EQ(lastProgress, 11);
    EXPECT_TRUE(Logs().Contains("VelmoraFirebaseStorage: Finished downloading..."));
}

// A storage that streams 65 pieces of 1 MiB, each filled with its index.
class LongStreamStorage : public ICloudStorageService {
public:
    std::optional<Reference> GetReferenceFromUrl(const std::string& address) const override { return Reference{address}; }
    // Never calls its callback, like the other empty overrides here, so this storage suits only
    // tests that stream.
    void GetFileAsync(const Reference&, const std::string&, TaskDone) override {}
    void GetBytesAsync(const Reference&, size_t, std::function<void(const ServiceTask&, const Bytes&)>) override {}
    // Hands over all pieces before it returns; only the completion is put off, to the main thread
    // queue.
    void GetStreamAsync(const Reference&, std::function<void(const uint8_t*, size_t)> processor,
                        std::function<void(int64_t, int64_t)>, TaskDone done) override {
        std::vector<uint8_t> piece(1 << 20);
        for (int i = 0; i < 65; ++i) {
            // With the index as content, the last byte kept tells which piece the reader stopped
            // in.
            std::fill(piece.begin(), piece.end(), static_cast<uint8_t>(i));
            processor(piece.data(), piece.size());
        }
        // The callback is copied into the posted function because the parameter is gone by the
        // time the queue runs it.
        engine::MainThreadQueue::Post([done] { done(ServiceTask::Done()); });
    }
    void PutBytesAsync(const Reference&, const Bytes&, TaskDone) override {}
};

TEST_F(CloudFilesTest, AStreamLongerThanItsLimitGivesItsFirstBytes) {
    // Replaces the HTTP storage from SetUp, so no request reaches the server in this test.
    ICloudStorageService::Set(std::make_shared<LongStreamStorage>());
    auto* user = engine::GameObject::Create("User")->AddComponent<StorageUser>();
    size_t size = 0;
    uint8_t last = 0;
    user->StartCoroutine(VelmoraFirebaseStorage::DownloadFromFirebaseStorageWithStream(
        "long.bin",
        [&](const VelmoraFirebaseStorage::Bytes& bytes) {
            size = bytes.size();
            last = bytes.back();
        },
        nullptr));
    ASSERT_TRUE(WaitFor([&] { return size > 0; }));
    EXPECT_EQ(size, VelmoraFirebaseStorage::kStreamLimit);
    // Indexes start at 0, so 63 marks the 64th piece. Unlike the memory download, a stream that is
    // too long still succeeds and delivers its beginning, cut at kStreamLimit.
    EXPECT_EQ(last, 63) << "the 65th piece was read and dropped";
}

TEST_F(CloudFilesTest, AnUploadStoresTheBytesAtItsPath) {
    auto* user = engine::GameObject::Create("User")->AddComponent<StorageUser>();
    user->StartCoroutine(VelmoraFirebaseStorage::UploadToFirebaseStorage("uploads/record.bin", {'a', 'b', 'c'}));
    // The upload is given no callback, so its closing log line is the sign that it is done.
    ASSERT_TRUE(WaitFor([&] { return Logs().Contains("VelmoraFirebaseStorage: Finished uploading..."); }));
    EXPECT_EQ(uploaded, "abc");
}

TEST_F(CloudFilesTest, WithoutABucketNoAddressIsValidAndEachCallerHearsSoAtOnce) {
    VelmoraFirebaseStorage::storageBucket.clear();
    std::optional<bool> result;
    // No frame is stepped after this call, so the callback has to run inside it. Callers must be
    // ready for an answer before the function returns.
    VelmoraFirebaseStorage::DownloadToPathFromFirebaseStorage("campaigns/lantern.png", "file://" + dataFolder + "/a.png",
                                                              [&](bool ok) { result = ok; });
    ASSERT_TRUE(result.has_value()) << "answered within the call";
    EXPECT_FALSE(*result);
}

}  // namespace
