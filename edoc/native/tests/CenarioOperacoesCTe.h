/*
 * Answers from memory the database, fiscal and mail calls that the CT-e tab makes, so a test can
 * drive the form and then look at what it did. A test fills ctes, opens the tab with abreAba and
 * works on f. The handlers registered in the constructor read ctes and chave1 at the moment of
 * each statement, and several write back to them, so a later query sees what an earlier operation
 * changed. The results are read from the attachments' contents, the endorsements recorded, the
 * fiscal operations and the coloured lines of the progress log.
 */
#pragma once

// Company 3's in-process CT-e tab for the e-mail, cancellation and disablement tests, offscreen and
// on the screen: its CT-e, their parties and stored XML, the company's SMTP settings and password,
// the cancellation's statements, the insurer's endorsements recorded, the CT-e component of SP.

#include <algorithm>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/native/tests/CenarioCTeNativo.h"
#include "edoc/native/tests/PastaTemporaria.h"
#include "edoc/server/Tx2CTeConsultas.h"
#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"

namespace operacoes_cte {

using cte_nativo::chaveCTe;
using db::FieldType;
using db::scripted::Answer;
using Grupo = tx2::sql::cte::Grupo;

// Shared by the scripted answer and the tests, so that a test can look for this exact text
// wherever the password must or must not appear.
inline const QString kSenha = QStringLiteral("Smtp$egredo7");

// The access key is derived from the number alone, so the XML made here carries the same key that
// linhas and PRG #2673 answer for that CT-e.
inline QString xmlCTe(int numero)
{
    return fiscal::scripted::tx2ToXml(
        fiscal::DocumentKind::Cte, QStringLiteral("id_3=CTe") + chaveCTe(numero));
}

// One row of the scripted table. The situation is live state: the setter statements change it
// while a test runs, and the next query answers the new letter.
struct CTe {
    int id;
    int numero;
    QString situacao;
    int papel = 3; // the recipient takes the service
    // Null unless a test gives one; PRG #2765 then still answers one row, with a null ARQUIVO_CTE.
    QString xml = {};
};

// A transport that reads the attachments while the mail goes, as a mail server would.
struct LeitorAnexos : fiscal::MailTransport {
    // One entry per message in sending order, each holding its attachments' texts in the order of
    // the message.
    std::vector<QStringList> conteudos;
    // The files are read during the call itself, because the form may remove its temporary
    // attachments once the mail has gone; reading them after the send could find nothing.
    void send(const fiscal::MailMessage& m) override
    {
        QStringList lidos;
        for (const QString& anexo : m.attachments) {
            QFile arquivo(anexo);
            // A file that cannot be opened leaves a null string in its place, so the positions
            // still match the attachments and a missing file shows up in the comparison.
            lidos << (arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString());
        }
        conteudos.push_back(lidos);
    }
};

// Company 3's CT-e tab on the in-process form: the CT-e under key 15, every one ticked into key 1,
// each party of a CT-e an entity of its own (the recipient 700 + id with two invoicing addresses),
// the company's SMTP settings and password, the TX2 answering the header's key and one vehicle, the
// setters keeping the scripted situation, and the scripted CT-e component of state SP. The
// temporary folder is the scenario's own, so that a file found there (or missing) is its own.
class CenarioOperacoesCTe {
public:
    nativo_teste::PastaTemporaria temporaria;
    db::scripted::Server server;
    // Built on server, and so declared after it; members are destroyed in reverse order, which
    // lets the connection go first.
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscal;
    fiscal::ScopedFactory instalada { fiscal.factory() };
    // Kept here as well as in the fiscal server, so the tests can read conteudos after the mail
    // has gone.
    std::shared_ptr<LeitorAnexos> leitor = std::make_shared<LeitorAnexos>();
    QTemporaryDir pasta;
    QTemporaryDir xmls;
    // Takes its path from pasta, which therefore has to be declared above it.
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    // Agrees with the other clocks scripted below: SYSDATE answers the same 10:00, and the UTC
    // query 13:00, three hours ahead as the -03:00 zone of PRG #2673 requires. Change them
    // together.
    ui::FixedClock relogio { QDateTime(QDate(2025, 6, 2), QTime(10, 0)) };
    std::vector<CTe> ctes;
    // The CT-e ids ticked under key 1, kept by the two CLAUSULA_IN handlers and used by linhas to
    // filter the selection.
    std::vector<int> chave1;
    // Each endorsement asked for, as the CT-e id and whether it was for a cancellation, in the
    // order of the calls.
    std::vector<std::pair<double, bool>> averbacoes;
    ui::Component* donoDialogo = nullptr;
    // Null until abreAba; registraSeguradora and linhasLog dereference it without a check.
    TF_eDoc_Nativo* f = nullptr;

