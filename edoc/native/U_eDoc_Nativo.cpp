/*
 * Sets up the in-process document form and runs its NF-e entry point. The creator registered at
 * the end builds the form and then configures its three components; the constructor rebinds
 * handlers and extends inherited queries, and FormCreate reads the printers and the two settings
 * files. gerenciarNFe opens the note, decides between NF-e and NFC-e, lays out the tabs, shows the
 * form modally and returns its result record. FIs_NFCe, set there, later makes the send and
 * resolve buttons refuse, and FNomeImpressora carries the printer between the combo box and
 * "eDOC.ini".
 */
#include "edoc/native/U_eDoc_Nativo.h"

#include "edoc/server/ModosEmissao.h"
#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "edoc/support/RetornoSefaz.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/report/Output.h"
#include "platform/sys/Files.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// The folder of "nfeConfig.ini": the components' settings folder (the host program's unless a test
// points it elsewhere).
QString pastaConfiguracao()
{
    const QString pasta = edoc::detail::pastaConfiguracaoComponentes();
    return pasta.isEmpty() ? sys::hostProgramFolder() : pasta;
}

// A polling setting of "nfeConfig.ini": a missing or empty key is written back with its default; a
// value that is no whole number is not used either: the default is, the clerk is told in the log
// panel and the file is left as it is. A file that does not exist is not made: the components are
// configured from that file only when it exists, so a file of two keys would replace the
// components' own settings.
int valorConsulta(sys::IniFile& ini, const QString& chave, const QString& padrao, QStringList& avisos)
{
    const QString texto = ini.readString(QStringLiteral("NFe"), chave).trimmed();
    if (texto.isEmpty()) {
        if (sys::fileExists(ini.path()))
            ini.writeString(QStringLiteral("NFe"), chave, padrao);
        return padrao.toInt();
    }
    bool ok = false;
    // With the default "5000", the text "3000" gives 3000, while "5s" leaves ok false and gives
    // 5000 and one warning.
    const int valor = texto.toInt(&ok);
    if (ok)
        return valor;
    avisos << QStringLiteral("Atenção! O valor \"%1\" de %2 em nfeConfig.ini não é um número inteiro; "
                             "será usado %3.")
                  .arg(texto, chave, padrao);
    return padrao.toInt();
}

// Empty when there is no temporary folder. The callers differ on that: FormCreate skips the
// reading, gravarImpressoraConfigurada raises an error.
QString arquivoImpressora()
{
    const QString temp = RetornaDiretorioTemp();
    return temp.isEmpty() ? QString() : temp + QStringLiteral("eDOC.ini");
}

} // namespace

