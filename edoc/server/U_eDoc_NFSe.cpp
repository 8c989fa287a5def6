// The NFS-e tab: the service invoices the caller listed under a selection key, the batch of their
// RPS posted to the manager and its answer treated line by line, the resolve in two attempts, the
// discard by the manager's handle and the status panel of a kind that has no contingency.

#include <exception>

#include "edoc/dialogs/SetaChaveNFSe.h"
#include "edoc/server/ModosEmissao.h"
#include "edoc/server/Tx2NFSe.h"
#include "edoc/server/U_eDoc.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"
#include "platform/sys/Installation.h"
#include "platform/ui/Dialogs.h"

namespace {

// The order of these names matters. tratarLinhaEnvioNFSe reads situacao at index 4 and nrps at
// index 9 of the answer, each one past its place here counted from zero (3 and 8). Moving or
// inserting a name shifts those positions.
constexpr auto kCamposConsulta
    = "Campos=nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,"
      "dtAutorizacao,nrps,serie,nprotcanc";

// Encodes a single value for a request, so that an "&", "=" or "+" inside it isn't read as part of
// the query.
QString codificado(const QString& valor)
{
    return QString::fromLatin1(net::urlEncoded(valor));
}

// The first line of a manager answer, without its line break.
QString primeiraLinha(const QString& retorno)
{
    return retorno.section(u'\n', 0, 0).remove(u'\r');
}

// The text between `inicio` and the next ")" from `de` on; empty when there is none.
QString entre(const QString& linha, const QString& inicio, qsizetype de, qsizetype* fim = nullptr)
{
    // With "rps(123) série(A)" and "rps(" the match is at 0 and the closing bracket at 7, so 7 - 0
    // - 4 = 3 characters give "123". fim receives 7, from where the next search can go on; it is
    // left unchanged when nothing is found.
    const qsizetype a = linha.indexOf(inicio, de);
    if (a < 0)
        return {};
    const qsizetype b = linha.indexOf(u')', a + inicio.size());
    if (b < 0)
        return {};
    if (fim)
        *fim = b;
    return linha.mid(a + inicio.size(), b - a - inicio.size());
}

} // namespace

QString TF_eDoc::cidadeEspecialNFSe()
{
    return sys::installationSetting("NORVA_NFSE_CIDADE_ESPECIAL", QStringLiteral("NfseCidadeEspecial"))
        .trimmed();
}

QString TF_eDoc::cidadeManagerNFSe()
{
    return sys::installationSetting("NORVA_NFSE_CIDADE_MANAGER", QStringLiteral("NfseCidadeManager"))
        .trimmed();
}

// Prepares the query and its grid format without opening it; gerenciarNFSe relies on this SQL and
// its CHAVE parameter. Invoices in "P" or "D" come already ticked through SEL. The document model
// comes from the invoice, or from the order category when the invoice has none, and the outer join
// keeps invoices without a receivable title.
void TF_eDoc::montaNFSe()
{
    Q_NFSe.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2956*/ DECODE(NF.SITUACAO, 'P', 1, 'D', 1, 0) SEL,"),
        QStringLiteral("       NVL((SELECT MD.CODIGO FROM NORVA_FIS.MODELO_DOCUMENTO_EFD MD"),
        QStringLiteral("             WHERE MD.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD),"),
        QStringLiteral("           (SELECT MD.CODIGO FROM NORVA_FIS.MODELO_DOCUMENTO_EFD MD, "
                       "NORVA_VEN.CATEGORIA_PEDIDO CP"),
        QStringLiteral("             WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.CATEGORIA"),
        QStringLiteral(
            "               AND MD.ID_MODELO_DOCUMENTO_EFD = CP.ID_MODELO_DOCUMENTO_EFD)) MODELO,"),
        QStringLiteral("       NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,"),
        QStringLiteral("       SUBSTR(NORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,"),
        QStringLiteral("       SUBSTR(NORVA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,"),
        QStringLiteral("       NS.CATEGORIA, NF.ID_ENTIDADE_DEST, ED.CODIGO_ENTIDADE CODIGO_ENTIDADE_DEST, "
                       "NF.NOME_DEST,"),
        QStringLiteral("       NF.DATA_EMISSAO, NF.DATA_SAIDA_ENTRADA, NF.VALOR_TOTAL,"),
        QStringLiteral(
            "       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') CRIACAO,"),
        QStringLiteral(
            "       NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.SITUACAO, NF.CODIGO_EMPRESA, NF.TIPO_DOCUMENTO,"),
        QStringLiteral("       NF.FORMA_EMISSAO, NS.SEQUENCIAL_NOTA_SAIDA, NF.USUARIO_CRIACAO,"),
        QStringLiteral("       R.SEQUENCIAL_TITULO_RECEBER, CAST(NULL AS VARCHAR2(100)) LINHA_DIGITAVEL"),
        QStringLiteral("  FROM NORVA_NFE.NOTA_FISCAL NF"),
        QStringLiteral("  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA"),
        QStringLiteral("  JOIN NORVA_VEN.ENTIDADE ED ON ED.ID_ENTIDADE = NF.ID_ENTIDADE_DEST"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R"),
        QStringLiteral("    ON R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral(
            " WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = :CHAVE)"),
        QStringLiteral(" ORDER BY NF.ESPECIE, NF.SERIE, NS.NUMERO_NOTA_SAIDA"),
    });
    Q_NFSe.ParamByName(QStringLiteral("CHAVE"))->SetDataType(db::ParamType::Integer);
    Q_NFSe.AfterOpen = [this](db::Dataset& d) { Q_NFSeAfterOpen(d); };
    if (ui::GridDBColumn* valor = cxGridDBTNFSe.GetColumnByFieldName(QStringLiteral("VALOR_TOTAL")))
        valor->SetDisplayFormat(QStringLiteral("#,0.00"));
}

