/* records_support.cpp -- temporary records folders and plain-text access
   to scrambled files for the records tests. */
#include "tests/records/records_support.h"

#include "build_config.h"
#include "records/records.h"
#include "records/user_db.h"

#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <iterator>
#include <unistd.h>

// Callback for nftw that removes each entry. Because TearDown walks with FTW_DEPTH, a folder's
// contents come before the folder, so the folder is already empty when remove reaches it.
static int remove_entry(const char *p, const struct stat *, int, struct FTW *)
{
    return remove(p);
}

void RecordsTest::SetUp()
{
    const char *tmp = getenv("TMPDIR");
    // Uses /tmp when TMPDIR is unset or empty. mkdtemp replaces the six X's in place, so it is
    // handed the string's own writable buffer.
    std::string pattern = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") +
                          "/teclitas-records-XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    dir = pattern;
    // The last argument 1 replaces any value an earlier test left behind.
    setenv("TECLITAS_DATA_DIR", dir.c_str(), 1);
    /* Tests hash many passwords; the game's cost is tested on its own. */
    records_set_hash_cost(1, 8192);
    records_fail_write_step(RECORDS_STEP_NONE);
    // Drops any user table an earlier test left, so each test starts with none.
    free(user_table);
    user_table = nullptr;
    user_count = 0;
}

void RecordsTest::TearDown()
{
    records_fail_write_step(RECORDS_STEP_NONE);
    records_set_hash_cost(0, 0);
    free(user_table);
    user_table = nullptr;
    user_count = 0;
    // FTW_PHYS keeps the walk from following symbolic links out of the test folder. At most 16
    // descriptors are open at once.
    nftw(dir.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
    unsetenv("TECLITAS_DATA_DIR");
}

std::string RecordsTest::path(const std::string &name) const
{
    return dir + "/" + name;
}

std::string read_bytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
}

void write_scrambled(const std::string &path, const std::string &text)
{
    // The output buffer has one spare byte beyond the text, which resize then drops.
    // read_unscrambled undoes this with the same call and key.
    std::string bytes(text.size() + 1, '\0');
    scramble_records_text(text.data(), &bytes[0], TECLITAS_RECORDS_KEY, (int)text.size());
    bytes.resize(text.size());
    write_bytes(path, bytes);
}

std::string read_unscrambled(const std::string &path)
{
    std::string bytes = read_bytes(path);
    std::string text(bytes.size() + 1, '\0');
    scramble_records_text(bytes.data(), &text[0], TECLITAS_RECORDS_KEY, (int)bytes.size());
    text.resize(bytes.size());
    return text;
}
