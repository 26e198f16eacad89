// The goods screen's touch handling: the hot zones of the open panel and
// what each code does.
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/TextTables.h"
#include "game/screens/GoodsTables.h"
#include "game/screens/Toast.h"
#include "game/screens/UI_Goods.h"
#include "game/world/Game.h"

namespace {

// One hot zone of a panel: a w x h rectangle centred on part `part` of
// frame `frame` of the layout group (popup group when popup is set).
struct Zone {
  // slot is the canvas touch-zone index this zone fills; code is the value resolveTouch reports
  // when the zone is hit, which actOnCode then dispatches.
  int slot;
  bool popup;
  int frame, part;
  int w, h;
  int code;
};

// Main panel: 642 and 643 turn to equipment page 1 and page 0, and 641 and 640 step the item list
// back and forward; these take slots 21 to 24.
const Zone kMainZones[] = {
    {21, false, 17, 0, 40, 40, 642}, {22, false, 17, 1, 40, 40, 643},
    {23, false, 20, 2, 40, 40, 641}, {24, false, 20, 1, 40, 40, 640},
};
// Equipment menu on popup frame 3: 637 closes it, 630 to 634 equip, inlay, enchant, refine and
// describe, and 652 sells.
const Zone kEquipMenuZones[] = {
    {1, true, 3, 6, 60, 60, 637},   {2, true, 3, 1, 160, 30, 630}, {3, true, 3, 2, 160, 30, 631},
    {4, true, 3, 3, 160, 30, 632},  {5, true, 3, 4, 160, 30, 633}, {6, true, 3, 5, 160, 30, 634},
    {8, true, 3, 7, 60, 30, 652},
};
// Item menu for stacks: 635 uses the item, 636 describes it, 653 sells it and 637 closes.
const Zone kItemMenuZones[] = {
    {1, true, 3, 6, 60, 60, 637}, {2, true, 6, 1, 160, 30, 635},
    {3, true, 6, 2, 160, 30, 636}, {5, true, 6, 6, 60, 30, 653},
};
const Zone kDescriptionZones[] = {{1, false, 34, 1, 60, 60, 638}};
// Enchant panel: 638 goes back to the menu, 720 applies the chosen scroll, and 713 and 714 page
// the scroll picker forward and back.
const Zone kEnchantZones[] = {
    {1, false, 32, 2, 60, 60, 638}, {2, false, 32, 20, 100, 60, 720},
    {3, false, 20, 7, 60, 60, 713}, {4, false, 20, 8, 60, 60, 714},
};
// Inlay panel: 820 sets the chosen gem, 813 and 814 page the gem picker, and 815 to 817 pick
// socket 0 to 2.
const Zone kInlayZones[] = {
    {1, false, 31, 2, 60, 60, 638}, {2, false, 31, 17, 100, 60, 820},
    {3, false, 20, 7, 60, 60, 813}, {4, false, 20, 8, 60, 60, 814},
    {5, false, 35, 2, 44, 44, 815}, {6, false, 36, 2, 44, 44, 816}, {7, false, 37, 2, 44, 44, 817},
};
// Refine panel: 830 and 831 both call refine and differ only in its last argument.
const Zone kRefineZones[] = {
    {1, false, 33, 14, 60, 60, 638}, {2, false, 33, 9, 60, 60, 830}, {3, false, 33, 4, 60, 60, 831},
};

}  // namespace

// Slots restart from 0 for each panel, so only the zones of the open nPanel are live; codes stay
// fixed across panels, so actOnCode needs no panel check.
void UI_Goods::registerZones() {
  // A zone whose anchor the layout lacks is left out.
  auto zones = [&](const auto& table) {
    for (const Zone& z : table) {
      centredZone(z.slot, z.popup ? pCanvas->pUiGroup1 : pCanvas->pUiGroup24, z.frame, z.part, z.w, z.h, z.code);
    }
  };
  // Lays out consecutive slots, parts and codes: cells(1, 1, 23, 4, 40, 600) gives slots 1 to 4 on
  // parts 23 to 26 with codes 600 to 603, which actOnCode turns into tabs 0 to 3.
  auto cells = [&](int firstSlot, int frame, int firstPart, int count, int size, int firstCode) {
    for (int i = 0; i < count; ++i) {
      centredZone(firstSlot + i, pCanvas->pUiGroup24, frame, firstPart + i, size, size, firstCode + i);
    }
  };
  switch (nPanel) {
    case kPanelNone:
      // Code -7 clears the stat deltas and closes the screen.
      centredZone(0, pCanvas->pUiGroup24, 1, 30, 40, 40, -7);
      cells(1, 1, 23, 4, 40, 600);
      // Each grid cell's code is 610 plus its cell index; actOnCode's default branch turns it back
      // into the index for touchCell.
      cells(5, 1, 33, kGridCells, 40, 610);
      zones(kMainZones);
      break;
    case kPanelMenu:
      if (nMenuKind == 0) {
        zones(kEquipMenuZones);
      } else {
        zones(kItemMenuZones);
      }
      break;
    case kPanelDescription: zones(kDescriptionZones); break;
    case kPanelEnchant:
      zones(kEnchantZones);
      // The scroll picker's slots start at 5, after the four fixed enchant zones, with codes 701
      // upward.
      cells(5, 32, 3, kPickerCells, 44, 701);
      break;
    case kPanelInlay:
      zones(kInlayZones);
      // The gem picker starts at slot 8 because the inlay panel's seven fixed zones hold slots 1
      // to 7.
      cells(8, 31, 3, kPickerCells, 44, 801);
      break;
    case kPanelRefine: zones(kRefineZones); break;
    default: break;
  }
}

