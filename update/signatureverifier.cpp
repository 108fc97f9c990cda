// SHA-256 and Ed25519 on OpenSSL.
#include "update/signatureverifier.h"

#include "update/trustedkeys.h"

#include <openssl/evp.h>

#include <QRegularExpression>

#include <memory>

namespace karvo::update {

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct ContextDeleter {
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

bool isHex(const QString &text, qsizetype digits)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
    return text.size() == digits && hex.match(text).hasMatch();
}

QByteArray publicKeyOf(const QString &keyName)
{
    for (const TrustedKey &key : builtInKeys())
        if (keyName == QLatin1String(key.name))
            return QByteArray::fromHex(key.publicKeyHex);
    return QByteArray();
}

} // namespace

bool SignatureVerifier::knowsKey(const QString &keyName) { return publicKeyOf(keyName).size() == 32; }

bool SignatureVerifier::verify(const QString &keyName, const QByteArray &bytes, const QString &signatureHex)
{
    const QByteArray publicKey = publicKeyOf(keyName);
    const QString signatureText = signatureHex.trimmed();
    if (publicKey.size() != 32 || !isHex(signatureText, 128))
        return false;
    const QByteArray signature = QByteArray::fromHex(signatureText.toLatin1());
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(publicKey.constData()), 32));
    std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Ed25519 takes the whole message in one call.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            std::size_t(signature.size()), reinterpret_cast<const unsigned char *>(bytes.constData()),
                            std::size_t(bytes.size()))
        == 1;
}

QString SignatureVerifier::sha256Hex(const QByteArray &bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), std::size_t(bytes.size()), digest, &length, EVP_sha256(), nullptr) != 1)
        return QString();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

bool SignatureVerifier::isSha256Text(const QString &text) { return isHex(text.trimmed(), 64); }

bool SignatureVerifier::matchesSha256(const QByteArray &bytes, const QString &sha256Text)
{
    return isSha256Text(sha256Text) && sha256Hex(bytes) == sha256Text.trimmed().toLower();
}

} // namespace karvo::update
