#pragma once

#include <string>

namespace wire::test {

// A self-signed certificate (by default for "localhost" and 127.0.0.1), made fresh for the test run
// and written as PEM files into a temporary folder that is removed again on destruction.
class TestCertificate {
  public:
    // `names`: the subject alternative names, in OpenSSL's notation.
    explicit TestCertificate(const std::string& names = "DNS:localhost,IP:127.0.0.1");
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    const std::string& CertificateFile() const { return certificateFile_; }
    const std::string& KeyFile() const { return keyFile_; }

  private:
    std::string folder_;
    std::string certificateFile_;
    std::string keyFile_;
};

}  // namespace wire::test
