/*
 * Counts down to one chosen write or sync in a single shared state. Each arming call replaces that
 * whole state, so a write and a sync are never armed together, and struck starts out false again.
 */
#include "platform/write_faults.h"

#include <unistd.h>

#include <optional>

namespace vyk::write_faults {

namespace {

struct Armed {
  int writesToGo = 0;  // 0: nothing armed
  bool struck = false;
  std::optional<int> exitStatus{};  // ends the process instead of failing
  int syncsToGo = 0;                 // 0: no sync fails
};

Armed& State() {
  static Armed armed;
  return armed;
}

}  // namespace

void FailWrite(int number) { State() = {number > 0 ? number : 0, false}; }

void EndProcessAtWrite(int number, int status) { State() = {number > 0 ? number : 0, false, status}; }

void FailSync(int number) { State() = {0, false, std::nullopt, number > 0 ? number : 0}; }

void Disarm() { State() = {}; }

bool Struck() { return State().struck; }

bool ThisWriteFails() {
  Armed& armed = State();
  if (armed.writesToGo == 0) return false;
  // Armed with 3, the count passes 2 and 1 and strikes at 0, which also means unarmed, so later
  // writes go through.
  if (--armed.writesToGo > 0) return false;
  if (armed.exitStatus) ::_exit(*armed.exitStatus);
  armed.struck = true;
  return true;
}

bool ThisSyncFails() {
  Armed& armed = State();
  if (armed.syncsToGo == 0 || --armed.syncsToGo > 0) return false;
  armed.struck = true;
  return true;
}

}  // namespace vyk::write_faults
