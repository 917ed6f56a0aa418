/*
 * Requests pass a closure to Answer, which runs it on the spot or queues it in held for AnswerAll.
 * The closures read the outcome fields when they run, not when the request comes, so a test that
 * holds answers can still change the result afterwards. They also capture this, so the fake must
 * outlive the answers it holds.
 */
#pragma once
// A scriptable social-network wrapper: answers every request at once (or, with holdAnswers, when
// AnswerAll is called) with the outcome the test sets, and records what it was asked.
#include <functional>
#include <string>
#include <vector>

#include "accounts/IFacebookManager.h"
#include "engine/core/Component.h"

class FakeFacebookManager : public engine::Component, public IFacebookManager {
public:
    struct PictureRequest {
        std::string userID, type;
        int height = 0, width = 0;
    };

    bool loginSucceeds = true;
    bool shareSucceeds = true;
    bool inviteSucceeds = true;
    FBUserEntity user{"Ayse Demir", "10021"};
    std::vector<FBScoreEntity> scores;
    engine::Sprite picture{"Menu_Map01Picture", 128, 128};
    bool holdAnswers = false;

    std::vector<std::string> readPermissions, publishPermissions;
    std::vector<PictureRequest> pictureRequests;
    std::vector<std::pair<std::string, std::string>> shares, invites;
    int logOuts = 0;

    void Login(const std::vector<std::string>& read, const std::vector<std::string>& publish, Done callback) override {
        // A second login replaces both permission lists, while shares, invites and pictureRequests
        // grow by one entry a call.
        readPermissions = read;
        publishPermissions = publish;
        Answer([this, callback] { callback(loginSucceeds); });
    }
    void LogOut() override { ++logOuts; }
    void RetrieveScores(std::function<void(std::vector<FBScoreEntity>)> callback) override {
        Answer([this, callback] { callback(scores); });
    }
    void RetrieveUserEntity(std::function<void(FBUserEntity)> callback) override {
        Answer([this, callback] { callback(user); });
    }
    void RetrieveProfilePicture(const std::string& userID, const std::string& type, int height, int width,
                                std::function<void(engine::Sprite)> callback) override {
        pictureRequests.push_back({userID, type, height, width});
        Answer([this, callback] { callback(picture); });
    }
    void ShareLink(const std::string& link, const std::string& linkName, Done callback) override {
        shares.emplace_back(link, linkName);
        Answer([this, callback] { callback(shareSucceeds); });
    }
    void Invite(const std::string& message, const std::string& title, Done callback) override {
        invites.emplace_back(message, title);
        Answer([this, callback] { callback(inviteSucceeds); });
    }

    // Gives the held answers, in the order they were asked for (answers asked for meanwhile too).
    void AnswerAll() {
        while (!held.empty()) {
            // Copied and erased before it runs, because the answer may make a new request: its
            // push_back could move the vector's storage and leave a reference to the front
            // dangling.
            auto answer = held.front();
            held.erase(held.begin());
            answer();
        }
    }
    size_t HeldAnswers() const { return held.size(); }

private:
    // Without holdAnswers the callback runs inside the request, before that returns. Switching
    // holdAnswers off does not release what is already held; AnswerAll must still be called.
    void Answer(std::function<void()> answer) {
        if (holdAnswers) held.push_back(std::move(answer));
        else answer();
    }
    std::vector<std::function<void()>> held;
};
