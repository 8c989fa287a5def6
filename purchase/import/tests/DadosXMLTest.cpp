// The supplier-XML import dialog driven as a clerk drives it: the manager's settings, the three
// ways in and their refusals, an NF-e asked of a local fake manager, the routing of every layout
// version to its generation, the checks before the mapping form is shown, the folder mode's file
// move and the folders kept between runs.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/support/GerenciadorEdoc.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/sys/Files.h"
#include "platform/sys/Registry.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Person.h"
#include "purchase/import/ImportacaoXMLFornecedor.h"
#include "purchase/import/U_Dados_XML_Novo.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchase/import/tests/LayoutAntigoFixture.h"
#include "testing/PeerFalso.h"

namespace {

using namespace mapeamento_teste;

// The fixtures' keys with their check digits mended, and the company's CNPJ as the register writes it.
const QString kNFe = kChaveNFe.left(43) + QLatin1Char('2');
const QString kCTe = kChaveCTe.left(43) + QLatin1Char('8');
const QString kCgcEmpresa = QStringLiteral("11.222.333/0003-43");

// A fixture document under a valid key, with its authorisation protocol (of the key given, the
// document's own by default).
QString processado(QString texto, bool nfe, const QString& chaveProtocolo = {})
{
    const QString antiga = nfe ? kChaveNFe : kChaveCTe;
    const QString chave = nfe ? kNFe : kCTe;
    // Replaces each occurrence, so the document's own identifier and any protocol already in the
    // fixture carry the same valid key.
    texto.replace(antiga, chave);
    const QString protocolo = nfe
        ? QStringLiteral(
            "<protNFe versao=\"4.00\"><infProt><chNFe>%1</chNFe><cStat>100</cStat></infProt></protNFe>")
        : QStringLiteral(
            "<protCTe versao=\"4.00\"><infProt><chCTe>%1</chCTe><cStat>100</cStat></infProt></protCTe>");
    const QString fim = nfe ? QStringLiteral("</nfeProc>") : QStringLiteral("</cteProc>");
    const QString elemento = nfe ? QStringLiteral("chNFe") : QStringLiteral("chCTe");
    // Some fixtures bring a protocol already; one is inserted before the closing tag only where
    // the key element is absent, so the document never gets two.
    if (!texto.contains(QLatin1Char('<') + elemento + QLatin1Char('>')))
        texto.replace(fim, protocolo.arg(chave) + fim);
    // Matches the whole element, not the bare key, so only the protocol changes and the document's
    // own identifier keeps its key. This is how a document and protocol that disagree are made.
    if (!chaveProtocolo.isEmpty())
        texto.replace(QStringLiteral("<%1>%2</%1>").arg(elemento, chave),
            QStringLiteral("<%1>%2</%1>").arg(elemento, chaveProtocolo));
    return texto;
}

QString nfeVersao(const char* versao)
{
    if (QLatin1String(versao) == QLatin1String("4.00"))
        return processado(nfe(), true);
    // Only 4.00 has a fixture of its own here. Any other version is the 3.10 document with its
    // version attribute rewritten, which is enough to test the routing but does not give the true
    // layout of that version.
    QString t = nfe310(QString());
    t.replace(QStringLiteral("versao=\"3.10\""), QStringLiteral("versao=\"%1\"").arg(QLatin1String(versao)));
    return processado(t, true);
}

// Versions 1.04 and 2.00 have their own fixtures; any other is the 4.00 document with the version
// attribute rewritten, so 3.00 differs from 4.00 in that attribute alone.
QString cteVersao(const char* versao)
{
    const QLatin1String v(versao);
    if (v == QLatin1String("1.04")) {
        OpcoesCTe104 o;
        o.tomador = QStringLiteral("<toma03><toma>3</toma></toma03>");
        return processado(cte104(o), false);
    }
    if (v == QLatin1String("2.00"))
        return processado(cte200(), false);
    QString t = cte();
    t.replace(QStringLiteral("versao=\"4.00\""), QStringLiteral("versao=\"%1\"").arg(v));
    return processado(t, false);
}

class DadosXML : public GeracaoAnteriorTeste<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> {
protected:
    test::PeerFalso manager;
    QTemporaryDir pasta;
    // Declared after pasta because its path lies inside it, and so released before the folder is
    // removed. Folders remembered by the dialog land here and not in the user's own settings.
    sys::ScopedRegistryRoot registro { pasta.filePath(QStringLiteral("registro")) };
    std::unique_ptr<TF_Dados_XML_Novo> dialogo;
    // Rows of NORVA_MAT.NOTA_ENTRADA by key: NOTA_ENTRADA and DATA_ENTRADA.
    std::map<QString, std::pair<double, QDate>> notas;
    QString cgcEmpresa = kCgcEmpresa;
    bool fornecedorCadastrado = true;
    // The manager settings row; a column left null names its message.
    std::map<QString, QVariant> parametros;

