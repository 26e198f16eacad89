/*
 * Builds store descriptions as JSON text: a full one with product outcomes, restores, pending
 * products and a frame delay, one of errors, an empty object, and three broken in one place.
 */
#include <nlohmann/json.hpp>

#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(store_description) {
  nlohmann::json full = {{"canMakePayments", true},
                         {"products", {{"zarn1En_l_1", "purchased"}, {"zarn1En_g_680k", {{"failed", 5}}},
                                       {"zarn1_libao_4", "deferred"}, {"zarn1En_l_3", "cancelled"}}},
                         {"restore", {"zarn1_libao_4"}},
                         {"pendingAtStart", {"zarn1En_l_1"}},
                         {"delayFrames", 2}};
  seeds.add("full.json", full.dump());
  // Both the products request and the restore fail here, the restore with a code beside its error
  // text.
  nlohmann::json failing = {{"productsRequestError", "no network"},
                            {"restore", {{"error", "cancelled"}, {"code", 2}}}};
  seeds.add("errors.json", failing.dump());
  seeds.add("empty.json", "{}");
  // Descriptions refused at an entry past the first, and one that is no
  // object: each refusal says what is wrong.
  nlohmann::json badRestore = full;
  badRestore["restore"] = {{"error", 3}};
  seeds.add("restore-error-not-text.json", badRestore.dump());
  nlohmann::json badDelay = full;
  badDelay["delayFrames"] = -1;
  seeds.add("delay-below-zero.json", badDelay.dump());
  // The full description wrapped in a one-element array, so the top level is no object.
  seeds.add("a-list.json", nlohmann::json::array({full}).dump());
}
