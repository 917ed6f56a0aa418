/*
 * Stores the record in two forms: XML with both lists, and JSON with the stars alone under a short
 * key.
 */
#include "data/LevelUnlockInfo.h"

#include "data/XmlCodec.h"

void LevelUnlockInfo::WriteXml(pugi::xml_node e) const {
    XmlCodec::WriteElement(e, "LevelStars", LevelStars);
    XmlCodec::WriteElement(e, "PlayCountForStar", PlayCountForStar);
}

void LevelUnlockInfo::ReadXml(pugi::xml_node e) {
    XmlCodec::ReadField(e, "LevelStars", LevelStars);
    XmlCodec::ReadField(e, "PlayCountForStar", PlayCountForStar);
}

JsonCodec::Json LevelUnlockInfo::ToJson() const {
    JsonCodec::Json j = JsonCodec::Json::object();
    j["lvlStars"] = JsonCodec::Write(LevelStars);
    return j;
}

// PlayCountForStar stays as it was, so its length can differ from that of the stars just read.
void LevelUnlockInfo::ReadJson(const JsonCodec::Json& j) {
    JsonCodec::ReadRequired(j, "lvlStars", LevelStars);
}
