#pragma once
// A map's food items ("Data/{0}/ItemInfoList" with the map's data folder).
#include <memory>
#include <vector>

#include "data/ItemInfo.h"
#include "data/JsonCodec.h"

class ItemInfoList {
public:
    std::vector<std::shared_ptr<ItemInfo>> ItemInfos;

    // A new list holding the same rows.
    void Clone(const ItemInfoList& cloneFrom) { ItemInfos = cloneFrom.ItemInfos; }

    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadRequired(json, "ItemInfos", ItemInfos); }
};
