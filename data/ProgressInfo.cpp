/*
 * Builds, compares and converts the player's overall progress record. Two vectors hold one number
 * per map, and the scalars beside them cover the whole account. The record has two forms, XML and
 * JSON, and each writer has a reader that must use the same names, or the field is not found
 * again.
 */
#include "data/ProgressInfo.h"

#include <algorithm>

#include "data/CommonDataManager.h"
#include "data/XmlCodec.h"
#include "engine/util/Format.h"

ProgressInfo::ProgressInfo() : ProgressInfo(CommonDataManager::TOTAL_MAP_COUNT) {}

// A negative mapCount gives empty vectors; without the clamp, -1 cast to size_t would ask for a
// huge allocation. With 3, both vectors start as {0, 0, 0}.
ProgressInfo::ProgressInfo(int mapCount)
    : CompletedLevelCounts(static_cast<size_t>(std::max(0, mapCount)), 0),
      TotalStarCounts(static_cast<size_t>(std::max(0, mapCount)), 0),
      appStartDate(engine::DateTime::Now()) {}

bool ProgressInfo::operator==(const ProgressInfo& o) const {
    // Kind() is compared besides the date itself, so two records showing the same date but of
    // different kinds are unequal.
    return CompletedLevelCounts == o.CompletedLevelCounts && TotalStarCounts == o.TotalStarCounts &&
           appStartDate == o.appStartDate && appStartDate.Kind() == o.appStartDate.Kind() &&
           PlayCountForExp == o.PlayCountForExp && ReferrerID == o.ReferrerID && isPurchaser == o.isPurchaser;
}

void ProgressInfo::WriteXml(pugi::xml_node e) const {
    XmlCodec::WriteElement(e, "CompletedLevelCounts", CompletedLevelCounts);
    XmlCodec::WriteElement(e, "TotalStarCounts", TotalStarCounts);
    XmlCodec::WriteElement(e, "appStartDate", appStartDate);
    XmlCodec::WriteElement(e, "PlayCountForExp", PlayCountForExp);
    XmlCodec::WriteElement(e, "ReferrerID", ReferrerID);
    XmlCodec::WriteElement(e, "isPurchaser", isPurchaser);
}

void ProgressInfo::ReadXml(pugi::xml_node e) {
    XmlCodec::ReadField(e, "CompletedLevelCounts", CompletedLevelCounts);
    XmlCodec::ReadField(e, "TotalStarCounts", TotalStarCounts);
    XmlCodec::ReadField(e, "appStartDate", appStartDate);
    XmlCodec::ReadField(e, "PlayCountForExp", PlayCountForExp);
    XmlCodec::ReadField(e, "ReferrerID", ReferrerID);
    XmlCodec::ReadField(e, "isPurchaser", isPurchaser);
}

JsonCodec::Json ProgressInfo::ToJson() const {
    JsonCodec::Json j = JsonCodec::Json::object();
    // The JSON names are shorter than the XML ones and belong to stored records; renaming one here
    // needs the same change in ReadJson and loses the value in records already written.
    j["compLvl"] = JsonCodec::Write(CompletedLevelCounts);
    j["tStar"] = JsonCodec::Write(TotalStarCounts);
    j["appStartDate"] = JsonCodec::Write(appStartDate);
    j["pCountExp"] = PlayCountForExp;
    j["referrer"] = ReferrerID;
    j["isPurchaser"] = isPurchaser;
    return j;
}

void ProgressInfo::ReadJson(const JsonCodec::Json& j) {
    // The two per-map arrays are required, while the fields below go through ReadField as optional
    // ones.
    JsonCodec::ReadRequired(j, "compLvl", CompletedLevelCounts);
    JsonCodec::ReadRequired(j, "tStar", TotalStarCounts);
    JsonCodec::ReadField(j, "appStartDate", appStartDate);
    JsonCodec::ReadField(j, "pCountExp", PlayCountForExp);
    JsonCodec::ReadField(j, "referrer", ReferrerID);
    JsonCodec::ReadField(j, "isPurchaser", isPurchaser);
}

std::string ProgressInfo::InstallTimeText() const {
    return engine::Format("{0:D4}{1:D2}{2:D2}", appStartDate.Year(), appStartDate.Month(), appStartDate.Day());
}
