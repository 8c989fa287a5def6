#include "framework/U_Notify.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <QFileInfo>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Files.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// Binds values into the lookup dialog's query whenever it opens (the dialog rebuilds its SQL for
// every search and title click), and gives the query its own handler back afterwards.
class ParametrosPesquisa {
public:
    ParametrosPesquisa(db::Query& query, std::vector<std::pair<QString, QVariant>> valores)
        : m_query(query)
        , m_anterior(query.BeforeOpen)
    {
        query.BeforeOpen = [this, valores = std::move(valores)](db::Dataset& dataset) {
            if (m_anterior)
                m_anterior(dataset);
            for (const auto& [nome, valor] : valores)
                m_query.ParamByName(nome)->SetValue(valor);
        };
    }
    ~ParametrosPesquisa() { m_query.BeforeOpen = m_anterior; }
    ParametrosPesquisa(const ParametrosPesquisa&) = delete;
    ParametrosPesquisa& operator=(const ParametrosPesquisa&) = delete;

private:
    db::Query& m_query;
    db::Dataset::Notify m_anterior;
};

int marca(int)
{
    return 1;
}
int desmarca(int)
{
    return 0;
}
int inverte(int selecionado)
{
    return selecionado == 1 ? 0 : 1;
}

} // namespace

bool TEntidade::adicionarTag(const TTag& tag)
{
    ListaTags.push_back(tag);
    return true;
}

bool TEntidade::adicionarTag(const QVariant& variavel, const QVariant& valor)
{
    return adicionarTag(TTag { variavel, valor });
}

