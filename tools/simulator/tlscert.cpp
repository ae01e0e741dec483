/*
 * Makes a self-signed certificate with OpenSSL, or reads a certificate and key from PEM files. The
 * object owns both and frees them in its destructor; the accessors only lend them. Fill an object
 * once, by generate or load, as both assign the pointers outright.
 */
#include "tlscert.h"

#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {
// Key size of the throwaway certificate.
constexpr unsigned kKeyBits = 2048;
// Validity of the throwaway certificate: from an hour ago to thirty days ahead.
constexpr long kBackdate = -3600;
constexpr long kLifetime = 30L * 24 * 3600;

struct FileCloser
{
    void operator()(FILE *f) const { std::fclose(f); }
};
}

TlsCert::~TlsCert()
{
    // Both free functions accept null, so an object that was never or only partly filled can be
    // destroyed.
    X509_free(cert);
    EVP_PKEY_free(key);
}

bool TlsCert::generate(const std::vector<std::string> &names, const std::vector<std::string> &addresses)
{
    key = EVP_RSA_gen(kKeyBits);
    cert = X509_new();
    if (!key || !cert)
        return false;
    // The version field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(std::time(nullptr)));
    X509_gmtime_adj(X509_getm_notBefore(cert), kBackdate);
    X509_gmtime_adj(X509_getm_notAfter(cert), kLifetime);
    X509_set_pubkey(cert, key);
    X509_NAME *subject = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>("kaverlon-simulator"), -1, -1, 0);
    X509_set_issuer_name(cert, subject);
    // The names go in before signing because the signature covers the extensions.
    return addAltNames(names, addresses) && X509_sign(cert, key, EVP_sha256()) > 0;
}

bool TlsCert::addAltNames(const std::vector<std::string> &names, const std::vector<std::string> &addresses)
{
    std::string list;
    for (const std::string &n : names)
        list += (list.empty() ? "DNS:" : ",DNS:") + n;
    for (const std::string &a : addresses)
        list += (list.empty() ? "IP:" : ",IP:") + a;
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Issuer and subject are the same certificate, as it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (const auto &[nid, value] : {std::pair<int, std::string>(NID_subject_alt_name, list),
                                     std::pair<int, std::string>(NID_basic_constraints, "critical,CA:TRUE")}) {
        X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        if (!ext)
            return false;
        X509_add_ext(cert, ext, -1);
        // X509_add_ext stores a copy, so this one is still ours to free.
        X509_EXTENSION_free(ext);
    }
    return true;
}

bool TlsCert::load(const std::string &certFile, const std::string &keyFile)
{
    // unique_ptr skips its deleter for null, so a failed open never reaches fclose.
    std::unique_ptr<FILE, FileCloser> c(std::fopen(certFile.c_str(), "r"));
    std::unique_ptr<FILE, FileCloser> k(std::fopen(keyFile.c_str(), "r"));
    if (!c || !k)
        return false;
    cert = PEM_read_X509(c.get(), nullptr, nullptr, nullptr);
    key = PEM_read_PrivateKey(k.get(), nullptr, nullptr, nullptr);
    return cert && key;
}

bool TlsCert::writeCertificate(const std::string &file) const
{
    std::unique_ptr<FILE, FileCloser> f(std::fopen(file.c_str(), "w"));
    return f && PEM_write_X509(f.get(), cert) == 1;
}
