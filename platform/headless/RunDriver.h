#pragma once
// How a run is driven: the part of a run that differs between the window and the headless
// program. A RunSession (RunSession.h) builds what every run is made of and calls its driver
// in this order, each call once unless marked otherwise:
//
//   open()          before anything of the run is made: what the driver needs from outside
//                   (the window and its devices; the scenario file). Not kOk: the run ends
//                   there with that code, and nothing else is called.
//   refused(why)    any time after open(), as often as the session refuses the run (the
//                   settings store, the trace file, the first scene): the reason, already in
//                   the log unless the loader put it there itself.
//   attach(s)       the session's world, trace and loader are made: the driver joins its
//                   devices to the world (input, sound, renderer, display options). Not kOk:
//                   the run ends with that code (after close()).
//   -- the world's set-up hook runs and the first scene opens --
//   then, while !shouldQuit():
//     pollEvents()  what came in since the last frame (window events; the scenario's steps
//                   due before this frame). A driver that ends the run here (a scenario's
//                   `end`) says so in shouldQuit(), asked again before advance().
//     advance()     one frame of the world, with the driver's own frame time.
//     present()     shows the frame (the window swaps and keeps to its frame cap; a headless
//                   run has nothing to show) and decides whether the run has reached its end.
//   close(code)     after attach(), whatever came of it, with kOk or the code that ended the
//                   run: lets go of everything that holds the world (input, renderer) and
//                   returns the run's exit code.
//
// The driver object outlives the session's world: what the world uses of it (the window, the
// sound device) stays until the world has gone.

#include <string>

namespace platform::headless {

class RunSession;

class RunDriver {
 public:
  /// The code of a run that goes on (and of one that ended as expected).
  static constexpr int kOk = 0;

  virtual ~RunDriver() = default;

  virtual int open() = 0;
  virtual void refused(const std::string& /*why*/) {}
  virtual int attach(RunSession& session) = 0;
  virtual void pollEvents() = 0;
  virtual void advance() = 0;
  virtual void present() = 0;
  virtual bool shouldQuit() const = 0;
  virtual int close(int code) = 0;
};

}  // namespace platform::headless
