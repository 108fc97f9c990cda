// Karvo's entry point: plugs in the windows of the later subsystems and hands over to start-up.
#include "shell/aboutwindow.h"
#include "shell/formproperties.h"
#include "shell/karvostartup.h"

#ifdef KARVO_HAVE_STATEMENT
#include "statement/karvoform.h"
#endif
#ifdef KARVO_HAVE_PRINTING
#include "printing/printdialog.h"
#include "printing/printpreview.h"
#endif
#ifdef KARVO_HAVE_PREFERENCES
#include "preferences/preferences2.h"
#include "preferences/scriptform.h"
#endif
#ifdef KARVO_HAVE_UPDATE
#include "update/updatekvo.h"
#endif

// Lets each window type install itself and then gives control to runKarvo, whose result becomes
// the exit code. A KARVO_HAVE_ macro brings in both the headers and the install calls of its part,
// so a build without it needs neither.
int main(int argc, char *argv[])
{
    // No QApplication has been created here yet, so an install function must not build widgets.
    karvo::AboutWindow::install();
    karvo::FormProperties::install();
#ifdef KARVO_HAVE_STATEMENT
    karvo::statement::KarvoForm::install();
#endif
#ifdef KARVO_HAVE_PRINTING
    karvo::printing::PrintDialog::install();
    karvo::printing::PrintPreview::install();
#endif
#ifdef KARVO_HAVE_PREFERENCES
    karvo::preferences::Preferences2::install();
    karvo::preferences::ScriptForm::install();
#endif
#ifdef KARVO_HAVE_UPDATE
    karvo::update::UpdateKvo::install();
#endif
    return karvo::runKarvo(argc, argv, KARVO_VERSION);
}
