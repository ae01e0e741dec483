#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>
#include <vector>

// A throwaway self-signed certificate for the TLS hosts, valid for the given DNS names and
// IP addresses. Tests add it to their process's CA certificates; nothing else trusts it.
class TlsCert
{
public:
    TlsCert() = default;
    TlsCert(const TlsCert &) = delete;
    TlsCert &operator=(const TlsCert &) = delete;
    ~TlsCert();

    bool generate(const std::vector<std::string> &names, const std::vector<std::string> &addresses);
    bool load(const std::string &certFile, const std::string &keyFile);
    bool writeCertificate(const std::string &file) const;
    X509 *certificate() const { return cert; }
    EVP_PKEY *privateKey() const { return key; }

private:
    bool addAltNames(const std::vector<std::string> &names, const std::vector<std::string> &addresses);

    X509 *cert = nullptr;
    EVP_PKEY *key = nullptr;
};
