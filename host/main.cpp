// Parcora: one window that shows the page, and the host commands behind it.
#include "gtk/host.h"

int main(int argc, char** argv) { return parcora::run_host(argc, argv); }
