#include "tapplication.h"
#include "unit1.h"

#include "MAINICON.xpm"

int main(int, char* argv[])
{
    TApplication application(argv[0]);
    application.SetDesktopFileName(SARVELO_APP_ID);
    application.SetIcon(MAINICON);
    application.Initialize();
    application.CreateForm(Form1);
    return application.Run();
}
