/*
 * Shows one invoice with its stored events, fetches further events from outside and exports the
 * ticked ones as XML files. ConsultaEventosNFe stores the invoice id, opens both queries and runs
 * the form modally; the queries pick that id up again whenever they open. A search goes through
 * the manager server or the NF-e component according to the company's messenger, and both routes
 * skip events already stored, insert the rest and reopen the event query. The ticks exist only in
 * that query's cached rows, where the selection buttons write them and the export reads them.
 */
#include "sales/cce/U_Consultar_Eventos_NFe.h"

#include <memory>

#include <QDir>
#include <QRegularExpression>

#include "edoc/server/ConexaoManager.h"
#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/ParametrosEdoc.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "sales/cce/CamposNota.h"
#include "sales/cce/ManagerCCe.h"

namespace {

// The pieces are read as UTF-8 because the statements hold accented literals such as 'Saída'.
void sql(db::Query& q, std::initializer_list<const char*> linhas)
{
    for (const char* l : linhas)
        q.SQL().Add(QString::fromUtf8(l));
}

// A message and a silent abort.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo)
{
    // The message comes before the throw, and the function never returns, so code after a call to
    // it can rely on the refused condition being false.
    ui::MessageDlg(texto, tipo, ui::mbOK);
    throw ui::Abort();
}

// Component errors carry their own text; other exceptions are worded by the connection manager.
// The pointer form of dynamic_cast gives null on a mismatch instead of throwing.
QString textoErro(const std::exception& e)
{
    if (const auto* c = dynamic_cast<const fiscal::ComponentError*>(&e))
        return c->text();
    return TConexaoManager::textoErro(e);
}

} // namespace

TF_Consultar_Eventos_NFe::TF_Consultar_Eventos_NFe(ui::Component* AOwner)
    : TF_Global_Form5(
        AOwner, QStringLiteral("TF_Consultar_Eventos_NFe"), QStringLiteral("F_Consultar_Eventos_NFe"))
{
    montaConsultas();
    montaTela();
    OnShow = ui::bind(this, &TF_Consultar_Eventos_NFe::FormShow);
    B_Visualiza.OnClick = ui::bind(this, &TF_Consultar_Eventos_NFe::B_VisualizaClick);
    B_Imprime.OnClick = ui::bind(this, &TF_Consultar_Eventos_NFe::B_ImprimeClick);
    B_Exportar.OnClick = ui::bind(this, &TF_Consultar_Eventos_NFe::B_ExportarClick);
    b_SelecionarTodos.OnClick = ui::bind(this, &TF_Consultar_Eventos_NFe::b_SelecionarTodosClick);
    b_DesmarcarTodos.OnClick = ui::bind(this, &TF_Consultar_Eventos_NFe::b_DesmarcarTodosClick);
    b_InverterSelecao.OnClick = ui::bind(this, &TF_Consultar_Eventos_NFe::b_InverterSelecaoClick);
    DoCreate();
}

TF_Consultar_Eventos_NFe::~TF_Consultar_Eventos_NFe() = default;

