/*
 * Builds a modal window whose buttons run coupon operations on a manager form it is given. A click
 * handler passes its work to executa, which turns a failure into a red tape line and sends new
 * tape lines to the host. Inside the step the handler reads the fields through cupom, chaveCupom,
 * formaEmissao and tipoEnvio, calls the manager and usually shows the outcome through
 * mostraResposta. The tape and the count of lines already sent are shared by these steps and
 * restart together when the coupon changes. AbreJanelaPdv supplies the database connection the
 * window needs and keeps it until the window closes.
 */
#include "workbench/JanelaPdv.h"

#include <dlfcn.h>
#include <memory>
#include <vector>

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/U_eDoc.h"
#include "frame/DataModule_Library.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"

namespace {

// Looks the function up by name at run time, so the library loads in a host that does not export
// it; the note is then dropped. The text pointer is valid only during the call, as the UTF-8
// buffer is a temporary.
void anotaNoHost(const QString& linha)
{
    using Note = void(const char*);
    if (auto* note = reinterpret_cast<Note*>(dlsym(RTLD_DEFAULT, "NorvaHostNote")))
        note(linha.toUtf8().constData());
}

// Names the colour for the transcript; whatever is neither red nor green is written as black.
QString nomeCor(ui::TColor cor)
{
    if (cor == ui::clRed)
        return QStringLiteral("red");
    if (cor == ui::clGreen)
        return QStringLiteral("green");
    return QStringLiteral("black");
}

} // namespace