    DadosXML()
    {
        // The group holds a space and an ampersand on purpose, so that a request which failed to
        // encode it would show in the target. The port is the one the fake manager is listening
        // on.
        parametros = { { "XML_USUARIO", QStringLiteral("importador") },
            { "XML_HOST", QStringLiteral("127.0.0.1") }, { "XML_PORTA", QString::number(manager.porta()) },
            { "XML_GRUPO", QStringLiteral("grupo 1&2") }, { "XML_SENHA", QStringLiteral("s3cr3t") },
            { "EDOC_DELIMITADOR", QStringLiteral("|") } };
        // Reads parametros at the time of the query, which is why entries can still be added below
        // and blanked by a test. A column without an entry is answered as null; the two
        // contingency columns are so throughout this fixture.
        db.server.addHandler(
            QStringLiteral("FROM NORVA_NFE\\.PARAMETROS P\\s+JOIN NORVA_FIS\\.EMPRESA E"), [this](Call&) {
                std::vector<db::Column> colunas;
                Row linha;
                for (const char* c : { "XML_USUARIO", "XML_HOST", "XML_PORTA", "XML_GRUPO", "XML_SENHA",
                         "EDOC_SERIE_SCAN", "EDOC_MOTIVOS_CONTINGENCIA", "EDOC_DELIMITADOR", "CNPJ",
                         "IDENTIFICACAO_AMBIENTE_NFE", "UF" }) {
                    colunas.push_back(MapeamentoServidor::colunaTexto(c));
                    const auto v = parametros.find(QString::fromLatin1(c));
                    linha.push_back(v == parametros.end() ? QVariant() : v->second);
                }
                return Answer::result(colunas, { linha });
            });
        parametros["CNPJ"] = kCnpjEmpresa;
        parametros["IDENTIFICACAO_AMBIENTE_NFE"] = QStringLiteral("2");
        parametros["UF"] = QStringLiteral("RS");
        db.server.addHandler(QStringLiteral("^SELECT \\* FROM NORVA_MAT\\.NOTA_ENTRADA"), [this](Call& call) {
            const auto n = notas.find(call.value(QStringLiteral("CHAVE_ACESSO_NFE")).toString());
            // A key not in notas gives no rows, which means the document has not been imported
            // yet; that is the default for each test.
            std::vector<Row> linhas;
            if (n != notas.end())
                linhas.push_back({ n->second.first, n->second.second });
            return Answer::result(
                { { "NOTA_ENTRADA", FieldType::Float }, { "DATA_ENTRADA", FieldType::DateTime } }, linhas);
        });
        db.server.addHandler(QStringLiteral("^SELECT CGC FROM NORVA_FIS\\.EMPRESA"), [this](Call&) {
            return Answer::result({ MapeamentoServidor::colunaTexto("CGC") }, { { cgcEmpresa } });
        });
        db.server.addHandler(
            QStringLiteral("^SELECT F\\.CODIGO_FORNECEDOR, F\\.RAZAO_SOCIAL, E\\.UF"), [this](Call& call) {
                std::vector<Row> linhas;
                // Answers only for the issuer's CNPJ in the fixtures, so a look-up by some other
                // number finds no supplier.
                if (fornecedorCadastrado && call.value(QStringLiteral("CGC")).toString() == kCnpjEmitente)
                    linhas.push_back(
                        { 700.0, QStringLiteral("FAZENDA BOA VISTA LTDA"), QStringLiteral("SC") });
                return Answer::result({ MapeamentoServidor::colunaNumero("CODIGO_FORNECEDOR"),
                                          MapeamentoServidor::colunaTexto("RAZAO_SOCIAL"),
                                          MapeamentoServidor::colunaTexto("UF") },
                    linhas);
            });
        // Created after the rules, so that anything it asks of the database while being built
        // finds an answer.
        dialogo = std::make_unique<TF_Dados_XML_Novo>(nullptr);
    }

    // The dialog shown for company 3, the clerk's actions played on it, then closed; what the
    // actions are to meet (messages, forms) is expected by `espera`.
    using Espera = std::function<void()>;
    void importa(const std::function<void(TF_Dados_XML_Novo&)>& acoes, const Espera& espera = {})
    {
        // The host runs this when the dialog is shown. Close has to come last: it ends the modal
        // showing and lets ImportaXML return to the test.
        host.expectForm(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form&) {
            acoes(*dialogo);
            dialogo->Close();
        });
        // Queued behind the dialog's own expectation, in the order in which the boxes and forms
        // will appear, and before ImportaXML, which does not return until all of them have been
        // met.
        if (espera)
            espera();
        dialogo->ImportaXML(nullptr, 3);
    }
    // Leaves the kind untouched, relying on the NF-e being what the dialog starts with.
    void porChave(const QString& chave, const Espera& espera = {})
    {
        importa(
            [&](TF_Dados_XML_Novo& d) {
                ui::person::fill(d.edt_ChaveAcesso, chave);
                ui::person::click(d.B_Importa);
            },
            espera);
    }
    // The kind is chosen before the field is filled, because a change of kind rewrites the field:
    // the test of the kept folders sees it emptied on the way back to NF-e.
    void porArquivo(const QString& arquivo, const Espera& espera = {})
    {
        importa(
            [&](TF_Dados_XML_Novo& d) {
                ui::person::choose(d.RGPTIPO, 1);
                ui::person::fill(d.edt_ChaveAcesso, arquivo);
                ui::person::click(d.B_Importa);
            },
            espera);
    }
    QString arquivo(const QString& nome, const QString& texto)
    {
        const QString caminho = pasta.filePath(nome);
        // Makes the parents too, so a name such as "entrada/x.xml" can be given without preparing
        // the folder.
        sys::makeFolders(QFileInfo(caminho).absolutePath());
        sys::writeTextFile(caminho, texto);
        return caminho;
    }
    void responde(const QString& texto, int status = 200) { manager.responde(texto.toStdString(), status); }
    // What the client itself says of the manager's refusal of a request to the path.
    QString textoDaRecusa(const QString& caminho)
    {
        // Sends a real request, so it counts among those the manager has received; the DANFE test
        // allows for that. An empty result means that the manager did not refuse.
        try {
            net::Client cliente(manager.url());
            cliente.send(net::Request::get(caminho));
        } catch (const net::Error& e) {
            return e.text();
        }
        return {};
    }
    // A box of the text, answered OK.
    Espera mensagem(const QString& texto, ui::MsgDlgType tipo = ui::mtError)
    {
        // Only prepares the expectation; importa runs it later. Text and type are therefore
        // captured by copy, as the caller's temporaries are gone by then in some uses.
        return [this, texto, tipo] { host.expectMessage(texto, ui::mrOk, tipo); };
    }
    Espera mapeamento(const char* classe)
    {
        // The form is answered with Cancel as soon as it shows, so the import goes as far as
        // opening it and nothing is saved.
        return [this, classe] { host.expectForm(QString::fromLatin1(classe), ui::mrCancel); };
    }
    // The refusal of a document whose key is not its own.
    static QString chaveNaoConfere(const QString& documento, const QString& protocolo)
    {
        return QStringLiteral("A chave de acesso do documento (%1) não confere com a do seu protocolo de "
                              "autorização (%2), ou o seu dígito verificador não confere.")
            .arg(documento, protocolo);
    }
};

