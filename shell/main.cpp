// Karvo's entry point: hands over to start-up at once.
#include "shell/karvostartup.h"

int main(int argc, char *argv[]) { return karvo::runKarvo(argc, argv, KARVO_VERSION); }
