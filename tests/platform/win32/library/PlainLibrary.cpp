// A library that only the library event tests load, so that each of their loads is its first.
extern "C" __attribute__((visibility("default"))) int PlainLibraryAnswer() {
  return 42;
}
