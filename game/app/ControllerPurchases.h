#pragma once
// The root view controller's purchases and restores: the network check, the
// product request for the pay id's product, the payment, the restore
// request, and the answers of the product request.
//
// Owned by the controller (its store part); holds the controller and the
// store it talks to, both of which outlive it. Main thread only.
#include <string>
#include <vector>

#include "game/app/GameViewConTronller.h"
#include "host/store.h"

class ControllerPurchases : public ControllerStore, public host::ProductsRequestDelegate {
 public:
  ControllerPurchases(GameViewConTronller& controller, host::Store& store);
  ~ControllerPurchases() override;

  // The network check, then requestProductData; the network alert without a
  // network.
  void PayForproduct() override;
  // The network check, then RequestRestroeProduct.
  void PayForrestore() override;
  // Asks the store for the product of payProductIndex and starts waiting.
  void requestProductData();
  // Asks the store to restore earlier purchases and starts waiting.
  void RequestRestroeProduct();

  // productsRequest:didReceiveResponse: pays for iapid, listed or not.
  void productsResponse(const std::vector<host::StoreProduct>& products) override;
  // request:didFailWithError: the "Alert" alert, and the wait ends.
  void productsRequestFailed(const std::string& description) override;

 private:
  // The silent notice for a device that allows no payments.
  void notSupported();

  GameViewConTronller& controller_;
  host::Store& store_;
};
