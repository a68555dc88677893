#pragma once
// What an ad load asks the network for: extra key/value texts ("npa" = "1" asks for
// non-personalised ads) and whether the request is tagged as child-directed.

#include <map>
#include <string>
#include <string_view>

namespace platform::ads {

/// A request, built by chaining.
class AdRequest {
 public:
  /// Adds (or replaces) an extra key/value pair; returns this request for chaining.
  AdRequest& addExtra(std::string key, std::string value) {
    extras_[std::move(key)] = std::move(value);
    return *this;
  }
  /// Tags the request for child-directed treatment (or clears the tag).
  AdRequest& tagForChildDirectedTreatment(bool on) {
    childDirected_ = on;
    return *this;
  }
  /// Every extra, by key.
  const std::map<std::string, std::string>& extras() const { return extras_; }
  /// The extra under `key`, or empty when there is none.
  std::string extra(std::string_view key) const {
    auto it = extras_.find(std::string(key));
    return it == extras_.end() ? std::string() : it->second;
  }
  /// Tagged for child-directed treatment.
  bool childDirected() const { return childDirected_; }

 private:
  std::map<std::string, std::string> extras_;
  bool childDirected_ = false;
};

}  // namespace platform::ads
