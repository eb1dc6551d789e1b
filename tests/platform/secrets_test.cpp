/*
 * Checks password hashes, which are one-way and salted, and sealed texts, which can be opened
 * again with a key kept in a file. Each sealing test works on key files in its own scratch folder.
 */
#include "platform/secrets.h"
#include "scratch_test.h"

namespace kevra {

TEST(Password, IsSaltedAndPreparedAlikeOnBothSides)
{
    const QString hash = hashPassword(" 密碼abcdefghijkl ");
    EXPECT_TRUE(hash.startsWith("$argon2id$"));
    EXPECT_NE(hash, hashPassword(" 密碼abcdefghijkl "));
    // The hashed text ends in "l", yet the one ending in "k" matches and the one ending in "j"
    // does not: here the outer blanks are dropped and the first 13 characters count.
    EXPECT_TRUE(verifyPassword("密碼abcdefghijk", hash));
    EXPECT_FALSE(verifyPassword("密碼abcdefghij", hash));
    EXPECT_FALSE(verifyPassword("密碼Abcdefghijk", hash));
}

TEST(Password, ABlankOneNeedsItsHashToo)
{
    EXPECT_TRUE(verifyPassword("", hashPassword("  ")));
    // An empty stored hash matches nothing, not even an empty password.
    EXPECT_FALSE(verifyPassword("", ""));
    EXPECT_FALSE(verifyPassword("plain", "plain"));
}

using Secrets = ScratchTest;

TEST_F(Secrets, AreReadBackUnderAKeyThatOnlyTheOwnerReads)
{
    const QString key = path("keys/secret.key");
    // Neither the key nor its folder exists yet, so first use must make both; the later boxes then
    // have to read that same key.
    const QString sealed = SecretBox(key).seal("郵件 pass");
    EXPECT_NE(SecretBox(key).seal("郵件 pass"), sealed);
    EXPECT_EQ(SecretBox(key).open(sealed), "郵件 pass");
    EXPECT_EQ(SecretBox(key).open(SecretBox(key).seal("")), "");
    EXPECT_EQ(QFile::permissions(key), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST_F(Secrets, RefuseWhatWasNotSealedUnderTheirKey)
{
    const SecretBox box(path("a.key"));
    const QString sealed = box.seal("pass");
    for (const QString& bad : {SecretBox(path("b.key")).seal("pass"), sealed.chopped(4), QString("pass")})
        EXPECT_THROW(box.open(bad), Error);

    // A key file of the wrong form is refused and left as it was. Writing a new key over it would
    // lose whatever was sealed under the old one.
    write("a.key", "short");
    EXPECT_THAT([&] { box.seal("pass"); }, failsWith("a.key"));
    EXPECT_THAT(lines("a.key"), testing::ElementsAre("short"));
}

} // namespace kevra