bool ValidaEmail(const QString& email)
{
    static const QString recusados
        = QStringLiteral("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    if (email.size() <= 7 || email.count(QLatin1Char('@')) != 1 || !email.contains(QLatin1Char('.')))
        return false;
    for (const QChar limite : { QLatin1Char('.'), QLatin1Char('@') })
        if (email.startsWith(limite) || email.endsWith(limite))
            return false;
    if (email.contains(QStringLiteral(".@")) || email.contains(QStringLiteral("@.")))
        return false;
    for (const QChar c : email)
        if (recusados.contains(c))
            return false;
    return true;
}

QString SubstituiVariavelMensagem(const std::vector<TTag>& ListaTags, const QString& mensagemOriginal)
{
    QString texto = mensagemOriginal;
    for (const TTag& tag : ListaTags) {
        const QString variavel = tag.variavel.toString();
        if (!variavel.isEmpty())
            texto.replace(variavel, tag.valor.toString(), Qt::CaseInsensitive);
    }
    return texto;
}

QString FormataTamanhoArquivo(qint64 tamanho)
{
    const qint32 bytes = static_cast<qint32>(tamanho);
    const auto formato = [](double valor, const char* unidade) {
        return text::formatFloat(QStringLiteral("#.##"), valor) + QLatin1Char(' ') + QLatin1String(unidade);
    };
    if (bytes > 1073741824)
        return formato(bytes / 1073741824.0, "Gb");
    if (bytes > 1048576)
        return formato(bytes / 1048576.0, "Mb");
    if (bytes <= 1024)
        return formato(bytes, "bytes");
    return formato(bytes / 1024.0, "Kb");
}

qint64 TamanhoArquivoBytes(const QString& arquivo)
{
    if (!sys::fileExists(arquivo))
        return -1;
    try {
        return sys::readFileBytes(arquivo).size();
    } catch (const std::exception&) {
        return -1;
    }
}

TF_Notify::TF_Notify(ui::Component* AOwner)
    : TF_Single_Form5(AOwner, QStringLiteral("TF_Notify"))
{
    SetCaption(QStringLiteral("Notificação"));
    SetBounds(0, 0, 760, 640);
    btnEnviar.SetCaption(QStringLiteral("&Enviar"));
    btnEnviar.SetHint(QStringLiteral("Enviar Notificação"));
    btnEnviar.SetShowHint(true);
    btnEnviar.SetLayoutGlyphTop(true);
    montaMensagem();
    montaDestinatarios();
    montaAnexos();
    montaConsultas();
    ligaHandlers();
    DoCreate();
}

void TF_Notify::montaMensagem()
{
    pnlMensagem.SetAlign(ui::alTop);
    pnlMensagem.SetHeight(498);
    Label1.SetCaption(QStringLiteral("Remetente"));
    Label1.SetBounds(8, 8, 80, 13);
    cmbRemetente.SetBounds(8, 24, 400, 21);
    cmbRemetente.SetListSource(&dsRemetente);
    cmbRemetente.SetKeyField(QStringLiteral("REMETENTE_DEFAULT"));
    cmbRemetente.SetListField(QStringLiteral("REMETENTE_DEFAULT"));
    Label2.SetCaption(QStringLiteral("Assunto"));
    Label2.SetBounds(8, 52, 80, 13);
    edtAssunto.SetBounds(8, 68, 680, 21);
    btnLocalizarAssunto.SetHint(QStringLiteral("Selecionar o Assunto"));
    btnLocalizarAssunto.SetShowHint(true);
    btnLocalizarAssunto.SetBounds(692, 67, 23, 23);
    Label3.SetCaption(QStringLiteral("Mensagem"));
    Label3.SetBounds(8, 96, 80, 13);
    meMensagens.SetBounds(8, 112, 708, 378);
}

void TF_Notify::montaDestinatarios()
{
    gbDestinatarios.SetCaption(QStringLiteral("Destinatários"));
    gbDestinatarios.SetAlign(ui::alClient);
    grdDestinatario.SetAlign(ui::alClient);
    pnlBotoesDestinatario.SetAlign(ui::alRight);
    pnlBotoesDestinatario.SetWidth(130);
    btnEmailDestinatario.SetBounds(4, 4, 23, 23);
    b_SelecionarTodos.SetCaption(QStringLiteral("Selecionar Todos"));
    b_SelecionarTodos.SetBounds(4, 32, 120, 25);
    b_DesmarcarTodos.SetCaption(QStringLiteral("Desmarcar Todos"));
    b_DesmarcarTodos.SetBounds(4, 60, 120, 25);
    b_InverterSelecao.SetCaption(QStringLiteral("Inverter Seleção"));
    b_InverterSelecao.SetBounds(4, 88, 120, 25);

    tvDestinatario.SetDataSource(&dsDestinatario);
    tvDestinatarioSELECIONADO.SetFieldName(QStringLiteral("SELECIONADO"));
    tvDestinatarioSELECIONADO.SetCaption(QString());
    tvDestinatarioSELECIONADO.SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    tvDestinatarioSELECIONADO.SetWidth(24);
    tvDestinatarioCODIGO_CLIENTE.SetFieldName(QStringLiteral("CODIGO_CLIENTE"));
    tvDestinatarioCODIGO_CLIENTE.SetCaption(QStringLiteral("Código"));
    tvDestinatarioCODIGO_CLIENTE.SetEditing(false);
    tvDestinatarioCODIGO_CLIENTE.SetWidth(70);
    tvDestinatarioRAZAO_SOCIAL.SetFieldName(QStringLiteral("RAZAO_SOCIAL"));
    tvDestinatarioRAZAO_SOCIAL.SetCaption(QStringLiteral("Razão Social"));
    tvDestinatarioRAZAO_SOCIAL.SetEditing(false);
    tvDestinatarioRAZAO_SOCIAL.SetWidth(250);
    tvDestinatarioEMAIL.SetFieldName(QStringLiteral("EMAIL"));
    tvDestinatarioEMAIL.SetCaption(QStringLiteral("e-mail"));
    tvDestinatarioEMAIL.SetWidth(300);
    tvDestinatarioEMAIL.SetProperties(&propriedadesEMAIL);
}

void TF_Notify::montaAnexos()
{
    pnlAnexo.SetCaption(QStringLiteral("Anexo"));
    pnlAnexo.SetAlign(ui::alBottom);
    pnlAnexo.SetHeight(130);
    btnAnexarArquivo.SetCaption(QStringLiteral("Anexar Arquivo"));
    btnAnexarArquivo.SetBounds(8, 8, 110, 25);
    btnRemoverAnexo.SetCaption(QStringLiteral("Remover Anexo"));
    btnRemoverAnexo.SetBounds(124, 8, 110, 25);
    lvAnexos.SetBounds(8, 38, 708, 86);
    lvAnexos.SetViewStyle(ui::vsReport);
    lvAnexos.SetReadOnly(true);
    lvAnexos.SetRowSelect(true);
    lvAnexos.AddColumn(QStringLiteral("Arquivo"), 500);
    lvAnexos.AddColumn(QStringLiteral("Tamanho"), 120);
}

void TF_Notify::montaConsultas()
{
    // Empty, but with the columns the grid needs; rows are added in memory only.
    qryDestinatario.SetName(QStringLiteral("qryDestinatario"));
    qryDestinatario.SetCachedUpdates(true);
    qryDestinatario.SQL().Add(
        "SELECT 0 SELECIONADO, E.ID_ENTIDADE, E.CODIGO_ENTIDADE CODIGO_CLIENTE,"); // PRG: U_Notify
    qryDestinatario.SQL().Add("       E.NOME RAZAO_SOCIAL, CAST(NULL AS VARCHAR2(4000)) EMAIL");
    qryDestinatario.SQL().Add("FROM NORVA_VEN.ENTIDADE E");
    qryDestinatario.SQL().Add("WHERE 1 = 2");

    qryRemetente.SetName(QStringLiteral("qryRemetente"));
    qryRemetente.SQL().Add("SELECT REMETENTE_DEFAULT, ORDEM"); // PRG: U_Notify
    qryRemetente.SQL().Add("FROM (SELECT P.REMETENTE_DEFAULT, 1 ORDEM");
    qryRemetente.SQL().Add("      FROM NORVA.PROCESSO_NOTIFICACAO P");
    qryRemetente.SQL().Add("      WHERE P.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO_NOTIFICACAO");
    qryRemetente.SQL().Add("      AND P.REMETENTE_DEFAULT IS NOT NULL");
    qryRemetente.SQL().Add("      UNION ALL");
    qryRemetente.SQL().Add("      SELECT EE.EMAIL REMETENTE_DEFAULT, 2 ORDEM");
    qryRemetente.SQL().Add("      FROM NORVA_VEN.ENTIDADE_EMAIL EE, NORVA_RH.FUNCIONARIO F");
    qryRemetente.SQL().Add("      WHERE EE.ID_ENTIDADE = F.ID_ENTIDADE");
    qryRemetente.SQL().Add("      AND TRIM(F.USERNAME) = TRIM(:USUARIO))");
    qryRemetente.SQL().Add("ORDER BY ORDEM");

    qryEntidade.SetName(QStringLiteral("qryEntidade"));
    qryEntidade.SQL().Add(
        "SELECT E.CODIGO_ENTIDADE, E.NOME, EE.EMAIL, NVL(EE.TIPO_MAIL, 'PE') TIPO_MAIL"); // PRG: U_Notify
    qryEntidade.SQL().Add("FROM NORVA_VEN.ENTIDADE E, NORVA_VEN.ENTIDADE_EMAIL EE");
    qryEntidade.SQL().Add("WHERE E.ID_ENTIDADE = :ID_ENTIDADE");
    qryEntidade.SQL().Add("AND EE.ID_ENTIDADE(+) = E.ID_ENTIDADE");
    qryEntidade.SQL().Add("ORDER BY EE.ID_ENTIDADE_EMAIL");
}

void TF_Notify::ligaHandlers()
{
    btnEnviar.OnClick = ui::bind(this, &TF_Notify::btnEnviarClick);
    btnLocalizarAssunto.OnClick = ui::bind(this, &TF_Notify::btnLocalizarAssuntoClick);
    btnEmailDestinatario.OnClick = ui::bind(this, &TF_Notify::btnEmailDestinatarioClick);
    btnAnexarArquivo.OnClick = ui::bind(this, &TF_Notify::btnAnexarArquivoClick);
    btnRemoverAnexo.OnClick = ui::bind(this, &TF_Notify::btnRemoverAnexoClick);
    lvAnexos.OnDblClick = ui::bind(this, &TF_Notify::lvAnexosDblClick);
    b_SelecionarTodos.OnClick = ui::bind(this, &TF_Notify::b_SelecionarTodosClick);
    b_DesmarcarTodos.OnClick = ui::bind(this, &TF_Notify::b_DesmarcarTodosClick);
    b_InverterSelecao.OnClick = ui::bind(this, &TF_Notify::b_InverterSelecaoClick);
}

TF_Notify::~TF_Notify()
{
    FormDestroy(this);
}

void TF_Notify::FormCreate(ui::Component* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    // A dialog of the form's own is not published as the module's: it goes with the form.
    if (!F_PesquisaGlobal2)
        m_pesquisa = std::make_unique<TF_PesquisaGlobal2>(this);
}

TF_PesquisaGlobal2& TF_Notify::pesquisa()
{
    return m_pesquisa ? *m_pesquisa : *F_PesquisaGlobal2;
}

void TF_Notify::FormShow(ui::Component* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    lvAnexos.Clear();
    for (const TAnexo& anexo : listaAnexos)
        mostraAnexo(anexo);
}

void TF_Notify::FormDestroy(ui::Component* Sender)
{
    TF_Single_Form5::FormDestroy(Sender);
    listaAnexos.clear();
}

void TF_Notify::mostraAnexo(const TAnexo& anexo)
{
    ui::ListItem* linha = lvAnexos.AddItem(anexo.nomeArquivo.toString());
    linha->AddSubItem(anexo.tamanhoArquivo.toString());
    linha->SetData(anexo.nomeArquivo);
}

void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const QString& tabela,
    const TListaEntidades* ListaEntidade, double vCodigoEmpresa, bool vExibiListaAnexos)
{
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo.SetVisible(vExibiListaAnexos);
    meMensagens.SetHeight(vExibiListaAnexos ? 248 : 378);
    pnlMensagem.SetHeight(meMensagens.Top() + meMensagens.Height() + 8);

    qryDestinatario.Close();
    qryDestinatario.Open();

    qryRemetente.Close();
    qryRemetente.ParamByName("ID_PROCESSO_NOTIFICACAO")->SetAsFloat(idProcesso);
    qryRemetente.ParamByName("USUARIO")->SetAsString(RetornaUsuario().trimmed());
    qryRemetente.Open();
    qryRemetente.First();
    cmbRemetente.SetKeyValue(qryRemetente.IsEmpty()
            ? QVariant()
            : qryRemetente.FieldByName(QStringLiteral("REMETENTE_DEFAULT"))->Value());

    ListaEntidades = ListaEntidade;
    if (ListaEntidade)
        alimentarGridDestinatario(*ListaEntidade);
}

