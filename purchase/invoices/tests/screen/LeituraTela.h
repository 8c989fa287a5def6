#pragma once

// What the X server shows, read back for the screen tests.

#include <QImage>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace tela_teste {

// A part of the screen that holds more than one colour: something is drawn there.
inline bool desenhado(const QImage& imagem)
{
    if (imagem.isNull() || imagem.width() == 0 || imagem.height() == 0)
        return false;
    const QRgb primeira = imagem.pixel(0, 0);
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (imagem.pixel(x, y) != primeira)
                return true;
    return false;
}

// What the screen shows under a widget, read back from the X server.
inline QImage daTela(QWidget* w, const QRect& area)
{
    const QPoint origem = w->mapToGlobal(area.topLeft());
    return w->screen()->grabWindow(0, origem.x(), origem.y(), area.width(), area.height()).toImage();
}

} // namespace tela_teste