void TF_eDoc::Q_NFSeAfterOpen(db::Dataset& DataSet)
{
    if (db::Field* f = DataSet.FindField(QStringLiteral("VALOR_TOTAL")))
        f->SetDisplayFormat(QStringLiteral("#,0.00"));
}

// Runs the whole NFS-e session: it shows only this tab among those it switches, loads the invoices
// listed under the key, sets up the parameters and stays in the modal form until it is closed.
// montaNFSe must have set the query before.
void TF_eDoc::gerenciarNFSe(int id_nota_fiscal)
{
    // The caller is done with the form once this returns: it goes when the caller's handler ends.
    struct Libera {
        // Releasing in a destructor covers the early return on an empty list and any exception as
        // well as the normal end.
        TF_eDoc& f;
        ~Libera() { f.Release(); }
    } libera { *this };

    for (ui::TabSheet* a : { &TabSheetMDFe, &TabSheetCTe, &TabSheetOrdemCompra, &TabSheetRomaneio,
             &TabSheetNFe, &TabSheetViagem, &TabSheetDFe })
        a->SetTabVisible(false);
    TabSheetNFSe.SetTabVisible(true);
    PageControl1.SetActivePage(&TabSheetNFSe);
    btnExportaRomaneioExcel.SetVisible(false);
    btnComprovante.SetVisible(false);

    // The argument is the selection key under which the caller listed the invoices.
    Q_NFSe.Close();
    Q_NFSe.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(id_nota_fiscal);
    Q_NFSe.Open();
    Panel4.SetVisible(true);
    if (Q_NFSe.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"),
            ui::mtWarning, ui::mbOK);
        return;
    }
    Q_NFSe.First();
    configurarParametrosEdoc();
    VerificaVencimentoCertificado(QStringLiteral("nfse"));
    carregarMotivosContingencia(
        Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    configurarModoNFSe();

    if (!lerParametrosVendasNFe()) {
        Panel1.SetVisible(false);
        Pnl_Impressao.SetVisible(true);
        SetHeight(607 - Panel1.Height());
        btnCancelaFormulario.SetEnabled(false);
    } else {
        Panel1.SetVisible(true);
        Pnl_Impressao.SetVisible(false);
        SetHeight(600);
    }
    ShowModal();
}

// Leaves a single mode, at index 0, which atualizarStatusNFSe selects again on each refresh.
void TF_eDoc::configurarModoNFSe()
{
    comboModo.Clear();
    comboModo.AddItem(QStringLiteral("Normal"));
    comboModo.SetItemIndex(0);
}

