// The desktop remote configuration: its document from a local file or a loopback HTTP server,
// refused whole when it is bad, and the current values kept then.
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/MainThreadQueue.h"
#include "services/DocumentRemoteConfig.h"
#include "services/HttpClient.h"
#include "services/fixtures/LoopbackServer.h"
#include "services/fixtures/ServicesFixture.h"

namespace {

// Gives each test a fresh HTTP client and a document path inside the fixture's folder. The client
// is stopped before the base teardown, so its work has ended when the fixture's own parts go.
class DocumentRemoteConfigTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        http = std::make_shared<HttpClient>();
    }
    void TearDown() override {
        http->Stop();
        ServicesFixture::TearDown();
    }

    // Both sources are always filled in: with an empty url the local file is read, otherwise the
    // address is. The two defaults also settle which keys a document may name, since a key outside
    // them gets the whole document refused.
    std::shared_ptr<DocumentRemoteConfig> Config(const std::string& url = "", long timeoutMs = 5000) {
        DocumentRemoteConfig::Source source{url, folder + "/remote-config.json", timeoutMs};
        auto config = std::make_shared<DocumentRemoteConfig>(source, http);
        config->SetDefaultsAsync({{"general_enabled", "True"}, {"general_cloudsave_enabled", "True"}}, nullptr);
        return config;
    }
    // Writing again replaces the earlier document, which lets a test follow a good one with a bad
    // one.
    void WriteDocument(const std::string& text) { std::ofstream(folder + "/remote-config.json") << text; }
    // Fetches and, when it succeeded, activates; the fetch's task.
    ServiceTask FetchAndActivate(IRemoteConfigService& config) {
        // Stays empty until the callback runs, which tells "no answer yet" apart from a failed
        // task.
        std::optional<ServiceTask> task;
        config.FetchAsync(0, [&](const ServiceTask& t) { task = t; });
        EXPECT_TRUE(WaitFor([&] { return task.has_value(); })) << "the fetch answered";
        // An ASSERT cannot be used in a function that returns a value, so a missing answer is
        // turned into a failed task instead of reading an empty optional.
        if (!task) return ServiceTask::Failed("no answer");
        // Activation is skipped after a failed fetch, so the values a test reads afterwards are
        // those that were current before it.
        if (task->IsSuccessful()) {
            bool activated = false;
            config.ActivateAsync([&](bool) { activated = true; });
            EXPECT_TRUE(WaitFor([&] { return activated; }));
        }
        return *task;
    }
    // Counts the log lines that begin with the document error's fixed opening; rfind from position
    // 0 equals 0 only for a match at the very start. The count covers the whole captured log and
    // not just the last fetch.
    int DocumentErrors() {
        int count = 0;
        for (const auto& entry : Logs().Entries())
            if (entry.line.rfind("DocumentRemoteConfig: the configuration document ", 0) == 0) ++count;
        return count;
    }

    std::shared_ptr<HttpClient> http;
};

TEST_F(DocumentRemoteConfigTest, ALocalDocumentIsFetchedAndActivated) {
    auto config = Config();
    WriteDocument(R"({"general_cloudsave_enabled": "False"})");
    EXPECT_TRUE(FetchAndActivate(*config).IsSuccessful());
    EXPECT_EQ(config->GetValue("general_cloudsave_enabled"), "False");
    EXPECT_EQ(config->GetValue("general_enabled"), "True") << "keys the document leaves out keep their default";
    EXPECT_EQ(config->Info().lastFetchStatus, IRemoteConfigService::LastFetchStatus::Success);
}

// A missing local file counts as a successful fetch and logs no error, so a game without the file
// simply runs on its defaults.
TEST_F(DocumentRemoteConfigTest, WithoutALocalDocumentThereIsNothingNew) {
    auto config = Config();
    EXPECT_TRUE(FetchAndActivate(*config).IsSuccessful());
    EXPECT_EQ(config->GetValue("general_cloudsave_enabled"), "True");
    EXPECT_EQ(Logs().ErrorCount(), 0);
}

// One refused document: the suffix of the test's name, the text written to the file, and a part of
// the error it must cause. PrintTo makes a failure show the name instead of the raw bytes of the
// struct.
struct BadDocument {
    const char* name;
    const char* text;
    const char* fault;
    friend void PrintTo(const BadDocument& c, std::ostream* os) { *os << c.name; }
};

