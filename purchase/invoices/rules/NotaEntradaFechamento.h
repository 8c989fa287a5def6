#pragma once

// The database side of closing and reopening an incoming invoice: each check and each change is one
// named routine with its SQL beside it, so that the detail form and an import closing the invoice
// without a user run the same statements. None of them commits: the closing runs them inside the
// one transaction that its final save commits, so a refusal or a failure undoes them all.

#include <optional>

#include <QList>
#include <QString>
#include <QVariant>

namespace fechamento {

// The divergence counts of an invoice after the server validated it.
struct ContagemDivergencias {
    int obrigatorias = 0; // TIPO "O", not resolved
    int advertencias = 0; // TIPO "A", not resolved
};

// The invoice that a complementing invoice refers to, with its unapproved occurrence items of the
// purchasing console.
struct OrigemComplemento {
    double sequencial = 0;
    int divergencias = 0;
};

// The company's financial parameters that the reopening reads.
struct ParametrosFinanceiro {
    int aprova_titulo_fechamento_nota = 0;
    int Permite_Aprovacao_Criador = 0;
};

// The payable titles of an invoice as the reopening's approval check reads them.
struct TitulosNota {
    QList<double> titulos;
    bool algumNecessitaAprovacao = false;
    bool aprovados = false; // at least one title in approval situation "V" or "A"
};

// The console's text for an invoice's pending occurrences: "NENHUMA" when there are none.
QString ocorrenciaPendente(double sequencialNota);
// NOTA_COMPLEMENTO of the entry category (null when the category has none).
QVariant categoriaComplemento(const QVariant& categoria);
// The invoice that this one complements; none when no invoice has that number, series and partner.
std::optional<OrigemComplemento> origemComplemento(const QVariant& notaComplemento,
    const QVariant& serieComplemento, const QVariant& empresa, const QString& fornecedor,
    const QString& cliente);
void vinculaOcorrencia(double sequencialNota, double sequencialVinculada);
void desvinculaOcorrencia(double sequencialNota);

// Whether a return bulletin of the invoice asks for the weight-loss check (no physical reception,
// a reason that counts weight loss), and whether the reception then shows a difference.
bool boletimVerificaQuebraPeso(double chave);
bool divergenciaRecepcaoFisica(double chave);

// The situation of the NF-e of the return note linked to the invoice; none without a link.
std::optional<QString> situacaoNotaDevolucao(double chave);

// The return lots of the invoice's bulletins; the end of their process stamped (fim) or cleared.
QList<QVariant> lotesDevolucao(double chave);
void marcaFimLotesDevolucao(const QList<QVariant>& lotes, bool fim);

// Reopening: the titles' observations of the invoice's items removed, and the reception of the
// invoice's number and series opened again.
void apagaObservacaoTitulos(double chave);
void reabreRecepcaoProduto(const QVariant& notaEntrada, const QVariant& serie);

ParametrosFinanceiro parametrosFinanceiro(const QVariant& empresa);
// The invoice's payable titles that are not cancelled nor of an automatic origin; they are left
// under selection list 10 for the approver check.
TitulosNota titulosNota(double sequencialNota);
// Whether the session user approves one of the titles under selection list 10.
bool usuarioAprovadorTitulos();
// The error of a reopening refused by the titles' approval; empty when it may go on.
QString recusaAprovacaoTitulos(const ParametrosFinanceiro& parametros, const TitulosNota& titulos);

// The divergence check's server steps: the invoice validated, the titles' observations rebuilt, the
// open divergences counted.
void validaNota(double chave);
void concatenaObservacaoTitulos(double chave);
ContagemDivergencias contaDivergencias(double chave);

// The settlement of warnings: the invoice's divergences of the physical reception, whether the
// company asks for a confirmed user and whether that user may settle, and whether the company
// settles through its approval workflow (FORMA_BAIXAR_DIVERGENCIA other than 0).
bool possuiDivergenciaRecepcao(double chave);
bool exigeConfirmacaoBaixa(const QVariant& empresa);
bool usuarioPodeBaixar(const QVariant& empresa, const QString& usuario);
bool baixaPorWorkflow(const QVariant& empresa);
// The database session's user and clock, as the settlement stamps them.
struct Carimbo {
    QString usuario;
    QVariant data;
};
Carimbo carimboServidor();

// The invoice's items in a closed ICMS/IPI and in a closed PIS/COFINS assessment of its company
// whose period holds the entry date.
struct ApuracoesFechadas {
    int icmsIpi = 0;
    int pisCofins = 0;
};
ApuracoesFechadas apuracoesFechadas(double sequencialNota);
// Whether the invoice has a mandatory divergence (TIPO "O"), and one of any kind.
bool possuiDivergencia(double chave, const QString& tipo);
// A pending ("P") approval request of the invoice's warnings, by the session user at the server's clock.
void solicitaAprovacao(double sequencialNota);

// Sending the invoice's divergences to the purchasing console for analysis: the situation kept in
// SITUACAO_ANTERIOR and set to "O"; undoing puts the kept situation back. Whether the console has
// already resolved one of the invoice's divergences (a situation other than "P"), which forbids the
// undoing.
void enviaAnalise(double sequencialNota);
void desfazEnvioAnalise(double sequencialNota);
bool divergenciaResolvidaPeloConsole(double sequencialNota);

} // namespace fechamento