// Lays out the controls from two tables and connects the handlers. The manager is held by
// reference and not owned, so it must outlive the window.
TF_PDV_NFCe::TF_PDV_NFCe(ui::Component* AOwner, TF_eDoc& gerenciador, int empresa)
    : ui::Form(AOwner, QStringLiteral("TF_PDV_NFCe"))
    , m_gerenciador(gerenciador)
    , m_empresa(empresa)
{
    SetCaption(QStringLiteral("PDV - NFC-e pelo Manager eDoc"));
    SetPosition(ui::poScreenCenter);
    SetWidth(820);
    SetHeight(780);
    PnCupom.SetAlign(ui::alTop);
    PnCupom.SetHeight(440);
    mmFita.SetAlign(ui::alClient);

    const struct {
        ui::Label& rotulo;
        ui::Control& controle;
        const char* legenda;
    } campos[] = {
        { LbCupom, E_Cupom, "Cupom (ID_CUPOM)" },
        { LbModo, CB_Modo, "Forma de emissão" },
        { LbMotivo, E_Motivo, "Motivo da contingência" },
        { LbTipo, CB_Tipo, "Documento" },
        { LbJustificativa, E_Justificativa, "Justificativa do cancelamento" },
        { LbSerie, E_Serie, "Série a inutilizar" },
        { LbNotaIni, E_NotaIni, "Número inicial" },
        { LbNotaFin, E_NotaFin, "Número final" },
        { LbEmail, E_Email, "E-mail do cliente" },
        { LbMotivos, CB_Motivos, "Motivos de contingência" },
        { LbModoNFe, CB_ModoNFe, "Modo NF-e do Manager" },
        { LbNotasEpec, E_NotasEpec, "Notas EPEC (ID_NOTA_FISCAL)" },
    };
    // Rows are 28 apart: the twelve fields start at 8 and the last sits at 316, which leaves topo
    // at 344 and the answer label at 350. A new row pushes the label down within the panel's fixed
    // height of 440.
    int topo = 8;
    for (const auto& campo : campos) {
        campo.rotulo.SetCaption(QString::fromUtf8(campo.legenda));
        campo.rotulo.SetFocusControl(&campo.controle);
        campo.rotulo.SetBounds(8, topo + 3, 200, 20);
        campo.controle.SetBounds(210, topo, 300, 24);
        topo += 28;
    }
    // formaEmissao parses these texts, so an item must keep the shape "code - description", with
    // the code before the first space. The drop-down list style keeps the user to the listed
    // items.
    CB_Modo.SetItems({ QStringLiteral("1 - Normal"), QStringLiteral("9 - OFFLINE") });
    CB_Modo.SetStyle(ui::csDropDownList);
    CB_Modo.SetItemIndex(0);
    // tipoEnvio goes by position, not by text: index 1 must stay NF-e.
    CB_Tipo.SetItems({ QStringLiteral("NFC-e"), QStringLiteral("NF-e") });
    CB_Tipo.SetStyle(ui::csDropDownList);
    CB_Tipo.SetItemIndex(0);
    // The chosen text itself is handed to the manager as the mode, so rewording an item changes
    // what is sent.
    CB_ModoNFe.SetItems({ QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SVC-AN"),
        QStringLiteral("SVC-RS"), QStringLiteral("EPEC") });
    CB_ModoNFe.SetStyle(ui::csDropDownList);
    CB_ModoNFe.SetItemIndex(0);
    LbResposta.SetBounds(8, topo + 6, 500, 20);

    const struct {
        ui::Button& botao;
        const char* legenda;
    } botoes[] = { { B_Parametros, "&Parâmetros" }, { B_Enviar, "&Enviar" }, { B_Consultar, "&Consultar" },
        { B_Resolver, "&Resolver" }, { B_Descartar, "&Descartar" }, { B_Reenviar, "Ree&nviar" },
        { B_Cancelar, "Cance&lar" }, { B_Inutilizar, "&Inutilizar" }, { B_Status, "&Status" },
        { B_SegundaVia, "Segunda &via" }, { B_Pdf, "&Abrir PDF" }, { B_Xml, "&XML" }, { B_Email, "E-&mail" },
        { B_Motivos, "M&otivos" }, { B_ModoNFe, "&Modo NF-e" }, { B_StatusNFe, "S&tatus NF-e" },
        { B_Numeracao, "N&umeração" }, { B_EnviarCFe, "Enviar CF-e" }, { B_AtualizarCFe, "Atualizar CF-e" },
        { B_CancelarCFe, "Cancelar CF-e" }, { B_EpecCompleto, "Concluir &EPEC" },
        { B_ModoNFCe, "Modo NFC-e" }, { B_TipoEmissaoPDVs, "Emissão dos PDVs" }, { B_Fechar, "&Fechar" } };
    // Even positions go to the left column and odd ones to the right, with rows 36 apart. The 24
    // buttons fill 12 rows; the last starts at 8 + 11 * 36 = 404 and ends at 434, just inside the
    // panel's 440, so another row needs a taller panel.
    int linha = 0;
    for (const auto& b : botoes) {
        b.botao.SetCaption(QString::fromUtf8(b.legenda));
        b.botao.SetBounds(530 + (linha % 2) * 136, 8 + (linha / 2) * 36, 130, 30);
        ++linha;
    }
    B_Parametros.OnClick = ui::bind(this, &TF_PDV_NFCe::B_ParametrosClick);
    B_Enviar.OnClick = ui::bind(this, &TF_PDV_NFCe::B_EnviarClick);
    B_Consultar.OnClick = ui::bind(this, &TF_PDV_NFCe::B_ConsultarClick);
    B_Resolver.OnClick = ui::bind(this, &TF_PDV_NFCe::B_ResolverClick);
    B_Descartar.OnClick = ui::bind(this, &TF_PDV_NFCe::B_DescartarClick);
    B_Reenviar.OnClick = ui::bind(this, &TF_PDV_NFCe::B_ReenviarClick);
    B_Cancelar.OnClick = ui::bind(this, &TF_PDV_NFCe::B_CancelarClick);
    B_Inutilizar.OnClick = ui::bind(this, &TF_PDV_NFCe::B_InutilizarClick);
    B_Status.OnClick = ui::bind(this, &TF_PDV_NFCe::B_StatusClick);
    B_SegundaVia.OnClick = ui::bind(this, &TF_PDV_NFCe::B_SegundaViaClick);
    B_Pdf.OnClick = ui::bind(this, &TF_PDV_NFCe::B_PdfClick);
    B_Xml.OnClick = ui::bind(this, &TF_PDV_NFCe::B_XmlClick);
    B_Email.OnClick = ui::bind(this, &TF_PDV_NFCe::B_EmailClick);
    B_Motivos.OnClick = ui::bind(this, &TF_PDV_NFCe::B_MotivosClick);
    // A motive chosen from the settings' list is the send's contingency motive.
    CB_Motivos.SetStyle(ui::csDropDownList);
    CB_Motivos.OnSelect = [this](ui::Component*) { E_Motivo.SetText(CB_Motivos.Text()); };
    B_ModoNFe.OnClick = ui::bind(this, &TF_PDV_NFCe::B_ModoNFeClick);
    B_StatusNFe.OnClick = ui::bind(this, &TF_PDV_NFCe::B_StatusNFeClick);
    B_Numeracao.OnClick = ui::bind(this, &TF_PDV_NFCe::B_NumeracaoClick);
    B_EnviarCFe.OnClick = ui::bind(this, &TF_PDV_NFCe::B_EnviarCFeClick);
    B_AtualizarCFe.OnClick = ui::bind(this, &TF_PDV_NFCe::B_AtualizarCFeClick);
    B_CancelarCFe.OnClick = ui::bind(this, &TF_PDV_NFCe::B_CancelarCFeClick);
    B_EpecCompleto.OnClick = ui::bind(this, &TF_PDV_NFCe::B_EpecCompletoClick);
    B_ModoNFCe.OnClick = ui::bind(this, &TF_PDV_NFCe::B_ModoNFCeClick);
    B_TipoEmissaoPDVs.OnClick = ui::bind(this, &TF_PDV_NFCe::B_TipoEmissaoPDVsClick);
    B_Fechar.OnClick = [this](ui::Component*) { Close(); };
    DoCreate();
}

