/*
 * Reads and writes a promoted game's text fields and fetches its picture. LoadGameImage is a
 * routine: it starts the request, waits until the callback has stored an answer, then registers
 * the picture and hands it on.
 */
#include "services/PromotedGame.h"

#include <memory>
#include <optional>

#include "data/XmlCodec.h"
#include "engine/ui/RuntimePictures.h"
#include "services/IWebRequestService.h"

void PromotedGame::ReadJson(const JsonCodec::Json& json) {
    JsonCodec::ReadField(json, "name", name);
    JsonCodec::ReadField(json, "package", package);
    JsonCodec::ReadField(json, "image", image);
    JsonCodec::ReadField(json, "message", message);
    JsonCodec::ReadField(json, "playStore", playStore);
    JsonCodec::ReadField(json, "iosStore", iosStore);
}

// Element names must match those in ReadXml, or a saved field is not found again.
void PromotedGame::WriteXml(pugi::xml_node e) const {
    XmlCodec::WriteElement(e, "name", name);
    XmlCodec::WriteElement(e, "package", package);
    XmlCodec::WriteElement(e, "image", image);
    XmlCodec::WriteElement(e, "message", message);
    XmlCodec::WriteElement(e, "playStore", playStore);
    XmlCodec::WriteElement(e, "iosStore", iosStore);
}

void PromotedGame::ReadXml(pugi::xml_node e) {
    XmlCodec::ReadField(e, "name", name);
    XmlCodec::ReadField(e, "package", package);
    XmlCodec::ReadField(e, "image", image);
    XmlCodec::ReadField(e, "message", message);
    XmlCodec::ReadField(e, "playStore", playStore);
    XmlCodec::ReadField(e, "iosStore", iosStore);
}

engine::Routine PromotedGame::LoadGameImage(std::function<void(const engine::Sprite&)> loaded) const {
    const std::string pictureName = "PromotedGames/" + package;
    // Shared by the routine and the callback, so an answer that arrives after the routine is gone
    // still has somewhere to go. The optional tells "no answer yet" from a failed one.
    auto answer = std::make_shared<std::optional<IWebRequestService::Answer>>();
    // The limit is 4u << 20 = 4194304 bytes; a larger picture counts as a failed transfer.
    IWebRequestService::Current().Get(image, kMaxPictureBytes,
                                      [answer](const IWebRequestService::Answer& a) { *answer = a; });
    auto answered = [answer] { return answer->has_value(); };
    co_await engine::WaitUntil(answered);
    if (!(*answer)->ok) co_return;
    // From the wait onwards only locals and loaded are used, no members, since the game may have
    // moved.
    const engine::Sprite picture = engine::RuntimePictures::Add(pictureName, (*answer)->body);
    if (picture && loaded) loaded(picture);
}