    CenarioOperacoesCTe()
    {
        database.Attach(connection);
        fiscal.state.xmlOutputFolder = xmls.path();
        // This is 213 days after the scenario's clock, far beyond the 50 notification days
        // answered for P.EDOC_HOST.
        fiscal.state.certificateExpiry = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        fiscal.clock = [] { return ui::Now().toUTC(); };
        fiscal.setMailTransport(leitor);
        // The list shows every CT-e; the selection those of key 1.
        server.addHandler("PRG #2601\\*", [this](db::scripted::Call&) { return linhas(false); });
        server.addHandler("PRG #2602\\*", [this](db::scripted::Call&) { return linhas(true); });
        // Only key 1 is tracked; a delete for another key is answered as done and leaves the
        // selection alone.
        server.addHandler("DELETE NORVA.CLAUSULA_IN", [this](db::scripted::Call& c) {
            if (c.value(QStringLiteral("Chave")).toInt() == 1)
                chave1.clear();
            return Answer::affected(1);
        });
        server.addHandler("INSERT INTO NORVA.CLAUSULA_IN", [this](db::scripted::Call& c) {
            // Duplicates are not filtered here. They do no harm, since linhas walks ctes and
            // merely asks whether an id is present, giving one row per CT-e.
            if (c.value(QStringLiteral("CHAVE")).toInt() == 1)
                chave1.push_back(c.value(QStringLiteral("DADOS")).toInt());
            return Answer::affected(1);
        });
        // One handler for each TX2 group; grupo is captured by value because the loop variable is
        // gone by the time a statement arrives.
        for (int g = 0; g < Grupo::kGrupos; ++g) {
            const auto grupo = Grupo(g);
            server.addHandler(QStringLiteral("PRG #%1\\*").arg(tx2::sql::cte::tag(grupo)),
                [this, grupo](db::scripted::Call& c) {
                    return tx2(grupo, c.value(QStringLiteral("ID_CTE")).toDouble());
                });
        }
        server.addHandler("PRG #2765", [this](db::scripted::Call& c) {
            return Answer::result({ { "ARQUIVO_CTE", FieldType::String } },
                std::vector<std::vector<QVariant>> { { de(c.value(QStringLiteral("ID_CTE")).toInt()).xml } });
        });
        // Only entities above 700 of company 3 have addresses, which means the recipients: CT-e 15
        // has entity 715 and gets two rows, while the other parties, numbered 100 to 500, get
        // none.
        server.addHandler("PRG #2766", [](db::scripted::Call& c) {
            std::vector<std::vector<QVariant>> r;
            if (c.value(QStringLiteral("CODIGO_EMPRESA")).toDouble() == 3.0
                && c.value(QStringLiteral("ID_ENTIDADE")).toDouble() > 700)
                for (const char* endereco : { "compras@cliente.com.br", "fiscal@cliente.com.br" })
                    r.push_back({ QString::fromLatin1(endereco), QStringLiteral("smtp.frigo.com.br"),
                        QStringLiteral("cte@frigo.com.br"), 587, QStringLiteral("cte"), 0 });
            return Answer::result(
                { { "EMAIL", FieldType::String }, { "SERVIDOR_SMTP", FieldType::String },
                    { "EMAIL_REMETENTE", FieldType::String }, { "PORTA_SMTP", FieldType::Integer },
                    { "USUARIO_AUT_SMTP", FieldType::String }, { "SMTP_SEM_TLS", FieldType::Integer } },
                r);
        });
        server.addResult("PRG #2767", { { "SENHA_EMAIL", FieldType::String } }, { { kSenha } });
        // Makes a handler that moves the CT-e of the bound ID_CTE to the given letter. The pointer
        // may be captured because the letters passed are string literals; an unknown id changes
        // nothing but still counts as one row.
        const auto situacao = [this](const char* letra) {
            return [this, letra](db::scripted::Call& c) {
                for (CTe& x : ctes)
                    if (x.id == c.value(QStringLiteral("ID_CTE")).toInt())
                        x.situacao = QString::fromLatin1(letra);
                return Answer::affected(1);
            };
        };
        server.addHandler("PRG #2612", situacao("P"));
        server.addHandler("PRG #2613", situacao("A"));
        server.addHandler("PRG #2675", situacao("C"));
        server.addHandler("PRG #2678", situacao("C"));
        // Reads the situation as it stands now, so after PRG #2675 has run this row already says
        // C.
        server.addHandler("PRG #2673", [this](db::scripted::Call& c) {
            const CTe& x = de(c.value(QStringLiteral("ID_CTE")).toInt());
            return Answer::result(
                { { "ID_CTE", FieldType::Float }, { "SITUACAO", FieldType::String },
                    { "CHAVE_ACESSO", FieldType::String }, { "CNPJ", FieldType::String },
                    { "PROTOCOLO", FieldType::String }, { "DATA_CANCELAMENTO_CTE", FieldType::String },
                    { "FUSO", FieldType::String } },
                std::vector<std::vector<QVariant>> { { double(x.id), x.situacao, chaveCTe(x.numero),
                    QStringLiteral("11222333000181"), QStringLiteral("135250000001234"),
                    QStringLiteral("02/06/2025 10:00:00"), QStringLiteral("-03:00") } });
        });
        server.addResult("PRG #2676", { { "FORA_SISTEMA", FieldType::Float } }, { { 0.0 } });
        // Columns without rows: the form can read the fields by name, yet finds no record.
        server.addResult("PRG #2670", { { "ID_CTE", FieldType::Float } }, {});
        server.addResult("PRG #2781", { { "ID_CTE", FieldType::Float } }, {});
        server.addResult("PRG #2121",
            { { "ID_MDFE", FieldType::Float }, { "SITUACAO_MDFE", FieldType::String },
                { "DESCRICAO_SITUACAO", FieldType::String } },
            {});
        server.addResult("PRG #2116", { { "QTD", FieldType::Integer } }, { { 0 } });
        server.addResult(
            "PRG #2130", { { "DESCRICAO", FieldType::String } }, { { QStringLiteral("Situação") } });
        server.addResult("P.EDOC_HOST",
            { { "CNPJ", FieldType::String }, { "EDOC_MOTIVOS_CONTINGENCIA", FieldType::String },
                { "VERSAO_CTE_MODAL", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float },
                { "ATIVA_CONTROLE_EPEC", FieldType::Integer },
                { "CONTROLE_EPEC_INTERVALO", FieldType::Integer },
                { "QTD_DIAS_NOTIFICACAO", FieldType::Integer }, { "ARQUIVO_LOGO", FieldType::String },
                { "ARQUIVO_RTM", FieldType::String } },
            { { QStringLiteral("11222333000181"), QStringLiteral("Falha na SEFAZ"), QStringLiteral("4.00"),
                3.0, 0, 0, 50, QString(), QString() } });
        server.addResult("UTILIZA_NFE",
            { { "UTILIZA_NFE", FieldType::Integer }, { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer },
                { "INTEGRA_SAFE_TRACE", FieldType::Integer } },
            { { 1, 0, 0 } });
        server.addResult("PERMITE_CONTIGENCIA_FSDA", { { "PERMITE", FieldType::Integer } }, { { 1 } });
        server.addResult(
            "FROM NORVA.CONFIG_NORVA", { { "CODIGO_PAIS_EMPRESA", FieldType::Integer } }, { { 1058 } });
        server.addResult(
            "SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { QStringLiteral("ANA") } });
        server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2025, 6, 2), QTime(10, 0)) } });
        server.addResult("SYS_EXTRACT_UTC", { { "DATA_HORA_UTC", FieldType::String } },
            { { QStringLiteral("2025-06-02T13:00:00") } });
        // These statements are only acknowledged; what they wrote has to be checked in the
        // server's log, as no scenario state changes.
        for (const char* bloco : {
                 "PRG #2645",
                 "PRG #2671",
                 "PRG #2672",
                 "PRG #2617",
             })
            server.addAffected(QString::fromLatin1(bloco), 1);
    }
    // The destructor body runs before the members are destroyed, so whatever the application frees
    // here can still use the database, the fiscal factory and the clock.
    ~CenarioOperacoesCTe() { ui::application().freeOwned(); }

    // Returns a reference into ctes, valid only until the vector grows. An unknown id gives the
    // static empty CT-e with id and number 0 instead of failing.
    const CTe& de(int id) const
    {
        for (const CTe& c : ctes)
            if (c.id == id)
                return c;
        static const CTe nenhum { 0, 0, {} };
        return nenhum;
    }

    // Each party of a CT-e is an entity of its own; the recipient's is 700 + id.
    Answer linhas(bool selecao)
    {
        std::vector<db::Column> colunas { { "ID_CTE", FieldType::Float },
            { "CODIGO_EMPRESA", FieldType::Float }, { "SERIE", FieldType::Integer },
            { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SITUACAO", FieldType::String },
            { "FORMA_EMISSAO", FieldType::Integer }, { "CHAVE_ACESSO", FieldType::String },
            { "CNPJ", FieldType::String }, { "SEL", FieldType::Integer },
            { "TOMADOR_PAPEL", FieldType::Integer } };
        // The order matters: index 3 is the recipient, both in the entity rule below and in the
        // default papel of CTe.
        const char* partes[] = { "REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "TOMADOR" };
        for (const char* p : partes) {
            colunas.push_back({ QString::fromLatin1(p) + QStringLiteral("_ID_ENTIDADE"), FieldType::Float });
            colunas.push_back(
                { QString::fromLatin1(p) + QStringLiteral("_RAZAO_SOCIAL"), FieldType::String });
        }
        std::vector<std::vector<QVariant>> r;
        for (const CTe& c : ctes) {
            if (selecao && std::find(chave1.begin(), chave1.end(), c.id) == chave1.end())
                continue;
            // The ten cells follow the ten fixed columns one for one; the loop then adds two per
            // party, as it did for the columns. A column added to one side must be added to the
            // other.
            std::vector<QVariant> linha { double(c.id), 3.0, 1, c.numero, c.situacao, 1, chaveCTe(c.numero),
                QStringLiteral("11222333000181"), 1, c.papel };
            for (int p = 0; p < 5; ++p) {
                // CT-e 15 gets 100, 200, 300, 715 and 500. Only the recipient's entity varies with
                // the CT-e; the TOMADOR cell stays 500 whatever papel says.
                linha.push_back(p == 3 ? 700.0 + c.id : 100.0 * (p + 1));
                linha.push_back(
                    QStringLiteral("%1 do CTe %2").arg(QString::fromLatin1(partes[p])).arg(c.numero));
            }
            r.push_back(linha);
        }
        return Answer::result(colunas, r);
    }

    // The statement binds the id, but the TX2 answer is built from the document number, hence the
    // lookup through de.
    Answer tx2(Grupo grupo, double id) { return cte_nativo::respostaTx2(grupo, de(int(id)).numero); }

    // The CT-e tab as gerenciarCTe leaves it, without showing the form; the insurer records each
    // endorsement asked of it.
    void abreAba()
    {
        f = cte_nativo::abreAbaCTe();
        // Has to follow the line above, because it sets a member of the form just opened.
        registraSeguradora();
    }
    void registraSeguradora()
    {
        // Stands in for the insurer's call and answers that no web service is used; the captured
        // this ties the form to the scenario's lifetime.
        f->averbacaoSeguradora = [this](double id, bool cancelamento) {
            averbacoes.emplace_back(id, cancelamento);
            TXMLAverbacao r;
            r.tipoRetorno = trNaoUtilizaWebService;
            return r;
        };
    }

    // Looks for the name between a dot and an opening parenthesis, so an operation whose name
    // merely contains nome is left out.
    QStringList operacoes(const QString& nome) const
    {
        QStringList r;
        for (const QString& l : fiscal.operations())
            if (l.contains(u'.' + nome + u'('))
                r << l;
        return r;
    }

    // Picks the log lines whose colour is exactly cor, in log order, so a test can compare all
    // errors or warnings at once.
    QStringList linhasLog(ui::TColor cor) const
    {
        QStringList r;
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.LineColor(i) == cor)
                r << f->RichProgresso.Line(i);
        return r;
    }
};

} // namespace operacoes_cte
