// Every write of a save of the monster editor fails in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monster_rig.h"
#include "support/save_faults.h"

namespace vyk {
namespace {

using test::MonsterRig;

FieldExtent Monster(int number) { return {static_cast<std::size_t>(MonsterRecordOffset(number)), kMonsterRecordSize}; }

TEST(MonsterEditorSaveFaults, EachFailedWriteLeavesTheFileAsItWasAndTheRetryWritesItAll) {
  const std::string sample = test::SampleMonsterBytes();
  const auto visit = [&](int failing) {
    MonsterRig rig(sample);
    // Monster 1 renamed, monster 12 given gold, the last one a new death.
    rig.keys.Type("N").Line("Faulty Rat").Type("+G").Line("777");
    rig.keys.Type("+++++++++++]]]]]]]]]D").Line("Falls over a full disk.").Type(test::SaveKeys(failing));
    const auto file = [&rig] { const std::string bytes = rig.FileBytes(); return Bytes(bytes.begin(), bytes.end()); };
    return test::VisitWithFailingWrite(rig.screen, rig.keys, rig.file, file, failing,
                                       [&](Console& console) { MonsterEditor(console, rig.file, rig.memory); });
  };
  const std::vector<FieldExtent> monsters = {Monster(1), Monster(12), Monster(131)};
  test::ExpectEachFailedWriteToLeaveTheFileAsItWas(Bytes(sample.begin(), sample.end()), monsters, visit);
}

}  // namespace
}  // namespace vyk
