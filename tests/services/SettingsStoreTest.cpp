/*
 * Checks how integer settings are kept in settings.json, through SettingsFile for a single file
 * and through the static SettingsStore that the game uses. The main promise is that a crash, a
 * damaged file or a failing disk never costs readable values or leaves half a write. Tests
 * therefore prepare files by hand, kill child processes in the middle of writing and then open the
 * file again as the next launch would. A SettingsFile claims its folder while it lives, so most
 * tests end one before opening the next.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "support/KillAtRename.h"
#include "support/TempFolder.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/SettingsBatch.h"
#include "engine/services/SettingsFile.h"
#include "engine/services/SettingsStore.h"

using namespace engine;

namespace {

// Directory iteration has no fixed order, so callers use the number of copies or their contents,
// not their position.
std::vector<std::filesystem::path> SetAsideFiles(const TempFolder& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    if (entry.path().filename().string().starts_with("settings.json.corrupt-")) found.push_back(entry.path());
  }
  return found;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  // The store is shared by all tests. Going back to memory lets go of the folder before the
  // fixture's TempFolder is destroyed.
  void TearDown() override { SettingsStore::OpenInMemory(); }
  std::filesystem::path File() const { return folder / "settings.json"; }
  TempFolder folder;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopeningAndDeleteAllClearsTheFile) {
  SettingsStore::Open(folder.Path() / "nested" / "player");  // a first launch makes the folder
  EXPECT_FALSE(SettingsStore::HasKey("CurrentMoney"));
  EXPECT_EQ(SettingsStore::GetInt("CurrentMoney", 7), 7);
  SettingsStore::SetInt("CurrentMoney", 1250);
  SettingsStore::SetInt("CurrentLevel", -3);
  SettingsStore::SetInt("Big", INT32_MAX);

  // Opening again makes the reads below come from the file and not from values still held in
  // memory.
  SettingsStore::Open(folder.Path() / "nested" / "player");
  EXPECT_TRUE(SettingsStore::HasKey("CurrentMoney"));
  EXPECT_EQ(SettingsStore::GetInt("CurrentMoney", 0), 1250);
  EXPECT_EQ(SettingsStore::GetInt("CurrentLevel", 0), -3);
  EXPECT_EQ(SettingsStore::GetInt("Big", 0), INT32_MAX);
  EXPECT_FALSE(std::filesystem::exists(AtomicWriteTempPath(folder.Path() / "nested" / "player" / "settings.json")))
      << "a finished write leaves no temporary file";

  SettingsStore::DeleteAll();
  SettingsStore::Open(folder.Path() / "nested" / "player");
  EXPECT_FALSE(SettingsStore::HasKey("CurrentMoney"));
}

TEST_F(SettingsStoreTest, InMemoryStoreWritesNothing) {
  SettingsStore::OpenInMemory();
  SettingsStore::SetInt("IsTutorial", 1);
  EXPECT_EQ(SettingsStore::GetInt("IsTutorial", 0), 1);
  SettingsStore::OpenInMemory();
  EXPECT_FALSE(SettingsStore::HasKey("IsTutorial"));
}

TEST_F(SettingsStoreTest, TemporaryFileLeftByACrashBeforeRenameIsIgnored) {
  // This object is a temporary that ends with the statement, which frees the folder. Were it still
  // alive, the file opened below would count as a second game and not save.
  SettingsFile({File()}).SetInt("CurrentMoney", 300);
  // The crash: the new contents reached the temporary file, the rename never happened.
  WriteFile(AtomicWriteTempPath(File()), "{\"CurrentMoney\": 9");

  SettingsFile reopened(File());
  EXPECT_EQ(reopened.GetInt("CurrentMoney", 0), 300) << "the old file stands";
  reopened.SetInt("CurrentMoney", 400);
  // The second object is opened while the first still holds the folder, so it could not save, but
  // it reads what is on the disk.
  EXPECT_EQ(SettingsFile(File()).GetInt("CurrentMoney", 0), 400) << "the next write replaces the leftover";
  EXPECT_TRUE(SetAsideFiles(folder).empty());
}

// A purchase's money and node go in one write: killed at any moment, the
// file holds both of one write, never one of each.
TEST_F(SettingsStoreTest, KillingTheWriterAtAnyMomentLeavesAReadableFileWithWholeWrites) {
  // The child uses this pipe to say that its first 20 writes are finished, so the kill cannot come
  // before there is something to check.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    ::close(ready[0]);
    SettingsFile file(File());
    for (int32_t count = 1;; ++count) {
      // Each write keeps Count + MoneyLeft at 1000, for example 20 and 980. A mix of two writes,
      // such as 21 and 980, would add up to 1001.
      file.SetInts({{"Count", count}, {"MoneyLeft", 1000 - count}});
      // The byte is sent once, after the 20th write has returned. The loop has no end, so the
      // child leaves it only by being killed.
      if (count == 20) (void)!::write(ready[1], "x", 1);
    }
  }
  ::close(ready[1]);
  char byte = 0;
  // The parent has closed its own writing end, so if the child dies early the read returns 0 and
  // the test fails instead of waiting forever.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ::kill(writer, SIGKILL);  // somewhere inside a write, a flush or a rename
  // Waiting for the child makes sure it is gone, along with any file it held open, before the
  // survivor opens the same path.
  int status = 0;
  ::waitpid(writer, &status, 0);

  testing::internal::CaptureStderr();
  SettingsFile survivor(File());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the file is never half-written";
  // The signal for the 20th write was received, so a lower count would mean that a finished write
  // was lost.
  EXPECT_GE(survivor.GetInt("Count", 0), 20);
  EXPECT_EQ(survivor.GetInt("Count", 0) + survivor.GetInt("MoneyLeft", 0), 1000);
}

TEST_F(SettingsStoreTest, DamagedFileIsSetAsideAndReadableValuesAreKept) {
  struct Case {
    const char* contents;
    std::map<std::string, int32_t> kept;
  };
  // Text that does not parse, or whose top level is not an object, keeps nothing. In an object
  // only the entries that are not 32-bit integers are dropped: a string, 2.5, or 99999999999,
  // which is above 2147483647. The lowest value, -2147483648, still fits and is kept.
  const Case cases[] = {
      {"", {}},
      {"{\"CurrentMoney\": 30", {}},
      {"[1, 2, 3]", {}},
      {"\"CurrentMoney\"", {}},
      {"{\"CurrentMoney\": 500, \"IsTutorial\": \"yes\"}", {{"CurrentMoney", 500}}},
      {"{\"CurrentMoney\": 2.5, \"CurrentLevel\": 4}", {{"CurrentLevel", 4}}},
      {"{\"CurrentMoney\": 99999999999, \"Low\": -2147483648}", {{"Low", INT32_MIN}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    // Copies from the previous case go first, so that the count of one below belongs to this case.
    for (const auto& old : SetAsideFiles(folder)) std::filesystem::remove(old);
    WriteFile(File(), c.contents);

    {
      testing::internal::CaptureStderr();
      // The inner block ends this object before the file is opened again; otherwise the second
      // opening would complain that the folder is in use.
      SettingsFile file(File());
      const std::string message = testing::internal::GetCapturedStderr();

      EXPECT_NE(message.find(File().string() + " is damaged"), std::string::npos) << message;
      EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << "one line: " << message;
      const auto aside = SetAsideFiles(folder);
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(ReadFile(aside[0]), c.contents) << "the damaged file is kept as it was";
      for (const auto& [key, value] : c.kept) EXPECT_EQ(file.GetInt(key, 0), value) << key;
      // A rejected number must be absent, not bent into shape: 2.5 may not turn up as 2.
      EXPECT_FALSE(file.HasKey("CurrentMoney") && !c.kept.contains("CurrentMoney"));
    }

    // What was kept is on the disk again, so a second launch finds it without complaint.
    testing::internal::CaptureStderr();
    SettingsFile again(File());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (const auto& [key, value] : c.kept) EXPECT_EQ(again.GetInt(key, 0), value) << key;
  }
}

TEST_F(SettingsStoreTest, SettingAsideTwiceInOneSecondKeepsBothCopies) {
  WriteFile(File(), "first damage");
  testing::internal::CaptureStderr();
  // The braces matter: with round brackets this statement would declare a function named File
  // instead of building an object. The temporary repairs the file and is gone at the end of the
  // line.
  SettingsFile{File()};
  WriteFile(File(), "second damage");
  SettingsFile{File()};
  testing::internal::GetCapturedStderr();
  std::set<std::string> kept;
  // Contents are compared, not names: had the second copy replaced the first, the set would hold
  // one entry.
  for (const auto& aside : SetAsideFiles(folder)) kept.insert(ReadFile(aside));
  EXPECT_EQ(kept, (std::set<std::string>{"first damage", "second damage"}));
}

TEST_F(SettingsStoreTest, FailedWriteKeepsValuesForTheRunAndReportsOnce) {
  // A path below a regular file can never be created, whatever rights the user has, so each write
  // fails.
  WriteFile(folder / "blocker", "a file where the folder should be");
  SettingsFile file(folder / "blocker" / "settings.json");
  testing::internal::CaptureStderr();
  file.SetInt("CurrentMoney", 10);
  file.SetInt("CurrentMoney", 20);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(file.GetInt("CurrentMoney", 0), 20);
  // Both writes fail but only one line is printed.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_NE(message.find("settings.json.tmp"), std::string::npos) << "names the file: " << message;
}

TEST_F(SettingsStoreTest, WrittenFileIsAPlainJsonObject) {
  SettingsFile file(File());
  file.SetInt("CurrentMoney", 5);
  file.SetInt("IsTutorial", 1);
  // Comparing parsed objects ignores key order and spacing, yet any additional key in the file
  // would fail.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(File())), (nlohmann::json{{"CurrentMoney", 5}, {"IsTutorial", 1}}));
}

// The repair of a damaged save is written before anything is moved: killed
// at any of its saves, the next start still finds every readable value.
TEST_F(SettingsStoreTest, KilledWhileRepairingADamagedFileKeepsTheReadableValues) {
  if (!TracingAllowed()) GTEST_SKIP() << "this machine does not let a test trace its child";
  const std::string damaged = "{\"CurrentMoney\": 500, \"CurrentLevel\": 4, \"IsTutorial\": \"yes\"}";
  int killed = 0;
  // Each round kills a child just before or just after its nth rename. A repair makes two renames,
  // so rounds 1 and 2 are killed at both moments, which gives the 4 expected below. From the third
  // on the child finishes by itself.
  for (int nth = 1; nth <= 10; ++nth) {
    for (KillMoment moment : {KillMoment::kBeforeRename, KillMoment::kAfterRename}) {
      // Each round starts from the same damaged file with no copies, so an earlier round cannot
      // supply the values or the copy.
      for (const auto& old : SetAsideFiles(folder)) std::filesystem::remove(old);
      WriteFile(File(), damaged);
      const bool wasKilled = RunKilledAtRename([this] { SettingsFile{File()}; }, nth, moment);
      killed += wasKilled;
      testing::internal::CaptureStderr();
      SettingsFile next(File());
      // The output is dropped because it depends on the moment of the kill: some rounds leave the
      // damaged file in place, others the repaired one.
      testing::internal::GetCapturedStderr();
      EXPECT_EQ(next.GetInt("CurrentMoney", 0), 500) << "save " << nth;
      EXPECT_EQ(next.GetInt("CurrentLevel", 0), 4) << "save " << nth;
      bool copyKept = false;
      // Killed early, the original is still under its own name; killed later, it survives as a
      // copy. Either will do, but one must exist.
      for (const auto& aside : SetAsideFiles(folder)) copyKept = copyKept || ReadFile(aside) == damaged;
      EXPECT_TRUE(copyKept || ReadFile(File()) == damaged) << "the damaged file stays somewhere, save " << nth;
    }
  }
  EXPECT_EQ(killed, 4) << "the repair is a copy aside and a repaired file";
}

// A file that is there but out of reach is not damaged: it stays as it is,
// nothing is written over it, and the run still plays.
TEST_F(SettingsStoreTest, FileThatCannotBeReadIsLeftAloneAndNothingIsSaved) {
  std::filesystem::create_directory(File());  // a folder where the file should be: it exists, it cannot be read
  testing::internal::CaptureStderr();
  SettingsFile file(File());
  file.SetInt("CurrentMoney", 10);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find(File().string() + " cannot be read (Is a directory)"), std::string::npos) << message;
  EXPECT_NE(message.find("without saving"), std::string::npos) << message;
  // One line covers both the opening and the change that follows, so SetInt adds no second
  // complaint.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_FALSE(file.Saving());
  EXPECT_EQ(file.GetInt("CurrentMoney", 0), 10) << "the run goes on with its values in memory";
  EXPECT_TRUE(std::filesystem::is_directory(File()));
  EXPECT_TRUE(SetAsideFiles(folder).empty());
}

TEST_F(SettingsStoreTest, FileWithoutReadPermissionIsLeftAsItIs) {
  // Permission bits do not stop root, so the file would open and the test would prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  SettingsFile(File()).SetInt("CurrentMoney", 300);
  std::filesystem::permissions(File(), std::filesystem::perms::none);
  testing::internal::CaptureStderr();
  {
    SettingsFile file(File());
    file.SetInt("CurrentMoney", 10);
  }
  const std::string message = testing::internal::GetCapturedStderr();
  // The rights come back before the last check, which has to read the file. Finding 300 there
  // shows that the 10 set meanwhile was not written.
  std::filesystem::permissions(File(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_NE(message.find("cannot be read (Permission denied)"), std::string::npos) << message;
  EXPECT_EQ(SettingsFile(File()).GetInt("CurrentMoney", 0), 300);
  EXPECT_TRUE(SetAsideFiles(folder).empty());
}

// Two games on one folder would share the temporary file and lose writes:
// the second says so and keeps its changes in memory.
TEST_F(SettingsStoreTest, SecondGameOnTheFolderPlaysWithoutSaving) {
  // This object stays alive to the end of the test, and that is what makes the next one the second
  // game.
  SettingsFile first(File());
  first.SetInt("CurrentMoney", 100);
  testing::internal::CaptureStderr();
  SettingsFile second(File());
  second.SetInt("CurrentMoney", 999);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("another game is using " + folder.Path().string()), std::string::npos) << message;
  EXPECT_FALSE(second.Saving());
  EXPECT_EQ(second.GetInt("CurrentMoney", 0), 999);
  EXPECT_EQ(second.GetSavedInt("CurrentMoney", 0), 100) << "what the disk holds";
  // The first game goes on saving as before: the file takes its 200, not the 999 of the second.
  first.SetInt("CurrentMoney", 200);
  EXPECT_EQ(nlohmann::json::parse(ReadFile(File()))["CurrentMoney"], 200);
}

TEST_F(SettingsStoreTest, BatchWritesItsChangesOnceWhenTheOutermostEnds) {
  SettingsStore::Open(folder.Path());
  SettingsStore::SetInt("CurrentMoney", 5);
  {
    // Batches nest by scope. The end of the inner one writes nothing, so the file still holds only
    // the 5 saved beforehand, and both changes arrive together when this one ends.
    SettingsBatch outer;
    SettingsStore::SetInt("CurrentLevel", 2);
    {
      SettingsBatch inner;
      SettingsStore::SetInt("CurrentMoney", 304);
    }
    EXPECT_EQ(nlohmann::json::parse(ReadFile(File())), (nlohmann::json{{"CurrentMoney", 5}}))
        << "nothing is written before the outermost batch ends";
    EXPECT_EQ(SettingsStore::GetInt("CurrentMoney"), 304) << "the game reads its changes at once";
    EXPECT_EQ(SettingsStore::GetSavedInt("CurrentMoney"), 5);
  }
  EXPECT_EQ(nlohmann::json::parse(ReadFile(File())), (nlohmann::json{{"CurrentLevel", 2}, {"CurrentMoney", 304}}));
  EXPECT_EQ(SettingsStore::GetSavedInt("CurrentMoney"), 304);
}

TEST_F(SettingsStoreTest, SavedValueStaysAtTheLastWriteThatReachedTheDisk) {
  WriteFile(folder / "blocker", "a file where the folder should be");
  SettingsFile file(folder / "blocker" / "settings.json");
  testing::internal::CaptureStderr();
  file.SetInt("CurrentMoney", 10);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(file.GetInt("CurrentMoney", 0), 10);
  // Nothing ever reached the disk, so the saved value is the default passed in, while GetInt above
  // gives the 10 held in memory.
  EXPECT_EQ(file.GetSavedInt("CurrentMoney", 0), 0);
}

}  // namespace

// The game's writes go to the disk on a thread of their own: what is said to
// be saved is on the disk, a failure is still reported once, and the last
// change handed over is written before the file is let go.
TEST_F(SettingsStoreTest, BackgroundWritesAreOnTheDiskWhenSaidSavedAndNoneIsDropped) {
  {
    SettingsFile file(File());
    file.WriteInBackground();
    file.SetInt("CurrentMoney", 10);
    // This has to wait for the writing thread before it answers, or the read of the file on the
    // next line could come too early.
    EXPECT_EQ(file.GetSavedInt("CurrentMoney", 0), 10);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(File())), (nlohmann::json{{"CurrentMoney", 10}}));
    // The changes are handed over faster than they need to be written, and the block then ends at
    // once. Only the last level, 50, is required on the disk, so the destructor must finish what
    // is pending.
    for (int32_t level = 1; level <= 50; ++level) file.SetInt("CurrentLevel", level);
  }
  EXPECT_EQ(nlohmann::json::parse(ReadFile(File())), (nlohmann::json{{"CurrentLevel", 50}, {"CurrentMoney", 10}}));
  EXPECT_FALSE(std::filesystem::exists(AtomicWriteTempPath(File())));

  WriteFile(folder / "blocker", "a file where the folder should be");
  SettingsFile failing(folder / "blocker" / "settings.json");
  failing.WriteInBackground();
  testing::internal::CaptureStderr();
  failing.SetInt("CurrentMoney", 10);
  failing.SetInt("CurrentMoney", 20);
  // Asking for the saved value before collecting stderr gives the background failure time to be
  // reported; otherwise the message could come after the capture has ended.
  EXPECT_EQ(failing.GetSavedInt("CurrentMoney", 0), 0);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("changes are kept for this run only"), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_EQ(failing.GetInt("CurrentMoney", 0), 20);
}
