// A small HTTP server on 127.0.0.1 for the window tests of the online
// services: each test says what every path answers and reads back what was
// asked for.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace kwwintest {

struct HttpAnswer {
  int status = 200;
  std::string body;
};

class LoopbackServer {
 public:
  LoopbackServer();  // listens on a free port of 127.0.0.1 at once
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:<port>"
  std::string Url() const;
  // What path answers; every other path answers 404 with a small page.
  void Serve(const std::string& path, const HttpAnswer& answer);
  // The paths of the requests received so far, in order.
  std::vector<std::string> Requests() const;

 private:
  static DWORD WINAPI Run(LPVOID self);
  void Answer(SOCKET client);

  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  HANDLE thread_ = nullptr;
  volatile LONG stop_ = 0;
  mutable CRITICAL_SECTION lock_;
  std::map<std::string, HttpAnswer> answers_;
  std::vector<std::string> requests_;
};

// A loopback port that nothing listens on.
int UnusedLoopbackPort();

}  // namespace kwwintest
