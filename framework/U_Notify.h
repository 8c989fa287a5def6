#pragma once

// E-mail notifications: one row per recipient in norva.notificacao, with the recipient's
// attachments in norva.notificacao_anexo, for the sending service outside the modules.

#include <memory>
#include <vector>

#include <QString>
#include <QVariant>

#include "framework/TF_Single_Form5.h"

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
    explicit TF_Notify(ui::Component* AOwner);

    ui::ToolButton btnEnviar { this, QStringLiteral("btnEnviar"), &ToolBar1 };
    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::ComboBox cmbRemetente { this, QStringLiteral("cmbRemetente") };
    ui::Label Label2 { this, QStringLiteral("Label2") };
    ui::Edit edtAssunto { this, QStringLiteral("edtAssunto") };
    ui::Label Label3 { this, QStringLiteral("Label3") };
    ui::Memo meMensagens { this, QStringLiteral("meMensagens") };
    ui::Panel pnlAnexo { this, QStringLiteral("pnlAnexo") };

    // The form's attachments, by file name.
    std::vector<TAnexo> listaAnexos;
    double idProcesso = 0;
    QString vTabela;
    double codigoEmpresa = 0;

    // Writes the notifications of the list with their attachments in one transaction. True only
    // when every row was written; on a failure nothing stays written, the error is shown and the
    // answer is false. An empty list answers false.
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

private:
    QString tipoMail() const;
};