TEST_F(DadosXML, TheManagerSettingsAreCheckedInOrderBeforeTheDialogShows)
{
    const struct {
        const char* coluna;
        const char* mensagem;
    } casos[] = {
        { "XML_HOST", "Atenção! Host não configurado!" },
        { "XML_PORTA", "Atenção! Porta não configurada!" },
        { "XML_GRUPO", "Atenção! Grupo não configurado!" },
        { "XML_USUARIO", "Atenção! Usuario não configurado!" },
        { "XML_SENHA", "Atenção! Senha não configurada!" },
        { "EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        const auto guardado = parametros;
        // Every later setting is missing too: the first in the order names the message.
        bool depois = false;
        // Blanks the setting under test and those after it. For XML_GRUPO, host and port stay
        // while group, user, password and delimiter go, so a check made out of order would name
        // the wrong one.
        for (const auto& outro : casos) {
            depois = depois || QLatin1String(outro.coluna) == QLatin1String(c.coluna);
            if (depois)
                parametros[QString::fromLatin1(outro.coluna)] = QVariant();
        }
        try {
            // No form is expected here: the refusal has to come as an exception, before there is a
            // dialog to show.
            dialogo->ImportaXML(nullptr, 3);
            ADD_FAILURE() << "no refusal";
        } catch (const core::ModuleError& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.mensagem));
        }
        // Puts the settings back, as the next case needs the earlier ones present.
        parametros = guardado;
    }
    EXPECT_EQ(manager.pedidos(), 0);
}

TEST_F(DadosXML, EachWayInRefusesWhatIsMissingWithItsMessage)
{
    const QString pastaXML = pasta.filePath(QStringLiteral("xml"));
    sys::makeFolders(pastaXML);
    // Each case fills whatever its mode checks before the point of refusal, so the message can
    // only come from the one value that is missing or wrong. The last passes all the form checks
    // and fails on the search, since pastaXML exists but is empty.
    const struct {
        const char* nome;
        int tipo; // 0 NF-e, 1 CT-e file, 2 CT-e folder
        QString principal, chave, backup;
        const char* mensagem;
        ui::MsgDlgType tipoMensagem;
    } casos[] = {
        { "empty key", 0, QStringLiteral("   "), {}, {},
            "É necessário informar uma chave de acesso! Por favor Verifique!", ui::mtWarning },
        { "key of bad check digit", 0, kNFe.left(43) + QLatin1Char('9'), {}, {},
            "Informe uma chave válida! Por favor Verifique!", ui::mtWarning },
        { "empty file", 1, {}, {}, {},
            "É necessário informar um arquivo XML CTe válido! Por favor Verifique!", ui::mtWarning },
        { "missing file", 1, pasta.filePath(QStringLiteral("nada")), {}, {}, "Arquivo Inexistente !",
            ui::mtError },
        { "empty folder", 2, {}, kCTe, pastaXML, "É necessário informar o caminho! Por favor Verifique!",
            ui::mtWarning },
        { "empty backup", 2, pastaXML, kCTe, {},
            "É necessário informar o caminho de backup dos arquivos! Por favor Verifique!", ui::mtWarning },
        { "empty folder key", 2, pastaXML, {}, pastaXML,
            "É necessário informar a chave a ser localizada! Por favor Verifique!", ui::mtWarning },
        { "43 digits", 2, pastaXML, kCTe.left(43), pastaXML, "Informe uma chave válida! Por favor Verifique!",
            ui::mtWarning },
        { "no file of the key", 2, pastaXML, kCTe, pasta.filePath(QStringLiteral("backup")),
            "Arquivo xml não encontrado!", ui::mtWarning },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        importa(
            [&](TF_Dados_XML_Novo& d) {
                // Values are set directly instead of through ui::person, so one routine can fill
                // fields that the current mode does not show, such as the backup folder.
                d.RGPTIPO.SetItemIndex(c.tipo == 0 ? 0 : 1);
                d.RGTipoImportacao.SetItemIndex(c.tipo == 2 ? 1 : 0);
                d.edt_ChaveAcesso.SetText(c.principal);
                d.edtChaveAcesso.SetText(c.chave);
                d.edtCaminhoBackup.SetText(c.backup);
                ui::person::click(d.B_Importa);
            },
            mensagem(QString::fromUtf8(c.mensagem), c.tipoMensagem));
    }
    // No key of the wrong form reached the manager, and each refusal was told once.
    EXPECT_EQ(manager.pedidos(), 0);
    // Each case shows two things, the dialog and its message, so nine cases give 18. A refusal
    // told twice would raise the count.
    EXPECT_EQ(host.shown().size(), 2 * std::size(casos));
}

