#pragma once
// One SQLite file of the accounts with the thread that alone touches it: the embedded cloud's
// tree and identities and the desktop profiles are kept in it. Jobs run one after another, off
// the main thread; a job reports to the game through engine::MainThreadQueue. The file is
// opened on the thread by the first job; a file that cannot be opened fails every job.
//   file->Run([done](AccountsFile::Open* open, const std::string& error) { ... Post(done) ... });
#include <functional>
#include <memory>
#include <string>

#include "accounts/CloudTreeStore.h"
#include "accounts/IdentityStore.h"
#include "accounts/ProfileStore.h"
#include "accounts/SqliteConnection.h"
#include "services/BackgroundWorker.h"

class AccountsFile {
public:
    struct Open {
        explicit Open(const std::string& path, int busyTimeoutMs)
            : connection(path, busyTimeoutMs), tree(connection), identities(connection), profiles(connection) {}
        SqliteConnection connection;
        CloudTreeStore tree;
        IdentityStore identities;
        ProfileStore profiles;
    };
    // open is none (and error says why) when the file cannot be opened.
    using Job = std::function<void(Open* open, const std::string& error)>;

    // busyTimeoutMs bounds the wait for a file another process is writing.
    explicit AccountsFile(std::string path, int busyTimeoutMs = 5000);
    ~AccountsFile();  // waits for the running job; drops the others
    AccountsFile(const AccountsFile&) = delete;
    AccountsFile& operator=(const AccountsFile&) = delete;

    void Run(Job job);
    void WaitUntilIdle() { worker.WaitUntilIdle(); }
    const std::string& Path() const { return path; }

private:
    std::string path;
    int busyTimeoutMs;
    std::unique_ptr<Open> open;  // the worker's alone
    BackgroundWorker worker;     // last: stopped before what its jobs use
};
