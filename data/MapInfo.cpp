/*
 * Saves and restores a map's statistics in two forms, XML with the full field names and JSON with
 * short keys. Each form has a writer and a reader that must agree on every name, so a new
 * statistic has to be added to all four methods to survive both forms.
 */
#include "data/MapInfo.h"

#include "data/XmlCodec.h"

// The element names repeat the field names; renaming one here without ReadXml cuts off the values
// already saved under the old name.
void MapInfo::WriteXml(pugi::xml_node e) const {
    XmlCodec::WriteElement(e, "CompletedLevelCount", CompletedLevelCount);
    XmlCodec::WriteElement(e, "TotalStarCount", TotalStarCount);
    XmlCodec::WriteElement(e, "StarCountForLevels", StarCountForLevels);
    XmlCodec::WriteElement(e, "TotalServedCustomers", TotalServedCustomers);
    XmlCodec::WriteElement(e, "EarnedMoney", EarnedMoney);
    XmlCodec::WriteElement(e, "SpentCoinsToSlotUpgrade", SpentCoinsToSlotUpgrade);
    XmlCodec::WriteElement(e, "SpentCoinsToItemUpgrade", SpentCoinsToItemUpgrade);
    XmlCodec::WriteElement(e, "SpentDiamondsToSlotUpgrade", SpentDiamondsToSlotUpgrade);
    XmlCodec::WriteElement(e, "SpentDiamondsToItemUpgrade", SpentDiamondsToItemUpgrade);
    XmlCodec::WriteElement(e, "UpgradedSlotCount", UpgradedSlotCount);
    XmlCodec::WriteElement(e, "UpgradedItemCount", UpgradedItemCount);
}

void MapInfo::ReadXml(pugi::xml_node e) {
    XmlCodec::ReadField(e, "CompletedLevelCount", CompletedLevelCount);
    XmlCodec::ReadField(e, "TotalStarCount", TotalStarCount);
    XmlCodec::ReadField(e, "StarCountForLevels", StarCountForLevels);
    XmlCodec::ReadField(e, "TotalServedCustomers", TotalServedCustomers);
    XmlCodec::ReadField(e, "EarnedMoney", EarnedMoney);
    XmlCodec::ReadField(e, "SpentCoinsToSlotUpgrade", SpentCoinsToSlotUpgrade);
    XmlCodec::ReadField(e, "SpentCoinsToItemUpgrade", SpentCoinsToItemUpgrade);
    XmlCodec::ReadField(e, "SpentDiamondsToSlotUpgrade", SpentDiamondsToSlotUpgrade);
    XmlCodec::ReadField(e, "SpentDiamondsToItemUpgrade", SpentDiamondsToItemUpgrade);
    XmlCodec::ReadField(e, "UpgradedSlotCount", UpgradedSlotCount);
    XmlCodec::ReadField(e, "UpgradedItemCount", UpgradedItemCount);
}

// The Json type keeps insertion order, so the keys come out in the order of these lines. In the
// four spending keys the first capital is the currency and the second the target: "spentCSUpg" is
// coins on slots, "spentDIUpg" diamonds on items.
JsonCodec::Json MapInfo::ToJson() const {
    JsonCodec::Json j = JsonCodec::Json::object();
    j["compLvlCt"] = CompletedLevelCount;
    j["tStarCt"] = TotalStarCount;
    j["starCtLvls"] = JsonCodec::Write(StarCountForLevels);
    j["tServCus"] = TotalServedCustomers;
    j["earnedMoney"] = EarnedMoney;
    j["spentCSUpg"] = SpentCoinsToSlotUpgrade;
    j["spentCIUpg"] = SpentCoinsToItemUpgrade;
    j["spentDSUpg"] = SpentDiamondsToSlotUpgrade;
    j["spentDIUpg"] = SpentDiamondsToItemUpgrade;
    j["upgSCt"] = UpgradedSlotCount;
    j["upgICt"] = UpgradedItemCount;
    return j;
}

// Counters absent from the JSON keep the value the record had before the call, so reading into a
// used record mixes old and new numbers.
void MapInfo::ReadJson(const JsonCodec::Json& j) {
    JsonCodec::ReadField(j, "compLvlCt", CompletedLevelCount);
    JsonCodec::ReadField(j, "tStarCt", TotalStarCount);
    // The one key that has to be there: without it this throws after the two counts above were
    // assigned and before the rest are read. The list is replaced whole and its length is not
    // checked, so an array of two entries leaves two, not the four of a new record.
    JsonCodec::ReadRequired(j, "starCtLvls", StarCountForLevels);
    JsonCodec::ReadField(j, "tServCus", TotalServedCustomers);
    JsonCodec::ReadField(j, "earnedMoney", EarnedMoney);
    JsonCodec::ReadField(j, "spentCSUpg", SpentCoinsToSlotUpgrade);
    JsonCodec::ReadField(j, "spentCIUpg", SpentCoinsToItemUpgrade);
    JsonCodec::ReadField(j, "spentDSUpg", SpentDiamondsToSlotUpgrade);
    JsonCodec::ReadField(j, "spentDIUpg", SpentDiamondsToItemUpgrade);
    JsonCodec::ReadField(j, "upgSCt", UpgradedSlotCount);
    JsonCodec::ReadField(j, "upgICt", UpgradedItemCount);
}
