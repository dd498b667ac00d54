/* files.cpp -- the only place where the records touch the disk: finding
   the records folder, reading a file, and replacing one atomically so
   that a crash or a power cut leaves either the old or the new file. */
#include "records/records.h"
#include "shell/shell.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static int failing_step = RECORDS_STEP_NONE;

static int write_all(int fd, const char *data, size_t length);

void records_fail_write_step(int step)
{
    failing_step = step;
}

/* True when the tests asked this step to fail; errno is set as a real
   failure would set it. */
static int injected_failure(int step)
{
    if (failing_step == step) {
        errno = EIO;
        return 1;
    }
    return 0;
}

/* Creates path and its missing parents (mode 0700: the records are the
   player's own). */
static int make_folders(char *path)
{
    for (char *p = path + 1; *p != '\0'; p++) {
        if (*p == '/') {
            *p = '\0';
            int r = mkdir(path, 0700);
            *p = '/';
            if (r != 0 && errno != EEXIST) {
                return -1;
            }
        }
    }
    if (mkdir(path, 0700) != 0 && errno != EEXIST) {
        return -1;
    }
    struct stat st;
    if (stat(path, &st) != 0) {
        return -1;
    }
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR; /* a file where the folder should be */
        return -1;
    }
    return 0;
}

static const char *home_folder(void)
{
    const char *home = getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    struct passwd *pw = getpwuid(getuid());
    return pw != nullptr ? pw->pw_dir : nullptr;
}

/* The records folder's name, without creating it. 0, or an errno value
   with a message. */
static int records_dir_name(char *out, size_t size)
{
    const char *chosen = getenv("TECLITAS_DATA_DIR");
    const char *xdg = getenv("XDG_DATA_HOME");
    int n;
    if (chosen != nullptr && chosen[0] != '\0') {
        n = snprintf(out, size, "%s", chosen);
    } else if (xdg != nullptr && xdg[0] == '/') {
        /* A relative XDG_DATA_HOME is invalid and must be ignored. */
        n = snprintf(out, size, "%s/teclitas", xdg);
    } else {
        const char *home = home_folder();
        if (home == nullptr) {
            printf("No se encontro la carpeta del usuario (HOME)\n");
            return ENOENT;
        }
        n = snprintf(out, size, "%s/.local/share/teclitas", home);
    }
    if (n < 0 || (size_t)n >= size) {
        printf("La ruta de la carpeta de registros es demasiado larga\n");
        return ENAMETOOLONG;
    }
    while (n > 1 && out[n - 1] == '/') {
        out[--n] = '\0';
    }
    return 0;
}

int records_dir(char *out, size_t size)
{
    if (records_dir_name(out, size) != 0) {
        return -1;
    }
    if (make_folders(out) != 0) {
        printf("No se pudo crear la carpeta: %s\n", out);
        return -1;
    }
    return 0;
}

/* As much as a full database: a disk with room for less cannot save one. */
#define PROBE_BYTES (RECORDS_BUFFER_SIZE + 1)

int records_folder_writable(char *folder, size_t size)
{
    int err = records_dir_name(folder, size);
    if (err != 0) {
        return err;
    }
    if (make_folders(folder) != 0) {
        return errno != 0 ? errno : ENOTDIR;
    }
    char probe[4096];
    int n = snprintf(probe, sizeof probe, "%s/.prueba.XXXXXX", folder);
    if (n < 0 || (size_t)n >= sizeof probe) {
        return ENAMETOOLONG;
    }
    int fd = mkostemp(probe, O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    static const char zeros[PROBE_BYTES] = {0};
    errno = 0;
    if (write_all(fd, zeros, sizeof zeros) != 0 || fsync(fd) != 0) {
        err = errno != 0 ? errno : EIO;
    }
    if (close(fd) != 0 && err == 0) {
        err = errno;
    }
    unlink(probe);
    return err;
}

int records_path(const char *name, char *out, size_t size)
{
    if (records_dir(out, size) != 0) {
        return -1;
    }
    size_t used = strlen(out);
    int n = snprintf(out + used, size - used, "/%s", name);
    if (n < 0 || (size_t)n >= size - used) {
        printf("La ruta de la carpeta de registros es demasiado larga\n");
        return -1;
    }
    return 0;
}

int records_file_missing(const char *path)
{
    struct stat st;
    return lstat(path, &st) != 0 && errno == ENOENT;
}

char *read_records_file(const char *path, int *length)
{
    FILE *f = fopen(path, "rb");
    if (f == nullptr) {
        return nullptr;
    }
    char *data = (char *)malloc(RECORDS_BUFFER_SIZE + 1);
    if (data == nullptr) {
        fclose(f);
        return nullptr;
    }
    size_t n = fread(data, 1, RECORDS_BUFFER_SIZE, f);
    int read_error = ferror(f);
    if (fclose(f) != 0 || read_error) {
        printf("No se pudo cerrar el archivo: %s\n", path);
        fflush(stdout);
        free(data);
        return nullptr;
    }
    data[n] = '\0';
    *length = (int)n;
    return data;
}

/* Writes all of data to fd, going on after short writes. */
static int write_all(int fd, const char *data, size_t length)
{
    while (length > 0) {
        ssize_t n = write(fd, data, length);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return -1;
        }
        data += n;
        length -= (size_t)n;
    }
    return 0;
}

