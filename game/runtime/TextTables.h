#pragma once
// The game's fixed texts in English and simplified Chinese: loading tips,
// captions, questions, notices, attribute names and tutorial prompts.
//
// How to read them with gameLanguage (0 English, 1 Chinese):
//  - a two-element table {English, Chinese}: table[gameLanguage];
//  - a pair of arrays ending in En and Cn: the En array for 0, the Cn array
//    otherwise, at the same index (both have the same length);
//  - a pair of single texts (txtTipsTitleEn/Cn, guideFlyEn/Cn): likewise;
//  - a text of one language only (txtOpenChestEn, txtSellAskEn,
//    txtRefineMaxedCn) is read as it is whatever the language.
// Texts are UTF-8. They are built before the program runs and never change;
// readers copy a text before they change or combine it.
#include <string>

extern const std::string txtTipsTitleEn;
extern const std::string tipLinesEn[7];
extern const std::string tipLinesCn[7];
extern const std::string txtTipsTitleCn;
extern const std::string txtLost[2];
extern const std::string txtGain[2];
extern const std::string txtGoldUnit[2];
extern const std::string txtDeleteSave[2];
extern const std::string txtNo[2];
extern const std::string txtConfirm[2];
extern const std::string txtReturn[2];
extern const std::string txtLevel[2];
extern const std::string txtPurchaseSuccess[2];
extern const std::string txtFail[2];
extern const std::string txtEnchantsCaption[2];
extern const std::string txtSlotCaption[2];
extern const std::string txtExcellent[2];
extern const std::string txtRefineCaption[2];
extern const std::string txtAttack[2];
extern const std::string txtDefence[2];
extern const std::string txtNoMaterial[2];
extern const std::string txtRefineUp[2];
extern const std::string txtRefineSame[2];
extern const std::string txtRefineDown[2];
extern const std::string txtNoGold[2];
extern const std::string txtNoDiamonds[2];
extern const std::string txtCost[2];
extern const std::string txtGold[2];
extern const std::string txtBought[2];
extern const std::string txtCannotBuy[2];
extern const std::string txtSkillCaption[2];
extern const std::string txtSkillNotOpen[2];
extern const std::string txtResetSkillsAsk[2];
extern const std::string txtResetStatsAsk[2];
extern const std::string txtNoMission[2];
extern const std::string txtReached[2];
extern const std::string txtNotReached[2];
extern const std::string txtHpFull[2];
extern const std::string txtMpFull[2];
extern const std::string txtHpPotionWait[2];
extern const std::string txtMpPotionWait[2];
extern const std::string txtWrongClass[2];
extern const std::string txtLevelTooLow[2];
extern const std::string txtRefineMaxed[2];
extern const std::string txtNone[2];
extern const std::string txtConsumeAsk[2];
extern const std::string txtOpenChestEn;
extern const std::string txtDiamond[2];
extern const std::string txtNoMana[2];
extern const std::string txtSellAskEn;
extern const std::string txtSold[2];
extern const std::string txtAlreadyEquipped[2];
extern const std::string txtCannotSell[2];
extern const std::string txtEquipped[2];
extern const std::string txtNotOpen[2];
extern const std::string txtTryTomorrow[2];
extern const std::string txtRewardTaken[2];
extern const std::string txtDailyRewardOk[2];
extern const std::string txtQuitAsk[2];
extern const std::string attrNamesEn[17];
extern const std::string attrNamesCn[17];
extern const std::string guideEquipEn[4];
extern const std::string guideEquipCn[4];
extern const std::string guideEnchantEn[6];
extern const std::string guideEnchantCn[6];
extern const std::string guideRefineEn[5];
extern const std::string guideRefineCn[5];
extern const std::string guideEnchaseEn[6];
extern const std::string guideEnchaseCn[6];
extern const std::string guideStatusEn[6];
extern const std::string guideStatusCn[6];
extern const std::string guideControlsEn[3];
extern const std::string guideControlsCn[3];
extern const std::string guideSkillEn[9];
extern const std::string guideSkillCn[9];
extern const std::string guideFlyEn;
extern const std::string guideFlyCn;
extern const std::string txtRefineMaxedCn;
extern const std::string txtNoStatusPoints[2];
extern const std::string txtWeaponOnly[2];
extern const std::string txtCannotRefine[2];
extern const std::string txtCannotEnchase[2];
extern const std::string txtNoEnchant[2];
extern const std::string txtNoGem[2];
extern const std::string txtCannotUse[2];
extern const std::string txtNotEnoughItem[2];
extern const std::string txtUseSuccess[2];
extern const std::string txtItem[2];
extern const std::string txtPointAdded[2];
extern const std::string txtDone[2];
extern const std::string txtNoSkillPoints[2];
extern const std::string txtSkillMaxed[2];
extern const std::string txtNeedPrevSkill[2];
extern const std::string txtSkillNotLearnt[2];
extern const std::string txtNoFlyHere[2];
extern const std::string txtEnchaseOk[2];
extern const std::string txtEnchantOk[2];
extern const std::string txtRefineOk[2];
extern const std::string txtCombineOk[2];
extern const std::string txtTrialFlightsUsed[2];
extern const std::string txtNoRefineStone[2];
extern const std::string txtNoShopHere[2];
extern const std::string txtNeedNetwork[2];
extern const std::string txtRewards[2];
extern const std::string txtSureRefine[2];

// Two tables beside the set that nothing reads: 220 empty texts, and 1,384
// one-character texts (seven marks, 1,372 ideographs in rising code-point
// order from U+4E00 to U+9F99 taking in every ideograph the texts above use,
// then five full-width marks).
extern const std::string blankTextTable[220];
extern const std::string cjkGlyphTable[1384];
