/*
 * Checks that operations registered by name can be called on components through sendMessage and
 * BoundCall, and that the registry can look up and create those components by type name. Two small
 * receivers register their methods and store what arrives, so the tests can read the effect as
 * well as the returned count.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

struct TestReceiver : Component {
  int plain = 0;
  float lastFloat = 0;
  std::string lastText;
  SceneObject* lastObject = nullptr;
  void Ping() { ++plain; }
  void SetSpeed(float f) { lastFloat = f; }
  void Say(const std::string& s) { lastText = s; }
  void Point(SceneObject* o) { lastObject = o; }
  bool Ask() { return true; }
};

// Shares the name Ping with TestReceiver, to show that a message does not stop at the first
// component that takes it.
struct TestOtherReceiver : Component {
  int plain = 0;
  void Ping() { ++plain; }
};

// Ties each text name to a method. The kind of argument an operation takes follows from the
// method's parameter.
LIMO_COMPONENT(TestReceiver) {
  type.op("Ping", &TestReceiver::Ping)
      .op("SetSpeed", &TestReceiver::SetSpeed)
      .op("Say", &TestReceiver::Say)
      .op("Point", &TestReceiver::Point)
      .op("Ask", &TestReceiver::Ask);
}
LIMO_COMPONENT(TestOtherReceiver) { type.op("Ping", &TestOtherReceiver::Ping); }

}  // namespace

TEST(Message, ReachesEveryComponentThatHasTheOperation) {
  World w;
  SceneObject& o = w.createObject("O");
  auto& a = o.addComponent<TestReceiver>();
  auto& b = o.addComponent<TestOtherReceiver>();
  EXPECT_EQ(sendMessage(o, "Ping"), 2);
  EXPECT_EQ(a.plain, 1);
  EXPECT_EQ(b.plain, 1);
  EXPECT_EQ(sendMessage(o, "Nobody"), 0);  // no receiver: nothing happens
  EXPECT_EQ(sendMessage(o, "Ask"), 1);     // a result is dropped
}

TEST(Message, ArgumentsConvertOrAreRefused) {
  World w;
  SceneObject& o = w.createObject("O");
  SceneObject& other = w.createObject("Other");
  auto& a = o.addComponent<TestReceiver>();
  sendMessage(o, "SetSpeed", 3);  // an int widens to a float
  EXPECT_FLOAT_EQ(a.lastFloat, 3.0f);
  sendMessage(o, "Say", std::string("hi"));
  EXPECT_EQ(a.lastText, "hi");
  sendMessage(o, "Point", ObjectRef(&other));
  EXPECT_EQ(a.lastObject, &other);
  LogCapture log;
  // A text cannot become a float, so the component does not count as reached and a warning names
  // the operation.
  EXPECT_EQ(sendMessage(o, "SetSpeed", std::string("fast")), 0);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "SetSpeed"));
}

TEST(Message, InactiveObjectsReceiveNothingButBoundCallsReachThem) {
  World w;
  SceneObject& o = w.createObject("Panel");
  auto& a = o.addComponent<TestReceiver>();
  o.setActive(false);
  EXPECT_EQ(sendMessage(o, "Ping"), 0);
  BoundCall call{ObjectRef(&o), "", "Ping", {}};
  call.invoke();
  EXPECT_EQ(a.plain, 1);
  // Neither receiver registers SetActive: the bound call switches the object itself, even while it
  // is inactive.
  BoundCall show{ObjectRef(&o), "", "SetActive", true};
  show.invoke();
  EXPECT_TRUE(o.activeSelf());
  // Takes effect without waiting for a frame. The reference a is dead from here on; only the
  // handle inside call may still be used.
  w.destroyImmediate(o);
  call.invoke();  // a destroyed target does nothing
}

TEST(Registry, KnowsTypesByNameAndMakesThem) {
  const TypeInfo* t = Registry::instance().find("TestReceiver");
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->findOp("Say"), nullptr);
  // Say takes a string, hence Text.
  EXPECT_EQ(t->findOp("Say")->arg, ValueKind::Text);
  World w;
  SceneObject& o = w.createObject("O");
  Component* c = o.addComponent("TestReceiver");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->typeName(), "TestReceiver");
  EXPECT_EQ(o.getComponent("TestReceiver"), c);
  LogCapture log;
  // An unknown name gives null and a logged error, not an exception.
  EXPECT_EQ(o.addComponent("NoSuchType"), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "NoSuchType"));
}