void TF_Notify::alimentarGridDestinatario(const TListaEntidades& ListaEntidade)
{
    const QString tipo = idProcesso == 1 ? QStringLiteral("FI")
        : idProcesso == 2                ? QStringLiteral("CP")
                                         : QString();
    for (const auto& [id, entidade] : ListaEntidade) {
        qryEntidade.Close();
        qryEntidade.ParamByName("ID_ENTIDADE")->SetValue(entidade ? entidade->idEntidade : QVariant(id));
        qryEntidade.Open();
        bool primeira = true;
        for (; !qryEntidade.Eof(); qryEntidade.Next()) {
            const QString email
                = !tipo.isEmpty() && qryEntidade.FieldByName(QStringLiteral("TIPO_MAIL"))->AsString() == tipo
                ? qryEntidade.FieldByName(QStringLiteral("EMAIL"))->AsString()
                : QString();
            if (primeira) {
                qryDestinatario.Append();
                qryDestinatario.FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(1);
                qryDestinatario.FieldByName(QStringLiteral("ID_ENTIDADE"))
                    ->SetValue(entidade ? entidade->idEntidade : QVariant(id));
                qryDestinatario.FieldByName(QStringLiteral("CODIGO_CLIENTE"))
                    ->SetValue(qryEntidade.FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->Value());
                qryDestinatario.FieldByName(QStringLiteral("RAZAO_SOCIAL"))
                    ->SetValue(qryEntidade.FieldByName(QStringLiteral("NOME"))->Value());
                qryDestinatario.FieldByName(QStringLiteral("EMAIL"))->SetAsString(email);
                qryDestinatario.Post();
                primeira = false;
            } else if (!email.isEmpty()) {
                db::Field* campo = qryDestinatario.FieldByName(QStringLiteral("EMAIL"));
                const QString atual = campo->AsString();
                qryDestinatario.Edit();
                campo->SetAsString(atual.trimmed().isEmpty() ? email : atual + QLatin1Char(';') + email);
                qryDestinatario.Post();
            }
        }
        qryEntidade.Close();
    }
    qryDestinatario.First();
}

