#pragma once
// The cloud record of the tests: the store's own record, kept as the JSON of the cloud store
// ("devID", "sum", "dmC", "pInf", "dmLI", "mInf", "mPurc", "mUnl", "mUpg", "mAch", "dBon").
#include "accounts/FirebaseStorageData.h"

using FakeStorageData = FirebaseStorageService::FirebaseStorageData;