TF_eDoc_Nativo::TF_eDoc_Nativo(ui::Component* AOwner)
    : TF_eDoc(AOwner, QStringLiteral("TF_eDoc_Nativo"))
    , fcNFe(fiscal::factory().createNfe())
    , fcCTe(fiscal::factory().createCte())
    , fcMDFe(fiscal::factory().createMdfe())
{
    // Makes this form the module's current in-process manager; the destructor takes it back.
    edoc::detail::variavelNativo() = this;
    cartaFrete.usaVarianteNativa();
    impressaoFormulario = std::make_unique<TImpressaoFormularioNativo>(*this);
    // No close query: the preference row is loaded but never saved by this form.
    OnCloseQuery = nullptr;
    // Rebound to this class's handlers, which turn an NFC-e away before they call the base form's.
    btnEnvia.OnClick = ui::bind(this, &TF_eDoc_Nativo::btnEnviaClick);
    btnResolve.OnClick = ui::bind(this, &TF_eDoc_Nativo::btnResolveClick);
    cmbImpressoras.OnCloseUp = ui::bind(this, &TF_eDoc_Nativo::cmbImpressorasCloseUp);

    CheckUtilizaImpressaoEdoc.SetVisible(false);
    ComboBoxImpressoras.SetVisible(false);
    lblImpressoras.SetCaption(QStringLiteral("Impressoras"));
    lblImpressoras.SetBounds(8, 22, 80, 16);
    cmbImpressoras.SetBounds(94, 18, 308, 22);
    cmbImpressoras.SetStyle(ui::csOwnerDrawFixed);

    // The Q_NFe and the selection also deliver what the in-process operations read.
    Q_NFe.SQL().Insert(1,
        QStringLiteral("       (SELECT DECODE(MD.CODIGO, '65', 1, 0) FROM NORVA_FIS.MODELO_DOCUMENTO_EFD MD"
                       " WHERE MD.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD) IS_NFCE,"));
    // The stored XML, else the SEFAZ XML of the coupon of its outgoing invoice (the pending slips'
    // count comes with the slip generation's set-up).
    Q_NFeSelecionadaQ.SQL().Insert(1,
        QStringLiteral(
            "       NF.NUMERO_RECIBO, NF.ARQUIVO_TX2,"
            " NVL(NF.ARQUIVO_NFE, (SELECT C.XML_SEFAZ FROM NORVA_MAT.NOTA_SAIDA NS, NORVA_PDV.CUPOM C"
            " WHERE NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND C.ID_CUPOM = NS.ID_CUPOM"
            " AND ROWNUM = 1)) ARQUIVO_NFE,"));
    // Index 1 and the closing comma count on an inherited text whose first line only opens the
    // SELECT and has columns after it. MAX without grouping gives exactly one row, null when the
    // note has no outgoing invoice, so the subquery cannot fail on several.
    Q_cancelamento.SQL().Insert(1,
        QStringLiteral("       NF.NUMERO_PROTOCOLO, NF.ESPECIE,"
                       " (SELECT ES.FUSO_HORARIO FROM NORVA_FIS.EMPRESA E, NORVA_MAT.ESTADO ES"
                       " WHERE E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA AND ES.UF = E.UF) FUSO_HORARIO,"
                       " (SELECT MAX(NS.ID_CUPOM) FROM NORVA_MAT.NOTA_SAIDA NS"
                       " WHERE NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL) ID_CUPOM,"));

    montaCriacao();
    montaMonitoramentoViagem();
    montaBoletosPendentes();
    montaListasNativas();
    montaEtapasRomaneio();
    montaRelatoriosNativo();
    montaBoletosPlugBoleto();
    // Last, so that the creation steps find the queries extended and everything the calls above
    // have wired.
    DoCreate();
}

void TF_eDoc_Nativo::FormCreate(ui::Component* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.SQL().Text();
    vParametroDataFaturamento = 0;
    vDataFaturamento.clear();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    TabSheetDFe.SetTabVisible(false);
    carregarImpressoras();
    lerConfiguracaoConsulta();
    if (const QString arquivo = arquivoImpressora(); !arquivo.isEmpty())
        FNomeImpressora = sys::IniFile(arquivo).readString(QStringLiteral("NFe"), QStringLiteral("Printer"));
    // Needs both steps before it: the list filled and the configured name read, since it compares
    // the two.
    selecionarImpressoraConfigurada();
}

TF_eDoc_Nativo::~TF_eDoc_Nativo()
{
    // Cleared only while it still points here. A form created later has put itself in the
    // variable, and must stay there when this one goes.
    IGerenciadorEdoc*& v = edoc::detail::variavelNativo();
    if (v == this)
        v = nullptr;
}

void TF_eDoc_Nativo::carregarImpressoras()
{
    cmbImpressoras.Clear();
    const QStringList impressoras = report::printerNames();
    for (const QString& i : impressoras)
        cmbImpressoras.AddItem(i);
    // The blank entry stands for no printer. It also equals an empty FNomeImpressora, so with
    // nothing configured it is the one selected; without printers the list stays empty.
    if (!impressoras.isEmpty())
        cmbImpressoras.AddItem(QString());
}

void TF_eDoc_Nativo::lerConfiguracaoConsulta()
{
    // The name is joined without a separator, so the folder has to end in one.
    sys::IniFile ini(pastaConfiguracao() + QStringLiteral("nfeConfig.ini"));
    QStringList avisos;
    FIntervaloConsultaSefaz
        = valorConsulta(ini, QStringLiteral("IntervaloConsulta"), QStringLiteral("5000"), avisos);
    FNumeroTentativas = valorConsulta(ini, QStringLiteral("NumeroTentativas"), QStringLiteral("2"), avisos);
    // Straight into the panel: the creation asks the database nothing for a warning line.
    for (const QString& a : avisos)
        RichProgresso.Append(a, ui::clRed, true);
}

void TF_eDoc_Nativo::selecionarImpressoraConfigurada()
{
    // Cleared first, so that a configured printer missing from the list leaves nothing selected.
    cmbImpressoras.SetItemIndex(-1);
    const QStringList itens = cmbImpressoras.Items();
    // Searched from the end: of two equal names the later one is taken.
    for (int i = static_cast<int>(itens.size()) - 1; i >= 0; --i)
        if (itens.at(i) == FNomeImpressora) {
            cmbImpressoras.SetItemIndex(i);
            return;
        }
}

