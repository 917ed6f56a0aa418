/*
 * Fills one customer from its JSON object, with AcceptedItems read as required.
 */
#include "data/CustomerData.h"

void CustomerData::ReadJson(const JsonCodec::Json& j) {
    JsonCodec::ReadField(j, "CustomerCreationTime", CustomerCreationTime);
    JsonCodec::ReadRequired(j, "AcceptedItems", AcceptedItems);
}
