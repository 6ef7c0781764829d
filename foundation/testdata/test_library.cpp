// A shared library that the foundation tests load by its ".dll" name.
extern "C" int SkvAnswer() { return 4242; }
extern "C" int SkvNegative() { return -7; }
