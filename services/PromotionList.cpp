/*
 * Saves and reads the games under one element name, which both directions must share.
 */
#include "services/PromotionList.h"

#include "data/XmlCodec.h"

void PromotionList::WriteXml(pugi::xml_node e) const { XmlCodec::WriteElement(e, "games", games); }

void PromotionList::ReadXml(pugi::xml_node e) { XmlCodec::ReadField(e, "games", games); }
