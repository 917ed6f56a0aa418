#pragma once
// The cloud database kept in the embedded accounts file, as one signed-in user sees it: every
// request runs on the file's thread in one transaction, is judged by the database rules with
// the user's own account as "auth", and answers on the main thread. A busy or broken file, a
// refused request or a bad key is a failure, never an empty answer.
#include <memory>
#include <optional>
#include <string>

#include "accounts/AccountsFile.h"
#include "accounts/DatabaseRules.h"
#include "accounts/ICloudDatabase.h"

class EmbeddedCloudDatabase : public ICloudDatabase {
public:
    EmbeddedCloudDatabase(std::shared_ptr<AccountsFile> file, std::shared_ptr<const DatabaseRules> rules, std::string uid);

    void Get(const CloudPath& path, ReadDone done) override;
    void Set(const CloudPath& path, Json value, WriteDone done) override;
    void SetRawJson(const CloudPath& path, std::string json, WriteDone done) override;
    void Update(const CloudPath& path, std::vector<std::pair<CloudPath, Json>> children, WriteDone done) override;
    void Claim(const CloudPath& path, std::function<void(bool)> done) override;

private:
    // The values (or the JSON text of one, when json is set) go to the file's thread.
    void Apply(std::vector<std::pair<CloudPath, Json>> values, std::optional<std::string> json, WriteDone done);

    std::shared_ptr<AccountsFile> file;
    std::shared_ptr<const DatabaseRules> rules;
    std::string uid;
};
