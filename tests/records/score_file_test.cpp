/* score_file_test.cpp -- the high-score files: the default file on first
   load, saving over a valid file only, and the fatal integrity failures. */
#include "records/hiscores.h"
#include "records/records.h"
#include "tests/records/records_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

class ScoreFile : public RecordsTest {};

const std::string KIND = "Teclitas Archivo de High-Scores";
// The bilingual message that follows every fatal integrity failure. The tests match it as the tail
// of a regular expression.
const char *FATAL_SCORES = "Error con la integridad de los puntajes.\n\nError with the Hi-scores integrity.";
// Five well-formed entry lines, so each case below differs only in its header.
const std::string LINES = "A;1;1\nB;2;2\nC;3;3\nD;4;4\nE;5;5\n";

TEST_F(ScoreFile, LoadingWithNoFileWritesTheDefaultTable)
{
    // The folder is fresh, so neither mode's file exists yet. Loading must write it holding
    // exactly the default table, and the check must then pass with 0.
    for (int mode : {0, 1}) {
        std::string file = path(score_file_name(mode));
        ASSERT_NE(access(file.c_str(), F_OK), 0);
        score_table t = load_score_table(mode);
        score_table want = default_score_table(mode);
        EXPECT_EQ(memcmp(&t, &want, sizeof t), 0);
        // The string is split after "\xed" because 'a' is a hex digit and would otherwise join the
        // escape.
        EXPECT_EQ(read_unscrambled(file),
                  mode == 0 ? KIND + ";2.0\nSof\xed" "a;8000;1\nGustav;6000;1\nHadji;4000;1\nKhaf\xfa;2500;1\nEric;1200;1\n"
                            : KIND + ";2.0\nZorvaquen;5000;1\nZorvaquen;4000;2\n"
                                     "Zorvaquen;3000;3\nZorvaquen;2000;4\nZorvaquen;1000;5\n");
        EXPECT_EQ(check_score_file(mode), 0);
    }
}

TEST_F(ScoreFile, ASavedTableComesBackAndModesStayApart)
{
    score_table races = load_score_table(0);
    score_table kitchen = load_score_table(1);
    score_entry e;
    memset(&e, 0, sizeof e);
    strcpy(e.name, "Mar\xED" "a Jos\xE9");
    e.score = 4500;
    e.level = 3;
    // Inserting at position 1 shifts Gustav and the rest down one and drops Eric. Entry 4 becomes
    // the old entry 3, Khafú with 2500, as checked below.
    insert_score(1, &races, &e);
    ASSERT_EQ(save_score_table(&races, 0), 0);
    score_table back = load_score_table(0);
    EXPECT_EQ(memcmp(&back, &races, sizeof back), 0);
    EXPECT_STREQ(back.entries[1].name, "Mar\xED" "a Jos\xE9");
    EXPECT_STREQ(back.entries[2].name, "Gustav");
    EXPECT_EQ(back.entries[2].score, 6000);
    EXPECT_EQ(back.entries[4].score, 2500);
    // Saving the races' table left the kitchen's file as it was.
    score_table other = load_score_table(1);
    EXPECT_EQ(memcmp(&other, &kitchen, sizeof other), 0);
}

TEST_F(ScoreFile, VersionsThroughTheFile)
{
    struct {
        const char *version;
        int code;
    } cases[] = {{"2", 0}, {"2.0", 0}, {"2.5", 504}, {"1.9", 503}, {"0.5", 502}};
    for (const auto &c : cases) {
        write_scrambled(path("hs_carreras.dat"), KIND + ";" + c.version + "\n" + LINES);
        EXPECT_EQ(check_score_file(0), c.code) << c.version;
    }
    write_scrambled(path("hs_carreras.dat"), KIND + ";2.0\nA;1;1\nB;2;2\nC;3;3\nD;4;4\n");
    // Only four entries gives 505.
    EXPECT_EQ(check_score_file(0), 505);
    EXPECT_EQ(check_score_file(1), 506); /* no kitchen file */
}

