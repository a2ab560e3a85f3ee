#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QSize>
#include <memory>

#include "model/DataClass.h"
#include "model/Func.h"
#include "print/PrintPictures.h"

namespace kyr::test {

// The one application object of the print tests (offscreen platform, set by CTest).
inline QGuiApplication& printApp() {
    static int argc = 1;
    static char name[] = "print_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

// Pictures of fixed sizes in place of the program's windows.
class FixedPictures : public TPrintPictures {
public:
    QSize setup{300, 200};
    QSize comm{250, 150};

    QImage projectPicture(ProjectPage page, bool) override {
        QImage image(page == ProjectPage::Setup ? setup : comm, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
        return image;
    }
};

// A screen numbered `number` with `funcs` text fields side by side from position 0.
inline TKyrScreen& addScreen(TKyrData& data, int number, int funcs, std::string_view comment = {}) {
    TKyrScreen& screen = data.AddScreen(number, data.ScreenCount());
    screen.SetComment(comment);
    for (int i = 0; i < funcs; ++i) {
        auto func = std::make_unique<TFunc>(data, TFunc::KindTxt);
        func->SetTxtChars(1);
        func->SetPosition(i);
        screen.AppendFunction(std::move(func));
    }
    return screen;
}

}  // namespace kyr::test
