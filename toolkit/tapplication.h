// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QApplication>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

class DesktopColourScheme;
class TForm;

// An icon's pixels as the build draws them: 32-bit premultiplied ARGB words,
// row by row from the top.
struct TIconPixels {
    int width;
    int height;
    const std::uint32_t* argb;
};

// The application object: owns the Qt application and every form, creates the
// main form from its class and stored description, runs the event loop, and
// reports errors that escape event handlers.
class TApplication
{
public:
    // Only the executable's path is passed on to Qt: the program reads no
    // command line, and Qt's own options are taken from its environment
    // variables (QT_QPA_PLATFORM and the like) instead.
    explicit TApplication(const char* executablePath);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The program's first step with the application. Everything the toolkit
    // needs is set up by the constructor, so there is nothing left to do.
    void Initialize() {}

    // The desktop entry that launches the program, so that the desktop shows
    // its windows with the entry's name and icon.
    void SetDesktopFileName(const char* desktopEntryId);

    // The application's icon, which every window without one of its own
    // shows, compiled into the program as ready pixels: nothing is decoded
    // at start-up.
    static void SetIcon(const TIconPixels& icon);

    // Creates a form of class Form, loads its description, runs its creation
    // event and, for the first one, makes it the main form.
    template <class Form> void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        AdoptForm(std::move(form));
    }

    // Shows the main form and processes events until it is closed.
    int Run();

    // The default error report: a modal box with a stop icon, the error's
    // message, one OK button and the application's title.
    static void HandleException(const std::exception_ptr& error);

private:
    void AdoptForm(std::unique_ptr<TForm> form);

    int argc = 1;
    char* argv[2];
    QApplication application;
    // The desktop's light or dark choice, which the palette follows.
    std::unique_ptr<DesktopColourScheme> colourScheme;
    std::vector<std::unique_ptr<TForm>> forms;
    TForm* mainForm = nullptr;
    std::optional<int> loopExitCode; // once the event loop has returned
};
