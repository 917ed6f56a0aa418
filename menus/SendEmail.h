#pragma once
// Composes the support e-mail: a subject with the game's name and a body that asks for the
// message above a block of device and account details, opened as a mail link.
#include <string>

#include "engine/core/Component.h"

class SendEmail : public engine::Component {
public:
    std::string firebaseID;  // the signed-in player's cloud user id; empty for a guest
    // Settings of the game, authored.
    std::string supportAddress = "support@velmoragames.com";
    std::string productName = "Brisola Kitchen";

    const std::string& FirebaseID() const { return firebaseID; }
    void SetFirebaseID(const std::string& id) { firebaseID = id; }

    void EmailUs();
    // The URL-escaped text (unreserved characters kept, a blank as "%20").
    static std::string MyEscapeURL(const std::string& url);
    // The mail's body before escaping.
    std::string Body() const;

    void Configure(const engine::FieldReader& fields) override;
};