void TF_eDoc_Nativo::gravarImpressoraConfigurada()
{
    // Set before the folder is checked, so the choice holds for this form even when it cannot be
    // stored.
    FNomeImpressora = cmbImpressoras.Text();
    const QString arquivo = arquivoImpressora();
    if (arquivo.isEmpty())
        throw core::ModuleError(QStringLiteral("Não foi possível criar a pasta temporária do usuário."));
    sys::IniFile(arquivo).writeString(QStringLiteral("NFe"), QStringLiteral("Printer"), FNomeImpressora);
}

void TF_eDoc_Nativo::cmbImpressorasCloseUp(ui::Component*)
{
    gravarImpressoraConfigurada();
}

QString TF_eDoc_Nativo::impressoraEdoc() const
{
    // A preference dataset that is closed or has no row counts as no preference, and its fields
    // are not read.
    if (!Q_UsuarioPreferencias.Active() || Q_UsuarioPreferencias.IsEmpty())
        return {};
    if (Q_UsuarioPreferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->AsInteger() != 1)
        return {};
    return Q_UsuarioPreferencias.FieldByName(QStringLiteral("IMPRESSORA"))->AsString().trimmed();
}

void TF_eDoc_Nativo::reabrirParametrosEdoc(const QVariant&)
{
    reabreParametros();
}

void TF_eDoc_Nativo::FormShow(ui::Component* Sender)
{
    TF_eDoc::FormShow(Sender);
    // The server form's printing preference has no place here.
    CheckUtilizaImpressaoEdoc.SetVisible(false);
    ComboBoxImpressoras.SetVisible(false);
}