// Rewrites the list under key 1 from the ticked grid rows and reopens the shared query so that it
// reads the new list. The returned query belongs to the form, and the next call changes its
// contents, so callers must not delete it or keep it as a snapshot.
db::Query* TF_eDoc::selecionarNFSe()
{
    LimpaClausulaIn(1);
    const ui::GridDBColumn* sel = cxGridDBTNFSe.GetColumnByFieldName(QStringLiteral("SEL"));
    const ui::GridDBColumn* id = cxGridDBTNFSe.GetColumnByFieldName(QStringLiteral("ID_NOTA_FISCAL"));
    const int n = cxGridDBTNFSe.RowCount();
    // Grid rows with a negative record index have no invoice behind them and are passed over. The
    // tick is compared as displayed text, so the display of SEL must remain "1" for a ticked row.
    for (int linha = 0; linha < n; ++linha)
        if (cxGridDBTNFSe.RecordIndex(linha) >= 0 && cxGridDBTNFSe.DisplayText(linha, sel) == u"1")
            InsereClausulaIn(1, cxGridDBTNFSe.Value(linha, id).toDouble());
    Q_NFeSelecionadaQ.Close();
    Q_NFeSelecionadaQ.Open();
    return &Q_NFeSelecionadaQ;
}

// A send ("E") or resolve ("R") of the selection: the shared check, the status panel, the batch,
// the selection ticked again; an error is a red line.
void TF_eDoc::operacaoLoteNFSe(db::Query& query, const QString& operacao, void (TF_eDoc::*lote)(db::Query&))
{
    if (!verificaSelecaoEnvio(operacao))
        return;
    try {
        if (!query.IsEmpty() && statusAntesOperacaoNFSe())
            atualizarStatusNFSe();
        RichProgresso.Clear();
        (this->*lote)(query);
        exibirLog(QString(), ui::clBlack);
        // Only a send is followed by the bank slips. The batch methods log the errors of single
        // invoices and go on, so this step is reached even when some of them failed.
        if (operacao == u"E")
            integracoes.gerarBoletosPosEnvio(query);
        remarcarSelecao(query);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

void TF_eDoc::enviarNFSe(db::Query& query)
{
    operacaoLoteNFSe(query, QStringLiteral("E"), &TF_eDoc::enviarLoteNFSe);
}

// Collects what the TX2 builder needs from this form: the two city settings and callbacks for
// printer, e-mail and error log. The callbacks capture the form, so the returned object must not
// outlive it.
tx2::AmbienteTX2NFSe TF_eDoc::ambienteTX2NFSe()
{
    tx2::AmbienteTX2NFSe a;
    a.cidadeEspecial = cidadeEspecialNFSe();
    if (!Q_Parametros.Active())
        reabreParametros();
    a.cidadeEmpresa = Q_Parametros.FieldByName(QStringLiteral("CIDADE"))->AsString();
    a.adicionarImpressora = [this](TNFe& r) { adicionarImpressoraTX2NFSe(r); };
    a.adicionarEmail = [this](TNFe& r) { adicionarEmailTX2NFSe(r); };
    a.logErro = [this](const QString& texto) { exibirLog(texto, ui::clRed); };
    return a;
}

void TF_eDoc::gerarNFSe(TNFe& rNFe)
{
    tx2::gerarNFSe(rNFe, ambienteTX2NFSe());
}

// Builds one text with a header and every selected invoice, posts it once and treats the answer
// line by line. Each invoice is set to "P" and has its numbering updated before its text is
// generated. An error while building ends the whole batch before the post, whereas an error in one
// answer line is logged and the next line is read.
void TF_eDoc::enviarLoteNFSe(db::Query& query)
{
    exibirLog(QStringLiteral("Montando lote de envio NFSe..."), ui::clBlack);
    const tx2::AmbienteTX2NFSe ambiente = ambienteTX2NFSe();
    QStringList lote { QStringLiteral("formato=tx2") };
    // The standard is named only for cities that are not special; the remaining header lines go in
    // both cases, ahead of the first invoice.
    if (!tx2::cidadeEspecialNFSe(ambiente))
        lote << QStringLiteral("padrao=TecnoNFSe");
    lote << QStringLiteral("nomecidade=") + ambiente.cidadeEmpresa;
    for (query.First(); !query.Eof(); query.Next()) {
        const double id = query.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        setarSituacaoNFeProcessamento(id);
        atualizarNumeracaoDocumento(query);
        TNFe rNFe;
        // The id is narrowed to 32 bits, so it must not exceed 2147483647.
        rNFe.id_nota = static_cast<std::int32_t>(id);
        gerarNFSe(rNFe);
        lote << rNFe.NFe;
        exibirLog(QStringLiteral("NFSe ") + query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()
                + QStringLiteral(" adicionada ao lote."),
            ui::clBlack);
    }

    // From the post on the invoices stay "P" whatever happens: the resolve finishes them.
    exibirLog(QStringLiteral("Enviando Lote...aguardando retorno..."), ui::clBlack);
    const QString retorno = manager.posta(QStringLiteral("/ManagerAPIWeb/nfse/envia"),
        { QStringLiteral("arquivo=") + codificado(lote.join(QStringLiteral("\r\n"))) });
    for (const QString& bruta : retorno.split(u'\n')) {
        QString linha = QString(bruta).remove(u'\r');
        try {
            // False means that the line has no handle, such as the empty piece after the last line
            // break, and ends the reading of the answer.
            if (!tratarLinhaEnvioNFSe(linha))
                break;
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            exibirLog(TConexaoManager::textoErro(e), ui::clRed);
            remarcarSelecao(query);
        }
    }
}

// Turns one line of the send answer into a state on the invoice. The line serves only to find the
// document: it is replaced by a fresh consult, by RPS or by handle, and that answer is what gets
// applied and logged.
bool TF_eDoc::tratarLinhaEnvioNFSe(QString linha)
{
    if (modos::Maiusculas(linha).contains(QLatin1String("EFCMANNFSEJAEXISTE"))) {
        // An RPS the manager already holds: its state is asked by RPS number and series.
        linha = primeiraLinha(consultarNFSeExistente(linha));
    } else {
        // The handle is what stands before the first delimiter: with a ";" as delimiter, "57;x"
        // would give "57". An empty delimiter is treated as not found, so the section calls
        // further down always have a real separator.
        const QString& d = manager.delimitador();
        const qsizetype p = d.isEmpty() ? -1 : linha.indexOf(d);
        const QString handle = p < 0 ? QString() : linha.left(p);
        if (handle.isEmpty())
            return false;
        validaException(linha);
        linha = primeiraLinha(consultarNFSePorHandle(handle));
        validaException(linha);
        // The key dialog only for the RPS the manager holds rejected, with that RPS's number.
        if (modos::Maiusculas(linha.section(d, 4, 4)) == u"REJEITADA") {
            abrirChaveNFSe(linha.section(d, 9, 9));
            resolverHandleNFSe(handle);
            // The earlier answer still says rejected, so the state is consulted again after the
            // resolve before it is applied.
            linha = primeiraLinha(consultarNFSePorHandle(handle));
        }
    }
    validaException(linha);
    const TRetornoManager r = lerRetornoNFSe(linha);
    aplicarSituacaoNFSe(r);
    exibirLogRetornoNFe(r, QStringLiteral("NFS-e"));
    return true;
}

// Waits until the dialog is closed. Its outcome isn't examined, so the caller goes on to the
// resolve however the user leaves it.
void TF_eDoc::abrirChaveNFSe(const QString& rps)
{
    TF_eDocSetaChaveNFSe dialogo(this);
    dialogo.edNFSe.SetText(rps);
    dialogo.ShowModal();
}

// Sends the manager's city name and the company's state code joined without a separator. A refusal
// in the answer is raised as an exception, so the caller does not go on to the new consult.
void TF_eDoc::resolverHandleNFSe(const QString& handle)
{
    const QString retorno = manager.posta(QStringLiteral("/ManagerAPIWeb/nfse/resolve"),
        { QStringLiteral("NomeCidade=") + codificado(cidadeManagerNFSe() + ufEmpresaNFSe()),
            QStringLiteral("Handle=") + codificado(handle) });
    validaException(retorno);
}

// Returns an empty text when the company has no row; resolverHandleNFSe then sends the city name
// alone.
QString TF_eDoc::ufEmpresaNFSe()
{
    auto q = NovaQuery({ "SELECT /*PRG #2957*/ E.UF", "  FROM NORVA_FIS.EMPRESA E",
                           " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", empresaDocumento() } });
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("UF"))->AsString().trimmed();
}

