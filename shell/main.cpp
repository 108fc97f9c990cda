// Karvo's entry point: plugs in the statement window, the information windows and the update
// dialog and hands over to start-up at once.
#include "shell/aboutwindow.h"
#include "shell/formproperties.h"
#include "shell/karvostartup.h"

#ifdef KARVO_HAVE_STATEMENT
#include "statement/karvoform.h"
#endif
#ifdef KARVO_HAVE_UPDATE
#include "update/updatekvo.h"
#endif

int main(int argc, char *argv[])
{
    karvo::AboutWindow::install();
    karvo::FormProperties::install();
#ifdef KARVO_HAVE_STATEMENT
    karvo::statement::KarvoForm::install();
#endif
#ifdef KARVO_HAVE_UPDATE
    karvo::update::UpdateKvo::install();
#endif
    return karvo::runKarvo(argc, argv, KARVO_VERSION);
}