void TF_Notify::postaDestinatario()
{
    if (qryDestinatario.State() == db::DataSetState::Edit
        || qryDestinatario.State() == db::DataSetState::Insert)
        qryDestinatario.Post();
}

bool TF_Notify::ExisteDestinatarioSelecionado() const
{
    if (!qryDestinatario.Active())
        return false;
    const int selecionado = qryDestinatario.FieldByName(QStringLiteral("SELECIONADO"))->Index();
    for (int r = 0; r < qryDestinatario.RecordCount(); ++r)
        if (qryDestinatario.RowValue(r, selecionado).toInt() == 1)
            return true;
    return false;
}

void TF_Notify::marcaDestinatarios(int (*regra)(int selecionado))
{
    postaDestinatario();
    if (!qryDestinatario.Active() || qryDestinatario.IsEmpty())
        return;
    const db::Bookmark atual = qryDestinatario.GetBookmark();
    db::Field* campo = qryDestinatario.FieldByName(QStringLiteral("SELECIONADO"));
    qryDestinatario.DisableControls();
    try {
        for (qryDestinatario.First(); !qryDestinatario.Eof(); qryDestinatario.Next()) {
            const int novo = regra(campo->AsInteger());
            if (novo != campo->AsInteger()) {
                qryDestinatario.Edit();
                campo->SetAsInteger(novo);
                qryDestinatario.Post();
            }
        }
        qryDestinatario.GotoBookmark(atual);
    } catch (...) {
        qryDestinatario.EnableControls();
        throw;
    }
    qryDestinatario.EnableControls();
}

