#pragma once
// A value picked along a bar, left (minValue) to right (maxValue): the volume of the music, the
// sensitivity of the steering. A pointer that goes down on the slider (or on its handle or any
// child) holds it and sets the value from where it is across the slider's rectangle until it
// lifts (see UiSystem); a focused slider steps its value with the left and right menu moves.
// Each change runs the bound calls, then the C++ listeners with the new value.
//
// Its look follows the value: the `fill` image's fill amount is the value's share of the range
// (give it a horizontal fill from the left), and the `handle`'s anchors move across its parent
// (the slider, or an area filling it) from the left edge to the right one.

#include <functional>

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/ListenerList.h"

namespace platform::ui {

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  /// Kept between minValue and maxValue (and whole when wholeNumbers) by setValue.
  float value = 0;
  bool wholeNumbers = false;
  /// What one key step adds; 0 or less: a tenth of the range (at least 1 with whole numbers).
  float step = 0;
  /// An Image whose fill amount follows the value.
  ObjectRef fill;
  /// A child whose anchors follow the value across its parent.
  ObjectRef handle;
  /// Pointers and keys leave it alone while false (setValue still works).
  bool interactable = true;
  /// False keeps the menu moves' focus off it (see Button).
  bool navigable = true;
  /// Run in order after each change of the value.
  CallList onValueChanged;

  /// Sets the value (clamped to the range, rounded with whole numbers; a value that is not a
  /// number is ignored); runs the calls and listeners when it changed.
  void setValue(float v);
  /// The value's share of the range, 0 … 1 (0 for an empty range).
  float normalizedValue() const;
  /// Sets the value from a share of the range (0 left … 1 right), as a pointer does.
  void setNormalizedValue(float t);
  /// One key step, `direction` −1 or +1.
  void stepBy(int direction);
  /// The step a key makes (see `step`).
  float keyStep() const;

  /// Adds a C++ listener of the new value (skipped once `owner`, if given, is destroyed).
  int addListener(std::function<void(float)> fn, Ref<Component> owner = {});
  void removeListener(int id) { listeners_.remove(id); }
  void removeAllListeners() { listeners_.clear(); }

  void awake() override;
  /// Catches values the game or a scenario wrote into the fields during the frame.
  void lateUpdate() override;

 private:
  float low() const;
  float high() const;
  float settle(float v) const;
  void applyLook();
  ListenerList<float> listeners_;
};

}  // namespace platform::ui
