/*
 * Starts purchases and restores for the controller. PayForproduct and PayForrestore check the
 * network first. requestProductData maps payProductIndex through productIds into controller_.iapid
 * and asks the store for that product with this object as delegate. The store's answer then adds
 * the payment, or on failure shows an alert and ends the wait. Each request starts the
 * controller's waiting indicator once it is sent, and the destructor cancels this delegate's
 * outstanding product requests.
 */
#include "game/app/ControllerPurchases.h"

#include "engine/base/CCLog.h"
#include "game/app/StoreProducts.h"
#include "game/runtime/ShellServices.h"

ControllerPurchases::ControllerPurchases(GameViewConTronller& controller, host::Store& store)
    : controller_(controller), store_(store) {}

ControllerPurchases::~ControllerPurchases() { store_.cancelProductsRequests(this); }

void ControllerPurchases::PayForproduct() {
  if (!controller_.isNetworkReachable()) {
    controller_.showNetworkAlert();
    return;
  }
  requestProductData();
}

void ControllerPurchases::PayForrestore() {
  if (!controller_.isNetworkReachable()) {
    controller_.showNetworkAlert();
    return;
  }
  RequestRestroeProduct();
}

void ControllerPurchases::notSupported() {
  controller_.showAlertWithTitle("Game not Support purchase!",
                                 "The current device does not support purchase, which this sample requires.");
}

void ControllerPurchases::requestProductData() {
  // The pay id indexes the product table: one from outside it buys nothing.
  if (payProductIndex < 0 || payProductIndex >= kProductCount) {
    e2d::engineLog("no product for pay id %d", payProductIndex);
    return;
  }
  // Stored before the payment check, so iapid keeps this product even on a device that cannot pay.
  controller_.iapid = productIds[payProductIndex];
  if (!store_.canMakePayments()) {
    notSupported();
    return;
  }
  store_.requestProducts({controller_.iapid}, this);
  controller_.startWaiting();
}

void ControllerPurchases::RequestRestroeProduct() {
  if (!store_.canMakePayments()) {
    notSupported();
    return;
  }
  store_.restoreCompletedTransactions();
  controller_.startWaiting();
}

void ControllerPurchases::productsResponse(const std::vector<host::StoreProduct>& products) {
  e2d::engineLog("ProductsRequest did receiveResponse");
  e2d::engineLog("the count of products is %d", static_cast<int>(products.size()));
  for (const host::StoreProduct& p : products) {
    e2d::engineLog("%s", p.description.c_str());
    e2d::engineLog("%s", p.productIdentifier.c_str());
  }
  // Pays for controller_.iapid, not for an entry of products, so an empty response still adds the
  // payment.
  store_.addPayment(controller_.iapid);
}

void ControllerPurchases::productsRequestFailed(const std::string& description) {
  controller_.showAlert("Alert", description, "Close", false);
  // Nothing else would end the wait: the game would stay frozen.
  controller_.stopWaiting();
}
