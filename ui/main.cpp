#include "tapplication.h"
#include "unit1.h"

int main(int, char* argv[])
{
    TApplication application(argv[0]);
    application.SetDesktopFileName(SARVELO_APP_ID);
    application.Initialize();
    application.CreateForm(Form1);
    return application.Run();
}
