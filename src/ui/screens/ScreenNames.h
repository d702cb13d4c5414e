/*
 * Lists the values by which screens are requested, layered and animated. The managers count from 0
 * to EnumCount to preload templates, so the name lists must run from 0 without gaps, and renaming
 * a member changes which template is looked up.
 */
#pragma once
// The names of every screen, by family. A member's name is the name of the screen's template in the bundle
// "prefabs"; the depth enumerations index the layer nodes of the UI root.

#include "engine/core/Enum.h"

namespace chalk {

CHALK_ENUM(WindowName, Window_Start = 0, Window_ChooseLevel, Window_HangUp, Window_TeacherOffice);
CHALK_ENUM(GameViewName, GameView_HangUp = 0, GameView_Riddle, GameView_Educate, GameView_Answer, GameView_Excavate);
CHALK_ENUM(PopWindowName, Pop_Setting = 0, Pop_Sign, Pop_AwardByAds_HP, Pop_MonthTest, Pop_FinalTest, Pop_Riddle_Suc,
           Pop_Riddle_AllRight, Pop_Riddle_Fail, Pop_Riddle_Hint, Pop_Educate_Bonus, Pop_Educate_Fail,
           Pop_OffLineBonus, Pop_GetStudent, Pop_ClassCommittee, Pop_LvUpBonus, Pop_MoreGame, Pop_SyncServerTime,
           Pop_UnReliable, Pop_NewVersion, Pop_StudentRetrieve, Pop_AnswerContinue, Pop_AnswerBonus,
           Pop_AnswerSupplement, Pop_AnswerUnlock, Pop_AnswerSupplementByStudent, Pop_ExceptionalStudent,
           Pop_NewExStudentUnlock, Pop_AnswerFuncUnlockHint, Pop_Mission, Pop_MissionBonusDouble,
           Pop_LocalNotification, Pop_TeacherInfo, Pop_PrepareLessons, Pop_TeacherList, Pop_GotoLvCheck,
           Pop_ProfessionalUp, Pop_RecallItems, Pop_OfficeHelp, Pop_ExcavateAddTriggerTimes, Pop_SaveError,
           Pop_LoadError, Pop_ExcavateResult_ItemsBonus, Pop_ExcavateResult_Point, Pop_ItemsCollectionComplete,
           Pop_GotoTeacherOffice, Pop_ClearLeveUpCD, Pop_ExcavateGameTimesAdd, Pop_OpenSchoolMaster,
           Pop_UseItem_Drink, Pop_ExcavateFuncLimited, Pop_NewTeacherUnlock, Pop_RateUs, Pop_AwardByAds_Key,
           Pop_PlaneBonus, Pop_TimeMachine, Pop_OpenSchoolMasterGP, Pop_ClassCommitteeGP, Pop_Shop,
           Pop_MoreGameGP);

// Lowest layer first; a value past the last panel ends up on the last one, so Top shares a panel
// with Chat if the root has three.
CHALK_ENUM(Depth, Down = 0, Mid, Chat, Top);
CHALK_ENUM(GameViewDepth, Bottom = 0, Center, Top);
// With this single value, pop-ups go to the first pop-up panel.
CHALK_ENUM(PopDepth, SimplePop = 0);
// Chooses the motion built in CreateEffect, whose default branch serves SlightExpand and would
// serve a new value without its own case.
CHALK_ENUM(PopEffectType, Scale = 0, Top2Center, SlightExpand);

}  // namespace chalk