void UI_Goods::handleTouch(int code, int levelState, int touch) {
  (void)levelState;
  // Whenever a tutorial flag is set, runTutorial returns true, so none of the normal handling
  // below runs during a tutorial.
  if (runTutorial(touch)) return;
  if (fadeInTick()) return;
  pCanvas->clearTouchZones();
  // Zones are cleared on every call but only rebuilt on a new touch, with a cool-down of 8 and the
  // page size refreshed first.
  if (touch != 0) {
    nPageSize = listCellCount(0, 0);
    pGame->nTouchCooldown = 8;
    pCanvas->clearTouch();
    registerZones();
  }
  // The menu bar takes the touch first on the main panel; a code clicks.
  if (resolveTouch(touch, nPanel == kPanelNone, false, &code)) return;
  actOnCode(code);
}

// Runs after each code actOnCode handles, except on the early returns that leave the touch
// pending.
void UI_Goods::endGoodsTouch() {
  endTouch();
  menuTab = 1;
}

void UI_Goods::touchTab(int t) {
  nCell = -1;
  if (t != nTab) {
    // On page 0 tab t is category t; on page 1 tabs 0 to 2 are categories 3 to 5 and tab 3 is the
    // stacks. Page 1, tab 1 gives category 4.
    nCategory = static_cast<int16_t>(nEquipPage == 0 ? t : (t < 3 ? t + 3 : kStacksCategory));
    buildItemList(2, nCategory);
    nTab = t;
    itemSource = 0;
    prepareItemDetail();
  } else if (nCategory != kStacksCategory) {
    if (wornRecord(nCategory) != nullptr) {
      nPanel = kPanelMenu;
      nMenuKind = 0;
    } else {
      itemSource = 0;
      prepareItemDetail();
    }
  }
  nListPage = 0;
}

void UI_Goods::touchCell(int m) {
  // Stat deltas are cleared on both paths, so no stale comparison survives a cell touch.
  for (int32_t& d : nStatDelta) d = 0;
  // A second touch on the selected cell opens the menu: the item menu for stacks, the equipment
  // menu otherwise.
  if (m == nCell) {
    nMenuKind = nCategory == kStacksCategory ? 1 : 0;
    nPanel = kPanelMenu;
    return;
  }
  itemSource = 1;
  nCell = m;
  // nSelected is an index into the whole list: cell 2 on list page 1 is 2 + kGridCells.
  nSelected = static_cast<int16_t>(m + kGridCells * nListPage);
  prepareItemDetail();
  // With nTab at -1, the next tab touch counts as a change and rebuilds the list.
  nTab = -1;
}

// Returns false only when the item has no sockets, after its toast, so actOnCode returns without
// ending the touch; stack categories return true without opening anything.
bool UI_Goods::openInlayPanel() {
  if (nCategory >= kStacksCategory) return true;
  // nCell -1 means the worn item of the category is shown (itemSource 0) rather than a grid cell.
  if (nCell == -1) {
    itemSource = 0;
  } else {
    itemSource = 1;
    nSelected = static_cast<int16_t>(nCell + kGridCells * nListPage);
  }
  prepareItemDetail();
  // The count is zeroed before loadSockets, so the test below sees zero when the item has no
  // sockets.
  nSocketCount = 0;
  loadSockets();
  if (nSocketCount == 0) {
    showToast(byLanguage(txtCannotEnchase).c_str());
    return false;
  }
  buildGemList();
  selectGem(0);
  nGemCell = nSocket = nGemPage = 0;
  nPanel = kPanelInlay;
  return true;
}

void UI_Goods::openEnchantPanel() {
  // Only category 0 can be enchanted; any other category gets a toast and the panel stays shut.
  if (nCategory != 0) {
    showToast(byLanguage(txtWeaponOnly).c_str());
    return;
  }
  if (nCell == -1) {
    itemSource = 0;
    nCategory = 0;
  } else {
    itemSource = 1;
    nSelected = static_cast<int16_t>(nCell + kGridCells * nListPage);
  }
  prepareItemDetail();
  loadEnchantment();
  buildScrollList();
  selectScroll(0);
  nScrollCell = nScrollPage = 0;
  nPanel = kPanelEnchant;
}