void TF_Notify::b_SelecionarTodosClick(ui::Component*)
{
    marcaDestinatarios(marca);
}

void TF_Notify::b_DesmarcarTodosClick(ui::Component*)
{
    marcaDestinatarios(desmarca);
}

void TF_Notify::b_InverterSelecaoClick(ui::Component*)
{
    marcaDestinatarios(inverte);
}

TListaNotificacoes TF_Notify::alimentarListaNotificacoes()
{
    TListaNotificacoes lista;
    const int selecionado = qryDestinatario.FieldByName(QStringLiteral("SELECIONADO"))->Index();
    const auto valor = [this](int r, const char* campo) {
        return qryDestinatario.RowValue(r, qryDestinatario.FieldByName(QLatin1String(campo))->Index());
    };
    for (int r = 0; r < qryDestinatario.RecordCount(); ++r) {
        if (qryDestinatario.RowValue(r, selecionado).toInt() != 1)
            continue;
        TNotificacoes n;
        n.assunto = edtAssunto.Text();
        n.mensagem = meMensagens.Text();
        n.remetente = cmbRemetente.KeyValue();
        n.destinatario = valor(r, "EMAIL").toString();
        n.tabela = vTabela;
        n.chave = valor(r, "ID_ENTIDADE");
        n.nome = valor(r, "RAZAO_SOCIAL");
        n.idProcesso = idProcesso;
        n.codigoEmpresa = codigoEmpresa;
        n.ListaAnexos = listaAnexos;
        if (ListaEntidades) {
            const QString id = qryDestinatario.FieldByName(QStringLiteral("ID_ENTIDADE"))->TextFor(n.chave);
            auto entidade = std::find_if(ListaEntidades->begin(), ListaEntidades->end(),
                [&](const auto& item) { return item.first == id; });
            if (entidade == ListaEntidades->end())
                throw std::out_of_range("List index out of bounds (-1)");
            n.Entidade = entidade->second;
        }
        lista.push_back(std::move(n));
    }
    return lista;
}

void TF_Notify::btnEnviarClick(ui::Component*)
{
    if (ui::MessageDlg(QStringLiteral("Deseja Enviar as Notificações?"), ui::mtConfirmation, ui::mbYesNo)
        != ui::mrYes)
        return;
    postaDestinatario();
    if (!ExisteDestinatarioSelecionado()) {
        ui::MessageDlg(
            QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."),
            ui::mtWarning, ui::mbOK);
        return;
    }
    try {
        TListaNotificacoes lista = alimentarListaNotificacoes();
        if (validarListaDeEmail(lista)) {
            GravaEmailsEntidade(lista);
            // A failed row showed its error; the rows written stay, so the form closes all the same
            // (sending again would write them twice), and only a complete write reports success.
            if (notificar(lista))
                ui::MessageDlg(QStringLiteral("Notificações Geradas com Sucesso!"), ui::mtWarning, ui::mbOK);
        }
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()), ui::mtError, ui::mbOK);
        return;
    }
    B_Sair.Click();
}

void TF_Notify::btnLocalizarAssuntoClick(ui::Component*)
{
    QVariant id;
    {
        TF_PesquisaGlobal2& dialogo = pesquisa();
        ParametrosPesquisa parametros(
            dialogo.Query, { { QStringLiteral("ID_PROCESSO_NOTIFICACAO"), idProcesso } });
        id = dialogo.Open(QStringLiteral("SELECT T.ID_AUTO_TEXTO \"Código\", T.ASSUNTO \"Assunto\", "
                                         "T.MENSAGEM \"Mensagem\"\n" // PRG: U_Notify
                                         "FROM NORVA.AUTO_TEXTO T\n"
                                         "WHERE T.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO_NOTIFICACAO"),
            1, 2, 3, pgWordSearch);
    }
    if (id.isNull())
        return;
    // PRG: U_Notify
    auto texto = NovaQuery(
        {
            "SELECT ASSUNTO, MENSAGEM FROM NORVA.AUTO_TEXTO",
            "WHERE ID_AUTO_TEXTO = :ID_AUTO_TEXTO",
            "AND ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO_NOTIFICACAO",
        },
        { { "ID_AUTO_TEXTO", id }, { "ID_PROCESSO_NOTIFICACAO", idProcesso } });
    texto->Open();
    if (texto->IsEmpty())
        return;
    edtAssunto.SetText(texto->FieldByName(QStringLiteral("ASSUNTO"))->AsString());
    meMensagens.AddLine(texto->FieldByName(QStringLiteral("MENSAGEM"))->AsString());
}

