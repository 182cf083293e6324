#pragma once

#include <string>
#include <string_view>

namespace wire {

enum class CipherError {
    None,
    MissingArgument,  // empty plain text, cipher text, key or vector; `argument` names which
    BadKey,           // key is not 16, 24 or 32 bytes long
    BadVector,        // vector is not 16 bytes long
    BadBase64,        // cipher text is not standard padded Base64
    BadCipherText,    // wrong length, wrong key or broken padding
};

struct CipherResult {
    std::string text;  // Base64 after encryption, plain UTF-8 text after decryption
    CipherError error = CipherError::None;
    std::string argument;  // "plainText", "cipherText" or "Key" for MissingArgument
    std::string message;   // empty on success

    bool ok() const { return error == CipherError::None; }
};

// AES-CBC with PKCS#7 padding over Base64 text. Key and vector are texts taken one byte per
// character (a non-ASCII character becomes '?'); the key length picks AES-128/192/256.
// Every call builds its own OpenSSL context, so one PayloadCipher may be used from any thread.
class PayloadCipher {
  public:
    PayloadCipher(std::string_view keyText, std::string_view vectorText);

    CipherResult Encrypt(std::string_view plainText) const;
    CipherResult Decrypt(std::string_view cipherText) const;

  private:
    std::string key_;
    std::string vector_;
};

// One byte per character of UTF-8 `text`; each non-ASCII character (or broken byte) becomes '?'.
std::string BytesFromText(std::string_view text);

// Standard Base64 with '=' padding.
std::string Base64Encode(std::string_view bytes);
// False when `text` is not standard padded Base64 (ASCII whitespace is ignored).
bool Base64Decode(std::string_view text, std::string& bytes);

}  // namespace wire
