/* records_support.h -- what the records tests share: a temporary records
   folder per test, and files written or read as plain text. */
#ifndef TESTS_RECORDS_SUPPORT_H
#define TESTS_RECORDS_SUPPORT_H

#include <gtest/gtest.h>

#include <string>

/* Gives every test its own empty records folder through TECLITAS_DATA_DIR,
   a cheap password hash, and an empty user table; removes it all after. */
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /* Full path of a file in the test's records folder. */
    std::string path(const std::string &name) const;

    std::string dir;
};

/* Whole content of a file as bytes ("" when missing). */
std::string read_bytes(const std::string &path);
void write_bytes(const std::string &path, const std::string &bytes);

/* A records file holding text, scrambled as the game writes it; and the
   unscrambled text of one. */
void write_scrambled(const std::string &path, const std::string &text);
std::string read_unscrambled(const std::string &path);

#endif
