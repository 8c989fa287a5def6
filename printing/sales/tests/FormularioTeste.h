/*
 * Stands in for the host's form when a layout is printed in a test. A layout asks the form for
 * queries, printers, edits and the memo, and each accessor answers from a public member that the
 * test sets before printing. The memo goes through a pointer, so a test can put another
 * implementation in its place. What is sent to the first printer ends in a recording output, from
 * which the test can read it back.
 */
#pragma once

// A certificate form of the tests' own over queries of the module's database, as a host would give
// it: every edit is a plain member the test sets.

#include <memory>

#include "frame/U_NORVA.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "printing/sales/CertificadoInspecao.h"

namespace teste {

// Keeps the memo as one text and derives the lines from it on demand, so a change through either
// setter is seen by both getters.
class MemoTeste : public ICertificadoMemo {
public:
    QString Text() const override { return texto; }
    void SetText(const QString& t) override { texto = t; }
    // As the host's memo: an empty text has no line.
    QStringList Lines() const override
    {
        // Without the test for empty, split would return one empty line. A text ending in a line
        // break does keep an empty last line.
        return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
    }
    // No break is added after the last line, so lines read and set back give the same text.
    void SetLines(const QStringList& linhas) override { texto = linhas.join(QLatin1Char('\n')); }
    QString texto;
};

class Formulario : public ICertificadoInspecao {
public:
    Formulario()
    {
        // Only the items query gets its SQL here; the other queries start without any.
        itens.SQL().Add("SELECT * FROM ITENS_CERTIFICADO");
        saida = std::make_shared<dotmatrix::RecordingOutput>();
        // The output is shared with saida, so a test can still reach the recorded print through
        // it. The second printer is given no output here.
        impressora1.setOutput(saida);
    }
    db::Query& Q_Empresa() override { return empresa; }
    dotmatrix::Printer& ImpressoraMatricial1() override { return impressora1; }
    db::Query& Q_RelatorioFrig() override { return itens; }
    // No grid row is ever selected, so moving to a selected one has nothing to do.
    int DBGrid2_SelectedCount() const override { return 0; }
    void DBGrid2_GotoSelected(int) override { }
    db::Query& Q_Pedidos() override { return pedidos; }
    db::Query& Q_Verifica_Imprime_Dados() override { return parametros; }
    db::Query& Q_SIF() override { return sif; }
    dotmatrix::Printer& ImpressoraMatricial2() override { return impressora2; }
    int AdrockRadioGroup1_ItemIndex() const override { return tipo; }
    QString edSerie() const override { return serie; }
    QString edGrau2() const override { return grau2; }
    long double edVias() const override { return vias; }
    QString edGrau1() const override { return grau1; }
    QString edit_notas() const override { return notas; }
    QString edit_consignatario() const override { return consignatario; }
    QString edit_destino() const override { return destino; }
    bool CheckBox1_Checked() const override { return false; }
    QTime AdrockDateTimeEdit3() const override { return horaLacre; }
    QString edtPontoEmbarque() const override { return transferencia[0]; }
    QString edtMarca() const override { return transferencia[1]; }
    QString edtEstabelecimentoOrigem() const override { return transferencia[2]; }
    QString edtRemetente() const override { return transferencia[3]; }
    QString edtEmbarcador() const override { return transferencia[4]; }
    bool CheckBox2_Checked() const override { return comTransferencia; }
    QString EdtSIF() const override { return edtSif; }
    QString DBMemo1() const override { return {}; }
    // Dereferenced without a test, so memo must never be null.
    ICertificadoMemo& Memo1() override { return *memo; }
    QString edObsGeral() const override { return obsGeral; }
    QString edit_embarcador() const override { return embarcador; }
    QString edit_remetente() const override { return remetente; }
    QDate edit_data_emissao() const override { return emissao; }

    db::Query empresa { QString::fromLatin1(kDataBase) };
    db::Query itens { QString::fromLatin1(kDataBase) };
    db::Query pedidos { QString::fromLatin1(kDataBase) };
    db::Query parametros { QString::fromLatin1(kDataBase) };
    db::Query sif { QString::fromLatin1(kDataBase) };
    dotmatrix::Printer impressora1;
    dotmatrix::Printer impressora2;
    std::shared_ptr<dotmatrix::RecordingOutput> saida;
    MemoTeste memoProprio;
    // Not owned: a memo put here by a test has to outlive the printing.
    ICertificadoMemo* memo = &memoProprio;
    int tipo = 1;
    QString serie, grau1, grau2, obsGeral, notas, consignatario, destino, edtSif, embarcador, remetente;
    long double vias = 1;
    // Midnight is a valid QTime, not a null one.
    QTime horaLacre { 0, 0 };
    bool comTransferencia = false;
    // Boarding point, brand, origin establishment, sender, shipper of the transfer tab.
    QString transferencia[5];
    // Null until set, which the layouts treat as no typed date.
    QDate emissao;
};

} // namespace teste
