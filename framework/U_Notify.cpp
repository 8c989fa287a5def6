#include "framework/U_Notify.h"

#include <exception>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"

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
    btnEnviar.SetCaption(QStringLiteral("&Enviar"));
    btnEnviar.SetHint(QStringLiteral("Enviar Notificação"));
    Label1.SetCaption(QStringLiteral("Remetente"));
    Label2.SetCaption(QStringLiteral("Assunto"));
    Label3.SetCaption(QStringLiteral("Mensagem"));
    pnlAnexo.SetCaption(QStringLiteral("Anexo"));
    DoCreate();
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
                const bool propria = !base.InTransaction();
                if (propria)
                    base.StartTransaction();
                try {
                    insere.ExecSQL();
                    if (propria)
                        base.Commit();
                } catch (...) {
                    if (propria)
                        base.Rollback();
                    throw;
                }
            } catch (const std::exception&) {
            }
        }
    }
}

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

    // Every row or none: a notification without its attachment, or the first of two recipients
    // alone, would be sent as if complete.
    QString etapa;
    base.StartTransaction();
    try {
        for (TNotificacoes& n : pListaNotificacoes) {
            etapa = QStringLiteral("Erro ao gerar Notificação. Erro: ");
            const double id = ProximoSequencial(QStringLiteral("NORVA.SQ_NOTIFICACAO"));

            std::vector<const TAnexo*> anexos;
            QStringList nomes;
            for (const TAnexo& a : n.ListaAnexos)
                if (a.idEntidade.toDouble() == 0
                    || (n.Entidade && a.idEntidade.toString() == n.Entidade->idEntidade.toString())) {
                    anexos.push_back(&a);
                    nomes << a.nomeArquivo.toString();
                }
            std::vector<TTag> tags;
            if (n.Entidade) {
                for (TTag& tag : n.Entidade->ListaTags)
                    if (tag.variavel.toString().compare(QStringLiteral("<LISTA_ANEXO>"), Qt::CaseInsensitive)
                        == 0)
                        tag.valor = nomes.join(QStringLiteral("; "));
                tags = n.Entidade->ListaTags;
            }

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

            etapa = QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ");
            for (const TAnexo* a : anexos) {
                anexo.ParamByName("ID_NOTIFICACAO")->SetAsFloat(id);
                anexo.ParamByName("ANEXO")->SetAsBlob(sys::readFileBytes(a->caminhoArquivo.toString()));
                anexo.ParamByName("NOME_ARQUIVO")->SetAsString(a->nomeArquivo.toString());
                anexo.ExecSQL();
            }
        }
        base.Commit();
    } catch (const std::exception& e) {
        base.Rollback();
        ui::MessageDlg(etapa + QString::fromUtf8(e.what()), ui::mtError, ui::mbOK);
        return false;
    }
    return true;
}
