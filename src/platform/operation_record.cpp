/*
 * Keeps one process-wide list of operations: Start empties it and switches recording on, Note
 * appends only while recording, and Stop switches recording off and hands the list over, leaving
 * it empty.
 */
#include "platform/operation_record.h"

#include <utility>

namespace vyk::operation_record {

namespace {

struct State {
  bool recording = false;
  std::vector<Operation> operations;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

void Start() { TheState() = {true, {}}; }

std::vector<Operation> Stop() {
  State& state = TheState();
  state.recording = false;
  return std::exchange(state.operations, {});
}

bool Recording() { return TheState().recording; }

void Note(Operation operation) {
  if (Recording()) TheState().operations.push_back(std::move(operation));
}

}  // namespace vyk::operation_record
