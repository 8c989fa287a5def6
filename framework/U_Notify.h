#pragma once

// E-mail notifications: one row per recipient in norva.notificacao, with the recipient's
// attachments in norva.notificacao_anexo, for the sending service outside the modules.

#include <memory>
#include <utility>
#include <vector>

#include <QString>
#include <QVariant>

#include "frame/U_NORVA.h"
#include "framework/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"

class TF_PesquisaGlobal2;

// A tag text ("<EMPRESA_CNPJ>") and its replacement.
struct TTag {
    QVariant variavel;
    QVariant valor;
};

// The entity a notification goes to, with the tags of its messages.
class TEntidade {
public:
    QVariant idEntidade;
    std::vector<TTag> ListaTags;

    // Appends a tag (no duplicate check); the result carries no meaning.
    bool adicionarTag(const TTag& tag);
    bool adicionarTag(const QVariant& variavel, const QVariant& valor);
};

struct TAnexo {
    QVariant nomeArquivo; // without folder
    QVariant caminhoArquivo; // full path
    QVariant tamanhoArquivo; // size text
    QVariant idEntidade = 0; // 0: for every recipient
};

// One notification to one recipient.
class TNotificacoes {
public:
    QVariant chave;
    QVariant tabela;
    QVariant remetente;
    QVariant destinatario; // addresses separated by ";"
    QVariant assunto;
    QVariant mensagem;
    QVariant nome;
    QVariant codigoEmpresa;
    QVariant idProcesso;
    std::vector<TAnexo> ListaAnexos;
    std::shared_ptr<TEntidade> Entidade = std::make_shared<TEntidade>();
};

using TListaNotificacoes = std::vector<TNotificacoes>;

// The caller's entities in order, each under its id text.
using TListaEntidades = std::vector<std::pair<QString, std::shared_ptr<TEntidade>>>;

// True only for a text longer than 7 characters with exactly one "@" and a ".", neither starting
// nor ending with "." or "@", no "." next to the "@" and none of the refused characters.
bool ValidaEmail(const QString& email);
// The text with every occurrence of each tag's variavel replaced by its valor, ignoring case,
// tag by tag in order.
QString SubstituiVariavelMensagem(const std::vector<TTag>& ListaTags, const QString& mensagemOriginal);
// "#.## Gb", "#.## Mb", "#.## Kb" or "#.## bytes".
QString FormataTamanhoArquivo(qint64 tamanho);
// The file's size in bytes; -1 when it cannot be found.
qint64 TamanhoArquivoBytes(const QString& arquivo);

class TF_Notify : public TF_Single_Form5 {
public:
    ui::ToolButton btnEnviar { this, QStringLiteral("btnEnviar"), &ToolBar1 };
    ui::Panel pnlMensagem { this, QStringLiteral("pnlMensagem") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &pnlMensagem };
    ui::DBLookupComboBox cmbRemetente { this, QStringLiteral("cmbRemetente"), &pnlMensagem };
    ui::Label Label2 { this, QStringLiteral("Label2"), &pnlMensagem };
    ui::Edit edtAssunto { this, QStringLiteral("edtAssunto"), &pnlMensagem };
    ui::SpeedButton btnLocalizarAssunto { this, QStringLiteral("btnLocalizarAssunto"), &pnlMensagem };
    ui::Label Label3 { this, QStringLiteral("Label3"), &pnlMensagem };
    ui::Memo meMensagens { this, QStringLiteral("meMensagens"), &pnlMensagem };

    ui::GroupBox gbDestinatarios { this, QStringLiteral("gbDestinatarios") };
    ui::Grid grdDestinatario { this, QStringLiteral("grdDestinatario"), &gbDestinatarios };
    ui::GridDBTableView tvDestinatario { this, QStringLiteral("tvDestinatario"), &grdDestinatario };
    // The addresses as a multi-line text, opened whole under the cell.
    ui::MemoEditProperties propriedadesEMAIL;
    ui::GridDBColumn tvDestinatarioSELECIONADO { this, QStringLiteral("tvDestinatarioSELECIONADO"),
        &tvDestinatario };
    ui::GridDBColumn tvDestinatarioCODIGO_CLIENTE { this, QStringLiteral("tvDestinatarioCODIGO_CLIENTE"),
        &tvDestinatario };
    ui::GridDBColumn tvDestinatarioRAZAO_SOCIAL { this, QStringLiteral("tvDestinatarioRAZAO_SOCIAL"),
        &tvDestinatario };
    ui::GridDBColumn tvDestinatarioEMAIL { this, QStringLiteral("tvDestinatarioEMAIL"), &tvDestinatario };
    ui::Panel pnlBotoesDestinatario { this, QStringLiteral("pnlBotoesDestinatario"), &gbDestinatarios };
    ui::SpeedButton btnEmailDestinatario { this, QStringLiteral("btnEmailDestinatario"),
        &pnlBotoesDestinatario };
    ui::Button b_SelecionarTodos { this, QStringLiteral("b_SelecionarTodos"), &pnlBotoesDestinatario };
    ui::Button b_DesmarcarTodos { this, QStringLiteral("b_DesmarcarTodos"), &pnlBotoesDestinatario };
    ui::Button b_InverterSelecao { this, QStringLiteral("b_InverterSelecao"), &pnlBotoesDestinatario };

