/*
 * Builds the queries, the duplicate report and the selection text that bank slips work from, and
 * stores, reloads, prints and merges the slip PDFs. Construction sets every query text first and
 * then runs the create handler, which keeps pristine copies of the two selection texts; each run
 * rebuilds its working query from those copies. A generated PDF goes from disk into the database
 * in one transaction, and a reprint goes the other way, from the stored row to a file in the
 * temporary folder and on to the shell. Storing lets exceptions through, while reloading and
 * printing turn them into an empty path or false.
 */
#include "edoc/slips/U_EdocImpressaoBoleto.h"

#include <QUuid>

#include "edoc/slips/Duplicata.h"
#include "edoc/slips/SelecaoBoleto.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Arquivos.h"
#include "platform/db/Database.h"
#include "platform/fiscal/Component.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/sys/PdfMerge.h"
#include "platform/sys/TextFile.h"
#include "platform/text/Format.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"

TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto = nullptr;

namespace {

// Expects a query that has no text yet: the lines are appended, so a second call on the same query
// would leave two statements in it.
void preparaConsulta(db::Query& q, const char* nome, std::initializer_list<const char*> linhas)
{
    q.SetName(QString::fromLatin1(nome));
    q.SetDatabaseName(QString::fromLatin1(kDataBase));
    for (const char* linha : linhas)
        q.SQL().Add(QString::fromUtf8(linha));
}

// Runs the work in a transaction of its own unless the caller has one open: then the caller's
// commit or rollback decides.
template<class F> void emTransacao(db::Database& banco, F&& trabalho)
{
    // Decided once, before the work runs, because afterwards an open transaction no longer tells
    // who started it. When the caller owns it, an error passes through with the transaction still
    // open, and the caller has to roll back.
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        trabalho();
        if (propria)
            banco.Commit();
    } catch (...) {
        // A failed commit also lands here, and the transaction may be gone by then; the check
        // keeps a rollback without a transaction from replacing the error that is rethrown.
        if (propria && banco.InTransaction())
            banco.Rollback();
        throw;
    }
}

} // namespace

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(ui::Component* AOwner)
    : TFilter(AOwner, QStringLiteral("TF_eDocImpressaoBoleto"))
{
    SetCaption(QStringLiteral("Detalhe Nota Faturada"));
    B_OK.SetVisible(false);
    B_Cancela.SetVisible(false);
    B_ImpressaoLaser.SetCaption(QStringLiteral("&Impressão"));
    B_ImpressaoLaser.SetVisible(false);
    b_Sair.SetCaption(QStringLiteral("&Sair"));
    b_Sair.OnClick = [this](ui::Component*) { Close(); };
    OnShow = [this](ui::Component* Sender) { FormShow(Sender); };
    // Has to come before DoCreate: the create handler copies the two selection texts out of these
    // queries, and would copy empty ones if they were not set yet.
    montaConsultas();
    Q_Duplicata.SetName(QStringLiteral("Q_Duplicata"));
    Q_Duplicata.SetDatabaseName(QString::fromLatin1(kDataBase));
    duplicata::montaConsulta(Q_Duplicata);
    // The report finds its data by the pipeline name, so the name registered here and the one
    // given to montaRelatorio must stay identical.
    pipelines.add(
        std::make_unique<report::DatasetPipeline>(QStringLiteral("ppBDEPpDuplicata"), DS_Duplicata));
    duplicata::montaRelatorio(ppRpDuplicata, QStringLiteral("ppBDEPpDuplicata"));
    // Assigned just before DoCreate so that the handler is in place when creation is signalled.
    // The handler queries the database, so a connection must be available by the time a form is
    // constructed.
    OnCreate = [this](ui::Component*) { leConfiguracao(); };
    DoCreate();
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto()
{
    // Compared first because the pointer may belong to another instance; destroying a second form
    // must not clear the one callers still use. The constructor does not set the pointer.
    if (F_eDocImpressaoBoleto == this)
        F_eDocImpressaoBoleto = nullptr;
}

void TF_eDocImpressaoBoleto::montaConsultas()
{
    Q_Impressao_Boleto_Laser.SetName(QStringLiteral("Q_Impressao_Boleto_Laser"));
    Q_Impressao_Boleto_Laser.SetDatabaseName(QString::fromLatin1(kDataBase));
    Q_Impressao_Boleto_Laser.SQL().SetText(boleto::textoSelecaoGeral());
    Q_Impressao_Boleto_Avulsa_Laser.SetName(QStringLiteral("Q_Impressao_Boleto_Avulsa_Laser"));
    Q_Impressao_Boleto_Avulsa_Laser.SetDatabaseName(QString::fromLatin1(kDataBase));
    Q_Impressao_Boleto_Avulsa_Laser.SQL().SetText(boleto::textoSelecaoAvulsa());
    preparaConsulta(Q_Parametros, "Q_Parametros",
        { "SELECT VALOR_MINIMO_BOLETO, TAXA_ADICIONAL, DESCONTO_ABATIMENTO_BOLETO",
            "  FROM NORVA_VEN.PARAMETROS", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" });
    preparaConsulta(Q_ParametrosFinanceiro, "Q_ParametrosFinanceiro",
        { "SELECT IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX", "  FROM NORVA_FIN.PARAMETROS",
            " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" });
    // With the 'METODO_E' invoicing method companies 1 and 2 issue as 3 and 4.
    preparaConsulta(Q_DadosCedente, "Q_DadosCedente",
        { "SELECT E.RAZAO_SOCIAL CEDENTE, E.CGC, E.ENDERECO, E.CEP, E.BAIRRO, E.CIDADE, E.UF",
            "  FROM NORVA_FIS.EMPRESA E",
            " WHERE E.CODIGO_EMPRESA = DECODE((SELECT MAX(VALOR) FROM NORVA.CONFIG_NORVA",
            "                                   WHERE UPPER(CAMPO) = 'CALCULO_FATURAMENTO'), 'METODO_E',",
            "                                 DECODE(:EMPRESA, 1, 3, 2, 4, :EMPRESA), :EMPRESA)" });
    // The account is outer joined, so a bank without a matching account still gives a row, with
    // the bank's text and flag 0. With UTILIZA_OBSERVACAO_BOLETO = 1 the account's text is taken
    // even when it is null; there is no fall back to the bank's.
    preparaConsulta(Q_Observacao_Banco, "Q_Observacao_Banco",
        { "SELECT DECODE(CC.UTILIZA_OBSERVACAO_BOLETO, 1, CC.OBSERVACAO_BOLETO, B.OBSERVACAO_BOLETO)",
            "       OBSERVACAO_BOLETO,",
            "       DECODE(CC.UTILIZA_OBSERVACAO_BOLETO, 1, NVL(CC.GERAR_OBS_PADRAO_VARIAVEIS, 0), 0)",
            "       GERAR_OBS_PADRAO_VARIAVEIS", "  FROM NORVA_FIN.BANCO B, NORVA_FIN.CONTA_CORRENTE CC",
            " WHERE B.CODIGO_BANCO = :BANCO",
            "   AND CC.SEQUENCIAL_CONTA_CORRENTE(+) = :SEQUENCIAL_CONTA_CORRENTE" });
    // The main account and its agency are inner joined, so a missing one gives no row at all; the
    // correspondent pair is outer joined and only leaves its columns null. The NVL calls matter
    // because GREATEST answers null as soon as one argument is null: a post of 7 on the main
    // account and no correspondent gives 7, and none on either side gives 0.
    preparaConsulta(Q_AgenciaBoleto, "Q_AgenciaBoleto",
        { "SELECT A.CODIGO_AGENCIA CODIGO_AGENCIA_DEFAULT, A.DIGITO_AGENCIA DIGITO_AGENCIA_DEFAULT,",
            "       CC.NUMERO_CONTA NUMERO_CONTA_DEFAULT, CC.DIGITO_CONTA DIGITO_CONTA_DEFAULT,",
            "       CC.PREFIXO_BOLETO PREFIXO_BOLETO_DEFAULT,",
            "       AC.CODIGO_AGENCIA CODIGO_AGENCIA_CORRESPONDENTE, AC.DIGITO_AGENCIA "
            "DIGITO_AGENCIA_CORRESPONDENTE,",
            "       CO.NUMERO_CONTA NUMERO_CONTA_CORRESPONDENTE, CO.DIGITO_CONTA "
            "DIGITO_CONTA_CORRESPONDENTE,",
            "       CO.PREFIXO_BOLETO PREFIXO_BOLETO_CORRESPONDENTE,",
            "       GREATEST(NVL(CC.POSTO_AGENCIA, 0), NVL(CO.POSTO_AGENCIA, 0)) POSTO_AGENCIA",
            "  FROM NORVA_FIN.CONTA_CORRENTE CC, NORVA_FIN.AGENCIA A,",
            "       NORVA_FIN.CONTA_CORRENTE CO, NORVA_FIN.AGENCIA AC",
            " WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE",
            "   AND A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA",
            "   AND CO.SEQUENCIAL_CONTA_CORRENTE(+) = :SEQ_CONTA_CORRESPONDENTE",
            "   AND AC.SEQUENCIAL_AGENCIA(+) = CO.SEQUENCIAL_AGENCIA" });
    // QR_CODE_CLIENT_SECRET is a stored setting handed to the PIX request only: never shown or logged.
    preparaConsulta(Q_ParametrosCobranca, "Q_ParametrosCobranca",
        { "SELECT QR_CODE_GERAR, QR_CODE_CLIENT_ID, QR_CODE_CLIENT_SECRET, QR_CODE_CAMINHO_CERTIFICADO,",
            "       QR_CODE_CAMINHO_ARQ_KEY, QR_CODE_CHAVE_PIX, IMPRIME_BOLETO",
            "  FROM NORVA_FIN.PARAMETROS_COBRANCA", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "   AND SEQUENCIAL_CONTA = :SEQUENCIAL_CONTA",
            "   AND ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA" });
}

void TF_eDocImpressaoBoleto::leConfiguracao()
{
    // The copies are the source for every later run, since PreparaSelecao overwrites the text of
    // the working query and adds an ORDER BY to it.
    sql_boleto_laser = Q_Impressao_Boleto_Laser.SQL().Text();
    sql_boleto_avulso = Q_Impressao_Boleto_Avulsa_Laser.SQL().Text();
    auto q = NovaQuery({ "SELECT VALOR FROM NORVA.CONFIG_NORVA WHERE UPPER(CAMPO) = 'CALCULO_FATURAMENTO'" });
    q->Open();
    // A missing setting leaves the method empty instead of failing on a row that is not there.
    Metodo_Faturamento = q->IsEmpty() ? QString() : q->Fields(0)->AsString();
    Calculo_Mora = BuscaConfiguracao(QStringLiteral("calculo_mora")).toString();
    Calculo_Multa = BuscaConfiguracao(QStringLiteral("calculo_multa")).toString();
}

void TF_eDocImpressaoBoleto::FormShow(ui::Component*)
{
    ObservacaoDiasProtesto = 0;
}

fiscal::SlipTitle TF_eDocImpressaoBoleto::ConfiguracaoBoleto()
{
    // A fresh value on each call, holding only the defaults of the type itself, so nothing set for
    // one title can carry over to the next.
    return fiscal::SlipTitle {};
}

fiscal::SlipComponent& TF_eDocImpressaoBoleto::gbBoleto()
{
    // Made on the first call and kept until the form goes, so the reference must not outlive the
    // form. Reloading and printing stored slips never get here and do not create the component.
    if (!m_gbBoleto)
        m_gbBoleto = fiscal::factory().createSlip();
    return *m_gbBoleto;
}

void TF_eDocImpressaoBoleto::PreparaSelecao(const QString& origem, bool avulsa)
{
    // The standalone text also runs through this query; Q_Impressao_Boleto_Avulsa_Laser serves
    // only as the holder of its text. The query is left closed, so the caller still sets the
    // parameters and opens it.
    Q_Impressao_Boleto_Laser.Close();
    // Starts again from the untouched copy. Without this a second run would work on a text whose
    // blocks were already switched and would gain a second ORDER BY.
    Q_Impressao_Boleto_Laser.SQL().SetText(avulsa ? sql_boleto_avulso : sql_boleto_laser);
    const bool porNota = origem == u"A";
    // Exactly one of the two blocks is switched on, as both calls hang on the same flag with
    // opposite sense. The comparison is exact: "A" selects by invoice, and "M", "a" or an empty
    // origin all select by title key.
    AtivaBlocosSQL(Q_Impressao_Boleto_Laser, { QStringLiteral("CRITERIO-01") }, porNota);
    AtivaBlocosSQL(Q_Impressao_Boleto_Laser, { QStringLiteral("CRITERIO-00") }, !porNota);
    // Appended last because the ORDER BY has to follow the conditions. By invoice, the titles of
    // one invoice come out next to each other.
    Q_Impressao_Boleto_Laser.SQL().Add(porNota
            ? QStringLiteral(" ORDER BY t.nota_saida, t.sequencial_titulo_receber ")
            : QStringLiteral(" ORDER BY t.sequencial_titulo_receber "));
}

bool TF_eDocImpressaoBoleto::BoletoJaGerado(double titulo)
{
    // Looks only at slips stored on the title. One stored on a credit-bureau item lives in another
    // table and does not count here.
    auto q = NovaQuery({ "SELECT 1 FROM NORVA_FIN.TITULO_RECEBER_BOLETO",
                           " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER" },
        { { "SEQUENCIAL_TITULO_RECEBER", titulo } });
    q->Open();
    return !q->IsEmpty();
}

QString TF_eDocImpressaoBoleto::GeraNossoNumero()
{
    // The selection must be open and on the title's row. The key is taken out before the
    // transaction and copied into the lambda.
    const double titulo
        = Q_Impressao_Boleto_Laser.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat();
    emTransacao(Q_Impressao_Boleto_Laser.database(), [titulo] {
        auto q = NovaQuery({ "BEGIN", "  NORVA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(",
                               "    P_SEQUENCIAL_TITULO_RECEBER => :P_SEQUENCIAL_TITULO_RECEBER);", "END;" },
            { { "P_SEQUENCIAL_TITULO_RECEBER", titulo } });
        q->ExecSQL();
    });
    // The procedure call returns nothing, so the number is read back from the title's row. This
    // comes after the block, when a transaction opened there has already been committed; an error
    // later on does not undo the number.
    return BuscaValorCampo(QStringLiteral("NORVA_FIN.TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO_BANCO"),
        QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), titulo)
        .toString();
}

bool TF_eDocImpressaoBoleto::GravaBoletoGerado(const BoletoGerado& b)
{
    // Read before the transaction starts, so that no transaction is held open during file access.
    const QByteArray pdf = sys::readFileBytes(b.caminho);
    const QString nome = NomeArquivoSeguro(b.caminho, b.titulo);
    // Answers an empty text for an index past the end, so a short list is fine: with three lines,
    // LINHA_INSTRUCAO_4 to LINHA_INSTRUCAO_8 are stored empty. Lines after the eighth are dropped.
    const auto linha = [&b](int i) { return QVariant(b.linhasInstrucao.value(i)); };
    // Serves both statements below, which therefore must keep the same parameter names. Index 0
    // fills LINHA_INSTRUCAO_1 and index 7 fills LINHA_INSTRUCAO_8.
    auto instrucoes = [&](db::Query& q) {
        for (int i = 0; i < 8; ++i)
            q.ParamByName(QStringLiteral("LINHA_INSTRUCAO_%1").arg(i + 1))->SetAsString(linha(i).toString());
    };
    emTransacao(Q_Impressao_Boleto_Laser.database(), [&] {
        // An item's slip overwrites the one stored on the item before, and the title's own row
        // stays untouched. The field is read at this moment, so it has to be 0 again before an
        // ordinary title's slip is stored.
        if (ID_SERASA_PEFIN_ITEM != 0) {
            auto q = NovaQuery(
                { "UPDATE NORVA_FIN.SERASA_PEFIN_ITEM",
                    "   SET BOLETO_IMPRESSO = :BOLETO_IMPRESSO, NOME_ARQUIVO = :NOME_ARQUIVO,",
                    "       LINHA_DIGITAVEL = :LINHA_DIGITAVEL,",
                    "       LINHA_INSTRUCAO_1 = :LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2 = :LINHA_INSTRUCAO_2,",
                    "       LINHA_INSTRUCAO_3 = :LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4 = :LINHA_INSTRUCAO_4,",
                    "       LINHA_INSTRUCAO_5 = :LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6 = :LINHA_INSTRUCAO_6,",
                    "       LINHA_INSTRUCAO_7 = :LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8 = :LINHA_INSTRUCAO_8,",
                    "       LOCAL_PAGAMENTO = :LOCAL_PAGAMENTO",
                    " WHERE ID_SERASA_PEFIN_ITEM = :ID_SERASA_PEFIN_ITEM" },
                { { "NOME_ARQUIVO", nome }, { "LINHA_DIGITAVEL", b.linhaDigitavel },
                    { "LOCAL_PAGAMENTO", b.localPagamento },
                    { "ID_SERASA_PEFIN_ITEM", ID_SERASA_PEFIN_ITEM } });
            q->ParamByName(QStringLiteral("BOLETO_IMPRESSO"))->SetAsBlob(pdf);
            instrucoes(*q);
            q->ExecSQL();
            // Leaves only the lambda; emTransacao still commits the update, and the method still
            // answers true.
            return;
        }
        // Each generation adds a row instead of replacing one, so earlier slips of the title
        // remain; carregarBoleto picks the newest by DATA_CRIACAO.
        auto insere = NovaQuery(
            { "INSERT INTO NORVA_FIN.TITULO_RECEBER_BOLETO",
                "  (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO,",
                "   USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO,",
                "   LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4,",
                "   LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8,",
                "   MENSAGEM_COMPLETA, JUSTIFICATIVA, QR_CODE_COPIA_COLA, QR_CODE_ID_LOCATION,",
                "   QR_CODE_LOCATION, QR_CODE_ID_TX, QR_CODE_CHAVE_PIX)", "VALUES",
                "  (NORVA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :NOME_ARQUIVO,",
                "   :BOLETO_IMPRESSO, USER, SYSDATE, :ORIGEM, :VALOR_BOLETO,",
                "   :LINHA_INSTRUCAO_1, :LINHA_INSTRUCAO_2, :LINHA_INSTRUCAO_3, :LINHA_INSTRUCAO_4,",
                "   :LINHA_INSTRUCAO_5, :LINHA_INSTRUCAO_6, :LINHA_INSTRUCAO_7, :LINHA_INSTRUCAO_8,",
                "   :MENSAGEM_COMPLETA, :JUSTIFICATIVA, :QR_CODE_COPIA_COLA, :QR_CODE_ID_LOCATION,",
                "   :QR_CODE_LOCATION, :QR_CODE_ID_TX, :QR_CODE_CHAVE_PIX)" },
            { { "SEQUENCIAL_TITULO_RECEBER", b.titulo }, { "NOME_ARQUIVO", nome }, { "ORIGEM", b.origem },
                { "MENSAGEM_COMPLETA", b.mensagens.join(QStringLiteral("\r\n")) },
                { "JUSTIFICATIVA", b.justificativa }, { "QR_CODE_COPIA_COLA", b.copiaColaPix },
                { "QR_CODE_ID_LOCATION", b.idLocationPix }, { "QR_CODE_LOCATION", b.locationPix },
                { "QR_CODE_ID_TX", b.idTxPix }, { "QR_CODE_CHAVE_PIX", b.chavePix } });
        insere->ParamByName(QStringLiteral("BOLETO_IMPRESSO"))->SetAsBlob(pdf);
        insere->ParamByName(QStringLiteral("VALOR_BOLETO"))->SetAsDecimal(b.valor);
        instrucoes(*insere);
        insere->ExecSQL();
        // In the same transaction as the insert, so the title never shows the typed line or PIX
        // data of a slip that was not stored. The typed line is kept only here, not in the slip's
        // row, and a new generation overwrites it.
        auto titulo = NovaQuery(
            { "UPDATE NORVA_FIN.TITULO_RECEBER", "   SET LINHA_DIGITAVEL_BOLETO = :LINHA_DIGITAVEL_BOLETO,",
                "       QR_CODE_COPIA_COLA = :QR_CODE_COPIA_COLA,",
                "       QR_CODE_ID_LOCATION = :QR_CODE_ID_LOCATION,",
                "       QR_CODE_LOCATION = :QR_CODE_LOCATION, QR_CODE_ID_TX = :QR_CODE_ID_TX,",
                "       QR_CODE_CHAVE_PIX = :QR_CODE_CHAVE_PIX",
                " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER" },
            { { "LINHA_DIGITAVEL_BOLETO", b.linhaDigitavel }, { "QR_CODE_COPIA_COLA", b.copiaColaPix },
                { "QR_CODE_ID_LOCATION", b.idLocationPix }, { "QR_CODE_LOCATION", b.locationPix },
                { "QR_CODE_ID_TX", b.idTxPix }, { "QR_CODE_CHAVE_PIX", b.chavePix },
                { "SEQUENCIAL_TITULO_RECEBER", b.titulo } });
        titulo->ExecSQL();
    });
    // The only answer there is; a failure leaves as an exception.
    return true;
}

QString TF_eDocImpressaoBoleto::NomeArquivoBoletoPadrao(double titulo)
{
    QString digitos;
    for (const QChar c : text::dateTimeToStr(ui::Now()))
        if (c.isDigit())
            digitos += c;
    // Format 'f' with no decimals keeps large keys whole, where the default would turn 12345678
    // into 1.23457e+07. Title 90112 at 20/05/2024 14:30:05 gives Tit9011220052024143005.pdf.
    return QStringLiteral("Tit") + QString::number(titulo, 'f', 0) + digitos + QStringLiteral(".pdf");
}

QString TF_eDocImpressaoBoleto::NomeArquivoSeguro(const QString& nomeArmazenado, double titulo)
{
    QString nome = nomeArmazenado.trimmed();
    // Both separators count, whatever the platform. With neither present both searches give -1,
    // and mid(0) keeps the whole name; "C:\temp\Tit1.pdf" becomes "Tit1.pdf".
    nome = nome.mid(std::max(nome.lastIndexOf(u'/'), nome.lastIndexOf(u'\\')) + 1);
    QString ajustado;
    AjustaNomeArquivo(nome, ajustado);
    ajustado = ajustado.trimmed();
    // Starts true so that an empty name also takes the default, along with "." and "..", which
    // would name a folder.
    bool soPontos = true;
    for (const QChar c : ajustado)
        soPontos = soPontos && c == u'.';
    return soPontos ? NomeArquivoBoletoPadrao(titulo) : ajustado;
}

QString TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo)
{
    try {
        auto q = NovaQuery({ "SELECT BOLETO_IMPRESSO, NOME_ARQUIVO", "  FROM NORVA_FIN.TITULO_RECEBER_BOLETO",
                               " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
                               " ORDER BY DATA_CRIACAO DESC" },
            { { "SEQUENCIAL_TITULO_RECEBER", SequencialTitulo } });
        q->Open();
        if (q->IsEmpty())
            return {};
        const QString pasta = RetornaDiretorioTemp();
        if (pasta.isEmpty())
            return {};
        // The folder is joined without a separator, so RetornaDiretorioTemp must deliver it with
        // one at the end. The stored name is cleaned again here, whatever the row holds.
        const QString caminho = pasta
            + NomeArquivoSeguro(q->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString(), SequencialTitulo);
        sys::writeFileBytes(caminho, q->FieldByName(QStringLiteral("BOLETO_IMPRESSO"))->AsBytes());
        return caminho;
    } catch (const std::exception&) {
        return {};
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar)
{
    try {
        // Fetched from the database on each call, so what opens or prints is the stored slip and
        // not a file left over from its generation.
        const QString caminho = carregarBoleto(SequencialTitulo);
        if (caminho.isEmpty())
            return false;
        return Visualizar ? AbreArquivo(caminho) : ImprimeArquivo(caminho);
    } catch (const std::exception&) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const QStringList& Boletos)
{
    try {
        auto q = NovaQuery({ "SELECT MODO_EMISSAO_DOCUMENTO_EDOC FROM NORVA_RH.FUNCIONARIO",
            " WHERE TRIM(USERNAME) = TRIM(USER)" });
        q->Open();
        // A user without an employee row counts as not viewing, and Imprimir alone then decides.
        const bool visualiza = !q->IsEmpty() && q->Fields(0)->AsString() == u"V";
        QString juntado;
        const QString pasta = RetornaDiretorioTemp();
        if (!Boletos.isEmpty() && !pasta.isEmpty()) {
            // Each run merges into a file of its own, in the user's private folder.
            juntado = pasta + QStringLiteral("Merge-") + QUuid::createUuid().toString(QUuid::WithoutBraces)
                + QStringLiteral(".pdf");
            sys::mergePdfFiles(Boletos, juntado);
        }
        // Still empty when there were no slips or no temporary folder. Both end with the message
        // and true, since having nothing to print is no error; a failed merge throws and ends in
        // false.
        if (juntado.isEmpty()) {
            ui::MessageDlg(QStringLiteral("Nenhum Boleto a Ser Impresso!"), ui::mtInformation, ui::mbOK);
            return true;
        }
        // Viewing wins over printing: an employee with "V" gets the file opened even when Imprimir
        // is 1.
        if (visualiza || Imprimir == 0)
            AbreArquivo(juntado);
        else
            ImprimeArquivo(juntado);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
