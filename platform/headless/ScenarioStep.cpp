/*
 * Sorts step kinds into checks and the rest by an explicit list, so a kind not named here, such as
 * End, Quit or one added later, counts as no check.
 */
#include "platform/headless/ScenarioStep.h"

namespace platform::headless {

bool isCheck(StepKind kind) {
  switch (kind) {
    case StepKind::ExpectScene:
    case StepKind::ExpectActive:
    case StepKind::ExpectInactive:
    case StepKind::ExpectCount:
    case StepKind::ExpectText:
    case StepKind::ExpectSetting:
    case StepKind::ExpectLog:
    case StepKind::ExpectField:
    case StepKind::ExpectTimeScale:
    case StepKind::ExpectEvent:
    case StepKind::ExpectNoText:
    case StepKind::ExpectFocus:
    case StepKind::Shot:
      return true;
    default:
      return false;
  }
}

}  // namespace platform::headless