TEST_F(DadosXML, AnNFeIsAskedOfTheManagerByItsKeyWithTheThreeLinesAndTheLogin)
{
    responde(nfeVersao("4.00"));
    porChave(kNFe, mapeamento("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"));
    ASSERT_EQ(manager.pedidos(), 1);
    const auto pedido = manager.ultimo();
    EXPECT_EQ(pedido.method, "GET");
    EXPECT_EQ(pedido.path, "/ManagerAPIWeb/nfe/xml");
    // In the query string the group's space becomes "+" and its ampersand "%26"; left bare, the
    // ampersand would end the parameter and the manager would read the group as "grupo 1".
    EXPECT_EQ(pedido.target,
        ("/ManagerAPIWeb/nfe/xml?ChaveNota=" + kNFe + "&encode=true&grupo=grupo+1%262&cnpj=" + kCnpjEmpresa)
            .toStdString());
    EXPECT_EQ(pedido.header("encode"), "true");
    EXPECT_EQ(pedido.header("cnpj"), kCnpjEmpresa.toStdString());
    // Headers need no URL encoding, so here the group travels as it is written in the settings.
    EXPECT_EQ(pedido.header("grupo"), "grupo 1&2");
    EXPECT_EQ(
        pedido.header("Authorization"), "Basic " + QByteArray("importador:s3cr3t").toBase64().toStdString());
    EXPECT_EQ(pedido.header("Cookie"), "");
}

TEST_F(DadosXML, TheManagersErrorRepliesAreToldOnce)
{
    // The replies are split at the configured "|". The message is all that follows the second
    // delimiter, so the closing "|" of the second case stays in it. A reply without delimiters is
    // shown whole, and the word "exception" is recognised in lower case too.
    const struct {
        const char* nome;
        QString corpo;
        QString mensagem;
        ui::MsgDlgType tipo;
        QString titulo;
    } casos[] = {
        { "not found", QStringLiteral("ERRO|br.EspdManNfeHandleNotFoundException|nota"),
            importacao_xml::textoNaoEncontrada(), ui::mtWarning, {} },
        { "other exception",
            QStringLiteral("ERRO|java.lang.IllegalStateException|Grupo grupo 1&2 sem acesso|"),
            QStringLiteral("Grupo grupo 1&2 sem acesso|"), ui::mtError,
            QStringLiteral("Erro ao importar XML") },
        { "lower-case exception", QStringLiteral("falha: exception sem campos"),
            QStringLiteral("falha: exception sem campos"), ui::mtError,
            QStringLiteral("Erro ao importar XML") },
        { "another document", processado(nfe(), true, kCTe), chaveNaoConfere(kNFe, kCTe), ui::mtError,
            QStringLiteral("Erro ao importar XML") },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        responde(c.corpo);
        porChave(kNFe, mensagem(c.mensagem, c.tipo));
        // The reply for a document not found has no title to compare, so its case leaves this
        // empty.
        if (!c.titulo.isEmpty()) {
            EXPECT_EQ(host.shown().back().caption, c.titulo);
        }
    }
    // One dialog and one box for each reply; an error reported again further up would add to the
    // count.
    EXPECT_EQ(host.shown().size(), 2 * std::size(casos));
}

TEST_F(DadosXML, AManagerThatRefusesTheLoginIsToldInOneBox)
{
    manager.responde("Unauthorized", 401);
    // What the client itself says of the refusal.
    QString recusa;
    // The expected text is obtained by sending the same request with the same client, so the test
    // does not depend on how the client words a 401.
    try {
        net::Client cliente(QStringLiteral("http://127.0.0.1:%1").arg(manager.porta()));
        cliente.send(net::Request::get(
            importacao_xml::caminhoXMLNFe(kNFe, QStringLiteral("grupo 1&2"), kCnpjEmpresa)));
    } catch (const net::Error& e) {
        recusa = e.text();
    }
    // An empty text would mean that the request was accepted, and the comparison below would then
    // prove nothing.
    ASSERT_FALSE(recusa.isEmpty());
    porChave(kNFe, mensagem(recusa));
    EXPECT_EQ(host.shown().back().caption, QStringLiteral("Erro ao importar XML"));
    // The login goes with the request, so the test makes sure that the password does not find its
    // way into the box.
    EXPECT_FALSE(host.shown().back().text.contains(QStringLiteral("s3cr3t")));
}

