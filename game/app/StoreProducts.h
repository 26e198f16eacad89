#pragma once
// The store's catalogue as the game knows it: the product identifier of each
// pay id, and the gift packs a restore recognises.

constexpr int kProductCount = 18;
constexpr int kProductIdSize = 50;
// Row i is the product of pay id i: diamond packs 0-5, gold packs 6-11,
// gift packs 12-17 (pay ids 10 and 11 name the same product).
extern const char productIds[kProductCount][kProductIdSize];

// A restored identifier and the gift pack's pay id it stands for.
struct RestoreProduct {
  const char* identifier;
  int payId;
};
constexpr int kRestoreProductCount = 4;
extern const RestoreProduct restoreProducts[kRestoreProductCount];

// The pay id a restored identifier stands for; -1 when it is none of them.
int restoredPayId(const char* identifier);
