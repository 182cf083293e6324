/*
 * Encrypts text to Base64 and decrypts it again through OpenSSL's EVP interface. Both directions
 * share one path: Prepare checks the key and vector and builds a context, then Run pushes the
 * whole input through it. Encryption finishes with Base64Encode, while decryption has to undo the
 * Base64 before Run sees any bytes. The constructor reduces key and vector to bytes once, but
 * their lengths are judged on each call, so a bad key shows up as a CipherResult from Encrypt or
 * Decrypt and not at construction.
 */
#include "wire/cipher.hpp"

#include <openssl/evp.h>

#include <memory>

namespace wire {
namespace {

// Lets the unique_ptr release the context on every return path, including the early failures in
// Prepare and its callers.
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// The result's text stays empty, so a failure never carries partial output.
CipherResult Failure(CipherError error, std::string message, std::string argument = {}) {
    CipherResult result;
    result.error = error;
    result.message = std::move(message);
    result.argument = std::move(argument);
    return result;
}

// The null for any other length is what Prepare reports as BadKey.
const EVP_CIPHER* CipherForKey(std::size_t keyBytes) {
    switch (keyBytes) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Checks key and vector and returns a context ready for one pass, or the failure.
Context Prepare(const std::string& key, const std::string& vector, bool encrypt,
                CipherResult& failure) {
    if (key.empty() || vector.empty()) {
        failure = Failure(CipherError::MissingArgument, "missing argument: Key", "Key");
        return nullptr;
    }
    // The length checks must come before the init call: OpenSSL is given bare pointers and reads
    // as many key and vector bytes as the cipher needs, so a short string would be read past its
    // end.
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    if (cipher == nullptr) {
        failure = Failure(CipherError::BadKey, "key must be 16, 24 or 32 characters long");
        return nullptr;
    }
    if (vector.size() != 16) {
        failure = Failure(CipherError::BadVector, "vector must be 16 characters long");
        return nullptr;
    }
    Context context(EVP_CIPHER_CTX_new());
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* vectorBytes = reinterpret_cast<const unsigned char*>(vector.data());
    // The null test comes first so that a failed allocation never reaches the init call. `failure`
    // is written only on the failing paths, which lets callers pass in the same result they later
    // fill on success.
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, keyBytes, vectorBytes,
                                      encrypt ? 1 : 0) != 1) {
        failure = Failure(CipherError::BadKey, "cipher could not be initialised");
        return nullptr;
    }
    return context;
}

// Runs the whole of `input` through `context`; false when the final block's padding is wrong.
bool Run(EVP_CIPHER_CTX* context, std::string_view input, std::string& output) {
    // The extra room is for padding, which can make the output longer than the input: encrypting
    // 16 bytes gives 16 from the update and 16 more from the final call, 32 in all. The string is
    // cut to the real length afterwards.
    output.resize(input.size() + EVP_MAX_BLOCK_LENGTH);
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int last = 0;
    // The final call appends after what the update wrote. When decrypting, the update holds back
    // the last block, and the final call checks and strips its padding.
    if (EVP_CipherUpdate(context, out, &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context, out + written, &last) != 1) {
        return false;
    }
    output.resize(static_cast<std::size_t>(written + last));
    return true;
}

}  // namespace

PayloadCipher::PayloadCipher(std::string_view keyText, std::string_view vectorText)
    : key_(BytesFromText(keyText)), vector_(BytesFromText(vectorText)) {}

CipherResult PayloadCipher::Encrypt(std::string_view plainText) const {
    if (plainText.empty())
        return Failure(CipherError::MissingArgument, "missing argument: plainText", "plainText");
    CipherResult result;
    // Prepare writes its error straight into `result`, so an empty context means `result` is
    // already the answer to return.
    Context context = Prepare(key_, vector_, true, result);
    if (!context) return result;
    std::string bytes;
    if (!Run(context.get(), plainText, bytes))
        return Failure(CipherError::BadCipherText, "encryption failed");
    result.text = Base64Encode(bytes);
    return result;
}

CipherResult PayloadCipher::Decrypt(std::string_view cipherText) const {
    if (cipherText.empty())
        return Failure(CipherError::MissingArgument, "missing argument: cipherText", "cipherText");
    CipherResult result;
    // Preparing the context first means that a bad key or vector is reported ahead of bad Base64.
    Context context = Prepare(key_, vector_, false, result);
    if (!context) return result;
    std::string bytes;
    if (!Base64Decode(cipherText, bytes))
        return Failure(CipherError::BadBase64, "cipher text is not Base64");
    // Padding adds 1 to 16 bytes, so real cipher text is never empty and fills whole blocks: 5
    // bytes become 16, and 16 become 32. Input of nothing but whitespace decodes to no bytes and
    // is caught here.
    if (bytes.empty() || bytes.size() % 16 != 0) {
        return Failure(CipherError::BadCipherText, "cipher text is not a whole number of blocks");
    }
    // On failure `result.text` may hold some decrypted bytes; returning a new Failure discards
    // them.
    if (!Run(context.get(), bytes, result.text)) {
        return Failure(CipherError::BadCipherText,
                       "cipher text does not decrypt (wrong key or padding)");
    }
    return result;
}

// Each pass of the loop eats at least one input byte and adds exactly one output byte. A
// 16-character key with one "é" is 17 bytes of UTF-8 but still yields 16 bytes, so it passes the
// length check in Prepare.
std::string BytesFromText(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
            ++i;
            continue;
        }
        // A well-formed multi-byte sequence is one character; anything else is one broken byte.
        const std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                                   : lead >= 0xE0                ? 3
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                                                 : 1;
        std::size_t taken = 1;
        while (length > 1 && taken < length && i + taken < text.size() &&
               (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
            ++taken;
        }
        i += taken == length ? length : 1;
        bytes += '?';
    }
    return bytes;
}

std::string Base64Encode(std::string_view bytes) {
    // Every started group of 3 bytes takes 4 characters, so 16 bytes need 24. EVP_EncodeBlock also
    // writes a closing NUL, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

bool Base64Decode(std::string_view text, std::string& bytes) {
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text) {
        if (!IsSpace(c)) compact += c;
    }
    // Whitespace has to be gone before this test, or a line break inside valid text would upset
    // the count.
    if (compact.size() % 4 != 0) return false;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        const char c = compact[i];
        if (c == '=') {
            // Padding only in the last two places, and nothing but padding after it.
            if (i + 2 < compact.size()) return false;
            ++padding;
        } else if (!IsBase64Char(c) || padding > 0) {
            return false;
        }
    }
    bytes.assign(compact.size() / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                        reinterpret_cast<const unsigned char*>(compact.data()),
                                        static_cast<int>(compact.size()));
    if (written < 0) return false;
    // EVP_DecodeBlock counts padding as zero bytes, so they are taken off here: "QQ==" reports 3
    // bytes, less 2 for padding, leaving the single byte "A".
    bytes.resize(static_cast<std::size_t>(written) - padding);
    return true;
}

}  // namespace wire
