#pragma once

// The host's certificate forms as the certificate and guide layouts see them. The host keeps the
// print dialog; every export receives the address of the host's variable that holds its form
// (`HostFormRef*`), reads it on every access and never keeps it. The members carry the names of
// the host form's components, in its declaration order; a host (or any dialog that hands itself
// to the exports) implements them over its own components. The working fields are plain members
// that the layouts and the frame read and write on the host's instance.
//
// This header includes only platform headers so that the sales module's public header carries it.

#include <cstdint>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace db {
class Query;
}

namespace dotmatrix {
class Printer;
}

// Which of the two form classes a reference holds, so that an export can refuse the other one.
enum class ClasseCertificado : std::int32_t {
    Inspecao = 1, // TF_CertificadoInspecao
    InspecaoAvulsa = 2, // TF_CertificadoInspecaoAvulsa
};

class ICertificadoForm {
public:
    virtual ClasseCertificado Classe() const = 0;

protected:
    ~ICertificadoForm() = default;
};

// The host's variable holding its form; the exports take its address.
using HostFormRef = ICertificadoForm*;

// A memo as the layouts use it: its text, and its lines as the control wraps them (each line
// without its break). Setting lines replaces the text by them, joined with line breaks.
class ICertificadoMemo {
public:
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual QStringList Lines() const = 0;
    virtual void SetLines(const QStringList& lines) = 0;

protected:
    ~ICertificadoMemo() = default;
};

// TF_CertificadoInspecao, "Certificado de Inspeção": every export but the two standalone ones.
class ICertificadoInspecao : public ICertificadoForm {
public:
    ClasseCertificado Classe() const final { return ClasseCertificado::Inspecao; }

    // The chosen company's row is the current one (CIDADE, NOME_EMPRESA).
    virtual db::Query& Q_Empresa() = 0;
    // Epson profile: 44 lines of 136 columns, 6 lines per inch, 17 characters per inch.
    virtual dotmatrix::Printer& ImpressoraMatricial1() = 0;
    // The item query: open, over the orders under key 0 of NORVA.CLAUSULA_IN.
    virtual db::Query& Q_RelatorioFrig() = 0;
    // The orders grid's selected rows: their count, and a move of Q_Pedidos to one of them
    // (counted from 0, in the order they were selected).
    virtual int DBGrid2_SelectedCount() const = 0;
    virtual void DBGrid2_GotoSelected(int index) = 0;
    virtual db::Query& Q_Pedidos() = 0;
    virtual db::Query& Q_Verifica_Imprime_Dados() = 0;
    virtual db::Query& Q_SIF() = 0;
    // HP profile: 50 lines of 92 columns, 10 characters per inch.
    virtual dotmatrix::Printer& ImpressoraMatricial2() = 0;
    // 0 "Guia de Trânsito", 1 "Certificado Sanitário", 2 "Certificado Adicional".
    virtual int AdrockRadioGroup1_ItemIndex() const = 0;
    virtual QString edSerie() const = 0;
    virtual QString edGrau2() const = 0;
    // The number of copies as the numeric edit reads its text (digits and the first decimal
    // separator, negative after a leading "-", 0 without digits).
    virtual long double edVias() const = 0;
    virtual QString edGrau1() const = 0;
    virtual QString edit_notas() const = 0;
    virtual QString edit_consignatario() const = 0;
    virtual QString edit_destino() const = 0;
    // "Imprime Data de Validade"
    virtual bool CheckBox1_Checked() const = 0;
    // "Hora Lacre"; midnight means none.
    virtual QTime AdrockDateTimeEdit3() const = 0;
    virtual QString edtPontoEmbarque() const = 0;
    virtual QString edtMarca() const = 0;
    virtual QString edtEstabelecimentoOrigem() const = 0;
    virtual QString edtRemetente() const = 0;
    virtual QString edtEmbarcador() const = 0;
    // "Com Desdobramento de Transferência"
    virtual bool CheckBox2_Checked() const = 0;
    virtual QString EdtSIF() const = 0;
    // Bound to OBSERVACAO_CERTIFICADO of Q_Pedidos.
    virtual QString DBMemo1() const = 0;
    // "Observações Corpo"
    virtual ICertificadoMemo& Memo1() = 0;
    virtual QString edObsGeral() const = 0;
    virtual QString edit_embarcador() const = 0;
    virtual QString edit_remetente() const = 0;
    // "Data Emissão"; a null date means empty.
    virtual QDate edit_data_emissao() const = 0;

    // Working fields, set by the host before the call and by the layouts during it.
    std::int32_t ColunaBase = 0;
    bool ImprimeDiversos = false;
    bool DiversosVerificado = false;
    QString ConsignatarioReferencia;
    QString ConsignatarioAtual;
    QString DestinoReferencia;
    QString DestinoAtual;
    double QuantidadeTotal = 0;
    double PesoTotal = 0;
    QString ConsignatarioLido;
    QString DestinoLido;
    double QuantidadeAcumulada = 0;
    double PesoAcumulado = 0;
    std::int32_t NumeroCertificado = 0;
    std::int32_t QuantidadeSelecionada = 0;
    std::int32_t OpcaoGuia = 0;

protected:
    ~ICertificadoInspecao() = default;
};

// TF_CertificadoInspecaoAvulsa, "Certificado Inspeção Avulsa": the two standalone exports, over the
// products typed into NORVA_VEN.TEMP_CERTIFICADO_AVULSA.
class ICertificadoInspecaoAvulsa : public ICertificadoForm {
public:
    ClasseCertificado Classe() const final { return ClasseCertificado::InspecaoAvulsa; }

    virtual QString Edit2() const = 0; // "Consignatário:"
    virtual QString Edit3() const = 0; // "Meio de Transporte:"
    virtual QString Edit4() const = 0; // "Destino:"
    virtual QString Edit5() const = 0; // "Hora de Lacração do veículo:"
    virtual QString Edit6() const = 0; // "Nº dop Lacre:"
    virtual QString Edit7() const = 0; // "Quantidade de via(s):"
    // DESCRICAO, PESO, VOLUME, NATUREZA
    virtual db::Query& Q_Certificado_Avulsa() = 0;
    virtual dotmatrix::Printer& ImpressoraMatricial1() = 0;
    virtual QString Edit9() const = 0; // "Série"
    virtual QString Edit8() const = 0; // "Nota Fiscal Nº"
    // DESCRICAO_CIDADE
    virtual db::Query& Q_Empresa() = 0;
    virtual QString Edit10() const = 0; // "Graus"
    virtual QString Edit11() const = 0; // unit of the temperature
    virtual QString Edit12() const = 0; // "Ponto de Embarque:"
    virtual QString Edit13() const = 0; // "Remetente:"
    virtual QString Edit14() const = 0; // "Estabelecimento de Origem:"
    virtual QString Edit15() const = 0; // "Embarcador:"
    virtual ICertificadoMemo& Memo1() = 0; // "Observação"

protected:
    ~ICertificadoInspecaoAvulsa() = default;
};