void TF_Notify::btnEmailDestinatarioClick(ui::Component*)
{
    postaDestinatario();
    if (!qryDestinatario.Active() || qryDestinatario.IsEmpty())
        return;
    QString sql = QStringLiteral(
        "SELECT EE.EMAIL \"Email\",\n" // PRG: U_Notify
        "       DECODE(EE.TIPO_MAIL, 'FI', 'Financeiro', 'FA', 'Faturamento', 'CO', 'Comercial',\n"
        "              'EX', 'Exportação', 'PE', 'Pessoal', 'CP', 'Compras',\n"
        "              'Transferencia de Arquivos') \"Tipo de Email\"\n"
        "FROM NORVA_VEN.ENTIDADE_EMAIL EE, NORVA_VEN.ENTIDADE E\n"
        "WHERE EE.ID_ENTIDADE = E.ID_ENTIDADE\n"
        "AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE");
    std::vector<std::pair<QString, QVariant>> valores { { QStringLiteral("CODIGO_ENTIDADE"),
        qryDestinatario.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value() } };
    // The preloaded type of the process is offered no second time.
    if (idProcesso == 1 || idProcesso == 2) {
        sql += QStringLiteral("\nAND NVL(EE.TIPO_MAIL, ' ') <> :TIPO_MAIL");
        valores.emplace_back(QStringLiteral("TIPO_MAIL"), tipoMail());
    }
    QVariant email;
    {
        TF_PesquisaGlobal2& dialogo = pesquisa();
        ParametrosPesquisa parametros(dialogo.Query, std::move(valores));
        email = dialogo.Open(sql, 1, 2, 3, pgWordSearch);
    }
    if (email.isNull())
        return;
    db::Field* campo = qryDestinatario.FieldByName(QStringLiteral("EMAIL"));
    const QString atual = campo->AsString();
    qryDestinatario.Edit();
    campo->SetAsString(
        atual.trimmed().isEmpty() ? email.toString() : atual + QLatin1Char(';') + email.toString());
    qryDestinatario.Post();
}

void TF_Notify::btnAnexarArquivoClick(ui::Component*)
{
    ui::FileDialogOptions opcoes;
    // Every file, with or without an extension.
    opcoes.filter = QStringLiteral("*.*|*");
    const QStringList escolhidos = ui::OpenFileDialog(opcoes);
    if (escolhidos.isEmpty() || !sys::fileExists(escolhidos.first()))
        return;
    const QString caminho = escolhidos.first();
    TAnexo anexo { QFileInfo(caminho).fileName(), caminho, getTamanhoArquivoFormatado(caminho), 0 };
    if (adicionarAnexo(anexo, 0))
        mostraAnexo(anexo);
}

void TF_Notify::btnRemoverAnexoClick(ui::Component*)
{
    const ui::ListItem* linha = lvAnexos.Selected();
    if (!linha)
        return;
    removerAnexo(linha->Data().toString());
    lvAnexos.DeleteItem(linha->Index());
}

void TF_Notify::lvAnexosDblClick(ui::Component*)
{
    const ui::ListItem* linha = lvAnexos.Selected();
    if (!linha)
        return;
    const QString nome = linha->Data().toString();
    for (const TAnexo& anexo : listaAnexos)
        if (anexo.nomeArquivo.toString() == nome) {
            sys::openFile(anexo.caminhoArquivo.toString());
            return;
        }
}

QString TF_Notify::getTamanhoArquivoFormatado(const QString& Caminho)
{
    return FormataTamanhoArquivo(TamanhoArquivoBytes(Caminho));
}

bool TF_Notify::adicionarAnexo(const TAnexo& anexo, const QVariant& idEntidade)
{
    const QString nome = anexo.nomeArquivo.toString();
    for (const TAnexo& existente : listaAnexos)
        if (existente.nomeArquivo.toString().compare(nome, Qt::CaseInsensitive) == 0) {
            ui::MessageDlg(QStringLiteral("ATENÇÃO: O Arquivo \"") + nome
                    + QStringLiteral("\" já foi anexado. Por favor verifique."),
                ui::mtWarning, ui::mbOK);
            return false;
        }
    TAnexo copia = anexo;
    copia.idEntidade = idEntidade;
    listaAnexos.push_back(copia);
    return true;
}