    ui::Panel pnlAnexo { this, QStringLiteral("pnlAnexo") };
    ui::Button btnAnexarArquivo { this, QStringLiteral("btnAnexarArquivo"), &pnlAnexo };
    ui::Button btnRemoverAnexo { this, QStringLiteral("btnRemoverAnexo"), &pnlAnexo };
    // The attachment list: one line per file, "Arquivo" and "Tamanho"; each line holds its file name.
    ui::ListView lvAnexos { this, QStringLiteral("lvAnexos"), &pnlAnexo };

    db::Query qryDestinatario { QString::fromLatin1(kDataBase) };
    db::DataSource dsDestinatario { &qryDestinatario };
    db::Query qryRemetente { QString::fromLatin1(kDataBase) };
    db::DataSource dsRemetente { &qryRemetente };
    db::Query qryEntidade { QString::fromLatin1(kDataBase) };

    // The form's attachments, by file name.
    std::vector<TAnexo> listaAnexos;
    // The caller's entities (not owned); null when the caller gave none.
    const TListaEntidades* ListaEntidades = nullptr;
    double idProcesso = 0;
    QString vTabela;
    double codigoEmpresa = 0;

private:
    // The lookup dialog made when the module has none.
    std::unique_ptr<TF_PesquisaGlobal2> m_pesquisa;
    // Sets SELECIONADO of every recipient row to what the rule gives for its current value.
    void marcaDestinatarios(int (*regra)(int selecionado));

public:
    explicit TF_Notify(ui::Component* AOwner);
    ~TF_Notify() override;

    // Prepares the form before it is shown: the process, the table and the company kept, the
    // attachment panel shown or not, the senders of the process and the user, and one ticked
    // recipient per entity of the list.
    void gerenciarNotificacoes(double idTipoProcesso, const QString& tabela,
        const TListaEntidades* ListaEntidade, double vCodigoEmpresa, bool vExibiListaAnexos);
    // One ticked recipient row per entity with its code, name and the addresses of the mail type of
    // the process.
    void alimentarGridDestinatario(const TListaEntidades& ListaEntidade);
    // True when a recipient row is ticked.
    bool ExisteDestinatarioSelecionado() const;
    // One notification per ticked recipient with the form's subject, message, sender and
    // attachments. Throws when a recipient's entity is missing from the caller's list.
    TListaNotificacoes alimentarListaNotificacoes();

    // Writes each notification of the list with its attachments, one transaction per notification
    // (or the caller's). A failed row shows its error and the others go on; a notification that
    // fails takes none of its attachments. True only when every row was written; an empty list
    // answers false.
    bool notificar(TListaNotificacoes& pListaNotificacoes);
    // Checks message, sender, subject and every address of each notification; the first failure
    // shows its warning and answers false.
    bool validarListaDeEmail(const TListaNotificacoes& pListaNotificacoes);
    // Registers the recipients' addresses that the entity does not have yet.
    void GravaEmailsEntidade(const TListaNotificacoes& pListaNotificacoes);
    // Adds a copy of the attachment for one entity (0: everybody); false, with a warning, when a
    // file of the same name is attached already.
    bool adicionarAnexo(const TAnexo& anexo, const QVariant& idEntidade);
    void removerAnexo(const QString& arquivo);
    static QString getTamanhoArquivoFormatado(const QString& Caminho);

    void FormCreate(ui::Component* Sender) override;
    void FormShow(ui::Component* Sender) override;
    void FormDestroy(ui::Component* Sender) override;
    void btnEnviarClick(ui::Component* Sender);
    void btnLocalizarAssuntoClick(ui::Component* Sender);
    void btnEmailDestinatarioClick(ui::Component* Sender);
    void btnAnexarArquivoClick(ui::Component* Sender);
    void btnRemoverAnexoClick(ui::Component* Sender);
    void lvAnexosDblClick(ui::Component* Sender);
    void b_SelecionarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void b_InverterSelecaoClick(ui::Component* Sender);

private:
    // The parts of the form, laid out by the constructor.
    void montaMensagem();
    void montaDestinatarios();
    void montaAnexos();
    void montaConsultas();
    void ligaHandlers();
    QString tipoMail() const;
    // The module's lookup dialog, or the form's own when the module has none.
    TF_PesquisaGlobal2& pesquisa();
    void postaDestinatario();
    void mostraAnexo(const TAnexo& anexo);
};