TNFe TF_eDoc_Nativo::gerenciarNFe(int id_nota_fiscal)
{
    // The caller is done with the form once this returns: it goes when the caller's handler ends.
    struct Libera {
        // A destructor covers the three returns and an exception alike, so no way out leaves the
        // form behind. The returned record is built before it runs.
        TF_eDoc_Nativo& f;
        ~Libera() { f.Release(); }
    } libera { *this };

    abrirNotaGerenciada(id_nota_fiscal);
    // An imported document can be managed without a row in Q_NFe, so the empty query alone does
    // not end the work.
    if (Q_NFe.IsEmpty() && !documentoImportado()) {
        ui::MessageDlg(QStringLiteral("Não foi encontrado nenhum documento eletrônico a ser gerenciado"),
            ui::mtWarning, ui::mbOK);
        Close();
        return {};
    }
    const db::Field* nfce = Q_NFe.FindField(QStringLiteral("IS_NFCE"));
    // IS_NFCE is 1 for document model 65, the consumer invoice. An empty query or a missing column
    // counts as an ordinary NF-e.
    FIs_NFCe = !Q_NFe.IsEmpty() && nfce && nfce->AsInteger() == 1;
    // Dropped before the test, so that an NF-e does not keep the component of an earlier consumer
    // invoice.
    fcNFCe.reset();
    if (FIs_NFCe)
        fcNFCe = CriaComponenteNFCe(static_cast<int>(empresaDocumento()));

    reabrirParametrosEdoc();
    const bool utilizaNFe = lerParametrosVendasNFe();
    // Just before the form shows: the kind's modes, "Normal" chosen, the status through its component.
    const auto modosEStatus = [this] {
        if (!FIs_NFCe) {
            prepararModosComponente(fiscal::DocumentKind::Nfe);
            return;
        }
        // This branch uses fcNFCe without a test: it is made above under the same FIs_NFCe
        // condition, so that step must stay ahead of the call.
        carregarModosNFCe();
        comboModo.SetItemIndex(0);
        consultarStatusSefazNFCe();
        GroupBoxMotivoContingencia.SetVisible(false);
        exibirAmbiente(fcNFCe->environment());
    };

    // A supplier's document can only be looked at, printed and exported. The mode is locked, and
    // sending, resolving, cancelling and the other operations are hidden.
    if (documentoImportado()) {
        TabSheetNFe.SetTabVisible(false);
        TabSheetDFe.SetTabVisible(true);
        PageControl1.SetActivePage(&TabSheetDFe);
        comboModo.SetEnabled(false);
        Panel1.SetVisible(true);
        for (ui::Control* c : std::initializer_list<ui::Control*> { &Pnl_Impressao, &GroupCancelamento,
                 &GroupBoxEdoc, &lblOperacoes, &lblExtras, &btnEnvia, &btnResolve, &btnComprovante,
                 &btnDocumentos, &btnTermoCompromisso, &btnEncerra, &btnInutiliza, &BtnCertificados,
                 &btnCancela, &btnReenvia, &BtnMonitoramento })
            c->SetVisible(false);
        for (ui::Control* c : std::initializer_list<ui::Control*> { &btnPreview, &btnImprime, &btnExporta })
            c->SetVisible(true);
        // Upper case makes "nfe" and "NFe" equal to the texts below; any other kind leaves the
        // captions as they were.
        const QString especie
            = modos::Maiusculas(Q_NotasDestinadas.FieldByName(QStringLiteral("ESPECIE"))->AsString());
        if (especie == u"NFE") {
            LblDanfeDacte.SetCaption(QStringLiteral("DANFE"));
            TabSheetDFe.SetCaption(QStringLiteral(" NFe "));
        } else if (especie == u"CTE") {
            LblDanfeDacte.SetCaption(QStringLiteral("DACTE"));
            TabSheetDFe.SetCaption(QStringLiteral(" CTe "));
        }
        LblDanfeDacte.SetLeft(14);
        // The left edges 11, 90 and 169 are 79 apart; a button 75 wide leaves a gap of 4.
        btnImprime.SetLeft(11);
        btnPreview.SetLeft(90);
        btnExporta.SetWidth(75);
        btnExporta.SetLeft(169);
        if (utilizaNFe) {
            Pnl_Impressao.SetVisible(false);
            SetHeight(531);
            // The certificate line of the imported case shows here too.
            VerificaVencimentoCertificado(QStringLiteral("nfe"));
            pnlVerificaCertificado.SetVisible(true);
        }
        modosEStatus();
        // Hidden again after the modes are set up, so that it stays hidden whatever that step did
        // to it.
        GroupBoxEdoc.SetVisible(false);
        ShowModal();
        return registroNFe();
    }

    GroupCancelamento.SetVisible(Q_NFe.FieldByName(QStringLiteral("SITUACAO"))->AsString() == u"C");
    if (!utilizaNFe) {
        Panel1.SetVisible(false);
        pnlVerificaCertificado.SetVisible(false);
        Pnl_Impressao.SetVisible(true);
        // The height of the hidden Panel1 is taken off: a panel of 100 gives a form of 507.
        SetHeight(607 - Panel1.Height());
        btnCancelaFormulario.SetEnabled(false);
    } else {
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        pnlVerificaCertificado.SetVisible(true);
        carregarMotivosContingencia(
            Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
        Panel1.SetVisible(true);
        Pnl_Impressao.SetVisible(false);
        SetHeight(605);
    }
    // Both start false and are only worked out for a note of origin "FE" that has a cattle
    // purchase order, so any other note runs with them false.
    V_ExistGuiaRecolhimento = false;
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    if (Q_NFe.FieldByName(QStringLiteral("ORIGEM"))->AsString() == u"FE") {
        const QVariant ordem = buscarOrdemCompraGadoNFe(id_nota_fiscal);
        if (!ordem.isNull()) {
            V_ExistGuiaRecolhimento = verificarGuiaRecolhimento(ordem.toDouble(), empresaDocumento());
            V_ValidaSigSifApuracaoFechamentoAbate = verificaApuracaoAbateFechada(ordem.toInt());
        }
    }
    modosEStatus();
    ShowModal();
    // Taken once the modal run has ended, since the operations done there decide what the record
    // holds. The two flags apply to that run alone and are cleared after it.
    const TNFe r = registroNFe();
    V_ExistGuiaRecolhimento = false;
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    return r;
}

void TF_eDoc_Nativo::btnEnviaClick(ui::Component* Sender)
{
    // Has to come before the base handler, which does the sending.
    if (FIs_NFCe) {
        ui::MessageDlg(QStringLiteral("Atenção! Operação não permitida. O envio de documento NFC-e deve ser "
                                      "feito pelo PDV!"),
            ui::mtWarning, ui::mbOK);
        return;
    }
    TF_eDoc::btnEnviaClick(Sender);
    // Follows the base handler, because the hand-off concerns notes already sent. It is for the
    // NF-e tab alone: an active MDF-e, CT-e or NFS-e tab, or an NF-e tab hidden for an imported
    // document, skips it.
    if (!verificarAbaMDFeAtiva() && !verificarAbaCTeAtiva() && !verificarAbaNFSeAtiva()
        && TabSheetNFe.TabVisible())
        integrarMonitoramentoViagemEnvio();
}

void TF_eDoc_Nativo::btnResolveClick(ui::Component* Sender)
{
    if (FIs_NFCe) {
        ui::MessageDlg(QStringLiteral("Atenção! Operação não permitida. Resolver documento NFC-e deve ser "
                                      "feito pelo PDV!"),
            ui::mtWarning, ui::mbOK);
        return;
    }
    TF_eDoc::btnResolveClick(Sender);
}

void TF_eDoc_Nativo::converterRetornoSefaz(const TRetornoManager& origem, TRetornoManager& result, double id)
{
    // The plain fields are copied before the status is read, so a status that fails below still
    // leaves them in result for the caller.
    try {
        result.id_documento = id;
        result.protocolo = origem.protocolo;
        result.chaveAcesso = origem.chaveAcesso;
        result.dataCancelamento = origem.dataCancelamento;
        result.dataAutorizacao = origem.dataAutorizacao;
        result.protocoloCancelamento = origem.protocoloCancelamento;
        result.dataEncerramento = origem.dataEncerramento;
        result.protocoloEncerramento = origem.protocoloEncerramento;
        // Positions in the 44-digit access key count from 0: model at 20, series at 22, number at
        // 25, emission type at 34, check digit last. Digits 55 001 000000123 4 from position 20
        // give model "55", series "001", number "000000123" and emission "4", zeros kept. A key
        // that is too short gives empty or cut parts, not an error.
        const QString& chave = origem.chaveAcesso;
        result.digitoChaveAcesso = chave.right(1);
        result.formaEmissao = chave.mid(34, 1);
        result.modeloDocumento = chave.mid(20, 2);
        result.serie_documento = chave.mid(22, 3);
        result.numero_documento = chave.mid(25, 9);
        result.codigoRetorno = origem.situacao;
        result.descricaoRetorno = origem.descricaoSituacao;
        bool numero = false;
        // toInt gives 0 for a blank or non-numeric text, and that 0 would be converted like a real
        // status; the flag tells the two apart.
        const int codigo = origem.situacao.trimmed().toInt(&numero);
        if (!numero)
            throw core::ModuleError(
                QStringLiteral("\"%1\" não é um código de retorno válido.").arg(origem.situacao));
        // The description is looked up from the situation just set, so these two lines cannot be
        // swapped.
        result.situacao = ConverteCStatSituacao(codigo);
        result.descricaoSituacao = buscarDescricaoSituacao(result.situacao);
        result.xmlDestinatario = origem.XML.join(u'\n');
        // Tests the reply's own description, as the one in result has just been replaced. The word
        // needs a blank on each side, but emission type 4 is enough by itself. Both count only for
        // model 55: a CT-e key, model 57, with emission 4 gives false.
        result.EPEC = result.modeloDocumento == u"55"
            && (origem.descricaoSituacao.contains(QStringLiteral(" EPEC ")) || result.formaEmissao == u"4");
    } catch (const ui::Abort&) {
        // Passed on as it is, so that a deliberate stop does not turn into the problem text below.
        throw;
    } catch (const std::exception& e) {
        // A ModuleError gives its own text, any other exception its what() read as UTF-8. The
        // invalid-status error raised above comes through here too and gets the same heading.
        const auto* m = dynamic_cast<const core::ModuleError*>(&e);
        throw core::ModuleError(
            QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r")
            + (m ? m->text() : QString::fromUtf8(e.what())));
    }
}

namespace {

IGerenciadorEdoc* criaTF_eDoc_Nativo(int transportadora, const TParametrosEdocEmpresa& parametros)
{
    auto* formulario = new TF_eDoc_Nativo();
    try {
        ConfiguraComponenteNFe(*formulario->fcNFe, parametros);
        ConfiguraComponenteCTe(*formulario->fcCTe, transportadora, parametros);
        ConfiguraComponenteMDFe(*formulario->fcMDFe, transportadora, parametros);
    } catch (...) {
        // The caller never receives the pointer when a configuration fails, so the form is freed
        // here; its destructor also takes it out of the module's variable.
        delete formulario;
        throw;
    }
    return formulario;
}

} // namespace

void RegistraGerenciadorNativo()
{
    // Only the function's address is handed over: no form is built at registration.
    RegistraCriadorGerenciadorNativo(&criaTF_eDoc_Nativo);
    InstalaEnvioMonitoramentoViagem();
}
