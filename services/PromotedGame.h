#pragma once
// One game of the promoted-games list, the same members in the downloaded JSON and the saved
// XML; two are the same game when their package ids are equal. The picture is loaded apart and
// is neither read nor written.
#include <functional>
#include <string>

#include <pugixml.hpp>

#include "data/JsonCodec.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Sprite.h"

class PromotedGame {
public:
    static constexpr const char* XmlTypeName = "PromotedGame";
    static constexpr size_t kMaxPictureBytes = 4u << 20;

    std::string name;
    std::string package;  // the game's application id
    std::string image;    // the address of its picture
    std::string message;
    std::string playStore;  // the store link the install button opens
    std::string iosStore;   // kept, not used
    engine::Sprite imageSprite;

    bool operator==(const PromotedGame& other) const { return package == other.package; }
    const std::string& GetStoreLink() const { return playStore; }
    // Requests the picture at image and hands it to loaded unless the transfer failed. The
    // routine keeps copies of what it needs: the game itself may move meanwhile.
    engine::Routine LoadGameImage(std::function<void(const engine::Sprite&)> loaded) const;

    void ReadJson(const JsonCodec::Json& json);
    void WriteXml(pugi::xml_node element) const;
    void ReadXml(pugi::xml_node element);
};
