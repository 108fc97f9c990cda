// The publisher's signing tool: a key pair of its own, signatures that verify against the public
// half, and refusals of key files that are not private.
#include <openssl/evp.h>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the signing tool as a separate process and judges it by its exit code and printed text. The
// tests make a key in a temporary directory, sign a file with it and verify the signature directly
// with OpenSSL, so the tool is not its own witness. A code of -1 means that the tool did not
// finish normally.
struct ToolRun {
    int code = -1;
    QString out;
};

ToolRun tool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KARVO_SIGN_TOOL), args);
    ToolRun r;
    // A tool that cannot start or runs longer than 30 seconds leaves the result at -1 with no
    // output.
    if (!p.waitForFinished(30000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    return r;
}

bool verifies(const QByteArray &publicKey, const QByteArray &bytes, const QByteArray &signature)
{
    EVP_PKEY *key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                reinterpret_cast<const unsigned char *>(publicKey.constData()), 32);
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    // The chain stops at the first failure, and only a result of 1 counts as verified. No digest
    // is named because Ed25519 does its own hashing. Both free calls accept null, so every path
    // can share them.
    const bool ok = key && context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key) == 1
        && EVP_DigestVerify(context, reinterpret_cast<const unsigned char *>(signature.constData()), std::size_t(signature.size()),
                            reinterpret_cast<const unsigned char *>(bytes.constData()), std::size_t(bytes.size()))
            == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return ok;
}

TEST(SignTool, SignsWithAKeyOfItsOwnThatVerifies)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString keyFile = dir.filePath("release.pem");
    const ToolRun made = tool({"keygen", keyFile});
    ASSERT_EQ(made.code, 0);
    // The tool prints the public key in hexadecimal: 32 bytes make 64 characters.
    ASSERT_EQ(made.out.size(), 64);
    EXPECT_EQ(QFile(keyFile).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(tool({"public", keyFile}).out, made.out);
    // An existing key is never overwritten.
    EXPECT_EQ(tool({"keygen", keyFile}).code, 1);

    const QString installer = dir.filePath("setup.sh");
    QFile f(installer);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given because the text holds a zero byte: 18 bytes before it, the zero, "tail"
    // and the closing zero make 24. A tool that stopped at the first zero would sign other bytes.
    const QByteArray bytes("#!/bin/sh\necho hi\n\0tail", 24);
    f.write(bytes);
    f.close();
    const ToolRun signedFile = tool({"sign", keyFile, installer});
    ASSERT_EQ(signedFile.code, 0);
    const QStringList parts = signedFile.out.split(' ');
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[2], installer);
    EXPECT_EQ(parts[0].toLatin1(), QByteArray(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    EXPECT_TRUE(verifies(QByteArray::fromHex(made.out.toLatin1()), bytes, QByteArray::fromHex(parts[1].toLatin1())));
    EXPECT_FALSE(verifies(QByteArray::fromHex(made.out.toLatin1()), bytes + "x", QByteArray::fromHex(parts[1].toLatin1())));
}

TEST(SignTool, RefusesAKeyFileOthersMayRead)
{
    QTemporaryDir dir;
    const QString keyFile = dir.filePath("release.pem");
    ASSERT_EQ(tool({"keygen", keyFile}).code, 0);
    QFile::setPermissions(keyFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    // The key file also serves as the file to sign, so a missing input cannot be the cause of the
    // refusal.
    EXPECT_EQ(tool({"sign", keyFile, keyFile}).code, 1);
    EXPECT_EQ(tool({"sign"}).code, 2);
}

} // namespace
