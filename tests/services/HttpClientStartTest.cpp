// When the HTTP client opens libcurl: with the first job handed to its thread, not when it is
// made, so that a game that sends nothing before its first frame never waits for the library.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "services/HttpClient.h"

namespace {

bool CurlIsLoaded() {
    void* handle = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

TEST(HttpClientStartTest, TheNetworkLibraryOpensWithTheFirstJobNotWithTheClient) {
    if (CurlIsLoaded()) GTEST_SKIP() << "an earlier test of this process opened libcurl";
    HttpClient client;
    client.WaitUntilIdle();
    EXPECT_FALSE(client.IsUp());
    EXPECT_FALSE(CurlIsLoaded()) << "a client that was handed nothing opened libcurl";

    bool ran = false;
    client.RunOnClientThread([&] { ran = true; });
    client.WaitUntilIdle();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(client.IsUp());
    EXPECT_TRUE(CurlIsLoaded());
}

}  // namespace
