#pragma once
// The two clouds the desktop can use. The embedded one keeps its tree, accounts and rules in an
// accounts file of this machine and needs no network; the networked one speaks the realtime
// database's and the identity provider's REST protocols to the addresses of the settings.
#include <memory>
#include <string>

#include "accounts/AccountsFile.h"
#include "accounts/DatabaseRules.h"
#include "accounts/EmbeddedFirebaseAuth.h"
#include "accounts/ICloudBackend.h"
#include "accounts/RestFirebaseAuth.h"
#include "services/HttpClient.h"

class EmbeddedCloudBackend : public ICloudBackend {
public:
    EmbeddedCloudBackend(std::shared_ptr<AccountsFile> file, DatabaseRules rules, const std::string& sessionPath);

    IFirebaseAuth& Auth() override { return *auth; }
    std::shared_ptr<ICloudDatabase> Database(const FirebaseUser& user) override;
    const std::shared_ptr<AccountsFile>& File() const { return file; }

private:
    std::shared_ptr<AccountsFile> file;
    std::shared_ptr<const DatabaseRules> rules;
    std::shared_ptr<EmbeddedFirebaseAuth> auth;
};

class NetworkedCloudBackend : public ICloudBackend {
public:
    NetworkedCloudBackend(std::shared_ptr<HttpClient> http, std::string databaseUrl, RestFirebaseAuth::Endpoints endpoints);

    IFirebaseAuth& Auth() override { return *auth; }
    std::shared_ptr<ICloudDatabase> Database(const FirebaseUser& user) override;

private:
    std::shared_ptr<HttpClient> http;
    std::string databaseUrl;
    long timeoutMs;
    std::shared_ptr<RestFirebaseAuth> auth;
};
