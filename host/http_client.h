#pragma once
// Plain HTTP requests over libcurl, each bounded by a connect time-out and a
// total time-out, so that no caller (the main thread above all) can hang on
// a server that does not answer. A request runs on the calling thread and
// returns when the transfer ends, fails, times out or is cancelled.
//
// Addresses always come from settings; nothing here knows a server.
#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct HttpTimeouts {
  long connectMs = 2000;  // to establish the connection
  long totalMs = 3000;    // for the whole transfer
};

struct HttpRequest {
  std::string url;
  std::string method = "GET";  // "GET" or "POST"
  std::vector<std::string> headers;  // "Name: value" lines
  std::string body;                  // sent with POST
  HttpTimeouts timeouts;
  bool verifyTls = true;
  // When set and raised (from any thread), the transfer stops at once.
  const std::atomic<bool>* cancel = nullptr;
  // Bounds on what a server can make the client hold. The body beyond
  // `maxBodyBytes` is read and dropped (the transfer still completes);
  // headers beyond `maxHeaderBytes` in all stop the transfer as failed.
  size_t maxBodyBytes = 1 << 20;
  size_t maxHeaderBytes = 64 * 1024;
};

struct HttpResponse {
  // True when a complete response arrived (any status).
  bool completed = false;
  long status = 0;
  // The response's first line without its line break ("HTTP/1.1 200 OK").
  std::string statusLine;
  std::vector<std::pair<std::string, std::string>> headers;
  // The body's first bytes, up to the request's `maxBodyBytes`.
  std::string body;
  // How many body bytes arrived in all, kept or not.
  size_t bodyLength = 0;
  // What went wrong when the transfer did not complete.
  std::string error;

  // The value of the first header of that name, in any case, without the
  // blanks around it; null when none.
  const std::string* header(const std::string& name) const;
};

HttpResponse httpPerform(const HttpRequest& request);
HttpResponse httpGet(const std::string& url, const HttpTimeouts& timeouts = {});
HttpResponse httpPost(const std::string& url, const std::string& body, const std::string& contentType,
                      const HttpTimeouts& timeouts = {});

}  // namespace host
