// Blocking web requests: the network one against servers on this machine (one that never
// answers, one that is not there, one that answers), and the one answered from reachability.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/core/World.h"
#include "platform/device/CurlWeb.h"
#include "platform/device/ReachabilityWeb.h"
#include "platform/device/Services.h"

using platform::device::CurlWeb;
using platform::device::Reachability;
using platform::device::WebRequests;

namespace {

// A TCP socket listening on 127.0.0.1 at a free port; it accepts nothing by itself.
struct LocalListener {
  int fd = -1;
  // Stays 0 unless the socket is really listening, so tests check it before using the address.
  int port = 0;
  LocalListener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system to pick a free one.
    a.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0) return;
    // The length goes in as the size of the buffer. The call then fills in the address with the
    // port the system chose.
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~LocalListener() {
    if (fd >= 0) ::close(fd);
  }
  std::string url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
};

}  // namespace

TEST(WebRequests, OnlyPlainWebAddressesAreAccepted) {
  EXPECT_TRUE(WebRequests::acceptable("http://example.com/generate_204"));
  EXPECT_TRUE(WebRequests::acceptable("https://example.com"));
  // Refused for different reasons: no address, no host, another scheme, no scheme, a space in the
  // host, and an option-like word in front of a valid address.
  for (const char* bad : {"", "http://", "ftp://example.com", "file:///etc/passwd", "example.com",
                          "http://exa mple.com", "-o http://x"})
    EXPECT_FALSE(WebRequests::acceptable(bad)) << bad;
}

TEST(CurlWeb, AServerThatNeverAnswersIsGivenUpAtTheTimeout) {
  LocalListener server;  // connections queue in its backlog and are never answered
  ASSERT_GT(server.port, 0);
  CurlWeb web;
  auto begun = std::chrono::steady_clock::now();
  // The arguments after the address are the timeout in seconds and the largest number of body
  // bytes to keep.
  auto r = web.get(server.url(), 0.3f, 0);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  EXPECT_FALSE(r.received);
  EXPECT_FALSE(r.error.empty());
  // The lower bound sits a little under the 0.3 s timeout to allow for timer slack; the upper one
  // leaves room for a slow machine.
  EXPECT_GE(took, 0.25);
  EXPECT_LT(took, 2.0);
}

TEST(CurlWeb, AMissingServerFailsAtOnce) {
  int port = 0;
  {
    // Closed at the end of this block, which leaves a port where nothing listens, so a connection
    // is refused without waiting for the 3 s timeout.
    LocalListener gone;
    port = gone.port;
  }
  CurlWeb web;
  auto r = web.get("http://127.0.0.1:" + std::to_string(port) + "/", 3, 0);
  EXPECT_FALSE(r.received);
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(web.get("ftp://127.0.0.1/", 1, 0).received);
}

TEST(CurlWeb, ReadsTheStatusAndAtMostTheBytesAskedFor) {
  LocalListener server;
  ASSERT_GT(server.port, 0);
  // Serves exactly two connections, one for each get below, and then ends.
  std::thread answer([&] {
    for (int i = 0; i < 2; ++i) {
      int c = ::accept(server.fd, nullptr, nullptr);
      if (c < 0) return;
      char buf[2048];
      (void)::recv(c, buf, sizeof buf, 0);
      std::string body(300, 'x');
      // The client may hang up after 80 of the 300 bytes. MSG_NOSIGNAL turns that into a failed
      // send; otherwise SIGPIPE could end the whole test process.
      std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 300\r\nConnection: close\r\n\r\n" + body;
      (void)::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(c);
    }
  });
  CurlWeb web;
  auto page = web.get(server.url("/page"), 3, 80);
  // Asking for 0 bytes still delivers the status, only with an empty body.
  auto status = web.get(server.url("/ping"), 3, 0);
  // The thread uses the listener's socket and must be joined before either of them is destroyed.
  answer.join();
  EXPECT_TRUE(page.received);
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.body, std::string(80, 'x'));
  EXPECT_TRUE(status.received);
  EXPECT_EQ(status.status, 200);
  EXPECT_TRUE(status.body.empty());
}

TEST(ReachabilityWeb, AnswersWithoutANetworkAsTheReachabilitySays) {
  platform::World world;
  auto& services = platform::device::Services::of(world);
  // Reachability has not been set yet, and by default the request succeeds.
  EXPECT_TRUE(services.web().get("http://example.com/", 3, 0).received);
  services.setReachability(Reachability::NotReachable);
  auto r = services.web().get("http://example.com/", 3, 0);
  EXPECT_FALSE(r.received);
  EXPECT_EQ(r.error, "the internet cannot be reached");
  // Reachable again, so the refusal below comes from the address alone.
  services.setReachability(Reachability::ViaCarrierData);
  EXPECT_FALSE(services.web().get("file:///etc/passwd", 3, 0).received);
}
