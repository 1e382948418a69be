// A component that records every lifecycle call into a shared journal, so tests can pin the order.
#pragma once

#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"

// Each hook appends one entry to the shared journal, so calls on several probes appear in the
// order they happened. Entries outlive the probes.
class Probe : public Component {
  WH_COMPONENT(Probe)
 public:
  static std::vector<std::string>& Journal();
  std::string label;
  int number = 0;
  float ratio = 0;
  GameObject* other = nullptr;
  Probe* peer = nullptr;
  Template spawn;
  std::vector<int> numbers;
  int clicks = 0;

  void Click() { ++clicks, Record("Click"); }

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override {
    if (recordUpdates) Record("Update");
  }
  void OnGUI() override {
    if (recordUpdates) Record("OnGUI");
  }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 public:
  // Off by default, which keeps Update and OnGUI entries out of the journal.
  bool recordUpdates = false;

 private:
  // Label "A" gives "A.Awake"; with an empty label, name() takes its place.
  void Record(const std::string& what) { Journal().push_back((label.empty() ? name() : label) + "." + what); }
};
