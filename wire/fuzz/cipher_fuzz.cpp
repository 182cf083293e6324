// Any cipher text off the wire: decryption fails cleanly or yields text that encrypts back to
// the same cipher text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "wire/cipher.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const wire::PayloadCipher cipher("0123456789abcdef0123456789abcdef", "fedcba9876543210");
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto decrypted = cipher.Decrypt(text);
    if (!decrypted.ok() || decrypted.text.empty()) return 0;
    std::string bytes;
    if (!wire::Base64Decode(text, bytes)) std::abort();
    const auto encrypted = cipher.Encrypt(decrypted.text);
    std::string again;
    if (!encrypted.ok() || !wire::Base64Decode(encrypted.text, again) || again != bytes)
        std::abort();
    return 0;
}