TEST_F(ScoreFile, BrokenFilesAreFatalOnLoadAndSaveAndStayAsTheyAre)
{
    struct {
        std::string text;
        const char *message;
    } files[] = {
        {"Teclitas Archivo de Usuarios;2.0\n" + LINES, "La Base de Datos tiene header incorrecto"},
        {KIND, "La Base de Datos tiene una version mayor al sistema favor"},
        {KIND + ";2.5\n" + LINES, "La Base de Datos tiene una version mayor al sistema, favor"},
        {KIND + ";1.9\n" + LINES, "La Base de Datos tiene una version menor e incompatible"},
        {KIND + ";0.5\n" + LINES, "La Base de Datos tiene una version menor a 1.0"},
        {KIND + ";2.0\nA;1;1\nB;2;2\nC;3;3\nD;4;4\n", "Error en los registros de la Base de Datos"},
    };
    for (const auto &f : files) {
        const std::string file = path("hs_cocina.dat");
        write_scrambled(file, f.text);
        std::string before = read_bytes(file);
        // Inside the death test's child, dup2 sends stdout to stderr, which is where EXPECT_EXIT
        // matches the expected output. The parent's stdout is untouched.
        EXPECT_EXIT((dup2(2, 1), load_score_table(1)), testing::ExitedWithCode(1),
                    std::string("Mensaje de error: ") + f.message + ".*" + FATAL_SCORES)
            << f.text;
        score_table t = default_score_table(1);
        // A valid default table is saved over the broken file, and saving must fail in the same
        // way.
        EXPECT_EXIT((dup2(2, 1), save_score_table(&t, 1)), testing::ExitedWithCode(1),
                    std::string("Mensaje de error: ") + f.message + ".*" + FATAL_SCORES)
            << f.text;
        // Neither the failed load nor the failed save rewrote the broken file.
        EXPECT_EQ(read_bytes(file), before);
    }
}

TEST_F(ScoreFile, SavingNeedsAnExistingFile)
{
    score_table t = default_score_table(1);
    // Mode 0's file was never created. Saving does not create it: it exits with the open error,
    // and no file appears.
    EXPECT_EXIT((dup2(2, 1), save_score_table(&t, 0)), testing::ExitedWithCode(1),
                std::string("Mensaje de error: Error al abrir el archivo, o este no existe!.*") +
                    FATAL_SCORES);
    EXPECT_NE(access(path("hs_carreras.dat").c_str(), F_OK), 0);
}

TEST_F(ScoreFile, AMissingFileThatCannotBeMadeShowsTheDefaultTable)
{
    // With the open step failing, the default file cannot be written. Load still returns the
    // default table, and stdout is captured only to silence the report.
    records_fail_write_step(RECORDS_STEP_OPEN); /* as in a read-only folder */
    testing::internal::CaptureStdout();
    score_table t = load_score_table(0);
    testing::internal::GetCapturedStdout();
    records_fail_write_step(RECORDS_STEP_NONE);
    score_table d = default_score_table(0);
    EXPECT_EQ(memcmp(&t, &d, sizeof t), 0);
    EXPECT_NE(access(path("hs_carreras.dat").c_str(), F_OK), 0);
}

TEST_F(ScoreFile, AFileThatCannotBeReadIsNotReplaced)
{
    const std::string file = path("hs_carreras.dat");
    // A folder stands where the file should be, so reading fails. Load exits with the loading
    // message instead of writing defaults over it, and what the folder holds survives.
    mkdir(file.c_str(), 0700);
    write_bytes(file + "/inside", "x");
    EXPECT_EXIT(load_score_table(0), testing::ExitedWithCode(1),
                "Error al cargar los puntajes.\n\nError while loading scores.");
    EXPECT_EQ(read_bytes(file + "/inside"), "x");
}

TEST_F(ScoreFile, RefusedAndFailedSavesKeepTheOldFile)
{
    score_table t = load_score_table(1);
    const std::string file = path("hs_cocina.dat");
    std::string before = read_bytes(file);
    // A ';' in a name would split the field when read back. The save is refused with -1 and a "no
    // se guardo" message, and the file's bytes stay the same.
    strcpy(t.entries[2].name, "Ana;Luis");
    CaptureStdout();
    EXPECT_EQ(save_score_table(&t, 1), -1);
    EXPECT_NE(GetCapturedStdout().find("no se guardo"), std::string::npos);
    EXPECT_EQ(read_bytes(file), before);

    strcpy(t.entries[2].name, "Ana");
    // Failing the rename step makes the save return -2 and name the file in the message, while the
    // old bytes remain.
    records_fail_write_step(RECORDS_STEP_RENAME);
    CaptureStdout();
    EXPECT_EQ(save_score_table(&t, 1), -2);
    EXPECT_EQ(GetCapturedStdout(), "No se pudo cerrar el archivo: " + file + "\n");
    EXPECT_EQ(read_bytes(file), before);
    records_fail_write_step(RECORDS_STEP_NONE);
    // Once failures are off, the same table saves and its change reads back.
    EXPECT_EQ(save_score_table(&t, 1), 0);
    EXPECT_STREQ(load_score_table(1).entries[2].name, "Ana");
}

TEST_F(ScoreFile, CreatingTheDefaultFileWhereNoneCanBeWrittenIsReported)
{
    // "missing" is made a plain file, so the folder beneath it cannot be created.
    // create_default_score_file still returns 0 and reports the folder it could not make.
    setenv("TECLITAS_DATA_DIR", path("missing/deeper").c_str(), 1);
    write_bytes(path("missing"), "a file, not a folder");
    CaptureStdout();
    EXPECT_EQ(create_default_score_file(0), 0);
    EXPECT_EQ(GetCapturedStdout(), "No se pudo crear la carpeta: " + path("missing/deeper") + "\n");
}

} // namespace
