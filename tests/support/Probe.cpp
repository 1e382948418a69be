/*
 * Holds the single journal that all probes append to, and registers Probe's fields and its Click
 * operation by name, leaving `clicks` unregistered.
 */
#include "support/Probe.h"

std::vector<std::string>& Probe::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

WH_REGISTER_COMPONENT(Probe) {
  type.Field("label", &Probe::label)
      .Field("number", &Probe::number)
      .Field("ratio", &Probe::ratio)
      .Field("other", &Probe::other)
      .Field("peer", &Probe::peer)
      .Field("spawn", &Probe::spawn)
      .Field("numbers", &Probe::numbers)
      .Field("recordUpdates", &Probe::recordUpdates)
      .Operation("Click", &Probe::Click);
}
