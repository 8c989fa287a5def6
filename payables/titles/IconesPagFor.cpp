#include "payables/titles/IconesPagFor.h"

#include <QPainter>
#include <QPainterPath>

namespace titulos {

namespace {

QImage desenha(bool comRetorno)
{
    QImage imagem(17, 16, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    if (!comRetorno) {
        // An empty grey box: nothing came back from the bank yet.
        p.setPen(QPen(QColor(128, 128, 128), 1.5));
        p.setBrush(QColor(240, 240, 240));
        p.drawRoundedRect(QRectF(2.5, 2, 12, 12), 2, 2);
        return imagem;
    }
    // A green disc with a white tick: the bank's return arrived.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 140, 60));
    p.drawEllipse(QRectF(1.5, 1, 14, 14));
    QPainterPath tique;
    tique.moveTo(4.5, 8);
    tique.lineTo(7.5, 11);
    tique.lineTo(12.5, 5);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tique);
    return imagem;
}

} // namespace

QImage iconePagFor(bool comRetorno)
{
    static const QImage sem = desenha(false);
    static const QImage com = desenha(true);
    return comRetorno ? com : sem;
}

} // namespace titulos
