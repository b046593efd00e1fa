#include "testing/loopback_server_win.h"

#include <ws2tcpip.h>

#include <cstdio>

namespace kwwintest {

namespace {

const char kNotFoundPage[] = "<html><body><h1>404 Not Found</h1></body></html>";

class WinsockUser {
 public:
  WinsockUser() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~WinsockUser() { WSACleanup(); }
};

SOCKET BindLoopback(int& port) {
  // The function-local static starts Winsock on the first bind and cleans it up at process exit.
  static WinsockUser winsock;
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return s;
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets bind choose a free port, which getsockname then reads back in network byte order.
  address.sin_port = 0;
  int size = sizeof address;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    closesocket(s);
    return INVALID_SOCKET;
  }
  port = ntohs(address.sin_port);
  return s;
}

// A single send may write fewer bytes than asked, so it is repeated; a return of 0 or SOCKET_ERROR
// ends the loop with false.
bool SendAll(SOCKET s, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const int n = send(s, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

LoopbackServer::LoopbackServer() {
  InitializeCriticalSection(&lock_);
  listener_ = BindLoopback(port_);
  // If bind or listen fails, no thread starts and nothing is answered; the destructor then closes
  // only what exists.
  if (listener_ == INVALID_SOCKET || listen(listener_, 8) != 0) return;
  thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

LoopbackServer::~LoopbackServer() {
  // The thread notices stop_ within one 50 ms select wait, or once the answer in progress
  // finishes, which can take up to the 3 s receive timeout.
  InterlockedExchange(&stop_, 1);
  if (thread_) {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  // The listener is closed only after the thread has exited, so select and accept never see a
  // closed socket.
  if (listener_ != INVALID_SOCKET) closesocket(listener_);
  DeleteCriticalSection(&lock_);
}

std::string LoopbackServer::Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LoopbackServer::Serve(const std::string& path, const HttpAnswer& answer) {
  EnterCriticalSection(&lock_);
  answers_[path] = answer;
  LeaveCriticalSection(&lock_);
}

std::vector<std::string> LoopbackServer::Requests() const {
  EnterCriticalSection(&lock_);
  std::vector<std::string> copy = requests_;
  LeaveCriticalSection(&lock_);
  return copy;
}

DWORD WINAPI LoopbackServer::Run(LPVOID self) {
  auto* server = static_cast<LoopbackServer*>(self);
  while (!server->stop_) {
    // Wake up now and then to see whether the test is over.
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(server->listener_, &ready);
    timeval wait = {0, 50 * 1000};
    // Winsock ignores select's first argument; a timeout or an error just loops back to check
    // stop_.
    if (select(0, &ready, nullptr, nullptr, &wait) <= 0) continue;
    SOCKET client = accept(server->listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) continue;
    server->Answer(client);
    closesocket(client);
  }
  return 0;
}

void LoopbackServer::Answer(SOCKET client) {
  // On Windows, SO_RCVTIMEO takes a DWORD in milliseconds, so a silent client ends each recv after
  // 3 s.
  DWORD timeout = 3000;
  setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout),
             sizeof timeout);
  std::string request;
  char buffer[1024];
  // Reading stops at the blank line after the headers; any request body is never read.
  while (request.find("\r\n\r\n") == std::string::npos) {
    const int n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;  // a connection check, or a client that gave up
    request.append(buffer, static_cast<size_t>(n));
  }
  // "GET /path HTTP/1.1"
  const size_t start = request.find(' ');
  // The path is the text between the first two spaces, query included; for example, "GET /a?x=1
  // HTTP/1.1" gives "/a?x=1". A line without two spaces goes unanswered and unrecorded.
  const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
  if (end == std::string::npos) return;
  const std::string path = request.substr(start + 1, end - start - 1);

  HttpAnswer answer{404, kNotFoundPage};
  EnterCriticalSection(&lock_);
  // Every parsed path is recorded in arrival order, including those answered with 404.
  requests_.push_back(path);
  auto found = answers_.find(path);
  if (found != answers_.end()) answer = found->second;
  LeaveCriticalSection(&lock_);

  char head[256];
  std::snprintf(head, sizeof head,
                "HTTP/1.1 %d %s\r\nContent-Type: text/html\r\nContent-Length: %u\r\n"
                "Connection: close\r\n\r\n",
                answer.status, Reason(answer.status), static_cast<unsigned>(answer.body.size()));
  // Content-Length comes from the body's byte count; if the send fails, the connection is simply
  // closed by Run.
  if (!SendAll(client, head + answer.body)) return;
  // Shutting down the send side marks the end of the response before Run closes the socket.
  shutdown(client, SD_SEND);
}

// The port was free only while the socket was bound, and it reads 0 when binding failed.
int UnusedLoopbackPort() {
  int port = 0;
  SOCKET s = BindLoopback(port);
  if (s != INVALID_SOCKET) closesocket(s);
  return port;
}

}  // namespace kwwintest