/* Flushes the folder holding path, so that a rename in it survives a power
   cut. */
static int sync_folder(const char *path)
{
    char folder[4096];
    snprintf(folder, sizeof folder, "%s", path);
    char *slash = strrchr(folder, '/');
    if (slash == folder) {
        slash[1] = '\0';
    } else if (slash != nullptr) {
        *slash = '\0';
    } else {
        snprintf(folder, sizeof folder, ".");
    }
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    int r = injected_failure(RECORDS_STEP_SYNC_DIR) ? -1 : fsync(fd);
    close(fd);
    return r;
}

int write_records_file(const char *path, const char *data, int length)
{
    char temp[4096];
    int n = snprintf(temp, sizeof temp, "%s.tmpXXXXXX", path);
    int fd = -1;
    if (n > 0 && (size_t)n < sizeof temp && !injected_failure(RECORDS_STEP_OPEN)) {
        fd = mkostemp(temp, O_CLOEXEC);
    }
    if (fd < 0) {
        printf("No se pudo abrir el archivo: %s\n", path);
        fflush(stdout);
        return -1;
    }
    int failed = injected_failure(RECORDS_STEP_WRITE) ||
                 write_all(fd, data, length < 0 ? 0 : (size_t)length) != 0;
    failed = failed || injected_failure(RECORDS_STEP_SYNC) || fsync(fd) != 0;
    /* The descriptor is closed whatever happens; only its result counts. */
    int close_failed = close(fd) != 0 || injected_failure(RECORDS_STEP_CLOSE);
    failed = failed || close_failed;
    failed = failed || injected_failure(RECORDS_STEP_RENAME) || rename(temp, path) != 0;
    if (failed) {
        unlink(temp);
        printf("No se pudo cerrar el archivo: %s\n", path);
        fflush(stdout);
        return -2;
    }
    if (sync_folder(path) != 0) {
        /* The new file is in place, but a power cut now might undo it. */
        printf("No se pudo cerrar el archivo: %s\n", path);
        fflush(stdout);
        return -2;
    }
    return 0;
}

int records_make_folder(const char *path)
{
    char copy[4096];
    if (snprintf(copy, sizeof copy, "%s", path) >= (int)sizeof copy) {
        return -1;
    }
    return make_folders(copy);
}

char *records_read_whole_file(const char *path, size_t max, size_t *length)
{
    *length = 0;
    FILE *f = fopen(path, "rb");
    if (!f) {
        return nullptr;
    }
    size_t capacity = 64 * 1024, n = 0;
    char *data = (char *)malloc(capacity + 1);
    while (data) {
        if (n == capacity) {
            if (capacity >= max) {
                free(data);
                data = nullptr;
                *length = (size_t)-1;
                break;
            }
            capacity = capacity * 2 > max ? max : capacity * 2;
            char *bigger = (char *)realloc(data, capacity + 1);
            if (!bigger) {
                free(data);
                data = nullptr;
                break;
            }
            data = bigger;
        }
        size_t got = fread(data + n, 1, capacity - n, f);
        n += got;
        if (got == 0) {
            if (ferror(f)) {
                free(data);
                data = nullptr;
            }
            break;
        }
    }
    fclose(f);
    if (data) {
        data[n] = '\0';
        *length = n;
    }
    return data;
}