// Prepares both queries without opening them. The id is bound in BeforeOpen and not here, so each
// reopening uses the current m_idNotaFiscal.
void TF_Consultar_Eventos_NFe::montaConsultas()
{
    Q_NFe.SetName(QStringLiteral("Q_NFe"));
    // The two halves differ in the country of the installation only: the invoice is found whenever
    // that setting is filled.
    for (const char* comparacao : { "= 5860", "<> 5860" }) {
        // The first pass finds the SQL empty and adds no UNION ALL, so the keyword lands only
        // between the halves. One configuration row cannot meet both comparisons, so the halves do
        // not repeat the invoice.
        if (Q_NFe.SQL().Count() > 0)
            Q_NFe.SQL().Add(QStringLiteral("UNION ALL"));
        // The outer join (+) keeps an invoice that has no row in the view, with CNPJ_EMIT null.
        // Oracle treats null as empty in a concatenation, so an invoice without a cancellation
        // shows just " - " in PROTOCOLO_CANCELAMENTO.
        sql(Q_NFe,
            { "SELECT N.*, V.CNPJ_EMIT, DECODE(N.TIPO_DOCUMENTO, 1, 'Saída', 'Entrada') TIPO,",
                "       SUBSTR(NORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,",
                "       SUBSTR(NORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO,",
                "       N.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(N.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') "
                "PROTOCOLO,",
                "       N.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' || TO_CHAR(N.DATA_CANCELAMENTO, 'DD/MM/YYYY "
                "HH24:MI:SS') PROTOCOLO_CANCELAMENTO,",
                "       NORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(N.SEQUENCIAL_NOTA) LINHA_DIGITAVEL",
                "  FROM NORVA_NFE.NOTA_FISCAL N, NORVA_NFE.VW_NFE2 V, NORVA.CONFIG_NORVA C",
                " WHERE V.ID_NOTA(+) = N.ID_NOTA_FISCAL", "   AND N.ID_NOTA_FISCAL = :id_nota_fiscal" });
        Q_NFe.SQL().Add(QStringLiteral("   AND C.CODIGO_PAIS_EMPRESA ") + QString::fromLatin1(comparacao));
    }
    Q_NFe.BeforeOpen = [this](db::Dataset&) {
        Q_NFe.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(m_idNotaFiscal);
    };
    // The display format belongs to the field object, so it is set again after each open.
    Q_NFe.AfterOpen = [this](db::Dataset&) {
        if (db::Field* valor = Q_NFe.FindField(QStringLiteral("VALOR_TOTAL")))
            valor->SetDisplayFormat(QStringLiteral(",0.00"));
        edtValor.SetDataField(QStringLiteral("VALOR_TOTAL"));
    };

    // Ticking changes only the cached rows: they are never applied.
    Q_Eventos.SetName(QStringLiteral("Q_Eventos"));
    // The tick column is a constant 0, so each open starts with every event unticked. Its name is
    // quoted because CHECK is a reserved word in Oracle.
    sql(Q_Eventos,
        { "SELECT 0 \"CHECK\", E.ID_NOTA_FISCAL_EVENTOS, E.ID_NOTA_FISCAL, E.HANDLE_EDOC, E.DATA_HORA, "
          "E.TIPO,",
            "       E.PROTOCOLO, E.SITUACAO, E.MOTIVO, E.XML", "  FROM NORVA_NFE.NOTA_FISCAL_EVENTOS E",
            " WHERE E.ID_NOTA_FISCAL = :id_nota_fiscal", " ORDER BY E.ID_NOTA_FISCAL_EVENTOS" });
    Q_Eventos.SetCachedUpdates(true);
    Q_Eventos.BeforeOpen = [this](db::Dataset&) {
        Q_Eventos.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(m_idNotaFiscal);
    };
    Q_Eventos.OnNewRecord
        = [this](db::Dataset&) { Q_Eventos.FieldByName(QStringLiteral("CHECK"))->SetValue(0); };
}

