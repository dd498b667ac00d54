/* A mode that reads its pictures without the check, for the check's own test. */
static void *load(const char *f) { return load_datafile(f); }