// Reads a consult line and adapts it to the NFS-e. The key field carries the integration id here,
// which is the invoice id, so "1234" becomes id_documento 1234; text that is not a number gives 0.
TRetornoManager TF_eDoc::lerRetornoNFSe(const QString& linha)
{
    TRetornoManager r;
    lerRetornoManager(linha, r, 0);
    if (!r.chaveAcesso.trimmed().isEmpty())
        r.id_documento = r.chaveAcesso.trimmed().toLongLong();
    const QString s = modos::Maiusculas(r.situacao);
    // Registered and pending become "D", which makes aplicarSituacaoNFSe discard the document at
    // the manager and reopen the invoice for a new send.
    if (s == u"REGISTRADA" || s == u"PENDENTE")
        r.situacao = QStringLiteral("D");
    if (r.descricaoRetorno.isEmpty())
        r.descricaoRetorno = r.descricaoSituacao;
    return r;
}

// Chooses the setter by the exact situation letter; any other text leaves the invoice unchanged.
// The id comes from the answer and not from the grid, so lerRetornoNFSe must have filled it in.
void TF_eDoc::aplicarSituacaoNFSe(const TRetornoManager& retorno)
{
    const double id = retorno.id_documento;
    const QString& s = retorno.situacao;
    if (s == u"A") {
        setarSituacaoNFSeAutorizada(retorno);
    } else if (s == u"G") {
        setarSituacaoNFeDenegada(id);
    } else if (s == u"C") {
        setarSituacaoNFeCancelada(
            id, retorno.chaveAcesso, retorno.protocoloCancelamento, retorno.dataCancelamento);
    } else if (s == u"P") {
        setarSituacaoNFeProcessamento(id);
    } else if (s == u"D") {
        // Discard first, then reopen: if the discard throws, the invoice keeps its state and isn't
        // sent again while the manager still holds the old one.
        descartarNFSe(id);
        setarSituacaoNFeDigitacao(id);
    }
}

