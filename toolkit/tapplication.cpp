// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "tapplication.h"

#include "clipboardtext.h"
#include "colourscheme.h"
#include "desktoplook.h"
#include "fontstandins.h"
#include "qttranslation.h"
#include "sessionbus.h"
#include "taccessible.h"
#include "teardownwatchdog.h"
#include "tform.h"
#include "windowsystemkind.h"

#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>

namespace
{

// What must be settled before the Qt application exists. Forms scale their
// own controls by the font's text height; Qt scaling the whole window from
// the screen's density on top of that would scale it twice (an explicit
// QT_SCALE_FACTOR or QT_ENABLE_HIGHDPI_SCALING still wins). And Qt must not
// wait on a session bus that never answers. Returns argc, so that it runs
// as the Qt application's argument is read.
int& prepareEnvironment(int& argc)
{
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    AvoidUnansweringSessionBus();
    return argc;
}

} // namespace

TApplication::TApplication(const char* executablePath)
    : argv{const_cast<char*>(executablePath), nullptr}, application(prepareEnvironment(argc), argv)
{
    InstallFontSubstitutes();
    InstallQtTranslation();
    InstallAccessibleRoles();
    SetErrorReport(&TApplication::HandleException);
    PrepareClipboardReader();
    // Asked now and answered while the form is built, the desktop's choice
    // is usually there before the window is first shown.
    colourScheme = DesktopColourScheme::Watch(&FollowColourScheme);
}

TApplication::~TApplication()
{
    SetErrorReport({});
    // Qt's Wayland client 6.4.2 (Debian 12's) can hang for good while it
    // takes its display connection down: its event thread waits in
    // libwayland for a read that the main thread prepared and never made.
    // The watch can go once Debian's Qt no longer hangs there. The window is gone by then,
    // and the process would stay. Qt's teardown takes some tens of
    // milliseconds; past a second, the process ends with the loop's code.
    if (loopExitCode && RunningWindowSystemKind() == WindowSystemKind::Wayland)
        EndProcessAfter(std::chrono::seconds(1), *loopExitCode);
}

void TApplication::SetIcon(const TIconPixels& icon)
{
    const QImage image(static_cast<const uchar*>(static_cast<const void*>(icon.argb)), icon.width,
                       icon.height, QImage::Format_ARGB32_Premultiplied);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

void TApplication::SetDesktopFileName(const char* desktopEntryId)
{
    QGuiApplication::setDesktopFileName(QString::fromUtf8(desktopEntryId));
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form)
{
    form->Load();
    if (!mainForm)
        mainForm = form.get();
    forms.push_back(std::move(form));
}

int TApplication::Run()
{
    if (!mainForm)
        return 0;
    colourScheme->TakeAnswerIfCome();
    mainForm->Show();
    loopExitCode = QApplication::exec();
    return *loopExitCode;
}

void TApplication::HandleException(const std::exception_ptr& error)
{
    QString message = QStringLiteral("Unknown error.");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        message = QString::fromUtf8(exception.what());
    } catch (...) {
    }
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message,
                    QMessageBox::Ok);
    box.exec();
}