// Reads the coupon id and refuses text that is not a number, zero and negatives by throwing, so it
// has to be called inside executa. It also changes state: an id other than the tape's starts a new
// tape.
double TF_PDV_NFCe::cupom()
{
    bool ok = false;
    const double id = E_Cupom.Text().trimmed().toDouble(&ok);
    if (!ok || id <= 0)
        throw core::ModuleError(QStringLiteral("Informe o cupom (ID_CUPOM)."));
    // Each coupon has a tape of its own, as the point of sale keeps it.
    if (id != m_cupomDaFita) {
        // The count goes back to zero with the tape; left at its old value, executa would skip the
        // new tape's first lines. The tape's id starts at 0, which is never accepted as a coupon,
        // so the first coupon always passes here.
        mmFita.Clear();
        m_anotadas = 0;
        m_cupomDaFita = id;
    }
    return id;
}

// Opens the typed coupon in the manager's Q_NFCe and returns its access key, throwing when no row
// is found. The query stays open on that coupon, and through cupom the tape may be cleared.
QString TF_PDV_NFCe::chaveCupom()
{
    m_gerenciador.abrirCupom(cupom());
    if (m_gerenciador.Q_NFCe.IsEmpty())
        throw core::ModuleError(QStringLiteral("Cupom não encontrado."));
    return m_gerenciador.Q_NFCe.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
}

// Splits the chosen item: "9 - OFFLINE" gives code 9 from the text before the first space and
// description "OFFLINE" from the text after the first " - ". Without a leading number the code
// would be 0. The motive is taken as typed, even when empty.
TFormaEmissao TF_PDV_NFCe::formaEmissao() const
{
    const QString item = CB_Modo.Text();
    TFormaEmissao forma;
    forma.codigo = static_cast<std::int16_t>(item.section(u' ', 0, 0).toInt());
    forma.descricao = item.section(QStringLiteral(" - "), 1);
    forma.MotivoContingencia = E_Motivo.Text();
    return forma;
}

// Any index other than 1, including no selection, counts as NFC-e.
TTipoEnvioNFCe TF_PDV_NFCe::tipoEnvio() const
{
    return CB_Tipo.ItemIndex() == 1 ? TeNFE : teNFCE;
}