#define LOCK_TIMEOUT_DEFAULT_MS 5000
#define LOCK_POLL_MS 20

static int lock_fd = -1;
static int lock_depth = 0;
static int lock_timeout_ms = LOCK_TIMEOUT_DEFAULT_MS;

void records_set_lock_timeout_ms(int ms)
{
    lock_timeout_ms = ms > 0 ? ms : LOCK_TIMEOUT_DEFAULT_MS;
}

/* A POSIX record lock rather than flock: network file systems that lock
   at all pass these on to the server. Released by the system when the
   process ends, even by kill -9. */
static int try_lock(int fd)
{
    struct flock fl;
    memset(&fl, 0, sizeof fl);
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    return fcntl(fd, F_SETLK, &fl);
}

int records_lock(void)
{
    if (lock_depth > 0) {
        lock_depth++;
        return 0;
    }
    char path[4096];
    if (records_path(RECORDS_LOCK_FILE, path, sizeof path) != 0) {
        return -2;
    }
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        printf("No se pudo abrir el archivo de bloqueo de la carpeta de registros: %s (%s)\n", path,
               strerror(errno));
        fflush(stdout);
        return -2;
    }
    struct timespec start, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        if (try_lock(fd) == 0) {
            break;
        }
        if (errno != EACCES && errno != EAGAIN && errno != EINTR) {
            /* No locks on this file system (a network folder without
               them): two games here could overwrite each other. */
            printf("La carpeta de registros no admite bloqueos, no se guardo: %s (%s)\n", path, strerror(errno));
            fflush(stdout);
            close(fd);
            return -2;
        }
        clock_gettime(CLOCK_MONOTONIC, &now);
        long waited = (now.tv_sec - start.tv_sec) * 1000L + (now.tv_nsec - start.tv_nsec) / 1000000L;
        if (waited >= lock_timeout_ms) {
            printf("Otro juego tiene ocupada la carpeta de registros desde hace %ld ms, no se guardo: %s\n", waited,
                   path);
            fflush(stdout);
            close(fd);
            return -1;
        }
        struct timespec pause = {0, LOCK_POLL_MS * 1000000L};
        nanosleep(&pause, nullptr);
        shell_keep_going(); /* the music, through a wait of up to seconds */
    }
    lock_fd = fd;
    lock_depth = 1;
    return 0;
}

void records_unlock(void)
{
    if (lock_depth == 0 || --lock_depth > 0) {
        return;
    }
    /* Closing the only descriptor of the file drops the lock. */
    close(lock_fd);
    lock_fd = -1;
}

static int compare_names(const void *a, const void *b)
{
    return strcmp((const char *)a, (const char *)b);
}

int records_folder_files(const char *folder, char (*names)[RECORDS_NAME_SIZE], int max)
{
    char path[4096];
    if (records_path(folder, path, sizeof path) != 0) {
        return 0;
    }
    DIR *d = opendir(path);
    if (!d) {
        return 0;
    }
    int n = 0;
    struct dirent *e;
    while (n < max && (e = readdir(d)) != nullptr) {
        if (e->d_name[0] == '.' || strlen(e->d_name) >= RECORDS_NAME_SIZE) {
            continue;
        }
        char file[8192];
        struct stat st;
        snprintf(file, sizeof file, "%s/%s", path, e->d_name);
        if (stat(file, &st) == 0 && S_ISREG(st.st_mode)) {
            strcpy(names[n++], e->d_name);
        }
    }
    closedir(d);
    qsort(names, (size_t)n, sizeof names[0], compare_names);
    return n;
}

/* Opens path for appending (and reading its last byte) with an exclusive lock on the file that is
   there now: a trim by another game may have put a new file in its
   place while this one waited for the lock. */
static int open_locked_for_append(const char *path)
{
    for (int tries = 0; tries < 8; tries++) {
        int fd = open(path, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            return -1;
        }
        int r;
        do {
            r = flock(fd, LOCK_EX);
        } while (r != 0 && errno == EINTR);
        struct stat held, now;
        if (r == 0 && fstat(fd, &held) == 0 && stat(path, &now) == 0 && held.st_ino == now.st_ino &&
            held.st_dev == now.st_dev) {
            return fd;
        }
        close(fd);
    }
    return -1;
}

