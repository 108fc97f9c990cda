// The shipped program trusts the release key and nothing else: the tests' key is not in it.
#include "tests/support/startfolder.h"
#include "tests/update/testsigner.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(ReleaseKey, TheProgramHoldsTheReleaseKeyAndNotTheTestKey)
{
    QFile program(karvo::test::builtStartFolder() + QStringLiteral("/karvo"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    const QByteArray bytes = program.readAll();
    EXPECT_TRUE(bytes.contains("37a07b4a2c44c9fe1c787e96f7ede80474815eb261607b73b6de26b33a76072c"));
    EXPECT_FALSE(bytes.contains(karvo::test::TestSigner::testPublicKeyHex().toLatin1()));
    EXPECT_FALSE(bytes.contains("karvo-test"));
}
