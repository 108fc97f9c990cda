// Ed25519 signing for the tests, on OpenSSL.
#include "tests/update/testsigner.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <QFile>

#include <cstdio>
#include <memory>

namespace karvo::test {

namespace {

// Signs byte arrays with Ed25519, either with the private key read from the test data or with one
// generated for the call. Both ways end in the same helper, which returns hexadecimal text, or an
// empty string when a step fails. Smart pointers own the keys, so they are freed on every return.
struct KeyDeleter {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;

QString signWith(EVP_PKEY *key, const QByteArray &bytes)
{
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    unsigned char signature[64];
    std::size_t length = sizeof signature;
    const bool ok = context && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key) == 1
        && EVP_DigestSign(context, signature, &length, reinterpret_cast<const unsigned char *>(bytes.constData()),
                          std::size_t(bytes.size()))
            == 1;
    EVP_MD_CTX_free(context);
    // A signature of 64 bytes becomes 128 hexadecimal characters.
    return ok ? QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(signature), int(length)).toHex()) : QString();
}

} // namespace

QString TestSigner::testKeyFile() { return QStringLiteral(KARVO_SOURCE_DIR "/tests/update/data/test-signing-key.pem"); }

QString TestSigner::sign(const QByteArray &bytes)
{
    FILE *file = std::fopen(QFile::encodeName(testKeyFile()).constData(), "rb");
    if (!file)
        return QString();
    // The key is held in memory once read, so the file can be closed before it is known whether
    // reading worked.
    Key key(PEM_read_PrivateKey(file, nullptr, nullptr, nullptr));
    std::fclose(file);
    return key ? signWith(key.get(), bytes) : QString();
}

QString TestSigner::signWithStrangeKey(const QByteArray &bytes)
{
    EVP_PKEY *made = nullptr;
    EVP_PKEY_CTX *context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (context && EVP_PKEY_keygen_init(context) == 1)
        EVP_PKEY_keygen(context, &made);
    EVP_PKEY_CTX_free(context);
    // A failed generation leaves the pointer null, and the result is then empty.
    Key key(made);
    return key ? signWith(key.get(), bytes) : QString();
}

} // namespace karvo::test