void TF_Notify::removerAnexo(const QString& arquivo)
{
    std::erase_if(listaAnexos, [&](const TAnexo& a) { return a.nomeArquivo.toString() == arquivo; });
}

bool TF_Notify::validarListaDeEmail(const TListaNotificacoes& pListaNotificacoes)
{
    for (const TNotificacoes& n : pListaNotificacoes) {
        const QString entidade
            = n.chave.toString() + QStringLiteral(" - ") + n.nome.toString() + QLatin1Char('!');
        const auto recusa = [&](const QString& aviso) {
            ui::MessageDlg(aviso + entidade, ui::mtWarning, ui::mbOK);
            return false;
        };
        if (n.mensagem.toString().trimmed().isEmpty())
            return recusa(QStringLiteral("É Necessário Informar uma Mensagem para a Entidade: "));
        if (n.remetente.toString().trimmed().isEmpty())
            return recusa(QStringLiteral("É Necessário Informar o Remetente para a Entidade: "));
        if (n.assunto.toString().trimmed().isEmpty())
            return recusa(QStringLiteral("É Necessário Informar o Assunto para a Entidade: "));
        const QString destinatario = n.destinatario.toString().trimmed();
        if (destinatario.isEmpty())
            return recusa(QStringLiteral("É Necessário informar o Email para a Entidade: "));
        // Every piece before a ";" and the rest after the last one, the empty rest included.
        for (const QString& endereco : destinatario.split(QLatin1Char(';')))
            if (!ValidaEmail(endereco))
                return recusa(QStringLiteral("Email Inválido para a Entidade: "));
    }
    return true;
}

QString TF_Notify::tipoMail() const
{
    if (idProcesso == 1)
        return QStringLiteral("FI");
    if (idProcesso == 2)
        return QStringLiteral("CP");
    return QStringLiteral("PE");
}

void TF_Notify::GravaEmailsEntidade(const TListaNotificacoes& pListaNotificacoes)
{
    db::Query localiza(QString::fromLatin1(kDataBase));
    localiza.SQL().Add("SELECT ID_ENTIDADE_EMAIL"); // PRG: U_Notify
    localiza.SQL().Add("FROM NORVA_VEN.ENTIDADE_EMAIL");
    localiza.SQL().Add("WHERE ID_ENTIDADE = :ID_ENTIDADE");
    localiza.SQL().Add("AND TIPO_MAIL = :TIPO_MAIL");
    localiza.SQL().Add("AND LOWER(EMAIL) = :EMAIL");
    db::Query insere(QString::fromLatin1(kDataBase));
    insere.SQL().Add("INSERT INTO NORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
                     "EMAIL)"); // PRG: U_Notify
    insere.SQL().Add("VALUES (NORVA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :ID_ENTIDADE, :TIPO_MAIL, :EMAIL)");
    db::Database& base = db::Database::byName(QString::fromLatin1(kDataBase));

    for (const TNotificacoes& n : pListaNotificacoes) {
        QString enderecos = n.destinatario.toString().trimmed() + QLatin1Char(';');
        enderecos.remove(QLatin1Char('\r'));
        enderecos.remove(QLatin1Char('\n'));
        for (const QString& parte : enderecos.split(QLatin1Char(';'))) {
            const QString endereco = parte.trimmed().toLower();
            if (endereco.isEmpty())
                continue;
            localiza.Close();
            localiza.ParamByName("ID_ENTIDADE")->SetAsFloat(n.chave.toDouble());
            localiza.ParamByName("TIPO_MAIL")->SetAsString(tipoMail());
            localiza.ParamByName("EMAIL")->SetAsString(endereco);
            localiza.Open();
            const bool existe = !localiza.IsEmpty();
            localiza.Close();
            if (existe)
                continue;
            // An address that cannot be registered does not stop the notifications.
            try {
                insere.ParamByName("ID_ENTIDADE")->SetAsFloat(n.chave.toDouble());
                insere.ParamByName("TIPO_MAIL")->SetAsString(tipoMail());
                insere.ParamByName("EMAIL")->SetAsString(endereco);
                db::Transaction transacao(base);
                insere.ExecSQL();
                transacao.commit();
            } catch (const std::exception&) {
            }
        }
    }
}

