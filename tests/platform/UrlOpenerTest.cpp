/*
 * Checks which links UrlOpener::OpenURL passes to the installed opener and which it refuses. The
 * fixture installs a HeadlessUrlOpener through the static UrlOpener::Set and keeps a shared
 * pointer to it, so a test calls OpenURL and then reads openCount() and lastUrl() from the same
 * object.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/host/HeadlessUrlOpener.h"
#include "engine/host/UrlOpener.h"
#include "engine/util/LogCapture.h"

using namespace engine;

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        opener = std::make_shared<HeadlessUrlOpener>();
        UrlOpener::Set(opener);
    }
    void TearDown() override { UrlOpener::Set(nullptr); }
    std::shared_ptr<HeadlessUrlOpener> opener;
};

struct Case {
    const char* url;
    bool opens;
};

TEST_F(UrlOpenerTest, OpensOnlyMailTelephoneStoreAndWebLinks) {
    const Case cases[] = {
        {"mailto:support@example.com?subject=Hello", true},
        {"tel:+905551234567", true},
        {"market://details?id=com.example.game", true},
        {"itms-apps://itunes.apple.com/app/id123", true},
        {"http://example.com", true},
        {"https://example.com/page?a=1", true},
        {"HTTPS://EXAMPLE.COM", true},  // schemes are case-insensitive
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"market:details?id=x", false},  // the store scheme needs its "//"
        {"example.com", false},
        {" https://example.com", false},
        {"https://", false},  // a scheme alone names nothing
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A fresh capture for each row, made before the call, so that a refusal logged for an
        // earlier link cannot satisfy this row's check.
        LogCapture log;
        // One opener serves the whole table and its count keeps growing, so each row compares with
        // the value just before its call: the third accepted link takes it from 2 to 3.
        int before = opener->openCount();
        EXPECT_EQ(UrlOpener::OpenURL(c.url), c.opens);
        EXPECT_EQ(opener->openCount(), before + (c.opens ? 1 : 0));
        if (c.opens) {
            EXPECT_EQ(opener->lastUrl(), c.url);
            EXPECT_TRUE(log.Entries().empty());
        } else {
            EXPECT_TRUE(log.Contains("UrlOpener: refused")) << "a refused link is logged";
        }
    }
}

TEST_F(UrlOpenerTest, RefusedLinkLeavesTheLastOpenedOne) {
    LogCapture log;
    UrlOpener::OpenURL("https://example.com/a");
    UrlOpener::OpenURL("intent://scan#Intent;end");
    EXPECT_EQ(opener->lastUrl(), "https://example.com/a");
    EXPECT_EQ(opener->openCount(), 1);
}

}  // namespace