void TF_Consultar_Eventos_NFe::montaTela()
{
    SetCaption(QStringLiteral("Consultar Eventos NF-e"));
    SetBounds(0, 0, 980, 600);
    SetPosition(ui::poScreenCenter);
    // The button names do not match their roles: B_Visualiza leaves the form and B_Imprime
    // searches for events. Go by the captions and handlers.
    const std::tuple<ui::SpeedButton*, const char*, const char*> botoes[]
        = { { &B_Visualiza, "&Sair", "Sair" }, { &B_Imprime, "&Localizar", "Localizar eventos da NF-e" },
              { &B_Exportar, "&Baixar XML", "Baixar e exportar o arquivo XML" } };
    for (const auto& [botao, legenda, dica] : botoes) {
        botao->SetCaption(QString::fromUtf8(legenda));
        botao->SetHint(QString::fromUtf8(dica));
        botao->SetWidth(90);
    }

    pnlNFe.SetAlign(ui::alTop);
    pnlNFe.SetHeight(150);
    // The numbers are left, top and width, with a gap of 6 between neighbours: the ID box starts
    // at 8 and is 80 wide, so the next starts at 94. The last two entries sit inside
    // gbCancelamento, so their top of 18 counts from that box and not from the panel.
    const cce::CampoNota campos[] = {
        { &lblId, "ID", &edtId, "ID_NOTA_FISCAL", 8, 4, 80 },
        { &lblTipo, "Tipo", &edtTipo, "TIPO", 94, 4, 70 },
        { &lblDocumento, "Documento", &edtDocumento, "NUMERO_DOCUMENTO", 170, 4, 90 },
        { &lblChave, "Chave de Acesso", &edtChave, "CHAVE_ACESSO", 266, 4, 360 },
        { &lblEntidade, "Entidade", &edtEntidade, "ID_ENTIDADE_DEST", 632, 4, 80 },
        { &lblRazaoSocial, "Razão Social", &edtRazaoSocial, "NOME_DEST", 718, 4, 250 },
        { &lblEmissao, "Data Emissão", &edtEmissao, "DATA_EMISSAO", 8, 52, 140 },
        { &lblValor, "Valor", &edtValor, "VALOR_TOTAL", 154, 52, 110 },
        { &lblSituacao, "Situação", &edtSituacao, "SITUACAO_NOTA", 270, 52, 180 },
        { &lblModo, "Modo", &edtModo, "MODO", 456, 52, 150 },
        { &lblProtocolo, "Protocolo", &edtProtocolo, "PROTOCOLO", 612, 52, 250 },
        { &lblFeitoPor, "Feito por", &edtFeitoPor, "USUARIO_CRIACAO", 868, 52, 100 },
        { &lblProtocoloCancelamento, "Protocolo", &edtProtocoloCancelamento, "PROTOCOLO_CANCELAMENTO", 8, 18,
            250 },
        { &lblCanceladoPor, "Feito por", &edtCanceladoPor, "USUARIO_CANCELAMENTO", 264, 18, 100 },
    };
    cce::dispoeCamposNota(campos, DS_NFe);
    gbCancelamento.SetCaption(QStringLiteral(" Cancelamento "));
    gbCancelamento.SetBounds(8, 98, 380, 50);

    gbEventos.SetCaption(QStringLiteral(" Eventos vinculados à NF-e  "));
    gbEventos.SetAlign(ui::alClient);
    pnlSelecao.SetAlign(ui::alBottom);
    pnlSelecao.SetHeight(30);
    // The number is the left edge: 4 plus the width of 130 and a gap of 6 gives 140, and the same
    // step gives 276.
    const std::tuple<ui::SpeedButton*, const char*, int> selecao[]
        = { { &b_SelecionarTodos, "Selecionar Todos", 4 }, { &b_DesmarcarTodos, "Desmarcar Todos", 140 },
              { &b_InverterSelecao, "Inverter Seleção", 276 } };
    for (const auto& [botao, texto, esquerda] : selecao) {
        botao->SetCaption(QString::fromUtf8(texto));
        botao->SetHint(QString::fromUtf8(texto));
        botao->SetBounds(esquerda, 3, 130, 24);
    }
    cxGridEventos.SetAlign(ui::alClient);
    cxGridEventosDBTableView1.SetDataSource(&DS_Eventos);
    const std::pair<const char*, const char*> colunas[]
        = { { "CHECK", " " }, { "DATA_HORA", "Data Hora" }, { "TIPO", "Evento" },
              { "PROTOCOLO", "Protocolo" }, { "SITUACAO", "Situação" }, { "MOTIVO", "Retorno SEFAZ" } };
    for (const auto& [campo, titulo] : colunas) {
        ui::GridDBColumn* coluna = cxGridEventosDBTableView1.CreateColumn(
            QStringLiteral("cxGridEventosDBTableView1") + QString::fromLatin1(campo));
        coluna->SetFieldName(QString::fromLatin1(campo));
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetEditing(false);
    }
    // This has to follow the loop, which makes every column read-only; the tick is then the one
    // column the user can edit. The values 1 and 0 are those that marca writes and the export
    // tests.
    ui::GridDBColumn* marca = cxGridEventosDBTableView1.GetColumnByFieldName(QStringLiteral("CHECK"));
    marca->SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    marca->SetEditing(true);
}