// The answer goes to the label and straight to the host, not to the tape. In the transcript it
// therefore comes before the tape lines of the same step, which executa sends afterwards.
void TF_PDV_NFCe::mostraResposta(const QString& resposta)
{
    LbResposta.SetCaption(QStringLiteral("Resposta: ") + resposta);
    anotaNoHost(QStringLiteral("PDV resposta: ") + resposta);
}

void TF_PDV_NFCe::copiaLogGerenciador(int desde)
{
    for (int i = desde; i < m_gerenciador.RichProgresso.LineCount(); ++i)
        if (!m_gerenciador.RichProgresso.Line(i).isEmpty())
            mmFita.Append(m_gerenciador.RichProgresso.Line(i), m_gerenciador.RichProgresso.LineColor(i),
                m_gerenciador.RichProgresso.LineColor(i) != ui::clBlack);
}

// Every operation button goes through here, so a handler can simply throw to stop and report.
// Exceptions not derived from std::exception are not caught.
void TF_PDV_NFCe::executa(const std::function<void()>& passo)
{
    try {
        // An Abort ends the step without a tape line; its handler comes first so that the general
        // one cannot report it.
        passo();
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        mmFita.Append(TConexaoManager::textoErro(e), ui::clRed, true);
    }
    for (; m_anotadas < mmFita.LineCount(); ++m_anotadas)
        anotaNoHost(QStringLiteral("FITA %1: %2")
                        .arg(nomeCor(mmFita.LineColor(m_anotadas)), mmFita.Line(m_anotadas)));
}

void TF_PDV_NFCe::B_ParametrosClick(ui::Component*)
{
    // The server address is read after the parameters are set, so the answer shows the manager's
    // state following that call.
    executa([this] {
        m_gerenciador.setarParametrosEDocNFCe(m_empresa, tcDBE, 0, oePDV);
        mostraResposta(m_gerenciador.manager.ServerURL());
    });
}

