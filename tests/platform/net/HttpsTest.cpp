/*
 * Runs a TLS server on a loopback port inside the test process and loads one URL from it twice
 * through HttpRequest. With an empty net.ca_file setting the load has to end in onIoError; with
 * the setting naming a PEM copy of the server's own certificate it has to end in onComplete. The
 * server listens on a second thread while the test thread pumps until one of the two events
 * arrives. Both cases share the server, the PEM file and the global Settings, so cleanup waits
 * until both are done.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/net/HttpRequest.h"
#include "platform/settings/Settings.h"
#include "support/net/Loopback.h"

using platform::net::HttpRequest;

namespace {
// A throwaway self-signed certificate for 127.0.0.1, made in memory.
struct SelfSigned {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  SelfSigned() {
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Validity is relative to now: it starts at once and ends 3600 seconds later.
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equal to subject makes the certificate self-signed. Signing comes last because the
    // signature covers the fields set above.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
  }
  // X509_set_pubkey gave the certificate its own reference to the key, so both need freeing here.
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};
}  // namespace

// https goes through TLS with the peer verified: a certificate nobody vouches for is refused,
// and the same certificate named as the trusted bundle is accepted.
TEST(HttpRequest, HttpsTrustsOnlyAVouchedCertificate) {
  SelfSigned id;
  const auto bundle = std::filesystem::path(std::getenv("JH_TEST_OUTPUT") ? std::getenv("JH_TEST_OUTPUT") : ".") /
                      ("https_ca_" + std::to_string(::getpid()) + ".pem");
  std::filesystem::create_directories(bundle.parent_path());
  {
    FILE* f = std::fopen(bundle.c_str(), "w");
    ASSERT_NE(f, nullptr);
    PEM_write_X509(f, id.cert);
    std::fclose(f);
  }
  httplib::SSLServer server(id.cert, id.key);
  ASSERT_TRUE(server.is_valid());
  // Atomic because the handler runs on a server thread.
  std::atomic<int> hits{0};
  server.Get("/x", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content("secret", "text/plain");
  });
  server.set_keep_alive_max_count(1);
  // Binding before the thread starts makes the port known here, ready for the URLs below.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread t([&] { server.listen_after_bind(); });
  // A stop() before the loop runs would be lost.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();

  struct Case {
    const char* name;
    std::string caFile;
    bool completes;
  };
  for (const Case& c : {Case{"system bundle", "", false}, Case{"named bundle", bundle.string(), true}}) {
    platform::Settings::instance().set("net.ca_file", c.caFile);
    HttpRequest r;
    std::string error;
    bool completed = false;
    r.onIoError.add(platform::Callback<const std::string&>::anonymous([&](const std::string& e) { error = e; }));
    r.onComplete.add(platform::Callback<>::anonymous([&] { completed = true; }));
    r.setUrl("https://127.0.0.1:" + std::to_string(port) + "/x");
    ASSERT_TRUE(r.load()) << c.name;
    EXPECT_TRUE(testnet::pumpUntil([&] { return completed || !error.empty(); }, 5000)) << c.name;
    EXPECT_EQ(completed, c.completes) << c.name << ": " << error;
    if (c.completes) {
      EXPECT_EQ(r.data(), "secret") << c.name;
    } else {
      // The message has to mention the certificate, so that some other failure, such as a refused
      // connection, does not pass for a refused certificate.
      EXPECT_NE(error.find("certificate"), std::string::npos) << c.name << ": " << error;
    }
  }
  server.stop();
  t.join();
  platform::Settings::instance().clear();
  std::filesystem::remove(bundle);
  // Two loads but one hit: the refused load ended before its request reached the handler.
  EXPECT_EQ(hits, 1);
}
