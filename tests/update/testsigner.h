// Signs test updates with the test key (tests/update/data/test-signing-key.pem) or with another
// key made on the spot, which no table trusts.
#pragma once

#include <QByteArray>
#include <QString>

namespace karvo::test {

class TestSigner {
public:
    // The hexadecimal Ed25519 signature of the bytes by the test key.
    static QString sign(const QByteArray &bytes);
    // The same by a fresh key that no table trusts.
    static QString signWithStrangeKey(const QByteArray &bytes);
    static QString testKeyFile();
    static QString testPublicKeyHex() { return QStringLiteral("b8ce6bda79addd4f679fb9412a50391729e3c6261c79239c16f2a059b79395b8"); }
};

} // namespace karvo::test
