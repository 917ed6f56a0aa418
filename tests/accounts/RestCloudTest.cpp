// What only the networked cloud can meet: a dropped connection, an error status, a slow server
// and a refused id token.
#include <gtest/gtest.h>

#include "accounts/fixtures/CloudServer.h"
#include "accounts/fixtures/CloudStoreFixture.h"

namespace {

using Json = ICloudDatabase::Json;

struct FaultCase {
    const char* name;
    void (*arm)(CloudServer&);
};

const FaultCase kFaults[] = {
    {"DroppedConnection", [](CloudServer& server) { server.dropNext = 1; }},
    {"Status500", [](CloudServer& server) { server.failNext = 1; }},
    {"SlowerThanTheTimeLimit", [](CloudServer& server) { server.delayNextMs = 3500; }},
};

}  // namespace

// The fixture's backend parameter is fixed to the networked one here.
class RestCloudTest : public CloudStoreFixture {};
INSTANTIATE_TEST_SUITE_P(Networked, RestCloudTest, ::testing::Values(CloudWorld::Kind::Rest), BackendName);

TEST_P(RestCloudTest, AFaultedReadFailsAndLeavesTheCloudCopy) {
    auto record = ayseStore->CreateEmptyData();
    record->SetDeviceID("phone-1");
    record->SetCoins(250);
    ASSERT_TRUE(Upload(*ayseStore, record));
    CloudServer& server = *world->Server();

    for (const FaultCase& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        fault.arm(server);
        logs.Clear();
        std::shared_ptr<IStorageData> value;
        EXPECT_EQ(ReadUserData(*ayseStore, &value), CloudReadOutcome::Failed);
        EXPECT_FALSE(value);
        EXPECT_TRUE(logs.Contains("FirebaseStorageService: RetrieveUserData has failed!"));
        EXPECT_FALSE(logs.Contains("User Data is missing"));
    }
    auto stored = Get(*DatabaseOf("ayse"), "users/" + ayse->UserId);
    ASSERT_EQ(stored.outcome, CloudReadOutcome::Found);
    EXPECT_EQ(stored.value["devID"], "phone-1");
    EXPECT_EQ(stored.value["sum"], Json::parse("[0,0,250,0]"));
}

TEST_P(RestCloudTest, ARefusedTokenIsRefreshedOnceAndTheRequestSentAgain) {
    ASSERT_TRUE(Upload(*ayseStore, ayseStore->CreateEmptyData()));
    CloudServer& server = *world->Server();
    const int refreshesBefore = server.tokenRefreshes;
    server.ExpireTokens();

    EXPECT_EQ(ReadDeviceId(*ayseStore), CloudReadOutcome::Missing);  // the record has no device id
    EXPECT_EQ(server.refusedTokens, 1);
    EXPECT_EQ(server.tokenRefreshes, refreshesBefore + 1);

    // The fresh token serves the next requests without another refresh.
    EXPECT_EQ(ReadDeviceId(*ayseStore), CloudReadOutcome::Missing);
    EXPECT_EQ(server.tokenRefreshes, refreshesBefore + 1);
    EXPECT_EQ(server.refusedTokens, 1);
}

TEST_P(RestCloudTest, ADeviceWithoutATokenFailsItsReads) {
    auto stranger = std::make_shared<FirebaseUser>(ayse->UserId);
    auto otherDevice = world->NewDevice("no-session");
    auto store = StoreOf(*otherDevice, stranger);  // its backend has nobody signed in
    EXPECT_EQ(ReadDeviceId(*store), CloudReadOutcome::Failed);
}

TEST_P(RestCloudTest, NoLogLineHoldsAToken) {
    CloudServer& server = *world->Server();
    server.ExpireTokens();
    server.failNext = 1;
    ReadDeviceId(*ayseStore);
    ReadDeviceId(*ayseStore);
    for (const auto& entry : logs.Entries()) {
        EXPECT_EQ(entry.line.find("id-"), std::string::npos) << entry.line;
        EXPECT_EQ(entry.line.find("refresh-"), std::string::npos) << entry.line;
        EXPECT_EQ(entry.line.find("auth="), std::string::npos) << entry.line;
    }
}
