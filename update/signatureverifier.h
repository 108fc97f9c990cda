// Checks of what an update downloads: the SHA-256 of a file's bytes and its Ed25519 signature
// against one of the built-in keys (OpenSSL, one verify call over the whole text; libcrypto is
// loaded when the first signature is checked).
#pragma once

#include <QByteArray>
#include <QString>

namespace karvo::update {

class SignatureVerifier {
public:
    // True when signatureHex (128 hexadecimal digits, any case) is a valid signature of the
    // bytes by the built-in key named keyName. An unknown key, a malformed signature or a
    // signature by another key all give false.
    static bool verify(const QString &keyName, const QByteArray &bytes, const QString &signatureHex);
    // Whether a key of that name is built in.
    static bool knowsKey(const QString &keyName);

    // The SHA-256 of the bytes as 64 lower-case hexadecimal digits.
    static QString sha256Hex(const QByteArray &bytes);
    // Whether a text is a SHA-256 as a version file lists it (64 hexadecimal digits, any case).
    static bool isSha256Text(const QString &text);
    // Whether the bytes have the SHA-256 the text gives.
    static bool matchesSha256(const QByteArray &bytes, const QString &sha256Text);
};

} // namespace karvo::update
