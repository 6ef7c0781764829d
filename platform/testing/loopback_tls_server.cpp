/*
 * Answers TLS connections on the loopback address with one fixed reply, using a key and
 * certificate made afresh for each server. The constructor prepares the context and the listening
 * socket, then starts a thread that accepts and answers one connection at a time. The counters and
 * the stop flag are atomic because the test's thread and the serving thread share them. The
 * destructor stops and joins that thread before it releases the socket and context the thread
 * uses.
 */
#include "platform/testing/loopback_tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace platform::testing {

namespace {

// A P-256 key and a certificate for 127.0.0.1 signed with it, valid for a day; the certificate
// goes into pem as text, for a client told to trust it.
SSL_CTX* MakeContext(std::string& pem) {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  X509* certificate = X509_new();
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  if (!key || !certificate || !context) throw std::runtime_error("cannot make the test server's certificate");
  // The field counts from zero, so 2 means X.509 version 3, the version that allows the extension
  // added below.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  // Starting a minute in the past keeps the certificate valid for a client that compares times
  // right after it is made.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name, as a self-signed certificate needs.
  X509_set_issuer_name(certificate, name);
  // Clients match an IP address against the subject alternative name, so the common name alone
  // would not do.
  if (X509_EXTENSION* address = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1")) {
    X509_add_ext(certificate, address, -1);
    X509_EXTENSION_free(address);
  }
  // The signature covers the fields above, so any change to them must come before this call.
  X509_sign(certificate, key, EVP_sha256());
  SSL_CTX_use_certificate(context, certificate);
  SSL_CTX_use_PrivateKey(context, key);
  if (BIO* text = BIO_new(BIO_s_mem())) {
    PEM_write_bio_X509(text, certificate);
    char* bytes = nullptr;
    const long length = BIO_get_mem_data(text, &bytes);
    // The bytes belong to the BIO, so they are copied before it is freed.
    pem.assign(bytes, static_cast<std::size_t>(length));
    BIO_free(text);
  }
  // The context holds its own references to the certificate and key, so these frees drop just the
  // local ones.
  X509_free(certificate);
  EVP_PKEY_free(key);
  return context;
}

}  // namespace

LoopbackTlsServer::LoopbackTlsServer(std::string reply, bool speaksTls) : reply_(std::move(reply)), speaksTls_(speaksTls) {
  context_ = MakeContext(certificate_);
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is left at 0 so that the system picks a free one; getsockname then writes the chosen
  // port back into address.
  socklen_t length = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("cannot listen on the loopback address");
  port_ = ntohs(address.sin_port);
  // Started last, since Run uses the listener and context set up above.
  thread_ = std::thread([this] { Run(); });
}

LoopbackTlsServer::~LoopbackTlsServer() {
  // Run sees the flag after its current poll, at most 50 ms, or after the connection it is
  // answering.
  stopping_ = true;
  thread_.join();
  close(listener_);
  SSL_CTX_free(static_cast<SSL_CTX*>(context_));
}

std::string LoopbackTlsServer::Url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackTlsServer::Run() {
  while (!stopping_) {
    pollfd ready{listener_, POLLIN, 0};
    if (poll(&ready, 1, 50) <= 0) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // Counted on accept, before any byte is read, so a client that then refuses the certificate
    // still counts as a connection.
    ++connections_;
    Answer(connection);
    close(connection);
  }
}

void LoopbackTlsServer::Answer(int connection) {
  timeval wait{5, 0};  // a client that stops talking does not hold the server
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  if (!speaksTls_) {
    (void)!send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    // Closing a socket with unread data can reset the connection and cost the client the reply.
    char greeting[512];
    (void)!recv(connection, greeting, sizeof greeting, 0);  // the client's, read before the close
    return;
  }
  SSL* tls = SSL_new(static_cast<SSL_CTX*>(context_));
  SSL_set_fd(tls, connection);
  if (SSL_accept(tls) == 1) {
    std::string request;
    char buffer[4096];
    // Reads up to the blank line that ends the headers; a request may come in several pieces. A
    // body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const int got = SSL_read(tls, buffer, sizeof buffer);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    if (request.find("\r\n\r\n") != std::string::npos) {
      // Counted before the reply is written, so a client that has the reply finds its request in
      // the count.
      ++requests_;
      SSL_write(tls, reply_.data(), static_cast<int>(reply_.size()));
      SSL_shutdown(tls);
    }
  }
  SSL_free(tls);
}

}  // namespace platform::testing
