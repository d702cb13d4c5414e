/*
 * Names the events that features send and listen for through EventCentre, all in one enum built by
 * CHALK_ENUM. A sender and its listeners meet only when both use the same member, and they must
 * also agree on the arguments that travel with it. GameManager shows both forms:
 * OnModulesInited_NoArgs is broadcast alone, while OnAppPause carries an OnAppPauseArgs.
 */
#pragma once
// Every event of the game bus. The bus key is the member's name; the numbers are never used as keys.

#include "engine/core/Enum.h"

namespace chalk {

// Because the name is the key, renaming a member renames its event, while adding one in the middle
// only shifts the numbers after it. Names that differ only in their ending are separate events: a
// listener on OnCompleteRiddleGame hears nothing when OnCompleteRiddleGame_NoArgs is sent, so a
// sender that wants to reach both has to broadcast both.
CHALK_ENUM(GameEventType, OnModulesInited_NoArgs = 0, OnServerTimeSynced_NoArgs, PerSecond_NoArgs,
           PerFrame_NoArgs, OnAppPause, OnAppExit_NoArgs, OnLanguageChanged_NoArgs, OnPassDayInGame_NoArgs,
           PreparePointChanged_NoArgs, OnPrepareComplete, OnEnterRiddleGame, OnEnterHangUpGame_NoArgs,
           OnRiddleStepComplete_NoArgs, OnRiddleStepFail_NoArgs, OnCompleteRiddleGame,
           OnCompleteRiddleGame_NoArgs, OnFirstCompleteRiddleGame_NoArgs, OnEducateSuc_NoArgs,
           AnswerSupplement_NoArgs, OnGetAnswerBonus_NoArgs, OnPopMonthTestComplete_NoArgs,
           OnPatrolStart_NoArgs, OnAddCmTime_NoArgs, OnAddCmTimeFromPop_NoArgs, OnGetStudent_NoArgs,
           MonthTestDone_NoArgs, OnCloseRiddleGame_NoArgs, OnCloseRiddleHelpBox_NoArgs, PopNotificationClose,
           PopFinalTestComplete, OnMissionComplete, OnMissionProgressUpdate, OnCharacterLevelUp,
           OnCharacterLevelUpFirst, OnUnlockCharacter, OnItemLvUp, OnChangeLearnPoint, OnChangeStarPoint,
           OnChangeHP_NoArgs, OnEducateFail, OnSignSuc, OnAllRightSelect, OnPatrolFinish_NoArgs,
           EducateBonusHP, PayHint, AnswerStartPlay, OnGetADHint, OnGetHpInShop, OnNoticeGetHPInShop,
           AD_MonthTest, AD_FinalTest, AD_OffLine, OnGetOffLineBonus, AD_UnlockLevel, AD_ItemLevelUpContinue,
           AnswerContinue, StartPlayReward, RewardNotFill, PlayRewardSuc, RewardClosed_Noargs,
           AchieveComplete, AchieveProgressUpdate, AchieveGetBonus, OnClickNotification, OnTeacherLevelUp,
           OnTeacherUnlocked, OnTeacherStartPrepare, TeacherProfessionalUp, HandleExcavateBlock,
           BreakExcavateBlock, ExcavateGetTreasure, UpdateHandleTimes, LoadError, SaveError,
           SchoolMasterAddTime, SchoolMasterWorkStart, SchoolMasterWorkEnd, OnPlayerPickUpBulb,
           OnGetPreparePointBonus, OnAddItem, OnUseItemSuc, OnUseDrink, GuideCompleteStep, GuideCompleteAll,
           OnItemFragFullCollected, PlayerHandle_ClassroomStartOverlap, OnEnterExcavateGame, OnAddItemFrag,
           OnChooseRateUsButton, OnKeyCountChanged, OnGetRiddleGift, OnUseKeyForHint, OnIAPPurchaseSuc,
           OnSchoolMasterEternalActiveToggle, OnClasscommitteeEternalActiveChanged, GuideStart);

}  // namespace chalk
