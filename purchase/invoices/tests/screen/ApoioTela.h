#pragma once

// What the screen tests share: the open invoice they open from the list, and what the X server
// shows, read back.

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"
#include "testing/invoices/ServidorDetalheNota.h"

#include <gtest/gtest.h>

namespace tela_teste {

// Without an X display every test of the program is skipped before its fixture builds forms,
// which would need the display Qt is told to use.
class SemTela : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    }
};
inline ::testing::Environment* const semTela = ::testing::AddGlobalTestEnvironment(new SemTela);

// An open invoice of company 3 with key 1, of category 10.
inline void adicionaNotaAberta(notas_teste::ServidorDetalhe& db)
{
    db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", 1.0 }, { "CODIGO_EMPRESA", 3.0 }, { "NOTA_ENTRADA", 1501.0 },
        { "SERIE", QStringLiteral("1") }, { "ESPECIE", QStringLiteral("NFE") },
        { "SITUACAO", QStringLiteral("A") }, { "SITUACAO_NOTA", QStringLiteral("A") },
        { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
        { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 7), QTime(0, 0)) }, { "CODIGO_FORNECEDOR", 501.0 },
        { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 1200.0 },
        { "TOTAL_PRODUTOS", 1200.0 }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 }, { "IMPORTADA", 0.0 },
        { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") }, { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 },
        { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 } });
}

} // namespace tela_teste