TEST_F(DadosXML, EveryVersionOfEveryKindOpensItsGeneration)
{
    // The version number alone does not decide: 2.00 opens the first generation for an NF-e and
    // the second for a CT-e.
    const struct {
        bool nfe;
        const char* versao;
        const char* classe;
    } casos[] = {
        { true, "2.00", "TF_Nota_Entrada_DE_PARA_Produtos" },
        { true, "3.10", "TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo" },
        { true, "4.00", "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo" },
        { false, "1.04", "TF_Nota_Entrada_DE_PARA_Produtos" },
        { false, "2.00", "TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo" },
        { false, "3.00", "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo" },
        { false, "4.00", "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nfe ? "NF-e " : "CT-e ") + c.versao);
        // Declared inside the loop so that each version starts from zero; if the form never
        // opened, the comparisons after the import would fail rather than see the previous values.
        double empresa = 0, fornecedor = 0;
        QString chave;
        const Espera aberto = [&] {
            host.expectForm(QString::fromLatin1(c.classe), [&](ui::Form& f) {
                // The cast is by reference and throws when it fails, so this also requires the
                // older generations to be derived from the V3 form. The values are copied out here
                // because the form is gone once the import returns.
                auto& m = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(f);
                empresa = m.CodigoEmpresa;
                fornecedor = m.codigo_fornecedor;
                chave = m.nChaveAcesso;
                f.SetModalResult(ui::mrCancel);
            });
        };
        if (c.nfe) {
            responde(nfeVersao(c.versao));
            porChave(kNFe, aberto);
        } else {
            porArquivo(arquivo(QStringLiteral("cte.xml"), cteVersao(c.versao)), aberto);
        }
        EXPECT_EQ(empresa, 3);
        EXPECT_EQ(fornecedor, 700);
        EXPECT_EQ(chave, c.nfe ? kNFe : kCTe);
        // Released once shown.
        EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
        // All three pointers are checked for each version, not just that of the form expected, so
        // a form left over from an earlier round would show as well.
        EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V2_Novo, nullptr);
        EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos, nullptr);
    }
    // A version no generation reads.
    responde(nfeVersao("3.00"));
    // NF-e 3.00 is refused even though a CT-e of the same number is accepted above.
    porChave(kNFe,
        mensagem(
            QStringLiteral(
                "Versão de XML não suportada! Apenas permitida versão 2.00, 3.10 e 4.00 do layout da NFe!"),
            ui::mtWarning));
}

TEST_F(DadosXML, AKeyAlreadyImportedIsRefusedForAnNFeAndACTe)
{
    // The numbers are stored as doubles and must appear in the message without decimals, as
    // "4711", with the date as day, month and year.
    notas[kNFe] = { 4711, QDate(2024, 5, 9) };
    notas[kCTe] = { 880, QDate(2024, 5, 8) };
    const QString texto = QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada "
                                         "no sistema\r\rDocumento: %1\rData de "
                                         "Entrada: %2");
    // The manager still delivers the document here; the refusal comes from the row found for its
    // key, not from the request.
    responde(nfeVersao("4.00"));
    porChave(kNFe, mensagem(texto.arg(QStringLiteral("4711"), QStringLiteral("09/05/2024"))));
    porArquivo(arquivo(QStringLiteral("cte.xml"), cteVersao("4.00")),
        mensagem(texto.arg(QStringLiteral("880"), QStringLiteral("08/05/2024"))));
    EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
}

TEST_F(DadosXML, TheRecipientAndTheSupplierAreCheckedOnEveryRoad)
{
    const struct {
        const char* nome;
        QString cgc;
        bool fornecedor;
        const char* mensagem;
        const char* titulo;
    } casos[] = {
        { "another company", QStringLiteral("99.888.777/0001-66"), true,
            "CNPJ do Destinatário da Nota não confere com a Empresa selecionada.", "Erro" },
        { "no supplier", kCgcEmpresa, false, "Fornecedor não cadastrado", "Importação XML" },
    };
    for (const auto& c : casos) {
        // Both kinds are run with the same expectation, so a check added to only one of the two
        // roads would fail here.
        for (const bool nfe : { true, false }) {
            SCOPED_TRACE(std::string(c.nome) + (nfe ? " NF-e" : " CT-e"));
            cgcEmpresa = c.cgc;
            fornecedorCadastrado = c.fornecedor;
            // The supplier flag also picks the type of box: it is true for the wrong company, told
            // as an error, and false for the missing supplier, told as information.
            const Espera espera
                = mensagem(QString::fromUtf8(c.mensagem), c.fornecedor ? ui::mtError : ui::mtInformation);
            if (nfe) {
                responde(nfeVersao("4.00"));
                porChave(kNFe, espera);
            } else {
                porArquivo(arquivo(QStringLiteral("cte.xml"), cteVersao("4.00")), espera);
            }
            EXPECT_EQ(host.shown().back().caption, QString::fromUtf8(c.titulo));
            EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
        }
    }
}

TEST_F(DadosXML, ACTeFileWhoseKeyIsNotItsOwnIsRefused)
{
    // The same 43 digits with a last digit of 1, where the valid key ends in 8.
    const QString digitoErrado = kCTe.left(43) + QLatin1Char('1');
    const struct {
        QString texto;
        QString mensagem;
    } casos[] = {
        // The protocol names another document.
        { processado(cte(), false, kNFe), chaveNaoConfere(kCTe, kNFe) },
        // The check digit does not hold.
        { processado(cte(), false).replace(kCTe, digitoErrado), chaveNaoConfere(digitoErrado, digitoErrado) },
    };
    // In the second case document and protocol agree with each other, both carrying the wrong
    // digit. The message therefore names the same key twice, and only the digit check can have
    // refused it.
    for (const auto& c : casos) {
        porArquivo(arquivo(QStringLiteral("cte.xml"), c.texto), mensagem(c.mensagem));
        EXPECT_EQ(host.shown().back().caption, QStringLiteral("Erro ao Recuperar XML do Cte! "));
    }
}

