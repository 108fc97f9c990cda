// Karvo's entry point: plugs in the statement window and hands over to start-up at once.
#include "shell/karvostartup.h"

#ifdef KARVO_HAVE_STATEMENT
#include "statement/karvoform.h"
#endif

int main(int argc, char *argv[])
{
#ifdef KARVO_HAVE_STATEMENT
    karvo::statement::KarvoForm::install();
#endif
    return karvo::runKarvo(argc, argv, KARVO_VERSION);
}
