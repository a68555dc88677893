#pragma once
// Whether the device can reach the internet, and how.

namespace platform::device {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalNetwork };

}  // namespace platform::device