namespace {

// The attachments that apply to a notification: everybody's and those of its entity. The entity's
// tag <LISTA_ANEXO> (in any case) gets their file names.
std::vector<const TAnexo*> anexosDaNotificacao(TNotificacoes& n)
{
    std::vector<const TAnexo*> anexos;
    QStringList nomes;
    for (const TAnexo& a : n.ListaAnexos)
        if (a.idEntidade.toDouble() == 0
            || (n.Entidade && a.idEntidade.toString() == n.Entidade->idEntidade.toString())) {
            anexos.push_back(&a);
            nomes << a.nomeArquivo.toString();
        }
    if (n.Entidade)
        for (TTag& tag : n.Entidade->ListaTags)
            if (tag.variavel.toString().compare(QStringLiteral("<LISTA_ANEXO>"), Qt::CaseInsensitive) == 0)
                tag.valor = nomes.join(QStringLiteral("; "));
    return anexos;
}

} // namespace

bool TF_Notify::notificar(TListaNotificacoes& pListaNotificacoes)
{
    if (pListaNotificacoes.empty())
        return false;
    db::Database& base = db::Database::byName(QString::fromLatin1(kDataBase));

    db::Query notificacao(QString::fromLatin1(kDataBase));
    notificacao.SQL().Add("INSERT INTO NORVA.NOTIFICACAO"); // PRG: U_Notify
    notificacao.SQL().Add(
        "  (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE,");
    notificacao.SQL().Add("   DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)");
    notificacao.SQL().Add("VALUES");
    notificacao.SQL().Add(
        "  (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, SYSDATE, TRIM(USER), :TIPO, :REMETENTE,");
    notificacao.SQL().Add("   :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE, :CODIGO_EMPRESA)");
    db::Query anexo(QString::fromLatin1(kDataBase));
    anexo.SQL().Add("INSERT INTO NORVA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, "
                    "NOME_ARQUIVO)"); // PRG: U_Notify
    anexo.SQL().Add("VALUES (NORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)");

    // Each notification is written with its attachments in one transaction (or the caller's), so
    // that the sending service never reads one whose files are still coming. A failed row is
    // reported and the others go on; the answer is true only when every row was written.
    bool tudoGravado = true;
    for (TNotificacoes& n : pListaNotificacoes) {
        db::Transaction transacao(base);
        const std::vector<const TAnexo*> anexos = anexosDaNotificacao(n);
        double id = 0;
        try {
            id = ProximoSequencial(QStringLiteral("NORVA.SQ_NOTIFICACAO"));
            const std::vector<TTag> tags = n.Entidade ? n.Entidade->ListaTags : std::vector<TTag>();
            notificacao.ParamByName("ID_NOTIFICACAO")->SetAsFloat(id);
            notificacao.ParamByName("ID_PROCESSO_NOTIFICACAO")->SetAsFloat(n.idProcesso.toDouble());
            notificacao.ParamByName("TIPO")->SetAsString(QStringLiteral("E"));
            notificacao.ParamByName("REMETENTE")->SetAsString(n.remetente.toString());
            notificacao.ParamByName("DESTINATARIO")->SetAsString(n.destinatario.toString());
            notificacao.ParamByName("ASSUNTO")->SetAsString(
                SubstituiVariavelMensagem(tags, n.assunto.toString()));
            notificacao.ParamByName("MENSAGEM")
                ->SetAsMemo(SubstituiVariavelMensagem(tags, n.mensagem.toString()));
            notificacao.ParamByName("TABELA")->SetAsString(n.tabela.toString());
            notificacao.ParamByName("CHAVE")->SetAsString(n.chave.toString());
            notificacao.ParamByName("CODIGO_EMPRESA")->SetAsFloat(n.codigoEmpresa.toDouble());
            notificacao.ExecSQL();
        } catch (const std::exception& e) {
            ui::MessageDlg(QStringLiteral("Erro ao gerar Notificação. Erro: ") + QString::fromUtf8(e.what()),
                ui::mtError, ui::mbOK);
            tudoGravado = false;
            continue;
        }
        for (const TAnexo* a : anexos) {
            try {
                anexo.ParamByName("ID_NOTIFICACAO")->SetAsFloat(id);
                anexo.ParamByName("ANEXO")->SetAsBlob(sys::readFileBytes(a->caminhoArquivo.toString()));
                anexo.ParamByName("NOME_ARQUIVO")->SetAsString(a->nomeArquivo.toString());
                anexo.ExecSQL();
            } catch (const std::exception& e) {
                ui::MessageDlg(
                    QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ") + QString::fromUtf8(e.what()),
                    ui::mtError, ui::mbOK);
                tudoGravado = false;
            }
        }
        transacao.commit();
    }
    return tudoGravado;
}
