#include "platform/win/startup_window.h"

int main(int argc, char** argv) { return platform::RunStartupWindow(argc, argv, "Skorvelan"); }
