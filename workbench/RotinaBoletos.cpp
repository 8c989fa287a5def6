#include <memory>
#include <optional>

#include <QFileInfo>

#include "edoc/slips/HomologacaoBoleto.h"
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "edoc/support/ManagerCallbacks.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "framework/U_Preview.h"
#include "integrations/api/U_MensagemNossoNumero.h"
#include "integrations/api/U_Rel_DivergenciaHomologacao.h"
#include "platform/core/ModuleError.h"
#include "platform/fiscal/SlipRenderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "workbench/Rotinas.h"

namespace workbench {

namespace {

constexpr int kChaveDuplicatas = 8;
constexpr int kChaveNotas = 9;
constexpr int kChaveTitulos = 10;

// The bank-slip worker as the manager forms use it: the selection keys filled before it is made,
// and the keys, queries and form gone afterwards, also after a failure.
class Boletos {
public:
    explicit Boletos(const Entradas& e)
    {
        LimpaClausulaIn(kChaveNotas);
        LimpaClausulaIn(kChaveTitulos);
        for (const QString& nota : e.documentos)
            if (!nota.trimmed().isEmpty())
                InsereClausulaIn(kChaveNotas, nota.trimmed().toDouble());
        for (const double titulo : e.titulos)
            InsereClausulaIn(kChaveTitulos, titulo);
        form = std::make_unique<TF_eDocImpressaoBoleto>(&ui::application());
        F_eDocImpressaoBoleto = form.get();
        form->Empresa = e.empresa;
        form->SetEnviaBoletoApenasSeNaoExistir(0);
    }
    ~Boletos()
    {
        try {
            LimpaClausulaIn(kChaveNotas);
            LimpaClausulaIn(kChaveTitulos);
            FechaQueries(form.get());
            form->Q_Impressao_Boleto_Laser.Close();
        } catch (const std::exception&) {
        }
    }
    Boletos(const Boletos&) = delete;
    Boletos& operator=(const Boletos&) = delete;

