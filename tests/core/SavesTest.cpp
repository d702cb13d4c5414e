/*
 * Drives the save layer from end to end in the fixture's data directory: documents are written
 * encrypted, read back, damaged, backed up and refused, and the stored bytes are compared as well
 * as the return values. Save and BackUp write two separate files per class. Load tries the main
 * file, then the backup, and hands out a reset document when neither can be used. The error flags
 * and the refusal switch are static members of LocalDataManager, not part of a document.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/EconomyHooks.h"
#include "core/events/EventCentre.h"
#include "core/saves/FileManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/LocalDataManager.h"
#include "core/saves/PlayState.h"
#include "engine/core/JsonFields.h"
#include "sdk/SdkFixture.h"
#include "support/LogGuard.h"

namespace chalk {
namespace {

namespace fs = std::filesystem;

class Saves : public test::SdkFixture {
 protected:
  // Returns the raw bytes, byte-order mark included. A file that cannot be opened also gives an
  // empty string, so an empty result means absent or empty.
  std::string Stored(const std::string& className, bool backup = false) {
    std::ifstream in(DataPath(backup ? LocalDataManager::GetFileBackupPath(className)
                                     : LocalDataManager::GetFileLocalPath(className)),
                     std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Plants arbitrary content without passing through the encryption. The temporary stream closes
  // at the end of the statement, so the bytes are written before the next load reads them.
  void Put(const std::string& relative, const std::string& content) {
    fs::create_directories(fs::path(DataPath(relative)).parent_path());
    std::ofstream(DataPath(relative), std::ios::binary | std::ios::trunc) << content;
  }
  // Load hands over the document through a callback and returns whether it came from a file. The
  // lambda captures a local by reference, so this works because the callback runs before Load
  // returns.
  std::unique_ptr<PlayerData> LoadPlayer(bool* fromFile = nullptr) {
    std::unique_ptr<PlayerData> loaded;
    bool used =
        LocalDataManager::Load<PlayerData>([&](std::unique_ptr<PlayerData> d) { loaded = std::move(d); });
    if (fromFile) *fromFile = used;
    return loaded;
  }
};

TEST_F(Saves, FileNamesAndCipherAreTheInstalledOnes) {
  // Existing saves are found by these names, so a change in how they are derived from the class
  // name would leave old files unread.
  EXPECT_EQ(LocalDataManager::GetFileLocalPath("PlayerData"), "Local/41C10392C93502D1");
  EXPECT_EQ(LocalDataManager::GetFileBackupPath("PlayerData"), "Local/A0984E119BAB6250");

  PlayerData data;
  data.keyConut = 7;
  data.learnPoint = "12.5";
  ASSERT_TRUE(LocalDataManager::Save(data));
  const std::string stored = Stored("PlayerData");
  ASSERT_EQ(stored.substr(0, 3), "\xEF\xBB\xBF");  // UTF-8 with a byte-order mark

  // The openssl command reads it with the documented key and IV.
  Put("cipher.b64", stored.substr(3));
  // Decrypting with a separate program catches a changed cipher, which a round trip through the
  // class's own code would not. The -K and -iv options take hexadecimal digits, 64 for the 32-byte
  // key and 32 for the 16-byte vector, and -A reads the Base64 as a single line.
  const std::string command =
      "openssl enc -d -aes-256-cbc -base64 -A -K " +
      std::string("7472656c7669782e7472656c7669782e7472656c7669782e7472656c7669782e") +
      " -iv 7472656c7669782e7472656c7669782e -in " + DataPath("cipher.b64");
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string plain;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) plain.append(buffer, n);
  // The exit status is checked before the text, so a failed decryption is not mistaken for a
  // missing field.
  ASSERT_EQ(pclose(pipe), 0);
  EXPECT_NE(plain.find("\"keyConut\":7"), std::string::npos) << plain;
  EXPECT_NE(plain.find("\"learnPoint\":\"12.5\""), std::string::npos);
  EXPECT_NE(plain.find("\"ClassCommitteeEternalActive\":true"), std::string::npos);
}

TEST_F(Saves, FirstStartResetsAndSavesEveryDocumentWithoutAnError) {
  // The controller receives the bare address and still holds it when the test has ended; a local
  // object would leave that pointer dangling.
  static GameConfig config;
  config.DefaultHP = 12;
  config.DefaultLearnPoint = 50;
  config.MatriculateCycle = 100;
  config.LimitOutlineBonus = 120;
  LocalConfigsCtrl::Instance()._GameConfig = &config;
  // The character table in an order of its own, one id twice.
  auto characters = std::make_unique<CharacterConfigs>();
  ASSERT_TRUE(
      FromJson(R"({"characterConfigs": [{"ID": "1003"}, {"ID": "1001"}, {"ID": "1003"}, {"ID": "1002"}]})",
               *characters));
  // The table has to be in place before Initialize, because the fresh play state takes its
  // character records from it.
  LocalConfigsCtrl::Instance()._CharacterConfigs = std::move(characters);
  auto& documents = LocalDataCtrl::Instance();
  documents.Initialize();
  EXPECT_TRUE(documents.IsNewGuy());
  EXPECT_FALSE(LocalDataManager::_LoadError);
  EXPECT_FALSE(LocalDataManager::_SaveError);
  const PlayerData& player = *documents._PlayerData;
  EXPECT_EQ(player.keyConut, 3);
  ASSERT_EQ(player.studentTotal.size(), 1u);
  EXPECT_EQ(player.heartPoint, 12);
  EXPECT_EQ(player.learnPoint, "50");
  EXPECT_FLOAT_EQ(player.dayRemaining, 100);
  EXPECT_EQ(player.lastRecoverHP_Timestamp, 1700000000);
  for (const char* name : {"GameSettings", "PlayerData", "PlayState", "SignDataRecord", "RedPointData",
                           "AchieveState", "AdPlayDatas", "DailyDatas"})
    EXPECT_FALSE(Stored(name).empty()) << name;
  // A fresh play state holds no riddle level (the first is open without one) and one locked record per
  // configured character, in the table's order, before any feature has asked for one.
  PlayState& play = *documents._PlayState;
  EXPECT_TRUE(play.PlayRiddleStates._List.empty());
  EXPECT_EQ(play.PlayRiddleStates.FindLastUnlockID(), 1001);
  std::vector<std::string> ids;
  for (const auto& record : play.OwnCharacterState._DicCharacters) {
    ids.push_back(record->ID);
    EXPECT_EQ(record->Level, -1) << record->ID;
    EXPECT_FALSE(record->IsUnlock) << record->ID;
  }
  // The repeated 1003 yields one record at its first position: 1003, 1001, 1003, 1002 becomes
  // 1003, 1001, 1002.
  EXPECT_EQ(ids, (std::vector<std::string>{"1003", "1001", "1002"}));
  EXPECT_NE(Stored("PlayState").size(), 0u);
  // The controller is a singleton, so the table is dropped to keep these rows out of later tests.
  LocalConfigsCtrl::Instance()._CharacterConfigs.reset();

  // The 15-second backup writes the backups.
  Frames(60 * 16);
  // At 60 frames a second, 960 frames make 16 seconds, one more than the interval.
  EXPECT_FALSE(Stored("PlayerData", true).empty());
}

TEST_F(Saves, DamagedMainFileFallsBackToTheBackupOrResets) {
  // The count 9 differs from the 3 of a reset document, so the value loaded below tells a
  // recovered backup from a reset.
  PlayerData good;
  good.keyConut = 9;
  ASSERT_TRUE(LocalDataManager::Save(good));
  ASSERT_TRUE(LocalDataManager::BackUp(good));
  const std::string mainPath = LocalDataManager::GetFileLocalPath("PlayerData");
  // Kept without the three bytes of the mark, so the cases can cut and splice the cipher text
  // itself and put the mark back in front.
  const std::string validCipher = Stored("PlayerData").substr(3);
  struct Case {
    const char* what;
    std::string content;
  };
  // The cases break different stages. The last two decrypt properly and fail on the JSON they
  // contain. In the third, 8 Base64 characters stand for 6 bytes, so just the first 16-byte cipher
  // block changes: the start of the text comes out wrong while its end still decrypts.
  const Case damaged[] = {
      {"not Base64", "\xEF\xBB\xBF!!!! not base64 ####"},
      {"truncated", "\xEF\xBB\xBF" + validCipher.substr(0, validCipher.size() / 2)},
      {"wrong key", "\xEF\xBB\xBF" + LocalDataManager::Encrypt("{}").substr(0, 8) + validCipher.substr(8)},
      {"wrongly typed",
       "\xEF\xBB\xBF" + LocalDataManager::Encrypt(R"({"keyConut":"many","studentTotal":5})")},
      {"not an object", "\xEF\xBB\xBF" + LocalDataManager::Encrypt("[1,2,3]")},
  };
  for (const Case& c : damaged) {
    test::ExpectLog("存档损坏");
    Put(mainPath, c.content);
    bool fromFile = false;
    auto loaded = LoadPlayer(&fromFile);
    ASSERT_TRUE(loaded) << c.what;
    // The backup counts as a file too: Load returns true, and the error flag stays down because a
    // document was recovered.
    EXPECT_TRUE(fromFile) << c.what;
    EXPECT_EQ(loaded->keyConut, 9) << c.what;
    EXPECT_FALSE(LocalDataManager::_LoadError) << c.what;
    EXPECT_EQ(Stored("PlayerData"), c.content) << c.what;  // left until the next save
  }

  // Without a backup: a load error, a report, and a reset document that is saved.
  test::ExpectLog("存档重置");
  fs::remove(DataPath(LocalDataManager::GetFileBackupPath("PlayerData")));
  Put(mainPath, "\xEF\xBB\xBF garbage");
  // Starts as true, so the false expected below can only come from Load.
  bool fromFile = true;
  auto reset = LoadPlayer(&fromFile);
  EXPECT_FALSE(fromFile);
  EXPECT_EQ(reset->keyConut, 3);
  EXPECT_TRUE(LocalDataManager::_LoadError);
  // The report folder is named after the clock's current second and holds a Save entry beside the
  // info text.
  EXPECT_TRUE(fs::exists(DataPath("Dev/1700000000/Save")));
  EXPECT_NE(FileManager::ReadFile("Dev/1700000000/info").find("存档重置"), std::string::npos);
  // This load finds the reset document that the previous one saved, so it needs no further report.
  EXPECT_EQ(LoadPlayer()->keyConut, 3);

  // An empty main file is simply absent: the backup (now rewritten) is used, with no report.
  Put(mainPath, "");
  EXPECT_EQ(LoadPlayer()->keyConut, 3);
}

TEST_F(Saves, TwoReportsInOneSecondShareTheirFolder) {
  test::ExpectLog("first");
  test::ExpectLog("second");
  LocalDataManager::LoadError("first");
  LocalDataManager::LoadError("second");
  // Both reports go to the same info file. The second has to add to it, since overwriting would
  // lose the first message.
  const std::string info = FileManager::ReadFile("Dev/1700000000/info");
  EXPECT_NE(info.find("first"), std::string::npos);
  EXPECT_NE(info.find("second"), std::string::npos);
}

TEST_F(Saves, FailedWritesAreReportedAndKeepTheOldFile) {
  test::ExpectLog("failed");
  PlayerData data;
  data.keyConut = 1;
  ASSERT_TRUE(LocalDataManager::Save(data));
  ASSERT_TRUE(LocalDataManager::BackUp(data));
  // Both files hold count 1 at this point. The failed writes try to store 2, so unchanged bytes
  // show that a write that fails does not leave a partial file in place of the last good one.
  const std::string before = Stored("PlayerData"), backupBefore = Stored("PlayerData", true);
  data.keyConut = 2;
  fileSystem->FailAtForTesting(platform::DesktopFileSystem::Step::Write);  // a full disk, say
  EXPECT_FALSE(LocalDataManager::Save(data));
  EXPECT_FALSE(LocalDataManager::BackUp(data));  // the write's own result, not true
  EXPECT_EQ(Stored("PlayerData"), before);
  EXPECT_EQ(Stored("PlayerData", true), backupBefore);
}

TEST_F(Saves, RefusedAfterTheSaveErrorPopUp) {
  test::ExpectLog("已禁止写入");
  PlayerData data;
  ASSERT_TRUE(LocalDataManager::Save(data));
  const std::string before = Stored("PlayerData");
  // The switch belongs to the class, not to the document, and stops both the main file and the
  // backup from being written.
  LocalDataManager::RefuseSave = true;
  data.keyConut = 42;
  EXPECT_FALSE(LocalDataManager::Save(data));
  EXPECT_FALSE(LocalDataManager::BackUp(data));
  EXPECT_EQ(Stored("PlayerData"), before);
}

TEST_F(Saves, KeyIsASettingWithTheInstalledDefault) {
  // The key is looked up again when Encrypt runs: the same text gives another cipher as soon as
  // other settings are installed.
  Install(R"({"saves": {"key_32": "abcdefghabcdefghabcdefghabcdefgh", "iv_16": "abcdefghabcdefgh"}})");
  const std::string cipher = LocalDataManager::Encrypt("{}");
  Install("{}");
  EXPECT_NE(LocalDataManager::Encrypt("{}"), cipher);
  EXPECT_EQ(LocalDataManager::key_32(), "trelvix.trelvix.trelvix.trelvix.");
}

TEST_F(Saves, GameSettingsAndSmallRecords) {
  GameSettings settings;
  EXPECT_TRUE(settings.GetBool("ToggleAudio", true));
  settings.SetBool("ToggleAudio", false);
  // Switches are stored as upper-case text, and a value set by its name is also found through the
  // enum.
  EXPECT_EQ(settings.Get(GameSettingType::ToggleAudio), "FALSE");
  settings.Set("a", "1");
  settings.Set("a", "2");
  // Setting "a" twice overwrites its entry, which leaves two: ToggleAudio and "a".
  EXPECT_EQ(settings.localSettings.size(), 2u);
  EXPECT_EQ(settings.Get("a"), "2");

  RiddleLevelState level;
  level.PlayProgress = 3;
  // Progress is an index from zero, so CurStep needs steps 0 to 3 to exist before it can return a
  // reference to the fourth.
  level.CurStep().HasPayHint = true;
  EXPECT_EQ(level.PlayStep.size(), 4u);
  EXPECT_TRUE(level.PlayStep[3].HasPayHint);

  PlayerData player;
  player.isClassCommitteeEternal = true;
  player.ClassCommitteeEternalActive = false;
  // The stored time counts only while the flag is active; with it off, 500 reads as 0.
  player.ClassCommitteePatrolTimeRemain = 500;
  EXPECT_FLOAT_EQ(player.Get_ClassCommitteePatrolTimeRemain(), 0);
}

// A state list read or assigned anew finds its states by their new ids, even when the list keeps its length
// and its buffer.
TEST_F(Saves, AStateListReplacedInPlaceIsLookedUpByItsNewIds) {
  PlayRiddleStates states;
  // Get adds a state for an unknown id, so these two calls build a list of two. The JSON below
  // also has two entries, so the length cannot reveal the replacement.
  states.Get(1001).ClearCount = 1;
  states.Get(1002).ClearCount = 2;
  ASSERT_TRUE(
      FromJson(R"({"_List": [{"ID": 1005, "ClearCount": 5}, {"ID": 1001, "ClearCount": 7}]})", states));
  EXPECT_EQ(states.Get(1001).ClearCount, 7);
  EXPECT_EQ(states.Get(1005).ClearCount, 5);
  // Has does not add a missing state, unlike Get, so the size checked next stays at two.
  EXPECT_FALSE(states.Has(1002));
  EXPECT_EQ(states._List.size(), 2u);

  std::vector<RiddleLevelState> other(2);
  other[0].ID = 1008;
  other[0].IsUnlock = true;
  other[1].ID = 1009;
  states._List = other;  // same length: the vector keeps its buffer
  EXPECT_TRUE(states.Has(1008));
  EXPECT_FALSE(states.Has(1001));
  EXPECT_TRUE(states.Get(1008).IsUnlock);
  // 1009 stands later in the list but is still locked, so the last unlocked id is 1008.
  EXPECT_EQ(states.FindLastUnlockID(), 1008);
  EXPECT_EQ(states._List.size(), 2u);
}

TEST_F(Saves, AwardPlaneSixTimesADay) {
  LocalDataCtrl::Instance().Initialize();
  DailyPlane& plane = LocalDataCtrl::Instance()._DailyDatas->_DailyPlane;
  // Six uses succeed and the seventh is refused. Passing the day makes room again on the same
  // object, so the reference taken above stays valid.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(plane.AddUseTime()) << i;
  EXPECT_FALSE(plane.AddUseTime());
  LocalDataCtrl::Instance()._DailyDatas->OnPassDay();
  EXPECT_TRUE(plane.AddUseTime());
}

}  // namespace
}  // namespace chalk
