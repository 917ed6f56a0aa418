/*
 * Builds the two clouds, each pairing one sign-in object kept by the backend with a new database
 * object for each Database call.
 */
#include "accounts/CloudBackends.h"

#include "accounts/EmbeddedCloudDatabase.h"
#include "accounts/RestCloudDatabase.h"

// The file is read through this->file because the parameter has already been moved from by then.
EmbeddedCloudBackend::EmbeddedCloudBackend(std::shared_ptr<AccountsFile> file, DatabaseRules rules,
                                           const std::string& sessionPath)
    : file(std::move(file)),
      rules(std::make_shared<const DatabaseRules>(std::move(rules))),
      auth(std::make_shared<EmbeddedFirebaseAuth>(this->file, sessionPath)) {}

std::shared_ptr<ICloudDatabase> EmbeddedCloudBackend::Database(const FirebaseUser& user) {
    return std::make_shared<EmbeddedCloudDatabase>(file, rules, user.UserId);
}

// timeoutMs is copied before endpoints is moved into auth; the declaration order of the members
// guarantees it.
NetworkedCloudBackend::NetworkedCloudBackend(std::shared_ptr<HttpClient> http, std::string databaseUrl,
                                             RestFirebaseAuth::Endpoints endpoints)
    : http(http), databaseUrl(std::move(databaseUrl)), timeoutMs(endpoints.timeoutMs),
      auth(std::make_shared<RestFirebaseAuth>(http, std::move(endpoints))) {}

std::shared_ptr<ICloudDatabase> NetworkedCloudBackend::Database(const FirebaseUser&) {
    return std::make_shared<RestCloudDatabase>(http, databaseUrl, timeoutMs, auth);
}