// The fixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class BadDocumentTest : public DocumentRemoteConfigTest, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(BadDocumentTest, IsRefusedWholeWithOneLineAndTheCurrentValuesStay) {
    auto config = Config();
    // A good document is activated first so that the current value, "False", differs from the
    // default, "True". Otherwise keeping the current values could not be told from falling back to
    // the defaults.
    WriteDocument(R"({"general_cloudsave_enabled": "False"})");
    ASSERT_TRUE(FetchAndActivate(*config).IsSuccessful());
    WriteDocument(GetParam().text);
    const ServiceTask task = FetchAndActivate(*config);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_NE(task.error.find(GetParam().fault), std::string::npos) << task.error;
    // The good document added no such line, so the one counted belongs to the refusal.
    EXPECT_EQ(DocumentErrors(), 1);
    EXPECT_EQ(config->Info().lastFetchStatus, IRemoteConfigService::LastFetchStatus::Failure);
    EXPECT_EQ(config->Info().lastFetchFailureReason, IRemoteConfigService::FetchFailureReason::Error);
    EXPECT_EQ(config->GetValue("general_cloudsave_enabled"), "False");
    EXPECT_EQ(config->GetValue("general_enabled"), "True");
}

// The last document pairs a valid general_enabled of "False" with a misspelt key. The test still
// expects "True" for it, so the valid half must not get through either.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadDocumentTest,
    ::testing::Values(BadDocument{"NotJson", "{\"general_enabled\": ", "is not JSON"},
                      BadDocument{"NotAnObject", "[\"general_enabled\"]", "is not a JSON object"},
                      BadDocument{"ABoolean", R"({"general_enabled": false})", "that is not a text"},
                      BadDocument{"ANumber", R"({"general_enabled": "True", "general_cloudsave_enabled": 0})",
                                  "that is not a text"},
                      BadDocument{"AnUnknownKey", R"({"general_enabled": "False", "genral_cloudsave": "True"})",
                                  "names the unknown key \"genral_cloudsave\""}),
    [](const ::testing::TestParamInfo<BadDocument>& info) { return info.param.name; });

TEST_F(DocumentRemoteConfigTest, TheDocumentComesFromTheAddressOfTheSettings) {
    LoopbackServer server;
    server.http.Get("/config.json", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"general_enabled": "False"})", "application/json");
    });
    server.Start();
    // A decoy: the local file sets a different key from the served document, so reading it by
    // mistake would turn general_cloudsave_enabled to "False".
    WriteDocument(R"({"general_cloudsave_enabled": "False"})");
    auto config = Config(server.Url("/config.json"));
    EXPECT_TRUE(FetchAndActivate(*config).IsSuccessful());
    EXPECT_EQ(config->GetValue("general_enabled"), "False");
    EXPECT_EQ(config->GetValue("general_cloudsave_enabled"), "True") << "the local file is not read then";
    EXPECT_EQ(server.requests, 1);
}

TEST_F(DocumentRemoteConfigTest, AnErrorStatusOrATimeOutFailsTheFetch) {
    LoopbackServer server;
    server.http.Get("/broken.json", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
    server.http.Get("/slow.json", [](const httplib::Request&, httplib::Response& response) {
        // The answer comes after 1500 ms while the client is given 300 ms. The 1400 ms limit
        // checked below lies between the two, so a client that sat out the full answer would fail
        // it.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        response.set_content(R"({"general_enabled": "False"})", "application/json");
    });
    server.Start();
    auto broken = Config(server.Url("/broken.json"));
    const ServiceTask failed = FetchAndActivate(*broken);
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_NE(failed.error.find("HTTP status 500"), std::string::npos) << failed.error;

    // Started after the fetch of the broken document, so the measured time belongs to the slow
    // one.
    const auto start = std::chrono::steady_clock::now();
    auto slow = Config(server.Url("/slow.json"), 300);
    const ServiceTask late = FetchAndActivate(*slow);
    EXPECT_TRUE(late.IsFaulted());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1400)) << "the time-out ended it";
    EXPECT_EQ(slow->GetValue("general_enabled"), "True");
    // One line for the status 500 and one for the time-out; both configurations write to the same
    // captured log.
    EXPECT_EQ(DocumentErrors(), 2);
}

TEST_F(DocumentRemoteConfigTest, OnlyHttpAddressesAreEverRequested) {
    EXPECT_TRUE(HttpClient::IsAllowedUrl("https://config.example/general.json"));
    EXPECT_TRUE(HttpClient::IsAllowedUrl("HTTP://127.0.0.1:8080/c"));
    EXPECT_FALSE(HttpClient::IsAllowedUrl("file:///etc/passwd"));
    EXPECT_FALSE(HttpClient::IsAllowedUrl("ftp://config.example/c"));
    EXPECT_FALSE(HttpClient::IsAllowedUrl("https://"));
    EXPECT_FALSE(HttpClient::IsAllowedUrl("http:///no-host"));

    std::optional<HttpResponse> answer;
    // Send must refuse the address by itself, even when a caller has not asked IsAllowedUrl first.
    // The refusal still reaches the callback, so a waiting caller is not left hanging, and the
    // body is empty.
    HttpRequest request;
    request.url = "file:///etc/hostname";
    http->Send(request, [&](const HttpResponse& r) { answer = r; });
    // An ASSERT because the lines below read through the optional.
    ASSERT_TRUE(WaitFor([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->Ok());
    EXPECT_EQ(answer->body, "");
}

}  // namespace