void TF_PDV_NFCe::B_EnviarClick(ui::Component*)
{
    // A false result is an answer, not a failure: it shows "Falso" and adds no red line here.
    executa([this] {
        const bool ok = m_gerenciador.EnviarNFCe(cupom(), &mmFita, formaEmissao(), tipoEnvio());
        mostraResposta(ok ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso"));
    });
}

void TF_PDV_NFCe::B_ConsultarClick(ui::Component*)
{
    // The compiler may evaluate cupom and chaveCupom in either order. Both read the same field,
    // and whichever comes second finds the tape already belonging to that coupon, so the order
    // makes no difference.
    executa([this] {
        const TRetornoManager r = m_gerenciador.ConsultarNFCe(cupom(), chaveCupom(), &mmFita, tipoEnvio());
        mostraResposta(r.situacao + QStringLiteral(" - ") + r.descricaoRetorno);
    });
}

void TF_PDV_NFCe::B_ResolverClick(ui::Component*)
{
    executa(
        [this] { mostraResposta(m_gerenciador.ResolverNFCe(cupom(), chaveCupom(), &mmFita, tipoEnvio())); });
}

void TF_PDV_NFCe::B_DescartarClick(ui::Component*)
{
    executa([this] {
        m_gerenciador.DescartarNFCe(cupom(), chaveCupom(), &mmFita, tipoEnvio());
        mostraResposta(QStringLiteral("Descartado"));
    });
}

void TF_PDV_NFCe::B_ReenviarClick(ui::Component*)
{
    executa([this] {
        const bool ok
            = m_gerenciador.ReenviarNFCe(cupom(), &mmFita, formaEmissao(), RetornaUsuario(), tipoEnvio(), 0);
        mostraResposta(ok ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso"));
    });
}

void TF_PDV_NFCe::B_CancelarClick(ui::Component*)
{
    // The id is read once, so the coupon reopened afterwards is the one cancelled. chaveCupom
    // opens Q_NFCe before the cancellation, hence the second opening before SITUACAO is read.
    executa([this] {
        const double id = cupom();
        m_gerenciador.CancelarNFCe(
            id, chaveCupom(), E_Justificativa.Text().trimmed(), &mmFita, RetornaUsuario(), tipoEnvio());
        // The coupon as the cancellation left it: "C" once the manager confirmed it.
        m_gerenciador.abrirCupom(id);
        mostraResposta(QStringLiteral("situação ")
            + m_gerenciador.Q_NFCe.FieldByName(QStringLiteral("SITUACAO"))->AsString());
    });
}

void TF_PDV_NFCe::B_InutilizarClick(ui::Component*)
{
    // Without the form's refusal check: it also refuses the manager's 102 ("homologated"), so the
    // window shows the answer's protocol, code and motive whatever they are.
    executa([this] {
        // The series and both numbers go to the manager as trimmed text, with no check here. The
        // reason comes from the same field as the cancellation's justification, and no coupon is
        // needed.
        const TRetornoManager r
            = m_gerenciador.InutilizarNFCe(E_Serie.Text().trimmed(), E_NotaIni.Text().trimmed(),
                E_NotaFin.Text().trimmed(), E_Justificativa.Text().trimmed(), false, tipoEnvio());
        mostraResposta(r.protocolo + QStringLiteral(" - ") + r.codigoRetorno + QStringLiteral(" - ")
            + r.descricaoRetorno);
    });
}

void TF_PDV_NFCe::B_StatusClick(ui::Component*)
{
    executa([this] {
        // The document kind chooses which service is asked; both calls return the same structure,
        // so the answer is built in one way.
        const TStatusNFCe s = tipoEnvio() == TeNFE ? m_gerenciador.ConsultarStatusNFe(&mmFita)
                                                   : m_gerenciador.ConsultarStatusNFCe(&mmFita);
        mostraResposta(QStringLiteral("Ambiente %1, modo %2").arg(s.Ambiente).arg(s.Modo));
    });
}

void TF_PDV_NFCe::B_SegundaViaClick(ui::Component*)
{
    // Only the access key identifies the document here; the chosen document kind is not passed.
    executa([this] {
        m_gerenciador.ImprimirNFCe(chaveCupom(), &mmFita);
        mostraResposta(QStringLiteral("segunda via pedida"));
    });
}

void TF_PDV_NFCe::B_PdfClick(ui::Component*)
{
    executa([this] {
        m_gerenciador.PreviewNFCe(chaveCupom(), &mmFita);
        mostraResposta(QStringLiteral("PDF aberto"));
    });
}

void TF_PDV_NFCe::B_XmlClick(ui::Component*)
{
    executa([this] {
        const QString chave = chaveCupom();
        m_gerenciador.RecuperarXMLNFCe(chave, &mmFita, cupom(), tipoEnvio());
        mostraResposta(QStringLiteral("XML recuperado"));
    });
}

void TF_PDV_NFCe::B_EmailClick(ui::Component*)
{
    executa([this] {
        // A blank address is refused before the coupon is touched, so neither the open query nor
        // the tape changes.
        const QString emails = E_Email.Text().trimmed();
        if (emails.isEmpty())
            throw core::ModuleError(QStringLiteral("Informe o e-mail do cliente."));
        const QString chave = chaveCupom();
        m_gerenciador.EnviarEmailNFCe(cupom(), emails, chave, &mmFita, tipoEnvio());
        mostraResposta(QStringLiteral("e-mail enviado"));
    });
}

void TF_PDV_NFCe::B_MotivosClick(ui::Component*)
{
    executa([this] {
        // Emptied first, so the answer lists only what this load put in the box. Picking an item
        // then copies its text into the motive field that formaEmissao reads.
        CB_Motivos.SetItems({});
        m_gerenciador.CarregarMotivosContingenciaNFCe(CB_Motivos);
        mostraResposta(CB_Motivos.Items().join(QStringLiteral("; ")));
    });
}

void TF_PDV_NFCe::B_ModoNFeClick(ui::Component*)
{
    // Shows no answer of its own, so after a success the label keeps the previous operation's
    // text.
    executa([this] { m_gerenciador.AlterarModoNFeParametros(CB_ModoNFe.Text()); });
}

void TF_PDV_NFCe::B_StatusNFeClick(ui::Component*)
{
    executa([this] {
        const QString retorno = m_gerenciador.ConsultarStatusNFeParametros();
        // An empty reply has nothing to interpret, so it is answered before the validation. The
        // return leaves only the step; executa still sends the tape lines.
        if (retorno.isEmpty()) {
            mostraResposta(QStringLiteral("sem status"));
            return;
        }
        const TStatusNFCe s = m_gerenciador.ValidarStatusNFeParametros(retorno);
        // The last two texts go in through one arg call, so a "%4" inside the first of them would
        // not be taken for a place to fill.
        mostraResposta(
            QStringLiteral("%1 | Modo %2 | %3 | %4").arg(s.Ambiente).arg(s.Modo).arg(s.SitScan, s.SitSefaz));
    });
}

void TF_PDV_NFCe::B_NumeracaoClick(ui::Component*)
{
    executa([this] {
        // The manager is asked by the kind's name, and the answer repeats it, as in "NFCE
        // NumeroAutomatico=" followed by the value returned.
        const QString tipo = tipoEnvio() == TeNFE ? QStringLiteral("NFE") : QStringLiteral("NFCE");
        mostraResposta(
            tipo + QStringLiteral(" NumeroAutomatico=") + m_gerenciador.consultarNumeracaoAutomatica(tipo));
    });
}

void TF_PDV_NFCe::B_EnviarCFeClick(ui::Component*)
{
    // The CF-e buttons always pass TeCFE, whatever the document box says; the emission mode and
    // motive still come from the window.
    executa([this] {
        const TRetornoManager r = m_gerenciador.EnviarCFeSAT(cupom(), &mmFita, formaEmissao(), TeCFE);
        mostraResposta(r.situacao + QStringLiteral(" - ") + r.descricaoRetorno);
    });
}

void TF_PDV_NFCe::B_AtualizarCFeClick(ui::Component*)
{
    executa([this] {
        const bool ok = m_gerenciador.ReenviarCFe(cupom(), &mmFita, formaEmissao(), RetornaUsuario(), TeCFE);
        mostraResposta(ok ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso"));
    });
}

void TF_PDV_NFCe::B_CancelarCFeClick(ui::Component*)
{
    // As in B_CancelarClick, chaveCupom has opened the query before the cancellation, so the same
    // coupon is opened again to read its resulting SITUACAO.
    executa([this] {
        const double id = cupom();
        m_gerenciador.CancelarCFe(
            id, chaveCupom(), E_Justificativa.Text().trimmed(), &mmFita, RetornaUsuario(), TeCFE);
        m_gerenciador.abrirCupom(id);
        mostraResposta(QStringLiteral("situação ")
            + m_gerenciador.Q_NFCe.FieldByName(QStringLiteral("SITUACAO"))->AsString());
    });
}

// Completes the typed EPEC notes in three stages: check the ids, write them as the selection under
// key 1, and hand the query over that selection to the manager. Only the TF_eDoc_Nativo form has
// the operation; with another form the cast gives null and the step stops with a message.
void TF_PDV_NFCe::B_EpecCompletoClick(ui::Component*)
{
    executa([this] {
        auto* nativo = dynamic_cast<TF_eDoc_Nativo*>(&m_gerenciador);
        if (!nativo)
            throw core::ModuleError(
                QStringLiteral("A conclusão do EPEC é do gerenciador dos componentes fiscais."));
        // The notes typed, each a number bound into key 1 of the selection.
        std::vector<double> ids;
        // All ids are checked before the selection is touched, so a bad one leaves the earlier
        // selection as it was. "101, 102" gives two ids and "101,,102" does too, since empty parts
        // are skipped; "101, ,102" is refused, because the part holding a blank is not empty and
        // is no number.
        for (const QString& parte : E_NotasEpec.Text().split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const double id = parte.trimmed().toDouble(&ok);
            if (!ok || id <= 0)
                throw core::ModuleError(
                    QStringLiteral("Informe as notas EPEC (ID_NOTA_FISCAL) separadas por vírgula."));
            ids.push_back(id);
        }
        // Reached with a blank field or commas alone, where the loop has nothing to refuse.
        if (ids.empty())
            throw core::ModuleError(
                QStringLiteral("Informe as notas EPEC (ID_NOTA_FISCAL) separadas por vírgula."));
        // Cleared first, otherwise ids left under key 1 would be picked up by the query below and
        // completed too.
        LimpaClausulaIn(1);
        for (const double id : ids)
            InsereClausulaIn(1, id);
        db::Query notas(QString::fromLatin1(kDataBase));
        notas.SQL().Assign({
            QStringLiteral("SELECT NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.ARQUIVO_NFE"),
            QStringLiteral("  FROM NORVA_NFE.NOTA_FISCAL NF"),
            QStringLiteral(" WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE "
                           "C.CHAVE = :CHAVE)"),
            QStringLiteral(" ORDER BY NF.NUMERO_DOCUMENTO"),
        });
        notas.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(1);
        notas.Open();
        // Taken before the call so that only this operation's log lines are copied to the tape.
        const int antes = nativo->RichProgresso.LineCount();
        try {
            nativo->enviar_nfeEpec_completo(notas);
        } catch (...) {
            // The log is copied on failure too, then the exception goes on to executa, whose red
            // line lands below the log lines that led to it.
            copiaLogGerenciador(antes);
            throw;
        }
        copiaLogGerenciador(antes);
        mostraResposta(QStringLiteral("EPEC concluído"));
    });
}

void TF_PDV_NFCe::B_ModoNFCeClick(ui::Component*)
{
    executa([this] {
        // Only the numeric code is used, so "9 - OFFLINE" sends "9"; the motive typed plays no
        // part here.
        const QString codigo = QString::number(formaEmissao().codigo);
        m_gerenciador.SetarModoManagerNFCe(codigo);
        mostraResposta(QStringLiteral("modo ") + codigo);
    });
}

void TF_PDV_NFCe::B_TipoEmissaoPDVsClick(ui::Component*)
{
    // The window is the company's terminal 1; a normal emission leaves no contingency date.
    constexpr double kTerminal = 1;
    executa([this] {
        const TFormaEmissao forma = formaEmissao();
        const QString tipo = QString::number(forma.codigo);
        // Code 1 passes a null date; another code, such as 9, passes the current time as the start
        // of the contingency.
        const QDateTime data = forma.codigo == 1 ? QDateTime() : ui::Now();
        m_gerenciador.AtualizarTipoEmissaoPDVs(
            tipo, m_gerenciador.FtipoConexao, m_empresa, forma.MotivoContingencia, data);
        // Written after the terminals are updated: if the update throws, the step ends and no log
        // row is inserted.
        m_gerenciador.InserirLogTipoEmissao(kTerminal, tipo, 0, m_empresa, forma.MotivoContingencia,
            RetornaUsuario(), forma.descricao, m_gerenciador.FtipoConexao);
        mostraResposta(QStringLiteral("PDVs em ") + forma.descricao);
    });
}

// Blocks until the window is closed. The manager is only borrowed; releasing it is left to the
// caller.
void AbreJanelaPdv(TF_eDoc& gerenciador, int empresa)
{
    // A connection already registered under this name is used as it is. Otherwise one is created
    // over the module's connection and lasts until this function returns; being declared before
    // the window, it is destroyed after it.
    std::unique_ptr<db::Database> conexaoPdv;
    if (!db::Database::find(QString::fromLatin1(TF_eDoc::kConexaoPDV))) {
        conexaoPdv = std::make_unique<db::Database>(QString::fromLatin1(TF_eDoc::kConexaoPDV));
        conexaoPdv->Attach(DataModule_Library->Database1.connection());
    }
    TF_PDV_NFCe janela(&ui::application(), gerenciador, empresa);
    janela.ShowModal();
}