void TF_Consultar_Eventos_NFe::ConsultaEventosNFe(double id_nota_fiscal)
{
    // The id must be stored before the opens, because their BeforeOpen handlers read it. Closing
    // first makes an already open query run again for the new invoice.
    m_idNotaFiscal = id_nota_fiscal;
    Q_NFe.Close();
    Q_NFe.Open();
    Q_Eventos.Close();
    Q_Eventos.Open();
    ShowModal();
}

void TF_Consultar_Eventos_NFe::FormShow(ui::Component*)
{
    // Undoes the disabling done by B_ImprimeClick, so each showing allows one new search.
    B_Imprime.SetEnabled(true);
}

void TF_Consultar_Eventos_NFe::B_VisualizaClick(ui::Component*)
{
    Q_NFe.Close();
    Q_Eventos.Close();
    Close();
}

void TF_Consultar_Eventos_NFe::B_ImprimeClick(ui::Component*)
{
    // Once per showing of the form.
    B_Imprime.SetEnabled(false);
    // One rule for the letters and their events: the manager server for "M", else the components.
    if (RetornaParametroMensageiro(Q_NFe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger()) == u"M")
        LocalizarEventosManager();
    else
        LocalizarEventosComponente();
}

// The condition is placed in the SQL as it stands, so it must be fixed text that contains :valor;
// only the value is bound. The count covers this invoice alone, so the same protocol under another
// invoice does not matter.
int TF_Consultar_Eventos_NFe::eventosGuardados(const char* condicao, const QVariant& valor)
{
    auto q = NovaQuery({ "SELECT COUNT(1) QTDE FROM NORVA_NFE.NOTA_FISCAL_EVENTOS E",
                           "WHERE E.ID_NOTA_FISCAL = :id_nota_fiscal", condicao },
        { { "id_nota_fiscal", m_idNotaFiscal } });
    q->ParamByName(QStringLiteral("valor"))->SetValue(valor);
    q->Open();
    return q->FieldByName(QStringLiteral("QTDE"))->AsInteger();
}

void TF_Consultar_Eventos_NFe::guardaEvento(const QVariant& handle, const QVariant& dataHora,
    const QString& tipo, const QString& protocolo, const QString& situacao, const QString& motivo,
    const QString& xml)
{
    // Each event has its own transaction, so events stored earlier in a search remain when a later
    // one fails.
    db::Transaction transacao(Q_NFe.database());
    auto q = NovaQuery(
        { "INSERT INTO NORVA_NFE.NOTA_FISCAL_EVENTOS",
            "  (ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL, HANDLE_EDOC, DATA_HORA, TIPO, PROTOCOLO,",
            "   SITUACAO, MOTIVO, XML)",
            "VALUES (:id_nota_fiscal_eventos, :id_nota_fiscal, :handle_edoc, :data_hora, :tipo,",
            "   :protocolo, :situacao, :motivo, :xml)" },
        { { "id_nota_fiscal_eventos", ProximoSequencial(QStringLiteral("NORVA_NFE.SQ_NOTA_FISCAL_EVENTOS")) },
            { "id_nota_fiscal", m_idNotaFiscal }, { "tipo", tipo }, { "protocolo", protocolo },
            { "situacao", situacao }, { "motivo", motivo }, { "xml", xml } });
    db::Param* h = q->ParamByName(QStringLiteral("handle_edoc"));
    if (handle.isNull())
        h->Clear();
    else
        h->SetAsFloat(handle.toDouble());
    db::Param* d = q->ParamByName(QStringLiteral("data_hora"));
    if (dataHora.isNull())
        d->Clear();
    else
        d->SetAsDateTime(dataHora.toDateTime());
    q->ExecSQL();
    transacao.commit();
}

