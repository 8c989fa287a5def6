#pragma once

// What the screen tests need of the X server: the window a form is opened over, whether a part of the
// screen is drawn, and whether a window shows its buttons' captions whole and its grids' column heads.

#include <algorithm>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include "platform/ui/Form.h"

#include <gtest/gtest.h>

namespace tela_teste {

// The window a form under test is opened over: a plain list form of the caption given, shown and
// brought to the front (the caller waits until it is active).
inline std::unique_ptr<ui::Form> listaAtiva(const QString& titulo)
{
    auto lista = std::make_unique<ui::Form>(nullptr, QStringLiteral("TF_Lista"));
    lista->SetCaption(titulo);
    lista->SetBounds(0, 0, 640, 400);
    lista->Show();
    lista->BringToFront();
    return lista;
}

// The modal window other than `exceto` once it is active; none after about five seconds.
inline QWidget* modalAtiva(QWidget* exceto)
{
    for (int i = 0; i < 250; ++i) {
        QWidget* janela = QApplication::activeModalWidget();
        if (janela && janela != exceto && QTest::qWaitForWindowActive(janela, 20))
            return janela;
        QTest::qWait(20);
    }
    return nullptr;
}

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

// What a button's caption and glyph need to show whole, beside the frame's margins.
inline QString cortado(QAbstractButton* botao)
{
    QString texto = botao->text();
    texto.remove(QLatin1Char('&'));
    if (texto.isEmpty())
        return {};
    const QFontMetrics medidas(botao->font());
    const int largura = medidas.horizontalAdvance(texto);
    const int alturaTexto = medidas.height();
    const QSize icone = botao->icon().isNull() ? QSize() : botao->iconSize();
    int precisaL = largura + 4;
    int precisaA = alturaTexto + 2;
    if (auto* ferramenta = qobject_cast<QToolButton*>(botao)) {
        if (!icone.isEmpty()) {
            if (ferramenta->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
                precisaL = std::max(largura, icone.width()) + 4;
                precisaA = icone.height() + alturaTexto + 4;
            } else if (ferramenta->toolButtonStyle() == Qt::ToolButtonTextBesideIcon) {
                precisaL = icone.width() + largura + 8;
                precisaA = std::max(icone.height(), alturaTexto) + 2;
            }
        }
    } else if (qobject_cast<QPushButton*>(botao)) {
        precisaL = largura + (icone.isEmpty() ? 0 : icone.width() + 4) + 8;
        precisaA = std::max(icone.height(), alturaTexto) + 4;
    }
    if (botao->width() >= precisaL && botao->height() >= precisaA)
        return {};
    return QStringLiteral("%1 \"%2\" is %3x%4, needs %5x%6")
        .arg(botao->objectName(), botao->text())
        .arg(botao->width())
        .arg(botao->height())
        .arg(precisaL)
        .arg(precisaA);
}

// Every visible button of the window shows its caption whole (or has a glyph), and every visible
// grid draws the heads of its columns.
inline void confereJanela(QWidget* janela)
{
    for (QAbstractButton* botao : janela->findChildren<QAbstractButton*>()) {
        if (!botao->isVisibleTo(janela) || qobject_cast<QHeaderView*>(botao->parentWidget()))
            continue;
        if (botao->text().isEmpty() && botao->icon().isNull())
            continue; // a separator of a tool bar, or a grid's corner
        const QString falta = cortado(botao);
        EXPECT_TRUE(falta.isEmpty()) << falta.toStdString();
    }
    for (QTableView* tabela : janela->findChildren<QTableView*>()) {
        if (!tabela->isVisibleTo(janela) || tabela->width() < 40)
            continue;
        QHeaderView* cabeca = tabela->horizontalHeader();
        ASSERT_TRUE(cabeca->isVisible()) << tabela->objectName().toStdString();
        EXPECT_GE(cabeca->height(), cabeca->fontMetrics().height()) << tabela->objectName().toStdString();
        for (int c = 0; c < cabeca->count(); ++c) {
            const int x = cabeca->sectionViewportPosition(c);
            if (cabeca->isSectionHidden(c) || x < 0 || x >= cabeca->width())
                continue;
            const QString titulo = tabela->model()->headerData(c, Qt::Horizontal).toString().trimmed();
            const QRect secao(x, 0, std::min(cabeca->sectionSize(c), cabeca->width() - x), cabeca->height());
            if (titulo.isEmpty() || secao.width() < 8)
                continue;
            // A loaded X server may paint the later heads a moment after the first ones.
            const QRect area = secao.adjusted(2, 2, -2, -2);
            EXPECT_TRUE(QTest::qWaitFor([&] { return desenhado(daTela(cabeca, area)); }, 2000))
                << tabela->objectName().toStdString() << " \"" << titulo.toStdString() << "\"";
        }
    }
}

} // namespace tela_teste