    std::unique_ptr<TF_eDocImpressaoBoleto> form;
};

} // namespace

// The stored slips of the titles given: "C" loads each one and logs where it was written, "I"
// prints the first title's slip, "V" opens it, any other (the default) prints them all merged.
void ImpressaoBoleto(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    if (entradas.titulos.empty())
        throw core::ModuleError(QStringLiteral("Informe os títulos."));
    const QString operacao = entradas.operacao.trimmed().left(1).toUpper();
    Boletos boletos(entradas);
    TF_eDocImpressaoBoleto& form = *boletos.form;
    if (operacao == u"I" || operacao == u"V") {
        const double titulo = entradas.titulos.front();
        const bool feito = form.ImprimeBoletoGerado(titulo, operacao == u"V");
        gerenciador.exibirLog(feito
                ? QStringLiteral("Boleto do título %1 enviado %2.")
                      .arg(titulo, 0, 'f', 0)
                      .arg(operacao == u"V" ? "para a tela" : "à impressora")
                : QStringLiteral("O título %1 não tem boleto gerado.").arg(titulo, 0, 'f', 0),
            feito ? ui::clGreen : ui::clRed);
        return;
    }
    QStringList arquivos;
    for (const double titulo : entradas.titulos) {
        const QString arquivo = form.carregarBoleto(titulo);
        if (arquivo.isEmpty()) {
            gerenciador.exibirLog(
                QStringLiteral("O título %1 não tem boleto gerado.").arg(titulo, 0, 'f', 0), ui::clRed);
            continue;
        }
        gerenciador.exibirLog(
            QStringLiteral("Boleto do título %1: %2").arg(titulo, 0, 'f', 0).arg(arquivo), ui::clBlack);
        arquivos << arquivo;
    }
    if (operacao == u"C")
        return;
    if (form.ImprimeBoletosGerados(arquivos))
        gerenciador.exibirLog(QStringLiteral("Boletos impressos: %1.").arg(arquivos.size()), ui::clGreen);
    else
        gerenciador.exibirLog(QStringLiteral("Os boletos não puderam ser impressos."), ui::clRed);
}

// One title's slip as the generation run makes it: the title selected, filled by its bank's rules,
// checked against its homologated configuration, numbered and written to a PDF; the typed line and
// what the slip received go to the log. Nothing is stored.
void PreencheTituloBoleto(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    if (entradas.titulos.empty())
        throw core::ModuleError(QStringLiteral("Informe o título."));
    Entradas um = entradas;
    um.titulos.resize(1);
    const QString titulo = QString::number(um.titulos.front(), 'f', 0);
    Boletos boletos(um);
    TF_eDocImpressaoBoleto& form = *boletos.form;
    form.PreparaSelecao(QStringLiteral("M"), false);
    form.Q_Impressao_Boleto_Laser.ParamByName(QStringLiteral("OPCAO_VALOR"))->SetAsInteger(form.OpcaoValor);
    form.Q_Impressao_Boleto_Laser.ParamByName(QStringLiteral("DATA_BASE"))
        ->SetAsDateTime(QDateTime(ui::Now().date(), {}));
    form.Q_Impressao_Boleto_Laser.Open();
    if (form.Q_Impressao_Boleto_Laser.IsEmpty()) {
        gerenciador.exibirLog(QStringLiteral("O título %1 não tem boleto a gerar.").arg(titulo), ui::clRed);
        return;
    }
    form.AbreParametrosEmpresa(
        form.Q_Impressao_Boleto_Laser.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
        form.Q_Impressao_Boleto_Laser.FieldByName(QStringLiteral("EMPRESA_LOCAL"))->AsFloat());
    form.PreencheTituloBoleto();
    VerificaHomologacaoBoleto(form);
    if (ContaDivergenciasHomologacao()) {
        gerenciador.exibirLog(
            QStringLiteral(
                "Título %1: a parametrização homologada da conta foi alterada; nenhum número foi usado.")
                .arg(titulo),
            ui::clRed);
        return;
    }
    form.NumeraTituloBoleto();
    const fiscal::SlipTitle& b = form.BoletoTitulo;
    gerenciador.exibirLog(
        QStringLiteral("Título %1: banco %2, cedente %3-%4, carteira %5, nosso número %6, "
                       "valor %7, vencimento %8.")
            .arg(titulo, b.bankCode, b.issuer.code, b.issuer.codeDigit, b.wallet, b.slipNumber,
                fiscal::slipMoney(b.amount), b.dueDate.toString(QStringLiteral("dd/MM/yyyy"))),
        ui::clBlack);
    for (const QString& linha : form.LinhasInstrucaoTitulo)
        if (!linha.trimmed().isEmpty())
            gerenciador.exibirLog(QStringLiteral("Instrução: ") + linha, ui::clBlack);
    gerenciador.exibirLog(QStringLiteral("Linha digitável: ") + form.LinhaDigitavelTitulo, ui::clBlack);
    if (std::optional<fiscal::PixRequest> pix = form.ConfiguracaoPix(RetornaDataHoraServidor())) {
        const fiscal::PixResult r = form.gbBoleto().generatePixLocation(*pix);
        gerenciador.exibirLog(r.qrCode.trimmed().isEmpty()
                ? QStringLiteral("Título %1: o PIX não foi gerado.").arg(titulo)
                : QStringLiteral("Título %1: PIX gerado (location %2).").arg(titulo, r.location),
            r.qrCode.trimmed().isEmpty() ? ui::clRed : ui::clBlack);
    }
    const fiscal::SlipPdf pdf = form.gbBoleto().writePdf(u'X', QStringLiteral("M"));
    gerenciador.exibirLog(
        QStringLiteral("Boleto do título %1 gerado: %2").arg(titulo, QFileInfo(pdf.path).fileName()),
        ui::clGreen);
}

// The generation run as the manager forms start it: "Operação" holds the operation ("E" send, "R"
// resend, "V" view) followed by any of "L" (typed line only: unapproved invoices accepted), "G"
// (stored slips only) and "S" (slips only for titles without one); the invoices in "Documentos" go
// into key 9, the titles into key 10. The manager's log lines stand around the call.
void GerenciarGeracaoBoleto(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    const QString operacao = entradas.operacao.trimmed().toUpper();
    const QChar letra = operacao.isEmpty() ? u'V' : operacao.front();
    if (letra != u'E' && letra != u'R' && letra != u'V')
        throw core::ModuleError(
            QStringLiteral("Informe a operação: E (enviar), R (reenviar) ou V (visualizar)."));
    const TOperacaoBoleto op = letra == u'E' ? TOperacaoBoleto::opEnviar
        : letra == u'R'                      ? TOperacaoBoleto::opReenviar
                                             : TOperacaoBoleto::opVisualizar;
    const QString flags = operacao.mid(1);
    Boletos boletos(entradas);
    TF_eDocImpressaoBoleto& form = *boletos.form;
    form.Gerenciador = &gerenciador;
    form.SetEnviaBoletoApenasSeNaoExistir(flags.contains(u'S') ? 1 : 0);
    gerenciador.exibirLog(QStringLiteral("Iniciando geração e envio dos Boletos..."), ui::clBlack);
    if (form.GerenciarGeracaoBoleto(op, true, flags.contains(u'L'), flags.contains(u'G')))
        gerenciador.exibirLog(QStringLiteral("Geração dos Boletos Concluída..."), ui::clGreen);
    else
        gerenciador.exibirLog(QStringLiteral("Falha no Envio dos Boletos!"), ui::clRed);
}

// The range check of a bank's account, "Documentos" holding the bank and the account key.
void FaixaNossoNumero(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    const QString banco = entradas.documentos.value(0).trimmed();
    const QString conta = entradas.documentos.value(1).trimmed();
    bool bancoOk = false;
    bool contaOk = false;
    const double codigoBanco = banco.toDouble(&bancoOk);
    const double seqConta = conta.toDouble(&contaOk);
    if (!bancoOk || !contaOk)
        throw core::ModuleError(
            QStringLiteral("Informe em Documentos o banco e a conta corrente (ex.: 1,77)."));
    const bool acabou = VerificaFaixaNossoNumero(codigoBanco, seqConta);
    gerenciador.exibirLog(acabou
            ? QStringLiteral("A faixa de nosso-número da conta %1 acabou.").arg(conta)
            : QStringLiteral("A faixa de nosso-número da conta %1 não acabou.").arg(conta),
        acabou ? ui::clRed : ui::clGreen);
}

// The list of the settings changed since a slip account's printing was certified, previewed as the
// generation run previews it when it refuses a title.
void DivergenciaHomologacao(const Entradas&, IManagerCallbacks& gerenciador)
{
    auto form = std::make_unique<TF_Rel_DivergenciaHomologacao>(&ui::application());
    form->Pr_ImprimeDivergenciaHomologacao();
    gerenciador.exibirLog(QStringLiteral("Divergências de homologação mostradas."), ui::clBlack);
}

// The commercial duplicates of the invoices in "Documentos", previewed as the manager forms'
// documents button does when the company prints its own duplicates.
void Duplicata(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    if (entradas.documentos.isEmpty())
        throw core::ModuleError(QStringLiteral("Informe as notas de saída em Documentos."));
    LimpaClausulaIn(kChaveDuplicatas);
    struct Limpa {
        ~Limpa()
        {
            try {
                LimpaClausulaIn(kChaveDuplicatas);
            } catch (const std::exception&) {
            }
        }
    } limpa;
    for (const QString& nota : entradas.documentos)
        if (!nota.trimmed().isEmpty())
            InsereClausulaIn(kChaveDuplicatas, nota.trimmed().toDouble());
    auto form = std::make_unique<TF_eDocImpressaoBoleto>(&ui::application());
    form->Empresa = entradas.empresa;
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha { form->Q_Duplicata };
    form->Q_Duplicata.Open();
    if (form->Q_Duplicata.IsEmpty()) {
        gerenciador.exibirLog(QStringLiteral("Nenhuma duplicata para as notas informadas."), ui::clBlack);
        return;
    }
    auto preview = std::make_unique<TF_Preview>(form.get());
    preview->Execute(form->ppRpDuplicata, form->pipelines);
    gerenciador.exibirLog(QStringLiteral("Duplicatas mostradas."), ui::clBlack);
}

} // namespace workbench