TEST_F(DadosXML, TheFolderModeTakesTheLastMatchAndMovesItOnceTheInvoiceIsSaved)
{
    const QString origem = pasta.filePath(QStringLiteral("entrada"));
    const QString backup = pasta.filePath(QStringLiteral("lidos/2024/05"));
    const QString nome = QStringLiteral("b-") + kCTe + QStringLiteral("-procCTe.xml");
    // This file also has the key in its name, but its protocol names another document. Were it
    // picked instead of the later one, the import would be refused and the mapping form would not
    // open, so the opening itself proves the choice.
    const QString primeiro = arquivo(
        QStringLiteral("entrada/a-") + kCTe + QStringLiteral(".xml"), processado(cte(), false, kNFe));
    const QString ultimo = arquivo(QStringLiteral("entrada/") + nome, cteVersao("4.00"));
    arquivo(QStringLiteral("entrada/outro.xml"), QStringLiteral("<x/>"));
    // Read before the run, to compare the moved file byte for byte.
    const QByteArray bytes = sys::readFileBytes(ultimo);
    importa(
        [&](TF_Dados_XML_Novo& d) {
            // The order follows the clerk's: the kind, then the mode, then the fields, since
            // changing the kind or mode changes what the first field holds.
            ui::person::choose(d.RGPTIPO, 1);
            ui::person::choose(d.RGTipoImportacao, 1);
            ui::person::fill(d.edt_ChaveAcesso, origem);
            ui::person::fill(d.edtChaveAcesso, kCTe);
            ui::person::fill(d.edtCaminhoBackup, backup);
            ui::person::click(d.B_Importa);
        },
        mapeamento("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"));
    // The backup folder is made with its parents; nothing moves while no invoice was saved.
    EXPECT_TRUE(sys::folderExists(backup));
    // Only the file name is kept, without its folder.
    EXPECT_EQ(dialogo->ArquivoEncontrado, nome);
    EXPECT_TRUE(sys::fileExists(ultimo));
    // The save's move: written to the backup folder as it was, then the source deleted.
    dialogo->moverXML();
    // Called directly, since the form above was cancelled and no save took place to trigger the
    // move.
    EXPECT_FALSE(sys::fileExists(ultimo));
    EXPECT_EQ(sys::readFileBytes(backup + QLatin1Char('/') + nome), bytes);
    // Only the chosen file moves; the other match for the key stays where it was.
    EXPECT_TRUE(sys::fileExists(primeiro));
}