void UI_Goods::openDescription() {
  if (nCell != -1) {
    itemSource = 1;
    nSelected = static_cast<int16_t>(nCell + kGridCells * nListPage);
    loadItemIcon(nSelected);
    // Stacks get the short detail, equipment the full description.
    if (nCategory == kStacksCategory) {
      prepareItemDetail();
    } else {
      prepareFullDescription();
    }
  } else if (nCategory < kStacksCategory) {
    itemSource = 0;
    nSelected = nCategory;
    loadItemIcon(nCategory);
    prepareFullDescription();
  }
  nPanel = kPanelDescription;
}

void UI_Goods::turnEquipPage(int page) {
  nEquipPage = page;
  nTab = 0;
  // Page 0 starts at category 0 and page 1 at category 3, matching touchTab's mapping for tab 0.
  nCategory = static_cast<int16_t>(page == 0 ? 0 : 3);
  buildItemList(2, nCategory);
  itemSource = 0;
  nCell = -1;
  nSelected = 0;
}

void UI_Goods::turnPickerPage(int code, bool gems) {
  XPlayer* hero = pGame->player;
  const int count = gems ? hero->nGemCount : hero->nScrollCount;
  int32_t& page = gems ? nGemPage : nScrollPage;
  int32_t& cell = gems ? nGemCell : nScrollCell;
  // last is count / kPickerCells, and the page is clamped to 0..last. Codes ending in 13 (713,
  // 813) go forward, the others back.
  const int last = count / kPickerCells;
  if (code % 100 == 13) {
    page = page + 1 > last ? last : page + 1;
  } else {
    page = page - 1 < 0 ? 0 : page - 1;
  }
  // The picker returns to its first cell, and the first entry of the new page is selected.
  cell = 0;
  if (gems) {
    selectGem(kPickerCells * page);
  } else {
    selectScroll(kPickerCells * page);
  }
}

void UI_Goods::actOnCode(int code) {
  const size_t listLength = pItemList.size();
  switch (code) {
    case -7:
      for (int32_t& d : nStatDelta) d = 0;
      closeScreen();
      break;
    case 600: case 601: case 602: case 603: touchTab(code - 600); break;
    case 630:
      // nCell -1 means the shown item is already worn, so equipping is refused with a toast.
      if (nCell == -1) {
        showToast(byLanguage(txtAlreadyEquipped).c_str());
      } else {
        equipOrUse(0, false);
      }
      break;
    case 631:
      // A refused inlay returns before endGoodsTouch, so the touch is not ended.
      if (!openInlayPanel()) return;
      break;
    case 632: openEnchantPanel(); break;
    case 633:
      // Categories above 6 cannot be refined.
      if (nCategory > 6) {
        showToast(byLanguage(txtCannotRefine).c_str());
      } else {
        nPanel = kPanelRefine;
        prepareItemDetail();
        loadRefineMaterials();
      }
      break;
    case 634: case 636: openDescription(); break;
    case 635:
      // Using works only on a selected stack item.
      if (nCategory == kStacksCategory && nSelected != -1) equipOrUse(2, false);
      break;
    case 637: nPanel = kPanelNone; break;
    // 638 backs out of the description, enchant, inlay and refine panels to the menu, rebuilding
    // the item detail.
    case 638:
      nPanel = kPanelMenu;
      prepareItemDetail();
      break;
    // The list page is clamped to nListLastPage forward and to 0 back.
    case 640: nListPage = nListPage + 1 > nListLastPage ? nListLastPage : nListPage + 1; break;
    case 641: nListPage = nListPage - 1 < 0 ? 0 : nListPage - 1; break;
    case 642: turnEquipPage(1); break;
    case 643: turnEquipPage(0); break;
    case 652: case 653:
      if (!sellSelection()) return;
      break;
    case 713:
      // Forward paging of scrolls is ignored while the count is below kPickerCells; 714 has no
      // such check.
      if (pGame->player->nScrollCount / kPickerCells == 0) return;
      turnPickerPage(code, false);
      break;
    case 714: turnPickerPage(code, false); break;
    case 720:
      useScroll();
      break;
    case 813:
      // The same guard for gems: with fewer than kPickerCells gems, 813 does nothing.
      if (pGame->player->nGemCount / kPickerCells == 0) return;
      turnPickerPage(code, true);
      break;
    case 814: turnPickerPage(code, true); break;
    case 815: case 816: case 817: nSocket = code - 815; break;
    case 820:
      useGem();
      break;
    case 830: case 831: refine(0, 1, 0, code == 831); break;
    default:
      if (code >= 610 && code < 610 + kGridCells) {
        const int m = code - 610;
        // A repeat touch on the selected cell whose index lies outside the list is dropped, so an
        // empty cell never opens the menu.
        if (m == nCell && (nSelected < 0 || static_cast<size_t>(nSelected) >= listLength)) return;
        touchCell(m);
      } else if (code >= 701 && code < 701 + kPickerCells) {
        nScrollCell = code - 701;
        // The picker cell is made absolute by adding kPickerCells per page before selection.
        selectScroll(nScrollCell + kPickerCells * nScrollPage);
      } else if (code >= 801 && code < 801 + kPickerCells) {
        nGemCell = code - 801;
        selectGem(nGemCell + kPickerCells * nGemPage);
      }
      break;
  }
  endGoodsTouch();
}
