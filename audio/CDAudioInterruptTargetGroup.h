#pragma once
// A list of objects that are muted and enabled together; keeps them alive
// until they are removed.
#include <memory>
#include <vector>

#include "audio/CDProtocols.h"

namespace e2daudio {

class CDAudioInterruptTargetGroup : public CDAudioInterruptProtocol {
 public:
  CDAudioInterruptTargetGroup();

  // Gives the target the group's state, then appends it.
  void addAudioInterruptTarget(const std::shared_ptr<CDAudioInterruptProtocol>& interruptibleTarget);
  // Removes every entry that is this very object.
  void removeAudioInterruptTarget(const CDAudioInterruptProtocol* interruptibleTarget);

  bool mute() override { return mute_; }
  void setMute(bool muteValue) override;
  bool enabled() override { return enabled_; }
  void setEnabled(bool enabledValue) override;

  size_t count() const { return children_.size(); }

 private:
  bool mute_ = false;
  bool enabled_ = true;
  std::vector<std::shared_ptr<CDAudioInterruptProtocol>> children_;
};

}  // namespace e2daudio