// The first generation reaches the list form, and the dialog's key, only through the dialog's side
// that it is given: the list costs the items of the saved invoice; the key is cleared where the
// clerk typed it (the file name; in folder mode the key looked for, the folder staying).
TEST_F(DadosXML, TheFirstGenerationReachesTheListAndTheKeyThroughTheDialogsSide)
{
    // Takes the place of the list form and records the calls that reach it, so the test can tell
    // that they were passed on by the dialog.
    class Lista : public ListaNotasMapeamento {
    public:
        QStringList chamadas;
        void DefineNumeroTitulo(const QString&) override { }
        void AtualizaCustoUnitarioItens(double nota, const CustoItem& custo) override
        {
            // The calculation is handed over as a callable, and the list needs one it can actually
            // call.
            EXPECT_TRUE(custo);
            chamadas << QStringLiteral("custo unitario %1").arg(nota);
        }
    } lista;
    // The dialog belongs to the fixture and outlives this local object, so the pointer is cleared
    // at the end of the test.
    dialogo->ListaNotas = &lista;
    const QString origem = pasta.filePath(QStringLiteral("entrada"));
    // CT-e 1.04 is what leads to the first generation of the form.
    const QString documento
        = arquivo(QStringLiteral("entrada/") + kCTe + QStringLiteral(".xml"), cteVersao("1.04"));
    const auto pelaLista = [&](ui::Form& f) {
        auto& m = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos&>(f);
        ASSERT_NE(m.ListaNotas, nullptr);
        // Goes through the interface the form was given, as its own code would after a save; the
        // calculation passed is an empty one, because only the passing on is tested.
        m.ListaNotas->AtualizaCustoUnitarioItens(9001, [](db::Dataset&, db::Dataset&, EstadoItemCusto&) {});
        m.ListaNotas->LimpaChaveAcesso();
        f.SetModalResult(ui::mrCancel);
    };
    importa(
        [&](TF_Dados_XML_Novo& d) {
            ui::person::choose(d.RGPTIPO, 1);
            ui::person::fill(d.edt_ChaveAcesso, documento);
            ui::person::click(d.B_Importa);
            // Checked while the dialog is still open, straight after the import returns and before
            // importa closes it.
            EXPECT_EQ(d.edt_ChaveAcesso.Text(), QString());
        },
        [&] { host.expectForm(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos"), pelaLista); });
    importa(
        [&](TF_Dados_XML_Novo& d) {
            ui::person::choose(d.RGPTIPO, 1);
            ui::person::choose(d.RGTipoImportacao, 1);
            ui::person::fill(d.edt_ChaveAcesso, origem);
            ui::person::fill(d.edtChaveAcesso, kCTe);
            ui::person::fill(d.edtCaminhoBackup, pasta.filePath(QStringLiteral("lidos")));
            ui::person::click(d.B_Importa);
            // In folder mode the same call clears another field: the key looked for goes, and the
            // folder in the first field stays for the next document.
            EXPECT_EQ(d.edtChaveAcesso.Text(), QString());
            EXPECT_EQ(d.edt_ChaveAcesso.Text(), origem);
        },
        [&] { host.expectForm(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos"), pelaLista); });
    // One call from each of the two imports, file mode and folder mode.
    EXPECT_EQ(lista.chamadas, (QStringList { "custo unitario 9001", "custo unitario 9001" }));
    // Nothing was saved: the file stays in its folder.
    EXPECT_TRUE(sys::fileExists(documento));
    dialogo->ListaNotas = nullptr;
}

TEST_F(DadosXML, TheFoldersAreKeptBetweenRuns)
{
    const QString origem = pasta.filePath(QStringLiteral("entrada"));
    const QString backup = pasta.filePath(QStringLiteral("lidos"));
    importa(
        [&](TF_Dados_XML_Novo& d) {
            ui::person::choose(d.RGPTIPO, 1);
            ui::person::choose(d.RGTipoImportacao, 1);
            // Each button asks for a folder, and the answers below are queued in the order of
            // these clicks.
            ui::person::click(d.btnImportacaoPasta);
            ui::person::click(d.btnCaminhoBackup);
        },
        [&] {
            host.expectFolder(origem);
            host.expectFolder(backup);
        });
    // Another dialog, as in the module's next run.
    dialogo = std::make_unique<TF_Dados_XML_Novo>(nullptr);
    // No folder is chosen this time, so the paths found can only have come from what the first
    // dialog stored in the fixture's registry.
    importa([&](TF_Dados_XML_Novo& d) {
        ui::person::choose(d.RGPTIPO, 1);
        EXPECT_EQ(d.lblComando.Caption(), QStringLiteral("Arquivo XML"));
        ui::person::choose(d.RGTipoImportacao, 1);
        EXPECT_EQ(d.lblComando.Caption(), QStringLiteral("Caminho"));
        EXPECT_EQ(d.edt_ChaveAcesso.Text(), origem);
        EXPECT_EQ(d.edtCaminhoBackup.Text(), backup);
        // Going back to NF-e empties the shared field, so that a folder path is not left standing
        // as an access key.
        ui::person::choose(d.RGPTIPO, 0);
        EXPECT_EQ(d.edt_ChaveAcesso.Text(), QString());
        EXPECT_FALSE(d.edtCaminhoBackup.Visible());
    });
}

TEST_F(DadosXML, TheDeveloperModeNeedsTheInstallationsLeave)
{
    const QString documento = arquivo(QStringLiteral("nfe-local.xml"), nfeVersao("4.00"));
    const auto modo = [&](TF_Dados_XML_Novo& d) {
        // The same keys switch the mode on and off; the caption tells which state was reached.
        ui::person::press(d.edt_ChaveAcesso, QStringLiteral("Ctrl+Shift+M"));
        return d.Caption();
    };
    // Without the environment variable the shortcut changes nothing, and the caption stays as it
    // was.
    importa([&](TF_Dados_XML_Novo& d) { EXPECT_EQ(modo(d), QStringLiteral("Dados XML")); });

    qputenv("NORVA_XML_MODO_DESENVOLVEDOR", "1");
    importa(
        [&](TF_Dados_XML_Novo& d) {
            EXPECT_EQ(modo(d), QStringLiteral("Dados XML - Modo Desenvolvedor Ativado"));
            // Cuts off ".xml", leaving "nfe-local". The import still finds the file, so the
            // extension is supplied when it is missing.
            ui::person::fill(d.edt_ChaveAcesso, documento.chopped(4));
            ui::person::click(d.B_Importa);
            EXPECT_EQ(modo(d), QStringLiteral("Dados XML"));
        },
        mapeamento("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"));
    // The variable belongs to the whole process and would otherwise stay set for the tests that
    // follow.
    qunsetenv("NORVA_XML_MODO_DESENVOLVEDOR");
    // In this mode the NF-e is read from the local file, so the manager is never asked.
    EXPECT_EQ(manager.pedidos(), 0);
    // Shown again, the dialog starts outside the mode.
    importa([&](TF_Dados_XML_Novo& d) { EXPECT_FALSE(d.ModoDesenvolvedor()); });
}

TEST_F(DadosXML, TheFirstGenerationsDanfeIsAskedOfTheManagerThroughTheDialogsClient)
{
    // The user's private temporary folder is this test's own.
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(pasta.filePath(QStringLiteral("tmp"))));
    sys::makeFolders(pasta.filePath(QStringLiteral("tmp")));
    sys::RecordingShellHost shell;
    // Installed for this scope, so that opening the PDF is recorded instead of starting a viewer.
    const sys::ScopedShellHost shellInstalado { shell };
    const QString arquivo = RetornaDiretorioTemp() + kNFe + QStringLiteral(".pdf");

    // The three answers follow the path of a print: the document itself, then a text reply with
    // the address of the PDF, then the PDF's bytes at that address.
    manager.respondeEm("/ManagerAPIWeb/nfe/xml", nfeVersao("2.00").toStdString(), 200, "text/plain");
    manager.respondeEm("/ManagerAPIWeb/nfe/imprime",
        QStringLiteral("%1/danfe/%2.pdf").arg(manager.url(), kNFe).toStdString(), 200, "text/plain");
    manager.respondeEm("/danfe/", "%PDF-1.4 DANFE", 200, "application/pdf");
    // The clerk clicks "DANFE" twice: the manager answers the first, and refuses the second.
    QString recusa;
    porChave(kNFe, [&] {
        host.expectForm(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos"), [&](ui::Form& f) {
            auto& m = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos&>(f);
            ui::person::click(m.btnPreview);
            // Switched while the form is still open, between the two clicks, so the same form
            // meets both a success and a refusal.
            manager.respondeEm("/ManagerAPIWeb/nfe/imprime", "Servico indisponivel", 503, "text/plain");
            // Removes the first click's file, so that its absence at the end shows that the
            // refused click wrote nothing.
            QFile::remove(arquivo);
            recusa = textoDaRecusa(
                QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + kNFe + QStringLiteral("&Url=1"));
            const std::size_t caixas = host.shown().size();
            // The count taken just before shows that the refusal brings up one box and no more.
            host.expectMessage(recusa, ui::mrOk, ui::mtError);
            ui::person::click(m.btnPreview);
            EXPECT_EQ(host.shown().size(), caixas + 1);
            f.SetModalResult(ui::mrCancel);
        });
    });
    // Tells a variable that was not set from one with a value, so that an unset TMPDIR is not put
    // back as an empty one.
    if (tmpAntes.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpAntes);

    const auto pedidos = manager.recebidos();
    // The requests are, in order, the XML, the first print request, the PDF, the request made by
    // textoDaRecusa, and the refused second click.
    ASSERT_EQ(pedidos.size(), 5u);
    // The print request carries the key asked, the dialog's three header lines and its login.
    const auto& impressao = pedidos[1];
    EXPECT_EQ(impressao.target, ("/ManagerAPIWeb/nfe/imprime?ChaveNota=" + kNFe + "&Url=1").toStdString());
    EXPECT_EQ(impressao.header("encode"), "true");
    EXPECT_EQ(impressao.header("cnpj"), kCnpjEmpresa.toStdString());
    EXPECT_EQ(impressao.header("grupo"), "grupo 1&2");
    EXPECT_EQ(impressao.header("Authorization"),
        "Basic " + QByteArray("importador:s3cr3t").toBase64().toStdString());
    EXPECT_EQ(pedidos[2].target, ("/danfe/" + kNFe + ".pdf").toStdString());
    // The refused request: no download follows, nothing is opened again, and the login is not told.
    EXPECT_EQ(pedidos[4].path, "/ManagerAPIWeb/nfe/imprime");
    // Two clicks but a single opening: the one that followed the successful download.
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].verb, sys::RecordingShellHost::Verb::Open);
    EXPECT_EQ(shell.requests[0].path, arquivo);
    EXPECT_TRUE(arquivo.startsWith(pasta.filePath(QStringLiteral("tmp"))));
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(recusa.contains(QStringLiteral("503")));
    EXPECT_FALSE(recusa.contains(QStringLiteral("s3cr3t")));
}

TEST(ImportacaoXMLFornecedor, TheServerAddressTheKeyAndTheErrorRepliesFollowTheManagersRules)
{
    using namespace importacao_xml;
    EXPECT_EQ(enderecoServidor(QStringLiteral("HTTP://gerenciador"), QStringLiteral("8080")),
        QStringLiteral("http://HTTP://gerenciador:8080"));
    EXPECT_EQ(enderecoServidor(QStringLiteral(" https://gerenciador"), QStringLiteral("443")),
        QStringLiteral(" https://gerenciador:443"));
    EXPECT_EQ(enderecoServidor(QStringLiteral("10.0.0.5"), QStringLiteral("80")),
        QStringLiteral("http://10.0.0.5:80"));

    EXPECT_TRUE(chaveAcessoValida(kNFe));
    // Four ways to be invalid: the fixture's key with its wrong check digit, one digit short, one
    // digit too many, and a letter in the last place.
    for (const QString& c :
        { kChaveNFe, kNFe.left(43), kNFe + QLatin1Char('0'), kNFe.left(43) + QLatin1Char('x') })
        EXPECT_FALSE(chaveAcessoValida(c)) << c.toStdString();

    // A reply without the word "exception" is no error, and gives an empty result rather than an
    // empty message.
    EXPECT_FALSE(erroRetorno(QStringLiteral("<nfeProc/>"), QStringLiteral("|")));
    // The delimiter is the one configured, here ";", and the third field is taken as the message.
    // Where there are no fields, as in the next check, the whole reply is.
    EXPECT_EQ(erroRetorno(QStringLiteral("a;b;EXCEPTION c"), QStringLiteral(";"))->mensagem,
        QStringLiteral("EXCEPTION c"));
    EXPECT_EQ(erroRetorno(QStringLiteral("Exception sem campo"), QStringLiteral("#"))->mensagem,
        QStringLiteral("Exception sem campo"));

    // Accents are folded to plain letters, the ampersand becomes "e", the ordinal sign is dropped
    // and the outer spaces are trimmed.
    EXPECT_EQ(retiraCaracteres(QStringLiteral(" Ação & Cia nº 5 ")), QStringLiteral("Acao e Cia n 5"));
    // The dot in the folder "a.b" must not pass for an extension of the file. An extension already
    // there is accepted in capitals and not added again.
    EXPECT_EQ(comExtensaoXML(QStringLiteral("/tmp/a.b/nota")), QStringLiteral("/tmp/a.b/nota.xml"));
    EXPECT_EQ(comExtensaoXML(QStringLiteral("nota.XML")), QStringLiteral("nota.XML"));
}

} // namespace
