/*
 * Makes a P-256 key and a self-signed certificate in memory with OpenSSL and writes both as PEM
 * files into a new temporary folder. The constructor does all of this, turning the failures it
 * checks for into exceptions through Check, and the destructor removes the folder. The OpenSSL
 * objects sit in unique_ptrs, so they are freed when a later step throws.
 */
#include "wire/tests/support/test_certificate.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

namespace wire::test {
namespace {

// The free function is a template argument rather than a stored pointer, so the deleter has no
// state and the unique_ptr needs no function pointer at construction.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void WritePem(const std::string& path, const std::function<int(FILE*)>& write) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "w"), &std::fclose);
    Check(file != nullptr, "cannot open file");
    Check(write(file.get()) == 1, "cannot write PEM");
}

}  // namespace

TestCertificate::TestCertificate(const std::string& names) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wire-cert-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern holds
    // the real folder name afterwards.
    Check(mkdtemp(pattern.data()) != nullptr, "cannot make a folder");
    folder_ = pattern;
    certificateFile_ = folder_ + "/cert.pem";
    keyFile_ = folder_ + "/key.pem";

    Key key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation failed");
    Certificate certificate(X509_new());
    // The version field counts from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Validity starts an hour in the past, so a clock slightly behind still accepts the
    // certificate.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // This points into the certificate, which keeps ownership: the entry added below changes the
    // subject directly, and the name must not be freed.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, names.c_str()},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
        Check(extension != nullptr, "extension");
        // X509_add_ext stores a copy, so the unique_ptr still frees its own extension; -1 appends
        // at the end.
        X509_add_ext(certificate.get(), extension.get(), -1);
    }
    // Signing comes after every field and extension is set, because the signature covers them.
    // Success returns the signature's size, hence the test for a positive number.
    Check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "signing failed");
    WritePem(certificateFile_, [&](FILE* file) { return PEM_write_X509(file, certificate.get()); });
    WritePem(keyFile_, [&](FILE* file) {
        // No cipher and no passphrase, so the key file is written unencrypted.
        return PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
}

TestCertificate::~TestCertificate() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace wire::test
