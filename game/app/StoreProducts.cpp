/*
 * Fixed tables from pay id to store identifier and from restore identifier to gift pack pay id,
 * searched linearly.
 */
#include "game/app/StoreProducts.h"

#include <cstring>

const char productIds[kProductCount][kProductIdSize] = {
    "zarn1En_d_60",   "zarn1En_d_200",  "zarn1En_d_800",  "zarn1En_d_1200", "zarn1En_d_2700",
    "zarn1En_d_4800", "zarn1En_g_15k",  "zarn1En_g_50k",  "zarn1En_g_210k", "zarn1En_g_320k",
    "zarn1En_g_680k", "zarn1En_g_680k", "zarn1En_l_1",    "zarn1En_l_2",    "zarn1En_l_3",
    "zarn1En_l_4",    "zarn1En_l_5",    "zarn1En_l_6",
};

// Only the last four gift packs (pay ids 14-17) are recognised when restoring.
const RestoreProduct restoreProducts[kRestoreProductCount] = {
    {"zarn1_libao_3", 14},
    {"zarn1_libao_4", 15},
    {"zarn1_libao_5", 16},
    {"zarn1_libao_6", 17},
};

// Exact match only; any other identifier gives -1.
int restoredPayId(const char* identifier) {
  for (const RestoreProduct& r : restoreProducts)
    if (std::strcmp(identifier, r.identifier) == 0) return r.payId;
  return -1;
}
