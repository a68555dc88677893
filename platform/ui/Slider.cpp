/*
 * Keeps a value inside a range and makes the fill image and the handle show it. Pointer shares and
 * key steps both end in setValue, which settles the value, updates the look and only then runs the
 * bound calls and the listeners. awake and lateUpdate refresh the look without running either.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

LIMO_COMPONENT(Slider) {
  type.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("value", &Slider::value)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("step", &Slider::step)
      .field("fill", &Slider::fill)
      .field("handle", &Slider::handle)
      .field("interactable", &Slider::interactable)
      .field("navigable", &Slider::navigable)
      .field("onValueChanged", &Slider::onValueChanged);
}

// A scene may give the ends either way round; the range is what lies between them.
float Slider::low() const { return std::min(minValue, maxValue); }
float Slider::high() const { return std::max(minValue, maxValue); }

float Slider::settle(float v) const {
  v = std::clamp(v, low(), high());
  if (wholeNumbers) {
    // With a range of 0.2 to 2.7, the value 2.7 rounds to 3 and falls back to 2, while 0.2 rounds
    // to 0 and rises to 1.
    v = std::round(v);
    // Rounding may step past an end that is not whole itself.
    if (v > high()) v = std::floor(high());
    if (v < low()) v = std::ceil(low());
  }
  return v;
}

float Slider::normalizedValue() const {
  float range = maxValue - minValue;
  if (range == 0 || !std::isfinite(range)) return 0;
  // Measuring from minValue rather than the lower end keeps a reversed range right: from 10 to 0,
  // a value of 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

void Slider::setValue(float v) {
  if (!std::isfinite(v)) return;
  float now = settle(v);
  if (now == value) return;
  value = now;
  applyLook();
  // A bound call may destroy this slider, and its listeners with it.
  Ref<Component> self(this);
  const CallList calls = onValueChanged;  // a call may rewrite the list
  invokeAll(calls);
  if (self) listeners_.invoke(now);
}

void Slider::setNormalizedValue(float t) {
  if (!std::isfinite(t)) return;
  setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

float Slider::keyStep() const {
  float s = step > 0 && std::isfinite(step) ? step : (high() - low()) * 0.1f;
  // In whole numbers a range of 0 to 25 gives 2.5, rounded to 3; a range of 0 to 4 gives 0.4,
  // which would round to no step at all without the minimum of 1.
  return wholeNumbers ? std::max(1.0f, std::round(s)) : s;
}

void Slider::stepBy(int direction) {
  if (direction == 0) return;
  // Steps go towards maxValue for +1 even when the ends are given the other way round.
  float sign = maxValue >= minValue ? 1.0f : -1.0f;
  setValue(value + float(direction) * sign * keyStep());
}

int Slider::addListener(std::function<void(float)> fn, Ref<Component> owner) {
  return listeners_.add(std::move(fn), owner);
}

void Slider::awake() {
  if (std::isfinite(value))
    value = settle(value);
  else
    value = low();
  applyLook();
}

void Slider::lateUpdate() { applyLook(); }

void Slider::applyLook() {
  float t = normalizedValue();
  if (SceneObject* f = fill.get())
    if (Image* img = f->getComponent<Image>()) img->setFillAmount(t);
  if (SceneObject* h = handle.get())
    if (RectTransform* rt = h->getComponent<RectTransform>()) {
      // Both anchors move together, so the handle keeps its own width.
      rt->anchorMin.x = t;
      rt->anchorMax.x = t;
    }
}

}  // namespace platform::ui