// Asks the component for the NF-e's situation and stores the events found in that single reply.
// Every row inserted by this route keeps the whole reply as its XML, not just its own part.
void TF_Consultar_Eventos_NFe::LocalizarEventosComponente()
{
    const ui::HourGlass ampulheta;
    const QString chave = Q_NFe.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
    QString resposta;
    TRetEventos lidos;
    try {
        auto componente = CriaComponenteNFe(Q_NFe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
        resposta = componente->querySituation(chave);
        lidos = LeEventosDocumento(resposta);
    } catch (const ui::Abort&) {
        // Catch clauses are tried in order, so an Abort leaves here without reaching the clause
        // below, which would show an error box.
        throw;
    } catch (const std::exception& e) {
        // The Abort thrown by recusa inside this handler is not caught by the clauses of the same
        // try, so it ends the search.
        recusa(QStringLiteral("Erro ao executar consulta:") + textoErro(e), ui::mtError);
    }
    if (lidos.Eventos.isEmpty())
        recusa(QStringLiteral("Nenhum registro encontrado."), ui::mtInformation);
    for (const TRecEvento& e : lidos.Eventos) {
        // The protocol identifies an event here. If P1 is stored and the reply holds P1 and P2,
        // only P2 is inserted. The count runs again for each event, so a protocol repeated in one
        // reply is also stored once.
        if (eventosGuardados("AND E.PROTOCOLO = :valor", e.protocolo) > 0)
            continue;
        // A date that does not fit this pattern is stored as NULL, and the event itself is kept.
        const QDateTime quando = QDateTime::fromString(e.data, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        guardaEvento(QVariant(), quando.isValid() ? QVariant(quando) : QVariant(), e.evento, e.protocolo,
            e.situacao, e.retorno, resposta);
    }
    // Brings the new rows into the grid, and also clears any ticks, since they are not saved.
    Q_Eventos.Close();
    Q_Eventos.Open();
}

// Reads the server settings of the invoice's company, queries the server by access key, and stores
// the rows whose handle is new. Each refusal on the way shows its message and ends the search
// through recusa.
void TF_Consultar_Eventos_NFe::LocalizarEventosManager()
{
    const ui::HourGlass ampulheta;
    // The invoice's company, not the connection's.
    auto q = NovaQuery(
        { "SELECT P.XML_USUARIO, LOWER(P.XML_HOST) XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_SENHA,",
            "       P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR,",
            "       NORVA.SO_NUMERO(E.CNPJ) CNPJ, P.IDENTIFICACAO_AMBIENTE_NFE, ES.FUSO_HORARIO, E.UF",
            "  FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E, NORVA_MAT.ESTADO ES",
            " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA", "   AND ES.UF(+) = E.UF",
            "   AND P.CODIGO_EMPRESA = :codigo_empresa" },
        { { "codigo_empresa", Q_NFe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() } });
    q->Open();
    // A company without a settings row reads as empty everywhere, so it is refused with the first
    // warning in the table, the one for the host.
    const auto valor = [&](const char* campo) {
        return q->IsEmpty() ? QString() : q->FieldByName(QString::fromLatin1(campo))->AsString();
    };
    // The settings are checked in this order and the first empty one stops the search, so the user
    // sees one warning at a time.
    const std::pair<const char*, const char*> exigidos[] = { { "XML_HOST", "Atenção! Host não configurado!" },
        { "XML_PORTA", "Atenção! Porta não configurada!" },
        { "XML_GRUPO", "Atenção! Grupo não configurado!" },
        { "XML_USUARIO", "Atenção! Usuario não configurado!" },
        { "XML_SENHA", "Atenção! Senha não configurada!" },
        { "EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!" } };
    for (const auto& [campo, aviso] : exigidos)
        if (valor(campo).isEmpty())
            recusa(QString::fromUtf8(aviso), ui::mtWarning);
    cce::ParametrosManager p;
    p.host = valor("XML_HOST");
    p.porta = valor("XML_PORTA");
    p.grupo = valor("XML_GRUPO");
    p.usuario = valor("XML_USUARIO");
    p.senha = fiscal::Secret(valor("XML_SENHA"));
    p.delimitador = valor("EDOC_DELIMITADOR");
    p.cnpj = valor("CNPJ");
    // The query can close only now, because valor reads from it and p has taken all it needs.
    q->Close();

    cce::ConexaoCCe conexao;
    QString resposta;
    try {
        conexao.configura(p);
        ServerURL = conexao.ServerURL();
        resposta = conexao.consulta(QString(cce::kCaminhoConsulta),
            QStringLiteral("Campos=handle,datahoraevento,tipo,protocolo,situacao,motivo,xmldestinatario"
                           "&Visao=TfcVWEventos&Filtro=chavenota=")
                + Q_NFe.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString());
    } catch (const std::exception& e) {
        recusa(QStringLiteral("Erro ao executar consulta:") + textoErro(e), ui::mtError);
    }
    // The error test comes before the lines are split, because an error reply is a message for the
    // user and not a set of rows.
    if (TConexaoManager::validaExceptionSemRetornarExcecao(resposta))
        recusa(QStringLiteral("Ocorreu um erro ao executar consulta: \"") + resposta + u'"', ui::mtWarning);
    if (resposta.contains(QLatin1String("Nenhum registro encontrado")))
        recusa(QStringLiteral("Nenhum registro encontrado."), ui::mtInformation);

    // The pair \r\n must come first in the pattern. Otherwise one Windows line end would count as
    // two breaks, and the extra empty line would upset the step of two below.
    const QStringList linhas = resposta.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (qsizetype i = 0; i < linhas.size(); i += 2) {
        if (linhas[i].trimmed().isEmpty())
            continue;
        const QStringList campos = cce::camposLinhaManager(linhas[i], p.delimitador);
        // Positions follow the Campos list of the request, from 0 for handle to 6 for
        // xmldestinatario, so a change to that list must be repeated in the indexes below. A row
        // that ends early gives empty text for the missing columns.
        const auto campo = [&](int n) { return n < campos.size() ? campos[n] : QString(); };
        bool numero = false;
        // A decimal comma becomes a point before the conversion, so "12,0" reads as 12. Text that
        // is not a number stops the whole search, while rows already stored stay.
        const double handle = campo(0).trimmed().replace(u',', u'.').toDouble(&numero);
        if (!numero)
            throw core::ModuleError(QStringLiteral("'%1' não é um número válido").arg(campo(0)));
        if (eventosGuardados("AND E.HANDLE_EDOC = :valor", handle) > 0)
            continue;
        // Takes the year from characters 0 to 3, the month from 5 and 6, and the day from 8 and 9.
        // The time is dropped and midnight stored. Empty text gives 0, 0, 0, which is not a valid
        // date, so NULL is stored.
        const QString d = campo(1);
        const QDate data(d.mid(0, 4).toInt(), d.mid(5, 2).toInt(), d.mid(8, 2).toInt());
        QString xml = campo(6);
        // Removes the CDATA wrapper, so that the stored text is the XML itself.
        xml.remove(QStringLiteral("<![CDATA[")).remove(QStringLiteral("]]>"));
        guardaEvento(handle, data.isValid() ? QVariant(QDateTime(data, QTime(0, 0))) : QVariant(), campo(2),
            campo(3), campo(4), campo(5), xml);
    }
    Q_Eventos.Close();
    Q_Eventos.Open();
}

void TF_Consultar_Eventos_NFe::B_ExportarClick(ui::Component*)
{
    const QString pasta = ui::SelectDirectory(QStringLiteral("Selecione a pasta"));
    // An empty path means that no folder was chosen, and nothing is written.
    if (pasta.isEmpty())
        return;
    const QString chave = Q_NFe.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
    int gravados = 0;
    Q_Eventos.DisableControls();
    // The destructor turns the controls back on however the function ends, including an exception
    // while a file is written. They stay off until then, even during the question at the end.
    struct Reabilita {
        db::Query& q;
        ~Reabilita() { q.EnableControls(); }
    } reabilita { Q_Eventos };
    for (Q_Eventos.First(); !Q_Eventos.Eof(); Q_Eventos.Next()) {
        // A ticked event without XML is skipped and not counted: with three ticked and one of them
        // lacking XML, gravados ends at 2.
        if (Q_Eventos.FieldByName(QStringLiteral("CHECK"))->AsInteger() != 1
            || Q_Eventos.FieldByName(QStringLiteral("XML"))->IsNull())
            continue;
        sys::writeTextFile(
            cce::arquivoXmlEvento(pasta, chave, Q_Eventos.FieldByName(QStringLiteral("TIPO"))->AsString(),
                Q_Eventos.FieldByName(QStringLiteral("ID_NOTA_FISCAL_EVENTOS"))->AsInteger()),
            Q_Eventos.FieldByName(QStringLiteral("XML"))->AsString());
        ++gravados;
    }
    // With nothing written there is no question about opening the folder, and no message.
    if (gravados == 0)
        return;
    if (ui::MessageDlg(QStringLiteral("Arquivos salvos na pasta selecionada. Deseja abrir a pasta?"),
            ui::mtConfirmation, ui::mbYesNo)
        == ui::mrYes)
        // The desktop's file manager on the folder (the shell opens folders as it opens files).
        sys::shellHost().open(QDir(pasta).absolutePath());
}

// Walks all the events and gives each tick the value that novo returns for the current one. The
// three selection buttons differ only in the function they pass.
void TF_Consultar_Eventos_NFe::marca(const std::function<int(int)>& novo)
{
    if (!Q_Eventos.Active() || Q_Eventos.IsEmpty())
        return;
    // The loop ends past the last row, so the starting row is saved first. It is restored before
    // the controls come back on, so the grid does not follow the walk.
    const db::Bookmark inicio = Q_Eventos.GetBookmark();
    Q_Eventos.DisableControls();
    for (Q_Eventos.First(); !Q_Eventos.Eof(); Q_Eventos.Next()) {
        Q_Eventos.Edit();
        db::Field* f = Q_Eventos.FieldByName(QStringLiteral("CHECK"));
        // A null tick reaches novo as -1, which keeps it apart from 0 and 1.
        f->SetValue(novo(f->IsNull() ? -1 : f->AsInteger()));
        Q_Eventos.Post();
    }
    Q_Eventos.GotoBookmark(inicio);
    Q_Eventos.EnableControls();
}

void TF_Consultar_Eventos_NFe::b_SelecionarTodosClick(ui::Component*)
{
    marca([](int) { return 1; });
}

void TF_Consultar_Eventos_NFe::b_DesmarcarTodosClick(ui::Component*)
{
    marca([](int) { return 0; });
}

void TF_Consultar_Eventos_NFe::b_InverterSelecaoClick(ui::Component*)
{
    // Turns 1 into 0 and anything else into 1, so a null tick, passed as -1, becomes ticked.
    marca([](int atual) { return atual == 1 ? 0 : 1; });
}

void ConsultaEventosNFe(ui::Component* dono, double idNotaFiscal)
{
    // The call below returns only when the modal form closes, so the form lives as long as it is
    // shown. The unique_ptr then frees it, also when an exception passes through.
    auto form = std::make_unique<TF_Consultar_Eventos_NFe>(dono);
    form->ConsultaEventosNFe(idNotaFiscal);
}
