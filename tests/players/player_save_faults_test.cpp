// Every write of a save of the player editor fails in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player_rig.h"
#include "players/player_editor.h"
#include "players/player_record.h"
#include "support/save_faults.h"

namespace vyk {
namespace {

using test::FaultedSave;
using test::PlayerRig;

FieldExtent Account(std::size_t k) { return {k * kPlayerRecordSize, kPlayerRecordSize}; }
// A held account's save writes the fields that changed, each on its own.
FieldExtent FieldOfAccount(std::size_t k, const Field& field) {
  const FieldExtent extent = ExtentOf(field);
  return {k * kPlayerRecordSize + extent.first, extent.size};
}

TEST(PlayerEditorSaveFaults, EachFailedWriteLeavesTheFileAsItWasAndTheRetryWritesItAll) {
  const std::string sample = PlayerRig::SampleBytes(6);
  const Bytes before(sample.begin(), sample.end());
  const auto visit = [&](int failing) {
    PlayerRig rig(sample);
    PlayerEditorMemory memory;
    // Accounts 1 and 3 edited, 2 emptied, and a new account 6.
    rig.keys.Type("E").Line("1").Type("1").Line("Faulty One").Type("Q");
    rig.keys.Type("E").Line("3").Type("6").Line("Rusty Spoon").Type("Q");
    rig.keys.Type("D").Line("2").Type("A").Type(test::SaveKeys(failing, "Q", "y"));
    const auto file = [&rig] { const std::string bytes = rig.FileBytes(); return Bytes(bytes.begin(), bytes.end()); };
    return test::VisitWithFailingWrite(rig.screen, rig.keys, rig.file, file, failing,
                                       [&](Console& console) { PlayerEditor(console, rig.file, memory); });
  };
  namespace f = player_fields;
  const std::vector<FieldExtent> accounts = {FieldOfAccount(1, f::PlayerName), FieldOfAccount(2, f::PlayerName),
                                             FieldOfAccount(2, f::RealName), FieldOfAccount(3, f::WeaponName),
                                             Account(6)};
  test::ExpectEachFailedWriteToLeaveTheFileAsItWas(before, accounts, visit);
}

}  // namespace
}  // namespace vyk
