#pragma once
// One player's score for the app, as a graph reply lists it.
#include "accounts/FBUserEntity.h"
#include "data/JsonCodec.h"

class FBScoreEntity {
public:
    int score = 0;
    FBUserEntity user;

    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadField(json, "score", score);
        JsonCodec::ReadField(json, "user", user);
    }
};
