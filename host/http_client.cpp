/*
 * Runs one HTTP request per call on a blocking libcurl easy handle. httpPerform sets up the handle
 * from an HttpRequest and points the body, header and progress call-backs at a Transfer record on
 * its own stack, then performs the transfer. The call-backs fill the HttpResponse, apply the size
 * bounds and check for cancellation. httpGet and httpPost only build a request and pass it to
 * httpPerform. curl's global set-up runs once per process, before the first handle is made.
 */
#include "host/http_client.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <mutex>

namespace host {
namespace {

void initialiseCurlOnce() {
  static std::once_flag once;
  // call_once makes concurrent first requests from several threads run curl_global_init exactly
  // once.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the transfer's callbacks fill in, with the request's bounds.
struct Transfer {
  HttpResponse* response;
  size_t maxBodyBytes;
  size_t maxHeaderBytes;
  // Counts the header bytes of every response in the transfer, interim ones included, so the bound
  // covers them all together.
  size_t headerBytes = 0;
  // Tells httpPerform that an abort came from the header bound and not from curl itself.
  bool headersTooLarge = false;
};

// Keeps at most maxBodyBytes but counts everything. With a bound of 10, 8 bytes kept and a 5-byte
// chunk, 2 bytes are appended and bodyLength grows by 5.
size_t collectBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  HttpResponse* response = transfer->response;
  const size_t length = size * count;
  response->bodyLength += length;
  if (response->body.size() < transfer->maxBodyBytes) {
    response->body.append(data, std::min(length, transfer->maxBodyBytes - response->body.size()));
  }
  // Answering the full length even for dropped bytes lets the transfer complete; any other value
  // makes curl fail it.
  return length;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Keeps the header lines of the last response only: redirects and interim
// answers start a new status line. A header's value is taken without the
// blanks around it.
size_t collectHeader(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  HttpResponse* response = transfer->response;
  const size_t length = size * count;
  transfer->headerBytes += length;
  // Returning a count that differs from the one given makes curl abort with a write error, which
  // httpPerform reports as the header bound.
  if (transfer->headerBytes > transfer->maxHeaderBytes) {
    transfer->headersTooLarge = true;
    return 0;  // stops the transfer
  }
  std::string line(data, length);
  while (!line.empty() && isBlank(line.back())) line.pop_back();
  // A new status line drops the headers gathered so far, so only the last response's headers
  // remain.
  if (line.compare(0, 5, "HTTP/") == 0) {
    response->statusLine = line;
    response->headers.clear();
  } else if (const size_t colon = line.find(':'); colon != std::string::npos && colon > 0) {
    size_t start = colon + 1;
    while (start < line.size() && isBlank(line[start])) ++start;
    response->headers.emplace_back(line.substr(0, colon), line.substr(start));
  }
  return length;
}

// A nonzero answer aborts the transfer; with no cancel flag the transfer is never stopped here.
int checkCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const std::atomic<bool>*>(user);
  return cancel != nullptr && cancel->load() ? 1 : 0;
}

}  // namespace

const std::string* HttpResponse::header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return &value;
  }
  return nullptr;
}

// Every path after the handle is made frees the header list and the handle; a failed transfer
// leaves completed false and sets error.
HttpResponse httpPerform(const HttpRequest& request) {
  initialiseCurlOnce();
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    response.error = "no transfer handle";
    return response;
  }
  curl_slist* headers = nullptr;
  for (const std::string& line : request.headers) headers = curl_slist_append(headers, line.c_str());
  // No "100 Continue" round before a body: servers answer the request whole.
  if (request.method == "POST") headers = curl_slist_append(headers, "Expect:");

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  // Keeps curl from using signals for its time-outs, which is required when requests run on
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.timeouts.connectMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeouts.totalMs);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, request.verifyTls ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, request.verifyTls ? 2L : 0L);
  // The Transfer outlives curl_easy_perform because both are in this frame; the call-backs receive
  // its address.
  Transfer transfer{&response, request.maxBodyBytes, request.maxHeaderBytes};
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkCancel);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, request.cancel);
  // Progress call-backs are off by default; turning them on is what lets checkCancel run during
  // the transfer.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  if (headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // curl does not copy these bytes, so request.body must stay unchanged until the perform
    // returns, as it does here.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }

  const CURLcode result = curl_easy_perform(curl);
  if (result == CURLE_OK) {
    response.completed = true;
    // The status is read only after a complete transfer; otherwise it stays 0.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  } else if (transfer.headersTooLarge) {
    response.error = "response headers larger than " + std::to_string(request.maxHeaderBytes) + " bytes";
  } else {
    response.error = curl_easy_strerror(result);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

HttpResponse httpGet(const std::string& url, const HttpTimeouts& timeouts) {
  HttpRequest request;
  request.url = url;
  request.timeouts = timeouts;
  return httpPerform(request);
}

HttpResponse httpPost(const std::string& url, const std::string& body, const std::string& contentType,
                      const HttpTimeouts& timeouts) {
  HttpRequest request;
  request.url = url;
  request.method = "POST";
  request.body = body;
  request.headers.push_back("Content-Type: " + contentType);
  request.timeouts = timeouts;
  return httpPerform(request);
}

}  // namespace host
