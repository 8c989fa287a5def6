// The generation run: for each selected title its stored slip reused or a new one made, stored
// and e-mailed, and the run's slips printed merged at the end.

#include "edoc/slips/HomologacaoBoleto.h"
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "edoc/support/ManagerCallbacks.h"
#include "frame/U_NORVA.h"
#include "integrations/api/U_Rel_DivergenciaHomologacao.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"

namespace {

// A column that the selection lacks reads the same as a null one: an empty text. Callers can
// therefore ask for fields that only some selections have.
QString texto(const db::Query& q, const char* nome)
{
    const db::Field* f = q.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Null and missing both give 0, so a flag compared with 1 counts as off.
double numero(const db::Query& q, const char* nome)
{
    const db::Field* f = q.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Needed beside the two readers above, whose empty text and 0 do not tell a null from a real
// value.
bool nulo(const db::Query& q, const char* nome)
{
    const db::Field* f = q.FindField(QString::fromLatin1(nome));
    return !f || f->IsNull();
}

} // namespace

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(
    TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel, bool SomenteGerado)
{
    // The defaults stand for an ordinary run. Viewing changes the operation letter, so that a
    // stored slip is only fetched and not notified again, and changes the origin when the manager
    // stands on its service invoice tab.
    QString origem = QStringLiteral("A");
    QString letra = QStringLiteral("N");
    if (Operacao == TOperacaoBoleto::opVisualizar) {
        letra = QStringLiteral("I");
        if (Gerenciador && Gerenciador->Showing() && Gerenciador->TabSheetNFSeVisivel())
            origem = QStringLiteral("M");
    }
    // Calls with regerar false, so a stored slip is preferred to a new one, and with today as base
    // date.
    return GerarBoleto(
        origem, letra, 0, ui::Now().date(), QString(), false, Enviar, SomenteLinhaDigitavel, SomenteGerado);
}

// Answers true when the title must not get a slip. The check runs first and the count that follows
// reads its outcome.
bool TF_eDocImpressaoBoleto::RecusaPorHomologacao()
{
    VerificaHomologacaoBoleto(*this);
    if (!ContaDivergenciasHomologacao())
        return false;
    VDivergenciaHomologacao = true;
    const QString mensagem = QStringLiteral(
        "Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!");
    // From the receivables screen the refusal is an exception and ends the run. Elsewhere the user
    // sees the message and the report, and the run goes on with the next title.
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw core::ModuleError(mensagem);
    ui::MessageDlg(mensagem, ui::mtError, ui::mbOK);
    // The key of the check just made limits the report to this title's divergences.
    const ChaveDivergencia k = UltimaVerificacaoHomologacao();
    auto relatorio = std::make_unique<TF_Rel_DivergenciaHomologacao>(this);
    relatorio->FiltraVerificacao(k.conta, k.especie, k.titulo);
    relatorio->Pr_ImprimeDivergenciaHomologacao();
    return true;
}

// Makes and stores the slip of the title on the query's current row. On false, nothing was stored
// and `caminho` is left as it came, which the caller reads as a title without a slip.
bool TF_eDocImpressaoBoleto::GeraBoletoTitulo(
    const QString& Origem, const QString& Justificativa, QString& caminho)
{
    PreencheTituloBoleto();
    // The check needs only the agency texts of the fill: a refused title uses no slip number.
    if (RecusaPorHomologacao())
        return false;
    NumeraTituloBoleto();
    BoletoGerado b;
    // An empty result means that the title takes no Pix: the block is skipped and the slip is made
    // with its Pix fields unset.
    if (std::optional<fiscal::PixRequest> pix = ConfiguracaoPix(RetornaDataHoraServidor())) {
        // Asked for before the PDF is written, so that a Pix that fails leaves neither a file nor
        // a stored slip behind.
        const fiscal::PixResult r = gbBoleto().generatePixLocation(*pix);
        if (r.qrCode.trimmed().isEmpty() || r.locationId.trimmed().isEmpty()) {
            // Only this title goes without a slip; the run goes on.
            LogGerenciador(QStringLiteral("O PIX do título %1 não foi gerado: o título ficou sem boleto.")
                               .arg(Seq_Titulo, 0, 'f', 0));
            return false;
        }
        b.chavePix = pix->pixKey;
        b.copiaColaPix = r.qrCode;
        b.idLocationPix = r.locationId;
        b.locationPix = r.location;
        b.idTxPix = r.txid;
    }
    const fiscal::SlipPdf pdf = gbBoleto().writePdf(u'X', Origem);
    b.caminho = pdf.path;
    b.origem = Origem;
    b.mensagens = pdf.lines;
    b.localPagamento = LocalPagamentoTitulo;
    b.linhasInstrucao = LinhasInstrucaoTitulo;
    b.linhaDigitavel = LinhaDigitavelTitulo;
    b.justificativa = Justificativa;
    // Read from the run's open query, so this method has to be called while the loop of
    // GerarBoleto stands on the title.
    b.valor = Q_Impressao_Boleto_Laser.FieldByName(QStringLiteral("VALOR"))->AsDecimal();
    b.titulo = Seq_Titulo;
    GravaBoletoGerado(b);
    // Handed over only after the slip is stored; if storing throws, the caller gets no path to
    // print.
    caminho = pdf.path;
    return true;
}

// One pass over the selected titles. For each it settles whether to print and to send, finds the
// stored slip or makes one, notifies, and collects the path; printing waits until the loop is
// over.
bool TF_eDocImpressaoBoleto::GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValorRun,
    const QDate& DataBase, const QString& Justificativa, bool regerar, bool Enviar,
    bool SomenteLinhaDigitavel, bool SomenteGerado)
{
    bool resultado = true;
    bool imprimeNoFim = false; // any title of the run asking for the print decides it
    QStringList impressao;
    // Cleared for each run, since a refusal in RecusaPorHomologacao sets it and leaves it set.
    VDivergenciaHomologacao = false;
    OpcaoValor = OpcaoValorRun;

    const bool avulsa = Gerenciador && Gerenciador->Showing()
        && (Gerenciador->TabSheetNFeVisivel() || Gerenciador->TabSheetNFSeVisivel());
    PreparaSelecao(Origem, avulsa);
    db::Query& q = Q_Impressao_Boleto_Laser;
    q.ParamByName(QStringLiteral("DATA_BASE"))->SetAsDateTime(QDateTime(DataBase, {}));
    q.ParamByName(QStringLiteral("OPCAO_VALOR"))->SetAsInteger(OpcaoValor);
    q.Open();
    q.First();
    if (q.IsEmpty())
        RecusaTitulo(QStringLiteral("Não há boletos a serem impressos!"));

    // A start value meant to match no company, so that the first title opens the parameter rows.
    double empresa = -1;
    double empresaLocal = -1;
    for (; !q.Eof(); q.Next()) {
        // Each title is checked on its own bank and account.
        if (texto(q, "SUPPLIER_CODIGO_AUTORIZACAO").trimmed().isEmpty()) {
            // Bank and account are demanded only of titles without a supplier authorisation code.
            if (nulo(q, "CODIGO_BANCO"))
                RecusaTitulo(QStringLiteral("O título referente a nota ") + texto(q, "NOTA_SAIDA")
                    + QStringLiteral(" não esta relacionado a nenhum banco!"));
            if (nulo(q, "CONTA_CORRENTE_DEFAULT"))
                RecusaTitulo(QStringLiteral(
                    "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"));
        }
        // The parameter rows follow the title's company.
        if (numero(q, "CODIGO_EMPRESA") != empresa || numero(q, "EMPRESA_LOCAL") != empresaLocal) {
            empresa = numero(q, "CODIGO_EMPRESA");
            empresaLocal = numero(q, "EMPRESA_LOCAL");
            AbreParametrosEmpresa(empresa, empresaLocal);
        }
        // A title not approved is still accepted when only the digitable line is wanted.
        if (texto(q, "SITUACAO_APROVACAO") != u"A" && !SomenteLinhaDigitavel)
            RecusaTitulo(
                QStringLiteral("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de "
                               "Notas de Saída não autorizada!"));
        const double titulo = numero(q, "SEQUENCIAL_TITULO_RECEBER");
        bool imprime = true;
        bool envia = Enviar;
        // In a billing run that sends, a title so flagged is neither printed nor sent, yet its
        // slip is still looked up or made below.
        if (Origem == u"A" && Enviar && numero(q, "NAO_EMITE_BOLETO_FATURAMENTO") == 1) {
            imprime = false;
            envia = false;
        } else if (EnviaBoletoApenasSeNaoExistir() == 1) {
            // Has to be asked before the slip is made further down; afterwards the answer would
            // always be that one exists.
            imprime = !BoletoJaGerado(titulo);
        }
        // Emptied for each title, so that the agency texts of one do not carry over to the next.
        V_DadosAgenciaBoleto.clear();
        V_PostoAgencia.clear();
        V_ObservacaoBoleto.clear();
        if (!texto(q, "SUPPLIER_CODIGO_AUTORIZACAO").trimmed().isEmpty())
            regerar = false;

        QString caminho;
        if (!regerar) {
            caminho = carregarBoleto(titulo);
            // Only operation "N" notifies for a stored slip, and a notice that fails also keeps
            // the slip out of the print.
            if (!caminho.isEmpty() && Operacao == u"N") {
                resultado = GerarNotificacaoEnvioBoleto(titulo, envia);
                imprime = imprime && resultado;
            } else if (!caminho.isEmpty()) {
                resultado = true;
            }
        }
        bool gerado = false;
        // For example, with regerar false and no stored slip, a new one is made unless
        // SomenteGerado is true; in that case `caminho` stays empty and the title is passed over.
        if (regerar || (caminho.isEmpty() && !SomenteGerado)) {
            gerado = GeraBoletoTitulo(Origem, Justificativa, caminho);
            if (!gerado) {
                imprime = false;
            } else if (Origem != u"A") {
                resultado = true;
                // Outside origin "A" the notice's result is not used, so the slip is printed even
                // if the notice fails; in the branch below a failure stops the print.
                GerarNotificacaoEnvioBoleto(titulo, caminho, envia);
            } else {
                resultado = GerarNotificacaoEnvioBoleto(titulo, envia);
                imprime = imprime && resultado;
            }
        }
        // Covers the titles that ended with no slip, so that no empty path reaches the merged
        // print.
        if (caminho.isEmpty())
            imprime = false;
        if (imprime) {
            impressao << caminho;
            imprimeNoFim = true;
        }
    }
    // One merged print for the run, in the query's order. When Faturamento is not 0 nothing is
    // printed here and the result is the one left by the loop.
    if (imprimeNoFim && Faturamento == 0)
        resultado = ImprimeBoletosGerados(impressao);
    return resultado;
}