void TF_eDoc::setarSituacaoNFSeAutorizada(const TRetornoManager& retorno)
{
    setarSituacaoNFeAutorizada(retorno);
}

QString TF_eDoc::consultarNFSePorHandle(const QString& handle)
{
    return manager.consulta(QStringLiteral("/ManagerAPIWeb/nfse/consulta"),
        QString::fromLatin1(kCamposConsulta) + QStringLiteral("&visao=TfcNFSe&Filtro=handle=")
            + codificado(handle));
}

QString TF_eDoc::consultarNFSePorIdIntegracao(const QString& id)
{
    return manager.consulta(QStringLiteral("/ManagerAPIWeb/nfse/consulta"),
        QString::fromLatin1(kCamposConsulta) + QStringLiteral("&visao=TfcNFSe&Filtro=idintegracao=")
            + codificado(id));
}

// Finds the document by company, RPS number and series, for when the integration id does not lead
// to it. The "+" signs around "and" are encoded spaces of the filter; the values are encoded one
// by one so that they can't alter it.
QString TF_eDoc::consultarNFSePorRps(const QString& cnpj, const QString& rps, const QString& serie)
{
    return manager.consulta(QStringLiteral("/ManagerAPIWeb/nfse/consulta"),
        QString::fromLatin1(kCamposConsulta) + QStringLiteral("&Visao=TfcNFSe&Filtro=cnpj=")
            + codificado(cnpj) + QStringLiteral("+and+nrps=") + codificado(rps)
            + QStringLiteral("+and+serie=") + codificado(serie));
}

// Takes the RPS number and series from the manager's "already exists" message. The series is
// searched from the end of the number on, so an earlier "série(" is not picked up. A part that is
// missing goes into the filter empty.
QString TF_eDoc::consultarNFSeExistente(const QString& linha)
{
    qsizetype fim = 0;
    const QString rps = entre(linha, QStringLiteral("rps("), 0, &fim);
    const QString serie = entre(linha, QStringLiteral("série("), fim);
    return consultarNFSePorRps(cnpjNFSe(), rps, serie);
}

// The manager reports an empty result in words, so an answer with "NENHUM" in it, in any case,
// counts as not found. Errors are a separate matter: resolverLoteNFSe runs validaException before
// this test.
bool TF_eDoc::verificarNFSeLocalizada(const QString& retorno)
{
    return !modos::Maiusculas(retorno).contains(QLatin1String("NENHUM"));
}

QString TF_eDoc::cnpjNFSe()
{
    if (!Q_Parametros.Active())
        reabreParametros();
    return Q_Parametros.FieldByName(QStringLiteral("CNPJ"))->AsString();
}

// Finds the manager's handle for an invoice, which the discard needs. Not finding one is an error
// and not an empty return, so descartarNFSe never posts a discard for an unknown invoice.
QString TF_eDoc::buscarHandleNFSe(double id)
{
    const QString cnpj = cnpjNFSe();
    // Fixed format with no decimals: the default format keeps six digits and would turn 12345678
    // into 1.23457e+07, which matches no integration id.
    const QString texto = QString::number(id, 'f', 0);
    const QString retorno = manager.consulta(QStringLiteral("/ManagerAPIWeb/nfse/consulta"),
        QStringLiteral("limite=1&Campos=handle&Visao=TfcNFSe&Filtro=cnpj=") + codificado(cnpj)
            + QStringLiteral("+and+idintegracao=") + texto);
    if (!verificarNFSeLocalizada(retorno))
        throw core::ModuleError(QStringLiteral("NFSe não encontrada no Manager e-Doc! CNPJ ") + cnpj
            + QStringLiteral("Código Integração: ") + texto);
    return retorno.trimmed();
}

