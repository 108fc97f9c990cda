// SHA-256 with Qt, Ed25519 with OpenSSL.
#include "update/signatureverifier.h"

#include "update/cryptoapi.h"
#include "update/trustedkeys.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <memory>

namespace karvo::update {

namespace {


// The pattern accepts any length, even none, so the size test fixes the digit count. Both callers
// trim first, which matters because "$" also matches before a final newline.
bool isHex(const QString &text, qsizetype digits)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
    return text.size() == digits && hex.match(text).hasMatch();
}

// The name must match exactly, letter case included. An unknown name gives an empty array, which
// the callers recognise by its size not being 32.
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
    // Both sizes are settled before any pointer reaches OpenSSL, which is told to read 32 key
    // bytes. fromHex skips characters that are no digits, so the text has to be checked before it
    // is decoded; 128 digits give 64 bytes.
    if (publicKey.size() != 32 || !isHex(signatureText, 128))
        return false;
    const CryptoApi *crypto = CryptoApi::get();
    // Without libcrypto no signature can be confirmed, so each one counts as invalid.
    if (!crypto)
        return false;
    const QByteArray signature = QByteArray::fromHex(signatureText.toLatin1());
    auto freeKey = [crypto](EVP_PKEY *key) { crypto->pkey_free(key); };
    auto freeContext = [crypto](EVP_MD_CTX *context) { crypto->md_ctx_free(context); };
    // The context is declared after the key and so is freed before it.
    std::unique_ptr<EVP_PKEY, decltype(freeKey)> key(
        crypto->pkey_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                        reinterpret_cast<const unsigned char *>(publicKey.constData()), 32),
        freeKey);
    std::unique_ptr<EVP_MD_CTX, decltype(freeContext)> context(crypto->md_ctx_new(), freeContext);
    // The digest argument stays null because Ed25519 does its own hashing. OpenSSL reports errors
    // with 0 or negative values, so only 1 counts as success, here and in the verify call below.
    if (!key || !context || crypto->digest_verify_init(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Ed25519 takes the whole message in one call.
    return crypto->digest_verify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                                 std::size_t(signature.size()),
                                 reinterpret_cast<const unsigned char *>(bytes.constData()), std::size_t(bytes.size()))
        == 1;
}

QString SignatureVerifier::sha256Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

bool SignatureVerifier::isSha256Text(const QString &text) { return isHex(text.trimmed(), 64); }

bool SignatureVerifier::matchesSha256(const QByteArray &bytes, const QString &sha256Text)
{
    // sha256Hex gives lower-case digits, so the listed text is lowered before the two are
    // compared.
    return isSha256Text(sha256Text) && sha256Hex(bytes) == sha256Text.trimmed().toLower();
}

} // namespace karvo::update