/* Lines after the first in text[0..length). */
static long lines_after_header(const char *text, size_t length)
{
    long lines = 0;
    const char *end = text + length;
    for (const char *p = text; p < end; p++) {
        const char *nl = (const char *)memchr(p, '\n', (size_t)(end - p));
        if (!nl) {
            lines++; /* a last line without its end */
            break;
        }
        lines++;
        p = nl;
    }
    return lines > 0 ? lines - 1 : 0;
}

/* Keeps the header and the last max_lines lines of text in path. */
static int trim_lines(const char *path, const char *text, size_t length, long lines, int max_lines)
{
    const char *header_end = (const char *)memchr(text, '\n', length);
    if (!header_end) {
        return 0;
    }
    long drop = lines - max_lines;
    const char *p = header_end + 1;
    const char *end = text + length;
    while (drop > 0 && p < end) {
        const char *nl = (const char *)memchr(p, '\n', (size_t)(end - p));
        p = nl ? nl + 1 : end;
        drop--;
    }
    size_t header_length = (size_t)(header_end + 1 - text);
    size_t kept = (size_t)(end - p);
    char *out = (char *)malloc(header_length + kept + 1);
    if (!out) {
        return -1;
    }
    memcpy(out, text, header_length);
    memcpy(out + header_length, p, kept);
    int r = write_records_file(path, out, (int)(header_length + kept));
    free(out);
    return r;
}

/* Lines are at least this long, so a file smaller than this many bytes a
   line cannot be over its bound: no need to count them. */
#define SHORTEST_LINE 40

int records_append_line(const char *path, const char *header, const char *line, size_t length, int max_lines,
                        int slack)
{
    int fd = open_locked_for_append(path);
    if (fd < 0) {
        printf("No se pudo abrir el archivo: %s\n", path);
        fflush(stdout);
        return -1;
    }
    struct stat st;
    int failed = fstat(fd, &st) != 0;
    if (!failed && st.st_size == 0) {
        failed = write_all(fd, header, strlen(header)) != 0 || write_all(fd, "\n", 1) != 0;
    } else if (!failed) {
        char last = '\n';
        if (pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') {
            failed = write_all(fd, "\n", 1) != 0;
        }
    }
    /* The line and its end in one write: a crash cuts at most this line. */
    char *whole = (char *)malloc(length + 1);
    if (!failed && whole) {
        memcpy(whole, line, length);
        whole[length] = '\n';
        failed = injected_failure(RECORDS_STEP_WRITE) || write_all(fd, whole, length + 1) != 0;
    } else {
        failed = 1;
    }
    free(whole);
    if (!failed && fstat(fd, &st) == 0 && st.st_size > (off_t)(max_lines + slack) * SHORTEST_LINE) {
        size_t n = 0;
        char *text = records_read_whole_file(path, (size_t)1 << 30, &n);
        if (text) {
            long lines = lines_after_header(text, n);
            if (lines > max_lines + slack) {
                trim_lines(path, text, n, lines, max_lines);
            }
            free(text);
        }
    }
    close(fd); /* the lock goes with it */
    if (failed) {
        printf("No se pudo escribir en el archivo: %s\n", path);
        fflush(stdout);
        return -1;
    }
    return 0;
}

int records_remove_file(const char *path)
{
    if (unlink(path) == 0 || errno == ENOENT) {
        return 0;
    }
    printf("No se pudo borrar el archivo: %s\n", path);
    fflush(stdout);
    return -1;
}

char *records_read_file_tail(const char *path, size_t max, size_t *length)
{
    *length = 0;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        return nullptr;
    }
    size_t size = (size_t)st.st_size;
    off_t start = size > max ? (off_t)(size - max) : 0;
    size_t want = size > max ? max : size;
    char *data = (char *)malloc(want + 1);
    size_t n = 0;
    while (data && n < want) {
        ssize_t got = pread(fd, data + n, want - n, start + (off_t)n);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        n += (size_t)got;
    }
    close(fd);
    if (data) {
        data[n] = '\0';
        *length = n;
    }
    return data;
}