// Discards at the manager and leaves the invoice row to the caller. Failures of the lookup, the
// post or the answer get one common prefix; an Abort passes unchanged, so a cancelled operation
// isn't reported as an error.
void TF_eDoc::descartarNFSe(double id)
{
    try {
        const QString handle = buscarHandleNFSe(id);
        const QString retorno = manager.posta(QStringLiteral("/ManagerAPIWeb/nfse/descarta"),
            { QStringLiteral("NomeCidade=") + codificado(cidadeManagerNFSe()),
                QStringLiteral("handle=") + codificado(handle) });
        validaException(retorno);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Problemas ao descartar NFse do Manager e-Doc!") + TConexaoManager::textoErro(e));
    }
}

void TF_eDoc::resolverNFSe(db::Query& query)
{
    operacaoLoteNFSe(query, QStringLiteral("R"), &TF_eDoc::resolverLoteNFSe);
}

// Looks up each selected invoice by integration id and then, if that finds nothing, by RPS number
// and series. What is found is applied to the invoice; what neither attempt finds goes back to "D"
// to be sent again. The try is inside the loop, so one failing invoice does not stop the others.
void TF_eDoc::resolverLoteNFSe(db::Query& query)
{
    exibirLog(QStringLiteral("Resolvendo..."), ui::clBlack);
    for (query.First(); !query.Eof(); query.Next()) {
        try {
            const double id = query.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
            const QString numero = query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
            exibirLog(QStringLiteral("NFSe ") + numero, ui::clBlack);
            exibirLog(QStringLiteral("Consultando primeira tentativa..."), ui::clBlack);
            QString retorno = consultarNFSePorIdIntegracao(QString::number(id, 'f', 0));
            // An error answer must be raised before the "not found" test. Otherwise it would count
            // as a document found, or as a missing one that reopens the invoice.
            validaException(retorno);
            if (!verificarNFSeLocalizada(retorno)) {
                exibirLog(QStringLiteral("  NFSe não localizada..."), ui::clBlack);
                exibirLog(QStringLiteral("Consultando segunda tentativa......"), ui::clBlack);
                retorno = consultarNFSePorRps(
                    cnpjNFSe(), numero, query.FieldByName(QStringLiteral("SERIE"))->AsString());
                validaException(retorno);
            }
            if (verificarNFSeLocalizada(retorno)) {
                exibirLog(QStringLiteral("Resolvendo NFSe..."), ui::clBlack);
                const TRetornoManager r = lerRetornoNFSe(primeiraLinha(retorno));
                aplicarSituacaoNFSe(r);
                exibirLogRetornoNFe(r, QStringLiteral("NFS-e"));
            } else {
                setarSituacaoNFeDigitacao(id);
                exibirLog(QStringLiteral("  NFSe não localizada, envie-a novamente..."), ui::clBlack);
            }
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            exibirLog(TConexaoManager::textoErro(e), ui::clRed);
            // The re-marking walks the selection: the next row is taken from where this one was.
            const int linha = query.RecNo();
            remarcarSelecao(query);
            query.SetRecNo(linha);
        }
    }
}

// Refreshes the status panel with fixed values, since this kind has only the normal mode. The
// disabled button also serves as a brake: while it is off, a call returns at once, so repeated
// operations don't repeat the certificate check.
void TF_eDoc::atualizarStatusNFSe()
{
    if (!btnAtualizaStatus.Enabled())
        return;
    try {
        btnAtualizaStatus.SetEnabled(false);
        // As for the NF-e: the button comes back with its timer three minutes later.
        TimerAtualizaStatus.SetEnabled(false);
        // The timer is started before the certificate check, which may throw, so the button isn't
        // left disabled for good after a failure.
        TimerAtualizaStatus.SetEnabled(true);
        verificarCertificadoVencido(QString());
        btnAtualizaStatus.SetEnabled(false);
        lblAmbiente.SetCaption(QStringLiteral("Produção"));
        comboModo.SetItemIndex(0);
        comboModo.SetEnabled(false);
        GroupBoxMotivoContingencia.SetVisible(false);
        lblSefaz.SetCaption(QStringLiteral("-"));
        lblScan.SetCaption(QStringLiteral("-"));
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::ModuleError(TConexaoManager::textoErro(e));
    }
}
