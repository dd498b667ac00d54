/* password_test.cpp -- passwords: hashed with the game's cost, checked,
   and an old plain password accepted once and then stored hashed. */
#include "build_config.h"
#include "records/records.h"
#include "records/user_db.h"
#include "tests/records/records_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Passwords : public RecordsTest {};

const std::string HEADER = "Teclitas Archivo de Usuarios;2.0;2;Ingles\n";

TEST_F(Passwords, TheGameHashesWithArgon2idAtInteractiveCost)
{
    records_set_hash_cost(0, 0); /* the game's own limits, this once */
    user_record u;
    memset(&u, 'x', sizeof u);
    ASSERT_EQ(records_set_password(&u, "ZumiGartol"), 0);
    std::string field = u.password;
    EXPECT_EQ(field.rfind("$argon2id$v=19$m=65536,t=2,p=1$", 0), 0u) << field;
    EXPECT_LT(field.size(), sizeof u.password);
    EXPECT_TRUE(records_field_storable(u.password, sizeof u.password, 0)); /* no ";" either */
    for (size_t i = field.size(); i < sizeof u.password; i++) {
        ASSERT_EQ(u.password[i], '\0');
    }
    /* Salted: the same password hashes differently each time. */
    user_record v = u;
    ASSERT_EQ(records_set_password(&v, "ZumiGartol"), 0);
    EXPECT_STRNE(u.password, v.password);
}

TEST_F(Passwords, WhatCountsAsAHash)
{
    user_record u;
    memset(&u, 0, sizeof u);
    ASSERT_EQ(records_set_password(&u, "x"), 0);
    struct {
        std::string field;
        bool hashed;
    } cases[] = {
        {u.password, true},
        {"ZumiGartol", false},
        {"", false},
        {"$argon2id$", false},
        {"$argon2id$v=19$m=65536,t=2,p=1$", false},
        {std::string(u.password).substr(0, 40), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(records_password_is_hashed(c.field.c_str()) != 0, c.hashed) << c.field;
    }
}

TEST_F(Passwords, CheckingAcceptsOnlyTheRightPassword)
{
    int count;
    load_user_table(&count);
    ASSERT_EQ(records_set_password(&user_table[0], "\xD1o\xF1o 123"), 0);
    struct {
        const char *typed;
        int expected;
    } cases[] = {
        {"\xD1o\xF1o 123", 1}, {"\xF1o\xF1o 123", 0}, {"", 0}, {"\xD1o\xF1o 1234", 0},
        {TECLITAS_DEFAULT_USER_PASSWORD, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(records_check_password(0, c.typed), c.expected) << c.typed;
    }
    EXPECT_EQ(records_check_password(1, "x"), 0);  /* no such user */
    EXPECT_EQ(records_check_password(-1, "x"), 0);
}

TEST_F(Passwords, APlainPasswordFromAnOlderFileWorksOnceThenIsStoredHashed)
{
    write_scrambled(path("base_datos.dat"),
                    HEADER + "Ana;UNO;0;0;0;1;0;0;0;0;1;0;0;0;gato negro\n"
                             "Luis;UNO;0;0;0;1;0;0;0;0;1;0;0;0;perro\n");
    int count;
    load_user_table(&count);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(user_table[0].password, "gato negro");

    /* A wrong password changes nothing. */
    EXPECT_EQ(records_check_password(0, "gato"), 0);
    EXPECT_EQ(records_check_password(0, "gato negr"), 0);
    EXPECT_NE(read_unscrambled(path("base_datos.dat")).find("gato negro"), std::string::npos);

    /* The right one is accepted and the file no longer holds it. */
    EXPECT_EQ(records_check_password(0, "gato negro"), 1);
    std::string text = read_unscrambled(path("base_datos.dat"));
    EXPECT_EQ(text.find("gato negro"), std::string::npos) << text;
    EXPECT_EQ(text.find("perro"), std::string::npos) << text; /* the save hashed Luis too */

    load_user_table(&count);
    EXPECT_TRUE(records_password_is_hashed(user_table[0].password));
    EXPECT_TRUE(records_password_is_hashed(user_table[1].password));
    EXPECT_EQ(records_check_password(0, "gato negro"), 1);
    EXPECT_EQ(records_check_password(1, "perro"), 1);
    /* The hash itself typed as a password is not the password. */
    std::string hash = user_table[0].password;
    EXPECT_EQ(records_check_password(0, hash.c_str()), 0);
}

TEST_F(Passwords, HashingPlainPasswordsLeavesHashesAlone)
{
    user_record t[3];
    memset(t, 0, sizeof t);
    strcpy(t[0].password, "uno");
    ASSERT_EQ(records_set_password(&t[1], "dos"), 0);
    std::string kept = t[1].password;
    t[2].password[0] = '\0'; /* an empty password is a password too */
    ASSERT_EQ(records_hash_plain_passwords(t, 3), 0);
    EXPECT_EQ(std::string(t[1].password), kept);
    for (auto &u : t) {
        EXPECT_TRUE(records_password_is_hashed(u.password)) << u.password;
    }
}

} // namespace
