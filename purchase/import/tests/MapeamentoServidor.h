/*
 * Plays the database for a form under test. A test fills the public maps and lists of the server,
 * then runs the form. Each statement sent over the scripted connection is matched by a regular
 * expression to a handler, which builds its rows from those fields at that moment, so a field
 * changed between two statements changes the next answer. Where several patterns fit one statement
 * the order of registration decides, which is why look-ups by lists of keys are registered before
 * single ones. The document builders share their CNPJs and access keys with the default partner
 * and with the function that creates the form, so look-ups and documents agree without further
 * set-up.
 */
#pragma once

// A scripted module database answering what the mapping form reads while it loads a supplier's
// document and applies its entry category, and small hand-made NF-e 4.00 and CT-e documents.

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include <gtest/gtest.h>

namespace mapeamento_teste {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

// Issuer of both sample documents and CNPJ of the default entry in parceiros, so a look-up by the
// issuer's CNPJ finds supplier 700 with nothing else filled in.
const QString kCnpjEmitente = QStringLiteral("12345678000190");
const QString kCnpjEmpresa = QStringLiteral("11222333000343");
// The key agrees with the XML that nfe() writes: after the issuer's CNPJ come model 55, series 001
// and number 000004711, the same as mod, serie and nNF there. Change the two together.
const QString kChaveNFe = QStringLiteral("43240512345678000190550010000047111000047110");
// Carries the issuer's CNPJ, series 002 and number 000000880, which are the serie 2 and nCT 880
// written by cte().
const QString kChaveCTe = QStringLiteral("43240512345678000190570020000008801000008800");

// The value bound to a statement's parameter, by name in any case; null when it has none.
inline QVariant parametro(const db::scripted::LogEntry& e, const QString& nome)
{
    // The first parameter with the name wins. A parameter bound to NULL and a parameter that is
    // absent both come back as a null value, so a test that must tell them apart has to look at
    // e.params.
    for (const auto& p : e.params)
        if (p.name.compare(nome, Qt::CaseInsensitive) == 0)
            return p.value;
    return {};
}

// The columns of an answer, built once per rule.
using Colunas = std::vector<db::Column>;

// An answer of one row, moved into place (a braced list of rows would copy it).
inline std::vector<Row> umaLinha(Row linha)
{
    std::vector<Row> linhas;
    linhas.push_back(std::move(linha));
    return linhas;
}

// One instalment of the invoice's charge group. The texts are read as Latin-1 and put into the XML
// unconverted and unescaped, so valor is written with a decimal point, as in 500.00.
struct Duplicata {
    const char* numero;
    const char* vencimento; // yyyy-mm-dd
    const char* valor;
};

struct OpcoesNFe {
    // Inserted as given after the charge group, so the caller writes whole det elements. Left
    // empty, the invoice has no items.
    QString itens; // the det elements
    // An empty text leaves the dhEmi element out altogether; it does not write an empty element.
    QString dhEmi = QStringLiteral("2024-05-09T14:30:00-03:00");
    // Written as given and not summed from the other totals, which are fixed in nfe(). A test that
    // changes it changes this one element only.
    QString vNF = QStringLiteral("1000.00");
    // Each list must hold all four texts, because nfe() reads positions 0 to 3. An empty vector
    // gives a transp group without vol elements.
    std::vector<QStringList> volumes { { "1", "CX", "10.5", "9.5" } }; // qVol, esp, pesoB, pesoL
    std::vector<Duplicata> duplicatas;
};

inline QString nfe(const OpcoesNFe& o = {})
{
    QString vols;
    // The marks follow the order of the list while the XML puts pesoL before pesoB, hence %4 ahead
    // of %3. The default volume { 1, CX, 10.5, 9.5 } becomes pesoL 9.5 and pesoB 10.5.
    for (const QStringList& v : o.volumes)
        vols += QStringLiteral("<vol><qVol>%1</qVol><esp>%2</esp><pesoL>%4</pesoL><pesoB>%3</pesoB></vol>")
                    .arg(v[0], v[1], v[2], v[3]);
    QString cobr;
    for (const Duplicata& d : o.duplicatas)
        cobr += QStringLiteral("<dup><nDup>%1</nDup><dVenc>%2</dVenc><vDup>%3</vDup></dup>")
                    .arg(QString::fromLatin1(d.numero), QString::fromLatin1(d.vencimento),
                        QString::fromLatin1(d.valor));
    // The cobr group is wrapped around the instalments only when there is at least one. Without
    // instalments the document has no charge group at all, which is a different case for a reader
    // than an empty group.
    if (!cobr.isEmpty())
        cobr = QStringLiteral("<cobr><fat><nFat>1</nFat></fat>") + cobr + QStringLiteral("</cobr>");
    const QString dhEmi = o.dhEmi.isEmpty() ? QString() : QStringLiteral("<dhEmi>%1</dhEmi>").arg(o.dhEmi);
    // %1 stands in two places, so the Id attribute and the chNFe of the protocol hold the same
    // key. All eight texts go in through one arg call, which substitutes in a single pass; with
    // chained calls a percent mark inside an item's text could be taken for one of the later
    // marks.
    return QStringLiteral(
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\" "
        "versao=\"4.00\">"
        "<ide><mod>55</mod><serie>1</serie><nNF>4711</nNF>%2</ide>"
        "<emit><CNPJ>%3</CNPJ><xNome>Fazenda Boa Vista Ltda</xNome></emit><dest><CNPJ>%4</CNPJ></dest>"
        "<total><ICMSTot><vProd>950.00</vProd><vFrete>30.00</vFrete><vDesc>5.50</vDesc><vIPI>12.25</vIPI>"
        "<vST>7.00</vST><vFCPST>1.10</vFCPST><vFCPSTRet>0.40</vFCPSTRet><vOutro>5.25</vOutro><vNF>%5</vNF></"
        "ICMSTot></total>"
        "<transp><transporta><UF>SC</UF></transporta><veicTransp><placa>ABC1D23</placa></veicTransp>%6</"
        "transp>"
        "%7%8</infNFe></NFe><protNFe "
        "versao=\"4.00\"><infProt><chNFe>%1</chNFe></infProt></protNFe></nfeProc>")
        .arg(kChaveNFe, dhEmi, kCnpjEmitente, kCnpjEmpresa, o.vNF, vols, cobr, o.itens);
}

struct OpcoesCTe {
    // The only place where the document carries its own key, since cte() writes no protocol group.
    // Overriding it changes the XML but not the key that criaMapeamento() gives the form, which
    // stays kChaveCTe.
    QString id = QStringLiteral("CTe") + kChaveCTe;
    QString cobr; // the charge group's content
    QStringList chavesNFe;
    QString complementado;
};

inline QString cte(const OpcoesCTe& o = {})
{
    QString docs;
    for (const QString& c : o.chavesNFe)
        docs += QStringLiteral("<infNFe><chave>%1</chave></infNFe>").arg(c);
    // infCTeNorm and infDoc are written even with no invoice keys, and also when complementado is
    // set; infCteComp then follows the normal group and does not replace it. The cobr element is
    // left out when its content is empty.
    const QString norm
        = QStringLiteral("<infCTeNorm><infDoc>%1</infDoc>%2</infCTeNorm>")
              .arg(docs, o.cobr.isEmpty() ? QString() : QStringLiteral("<cobr>%1</cobr>").arg(o.cobr));
    const QString comp = o.complementado.isEmpty()
        ? QString()
        : QStringLiteral("<infCteComp><chCTe>%1</chCTe></infCteComp>").arg(o.complementado);
    return QStringLiteral("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" "
                          "versao=\"4.00\"><CTe><infCte Id=\"%1\" versao=\"4.00\">"
                          "<ide><serie>2</serie><nCT>880</nCT><dhEmi>2024-05-08T08:00:00-03:00</"
                          "dhEmi><cMunIni>4314902</cMunIni>"
                          "<UFIni>RS</UFIni><cMunFim>4205407</cMunFim><UFFim>SC</UFFim></ide>"
                          "<emit><CNPJ>%2</CNPJ></emit><dest><CNPJ>%3</CNPJ></dest>"
                          "<vPrest><vTPrest>1000.00</vTPrest><vRec>1000.00</vRec><Comp><xNome>Frete</"
                          "xNome><vComp>990.00</vComp></Comp>"
                          "</vPrest>%4%5</infCte></CTe></cteProc>")
        .arg(o.id, kCnpjEmitente, kCnpjEmpresa, norm, comp);
}

// A partner for the entity and supplier look-up, which accepts a match on either the code or the
// CNPJ. The entity key is derived from the code by adding 50, so supplier 700 is answered as
// entity 750.
struct Parceiro {
    double fornecedor;
    // Keep this non-empty: a statement that binds no CPF_CNPJ is compared as an empty text, and an
    // empty value here would match it.
    QString cnpj;
    QString nome;
};

// An advance as the payables look-up returns it. valorAberto fills both VALOR and VALOR_ABERTO, so
// the advance always appears with its full amount open. The look-up does not filter, so every
// entry is returned whatever supplier the statement asks for.
struct Adiantamento {
    double sequencial;
    QString numero;
    double valorAberto;
    QVariant dataBaixa; // null: not settled
    double fornecedor = 700;
};

// An instalment of the automatic freight title. The highest numero in the list is reported as the
// last instalment on every row, so the entries need not be in order.
struct ParcelaFrete {
    double numero;
    double percentual;
    double dias;
};

// A related document found in one of the three sources (1 incoming, 2 outgoing, 3 producer note).
struct Relacionado {
    int origem;
    double nota;
    QString tipo;
    // Closed ("F") for an incoming invoice, authorised ("I") for an outgoing one; none for a
    // producer's note.
    QString situacao = QStringLiteral("F");
};

struct Categoria {
    QString descricao;
    // The names must match, in spelling and case, the column names listed in the
    // UTILIZA_DESPESA_VIAGEM rule. A name that is not in that list has no effect and gives no
    // error.
    std::map<QString, double> flags; // columns of the category row, 0 when not named
};

// A material of the mapped lines.
struct Material {
    QString nome;
    QString unidade;
    // Look-ups that return the name or the units answer only for materials in situation D. Those
    // for direct application and stock room ignore it, so a material in another situation is still
    // found there.
    QString situacao = QStringLiteral("D");
    int aplicacaoDireta = 0;
    // The stock look-up used by the save holds room 4 only, so a material given another room is
    // answered there as not in stock.
    double almoxarifado = 4;
    // The same company number that criaMapeamento() sets on the form. A different value here makes
    // the stock room belong to another company than the document.
    double empresaAlmoxarifado = 3;
    double classificacao = 0;
};

// A PIS/COFINS situation with its tax type and rates (null: not set).
struct SituacaoPisCofins {
    QString tipo;
    // The columns for rates stay NULL in the answer when these are not set. The conversion rule
    // returns only one pair of them, chosen by incidenciaPisCofins.
    QVariant pisNaoCumulativo, pisCumulativo, cofinsNaoCumulativo, cofinsCumulativo;
};

// The handlers registered by the constructor capture this and the addresses of its maps. An
// instance therefore has to stay where it was built and live as long as statements are sent to it;
// a copied or moved object would keep handlers that read the old one.
class MapeamentoServidor {
public:
    MapeamentoServidor()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        // Only the connection and the rules are set up here. The fields still hold their defaults,
        // which is enough because the handlers read them when a statement arrives, not when they
        // are registered.
        database.Attach(connection);
        regras();
    }

    std::vector<Parceiro> parceiros { { 700, kCnpjEmitente, QStringLiteral("FAZENDA BOA VISTA LTDA") } };
    std::vector<Adiantamento> adiantamentos;
    std::vector<ParcelaFrete> parcelas;
    QString criterio = QStringLiteral("S");
    // Reaches an answer only together with at least one entry in parcelas. With parcelas empty the
    // freight rule returns a fixed row whose flag is 0, whatever is set here.
    double geraFreteAuto = 0;
    // Keyed by the access key of the related document, compared as exact text. A key that is
    // absent is answered with no row.
    std::map<QString, Relacionado> relacionados;
    std::map<double, Categoria> categorias;
    // Left null it is answered as one row holding NULL, not as an empty result.
    QVariant inicioImpostoAuto;

    // What the line rules and the resolution read.
    std::map<double, Material> materiais;
    std::map<std::pair<double, QString>, double> conversoes; // (material, unit) → factor
    // A code mapped here should also have its material in materiais, since the look-ups take the
    // name and the fiscal classification from there.
    std::unordered_map<QString, double> mapeados; // supplier product code → material
    // Answered for whatever CGC is asked. The company's own state is fixed at RS, so the default
    // makes an interstate purchase; set RS for one within the state. The partner look-up has its
    // own fixed SC and does not follow this field.
    QString ufFornecedor = QStringLiteral("SC");
    std::map<double, QString> naturezas; // entry nature → 'DE' / 'FE'
    std::map<QString, QString> situacoesICMS; // situation → tax type
    std::map<QString, QString> situacoesIPI; // entry situation → tax type
    std::map<QString, SituacaoPisCofins> situacoesPisCofins;
    // The value 1 selects the non-cumulative rates in the PIS/COFINS conversion, and anything else
    // the cumulative ones.
    int incidenciaPisCofins = 1;
    // Each maps the supplier's code to the one used on entry. A code without an entry is answered
    // with no row, not with the code itself.
    std::map<QString, QString> deParaCfop, deParaIcms, deParaIpi, deParaPisCofins;
    QVariant ultimaSituacaoIPI;
    std::vector<QString> excecoesUF;
    // The cells are placed by position against the eleven columns of the rule, where
    // MATERIAL_DESCRICAO_DE comes third, between the unit and CST_ICMS. Leave a null cell for a
    // value not wanted so that the later ones keep their places.
    std::vector<Row> parametroCTe; // one row: CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, ...
    std::map<double, double> remessas; // outgoing invoice number → its key, holding material 10
    // Consulted only when the statement binds an ID_BOLETIM above zero. With zero or less the
    // material is found without being listed here.
    std::vector<double> materiaisBoletim; // the materials of the return bulletin
    // The company's ledger accounts and the cost objects, with their descriptions.
    std::map<double, QString> contas { { 410, QStringLiteral("MANUTENÇÃO") },
        { 420, QStringLiteral("LIMPEZA") } };
    std::map<double, QString> objetos { { 21, QStringLiteral("ABATE") } };
    // The automatic rules of the categories, each row with its table's columns by position.
    std::vector<TRetornaRegra> regrasICMS, regrasIPI, regrasPISCOFINS;

    // The order of these three matters: members are built in the order of declaration, and
    // connection takes server in its constructor. In reverse, the database goes first when the
    // object is destroyed, while the connection attached to it still exists.
    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;

    std::vector<db::scripted::LogEntry> enviados(const QString& pattern) const
    {
        return server.statements(pattern);
    }

    // The values bound to a look-up's list of keys :P1, :P2, ..., in order.
    static std::vector<QVariant> chavesLigadas(const std::vector<db::BoundParam>& parametros)
    {
        // NULL values are kept, so callers that read the list in pairs stay aligned. The order is
        // that of the parameter list; the numbers in the names are not used for sorting.
        std::vector<QVariant> valores;
        for (const db::BoundParam& p : parametros)
            if (p.name.size() > 1 && p.name.startsWith(u'P') && p.name[1].isDigit())
                valores.push_back(p.value);
        return valores;
    }
    static std::vector<QVariant> chavesLigadas(const Call& call) { return chavesLigadas(call.params()); }
    static std::vector<QVariant> chavesLigadas(const db::scripted::LogEntry& e)
    {
        return chavesLigadas(e.params);
    }

    // Answers the purchase factor function for each (material, unit) key bound, all with `fator`.
    void fatorCompra(double fator)
    {
        // Add this rule from a test that needs the factor; the constructor does not register it.
        // The factor is captured by value, so it stays as given for the life of the server.
        server.addHandler(QStringLiteral("f_fator_conversao_compra\\(K\\.CODIGO_MATERIAL, K\\.UNIDADE\\)"),
            [fator](Call& call) {
                static const Colunas colunas { colunaNumero("CODIGO_MATERIAL"),
                    { "UNIDADE", FieldType::String, 6 }, colunaNumero("FATOR") };
                const std::vector<QVariant> valores = chavesLigadas(call);
                std::vector<Row> linhas;
                // Keys come as material, unit, material, unit. Bound values 10, CX, 11, KG with
                // factor 2 give the rows (10, CX, 2) and (11, KG, 2). The n + 1 test drops a last
                // value without a partner, and an empty list gives no rows.
                for (std::size_t n = 0; n + 1 < valores.size(); n += 2)
                    linhas.push_back({ valores[n].toDouble(), valores[n + 1].toString(), fator });
                return Answer::result(colunas, std::move(linhas));
            });
    }

    static db::Column colunaNumero(const char* nome)
    {
        return { QString::fromLatin1(nome), FieldType::Float };
    }
    static db::Column colunaTexto(const char* nome)
    {
        return { QString::fromLatin1(nome), FieldType::String, 100 };
    }

    // The travel-expense dialog's reads: trip 10 open, 11 closed, 12 cancelled; asset 7700 of
    // equipment with cost object 31; accounts 410 (with cost centre, key 55, listed for the automatic
    // deduction by its code) and 420 (without), both of company 3 only; the automatic deduction active.
    void regrasDespesaViagem(double empresa = 3)
    {
        db::scripted::Server& s = server;
        // Joins the cost objects that the constructor's description rule already reads, so object
        // 31, returned below for the equipment, is described as FROTA without a rule of its own.
        objetos[31] = QStringLiteral("FROTA");
        s.addResult(QStringLiteral("FROM NORVA_VEN\\.PARAMETROS P"),
            { colunaNumero("UTILIZA_PLANEJAMENTO_VIAGEM"), colunaNumero("ATIVAR_DEDUCAO_COMISSAO"),
                colunaNumero("CTE_UTILIZA_WORKFLOW_FE_VIAGEM") },
            { { 0.0, 1.0, 0.0 } });
        s.addResult(QStringLiteral("plano_contas_unificado FROM NORVA\\.CONFIG_NORVA"),
            { colunaNumero("PLANO_CONTAS_UNIFICADO") }, { { 0.0 } });
        s.addHandler(QStringLiteral("FROM NORVA_FIS\\.CTE_VIAGEM V WHERE V\\.ID_CTE_VIAGEM"), [](Call& call) {
            const double viagem = call.value(QStringLiteral("ID_CTE_VIAGEM")).toDouble();
            std::vector<Row> linhas;
            // Trip 10 comes back with situation P and trip 11 with F. Any other number, the
            // cancelled trip 12 included, gets no row, so to the dialog it does not exist.
            if (viagem == 10 || viagem == 11)
                linhas.push_back({ QStringLiteral("Emissão: 02/05/2024 - Entrega: 06/05/2024"),
                    QString::fromLatin1(viagem == 10 ? "P" : "F") });
            return Answer::result({ colunaTexto("DESCRICAO"), colunaTexto("SITUACAO") }, linhas);
        });
        s.addHandler(
            QStringLiteral("^SELECT B\\.ID_BEM, B\\.CODIGO_BEM, B\\.DESCRICAO FROM NORVA_FIS\\.BEM B"),
            [](Call& call) {
                std::vector<Row> linhas;
                if (call.value(QStringLiteral("CODIGO_BEM")).toString() == QLatin1String("7700"))
                    linhas.push_back({ 77.0, QStringLiteral("7700"), QStringLiteral("CAMINHÃO ABC-1234") });
                return Answer::result(
                    { colunaNumero("ID_BEM"), colunaTexto("CODIGO_BEM"), colunaTexto("DESCRICAO") }, linhas);
            });
        // The row is fixed, so any asset key gives cost object 31. Telling assets apart is left to
        // the rule above, which knows only the code 7700 and returns it as key 77.
        s.addResult(QStringLiteral("^SELECT CODIGO_OBJETO_CUSTO FROM NORVA_FRO\\.EQUIPAMENTO WHERE ID_BEM"),
            { colunaNumero("CODIGO_OBJETO_CUSTO") }, { { 31.0 } });
        // The company is captured by value because the handler that holds this lambda runs after
        // the function has returned.
        const auto daEmpresa = [empresa](Call& call) {
            return call.value(QStringLiteral("CODIGO_EMPRESA")).toDouble() == empresa;
        };
        s.addHandler(
            QStringLiteral("POSSUI_FILHOS\\(CC\\.CODIGO_CONTA_CONTABIL\\) = 0"), [daEmpresa](Call& call) {
                // Both conditions must hold. With the default company 3, account 410 is found when
                // the statement binds company 3 and gives no row for company 4; account 430 is
                // found for neither.
                const double conta = call.value(QStringLiteral("CODIGO_EMPENHO")).toDouble();
                return Answer::result({ colunaNumero("CODIGO_EMPENHO") },
                    daEmpresa(call) && (conta == 410 || conta == 420) ? std::vector<Row> { { conta } }
                                                                      : std::vector<Row> {});
            });
        s.addHandler(QStringLiteral("NVL\\(CC\\.POSSUI_CENTRO_CUSTO, 0\\)"), [](Call& call) {
            const double conta = call.value(QStringLiteral("codigo_empenho")).toDouble();
            // Every account gets a row here, since whether it exists has been answered by the rule
            // above. Account 410 has a cost centre and key 55, and any other has none and key 56.
            return Answer::result(
                { colunaNumero("CODIGO_EMPENHO"), colunaNumero("POSSUI_CENTRO_CUSTO"),
                    colunaNumero("POSSUI_OBJETO_CUSTO"), colunaNumero("CODIGO_OBJETO_CUSTO"),
                    colunaNumero("CODIGO_CONTA_CONTABIL"), colunaTexto("CONTA"), colunaTexto("DESCRICAO") },
                { { conta, conta == 410 ? 1.0 : 0.0, 0.0, QVariant(), conta == 410 ? 55.0 : 56.0,
                    QString::number(conta), QString() } });
        });
        s.addHandler(QStringLiteral("contas_deducao_automatica_com"), [](Call& call) {
            // Answers with a count, so an account that is not listed gives a row holding 0, not an
            // empty result. The value compared is the account code 410, not its key 55.
            return Answer::result({ colunaNumero("QUANTIDADE") },
                { { call.value(QStringLiteral("CODIGO_CONTA_CONTABIL")).toDouble() == 410 ? 1.0 : 0.0 } });
        });
        s.addHandler(QStringLiteral("^SELECT DESCRICAO FROM NORVA_GER\\.EMPENHO WHERE CODIGO_EMPENHO"),
            [](Call& call) {
                // The key is read under the name 1, the positional form of a field look-up.
                // Account 410 gives the text DESPESA 410.
                return Answer::result({ colunaTexto("DESCRICAO") },
                    { { QStringLiteral("DESPESA ") + call.value(QStringLiteral("1")).toString() } });
            });
    }

private:
    // :P1, :P2, ...: a P and a number above zero.
    static bool marcadorDeChave(const QString& nome)
    {
        if (nome.size() < 2 || nome.front() != u'P')
            return false;
        // One pass settles the common names without converting them: P1 and P10 are keys, P0 and
        // P00 are not. A long run of digits is also accepted, where a conversion to int would
        // overflow and fail.
        bool digitos = true;
        bool acimaDeZero = false;
        for (qsizetype i = 1; i < nome.size() && digitos; ++i) {
            digitos = nome[i] >= u'0' && nome[i] <= u'9';
            acimaDeZero = acimaDeZero || nome[i] != u'0';
        }
        // Names with something other than digits after the P fall back to the number conversion,
        // which yields 0 when the text is not a number, so a name such as PESO is not taken for a
        // key.
        return digitos ? acimaDeZero : QStringView(nome).mid(1).toInt() > 0;
    }

    static QVariant valor(const Call& call, const char* nome)
    {
        // Lets one handler serve statements that bind different parameters: one that is not bound
        // reads as null, and as an empty text once converted.
        return call.hasParam(QString::fromLatin1(nome)) ? call.value(QString::fromLatin1(nome)) : QVariant();
    }

    // Answers a one-column look-up from a map of texts.
    void mapa(const QString& padrao, const char* coluna, const char* parametro,
        const std::map<QString, QString>* tabela)
    {
        const Colunas colunas { { QString::fromLatin1(coluna), FieldType::String, 20 } };
        // Captures the address of the table and not its content, so entries added by a test after
        // construction are found. The table must be a member of this object or otherwise outlive
        // the server.
        server.addHandler(padrao, [tabela, colunas, chave = QString::fromLatin1(parametro)](Call& call) {
            const auto r = tabela->find(call.value(chave).toString());
            return Answer::result(
                colunas, r == tabela->end() ? std::vector<Row> {} : umaLinha({ r->second }));
        });
    }

    void tabelaRegras(const char* nome, int colunas, const std::vector<TRetornaRegra>* linhas)
    {
        // The columns are named C0, C1 and so on because the rules are read by position, so only
        // their number and order matter.
        QStringList nomes;
        for (int i = 0; i < colunas; ++i)
            nomes << QStringLiteral("C%1").arg(i);
        server.addHandler(QStringLiteral("FROM NORVA_FIS\\.%1 R").arg(QString::fromLatin1(nome)),
            [colunas, linhas, nomes](Call& c) {
                std::vector<db::Column> cols;
                cols.reserve(std::size_t(colunas));
                for (int i = 0; i < colunas; ++i) {
                    // A column takes its type from the first row with a value in it: text makes it
                    // a String of 60, anything else a Float, and a column with only nulls stays
                    // Float. All rows are examined, not just those of the category asked, so the
                    // types do not change from one category to another.
                    FieldType tipo = FieldType::Float;
                    for (const TRetornaRegra& r : *linhas)
                        if (!r[std::size_t(i)].isNull()) {
                            if (r[std::size_t(i)].typeId() == QMetaType::QString)
                                tipo = FieldType::String;
                            break;
                        }
                    cols.push_back({ nomes[i], tipo, tipo == FieldType::String ? 60 : 0 });
                }
                std::vector<Row> rows;
                // Keeps the order of the list, so when several rules of a category could apply the
                // test decides which one comes first.
                for (const TRetornaRegra& r : *linhas)
                    if (r[1].toInt() == c.value(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).toInt())
                        rows.push_back(r);
                return Answer::result(cols, rows);
            });
    }

    // The build's look-ups by lists of keys (:P1, :P2, ...), answered from the same maps, each row
    // with its key; a key bound to NULL matches nothing. They come first: the single look-ups'
    // patterns find them too.
    void regrasCargaLinhas()
    {
        // The values bound to :P1, :P2, ... that are not NULL, in order (no copy of them).
        const auto chaves = [](const Call& call) {
            // The pointers refer to values inside the call's own parameters and are good only
            // while the handler runs. They must not be stored beyond it.
            std::vector<const QVariant*> v;
            v.reserve(call.params().size());
            // Unused keys bound to NULL are dropped here, so each remaining value is a real key.
            // For look-ups by pairs, this needs the NULLs to fill both halves of a pair; a single
            // one would shift the pairs after it.
            for (const db::BoundParam& p : call.params())
                if (!p.value.isNull() && marcadorDeChave(p.name))
                    v.push_back(&p.value);
            return v;
        };
        server.addHandler(
            QStringLiteral("MF\\.CODIGO_MATERIAL_FORNECEDOR IN \\("), [this, chaves](Call& call) {
                static const Colunas colunas { { "CODIGO_MATERIAL_FORNECEDOR", FieldType::String, 60 },
                    { "CODIGO_MATERIAL", FieldType::Float }, { "DESCRICAO", FieldType::String, 60 },
                    { "CODIGO_FORNECEDOR", FieldType::Float },
                    { "ID_CLASSIFICACAO_FISCAL", FieldType::Float } };
                const std::vector<const QVariant*> v = chaves(call);
                std::vector<Row> rows;
                rows.reserve(v.size());
                // One row per mapped code, in the order of the keys, with the code itself in the
                // first column so the reader can join the rows to its lines. A code without a
                // mapping is left out, and a code bound twice gives two rows.
                for (const QVariant* codigo : v) {
                    const auto m = mapeados.find(codigo->toString());
                    if (m == mapeados.end())
                        continue;
                    // The subscript adds a default material when materiais has none under this
                    // number, and the other look-ups then find it too, with an empty name and unit
                    // and situation D.
                    const Material& material = materiais[m->second];
                    rows.push_back(
                        Row::of(m->first, m->second, material.nome, 700.0, material.classificacao));
                }
                return Answer::result(colunas, std::move(rows));
            });
        const auto material = [this](double codigo) -> const Material* {
            // Returns null for an unknown material, which each handler must test before use. The
            // pointer leads into the map itself, where adding other materials does not move the
            // entry.
            const auto m = materiais.find(codigo);
            return m == materiais.end() ? nullptr : &m->second;
        };
        server.addHandler(
            QStringLiteral("APLICACAO_DIRETA FROM NORVA_MAT\\.MATERIAL WHERE CODIGO_MATERIAL IN"),
            [material, chaves](Call& call) {
                static const Colunas colunas { { "CODIGO_MATERIAL", FieldType::Float },
                    { "APLICACAO_DIRETA", FieldType::Float } };
                const std::vector<const QVariant*> v = chaves(call);
                std::vector<Row> rows;
                rows.reserve(v.size());
                for (const QVariant* chave : v) {
                    const double codigo = chave->toDouble();
                    if (const Material* m = material(codigo))
                        rows.push_back(Row::of(codigo, double(m->aplicacaoDireta)));
                }
                return Answer::result(colunas, std::move(rows));
            });
        server.addHandler(
            QStringLiteral("K\\.UNIDADE_FORNECEDOR, M\\.NOME"), [this, material, chaves](Call& call) {
                static const Colunas colunas { { "CODIGO_MATERIAL", FieldType::Float },
                    { "UNIDADE_FORNECEDOR", FieldType::String, 6 }, { "NOME", FieldType::String, 60 },
                    { "CODIGO_UNIDADE_MEDIDA", FieldType::String, 6 },
                    { "UNIDADE_USO", FieldType::String, 6 } };
                const std::vector<const QVariant*> v = chaves(call);
                std::vector<Row> rows;
                rows.reserve(v.size() / 2);
                // Reads material and supplier unit two at a time. The values 10, CX, 11, SC are
                // the keys (10, CX) and (11, SC).
                for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
                    const double codigo = v[i]->toDouble();
                    const Material* m = material(codigo);
                    if (!m || m->situacao != QLatin1String("D"))
                        continue;
                    const QString fornecedor = v[i + 1]->toString();
                    // The unit of use is the supplier's one only when a conversion is registered
                    // for it. For material 10 kept in KG and bought in CX, an entry (10, CX) in
                    // conversoes gives CX, and without it the answer falls back to KG.
                    const bool registrada = conversoes.count({ codigo, fornecedor }) != 0;
                    rows.push_back(Row::of(
                        codigo, fornecedor, m->nome, m->unidade, registrada ? fornecedor : m->unidade));
                }
                return Answer::result(colunas, std::move(rows));
            });
        server.addHandler(
            QStringLiteral(
                "M\\.CODIGO_MATERIAL, M\\.NOME, M\\.CODIGO_UNIDADE_MEDIDA FROM NORVA_MAT\\.V_MATERIAL"),
            [material, chaves](Call& call) {
                static const Colunas colunas { { "CODIGO_MATERIAL", FieldType::Float },
                    { "NOME", FieldType::String, 60 }, { "CODIGO_UNIDADE_MEDIDA", FieldType::String, 6 } };
                const std::vector<const QVariant*> v = chaves(call);
                std::vector<Row> rows;
                rows.reserve(v.size());
                for (const QVariant* chave : v) {
                    const double codigo = chave->toDouble();
                    if (const Material* m = material(codigo); m && m->situacao == QLatin1String("D"))
                        rows.push_back(Row::of(codigo, m->nome, m->unidade));
                }
                return Answer::result(colunas, std::move(rows));
            });
        server.addHandler(
            QStringLiteral("M\\.CODIGO_MATERIAL, M\\.CODIGO_ALMOXARIFADO"), [material, chaves](Call& call) {
                static const Colunas colunas { { "CODIGO_MATERIAL", FieldType::Float },
                    { "CODIGO_ALMOXARIFADO", FieldType::Float }, { "APLICACAO_DIRETA", FieldType::Float },
                    { "CODIGO_EMPRESA", FieldType::Float } };
                const std::vector<const QVariant*> v = chaves(call);
                std::vector<Row> rows;
                rows.reserve(v.size());
                // The situation is not tested here, so any known material gives its stock room,
                // whereas the name look-ups leave out those not in situation D.
                for (const QVariant* chave : v) {
                    const double codigo = chave->toDouble();
                    if (const Material* m = material(codigo))
                        rows.push_back(Row::of(
                            codigo, m->almoxarifado, double(m->aplicacaoDireta), m->empresaAlmoxarifado));
                }
                return Answer::result(colunas, std::move(rows));
            });
        // The conversions of the listed materials: their units and factors.
        server.addHandler(
            QStringLiteral("FROM NORVA_MAT\\.(V_)?CONVERSAO_UNIDADE\\s+WHERE CODIGO_MATERIAL IN"),
            [this, chaves](Call& call) {
                static const Colunas colunas { { "CODIGO_MATERIAL", FieldType::Float },
                    { "UNIDADE_MEDIDA_CONVERSAO", FieldType::String, 6 },
                    { "FATOR_CONVERSAO", FieldType::Float } };
                const std::vector<const QVariant*> v = chaves(call);
                std::vector<Row> rows;
                rows.reserve(v.size());
                for (const QVariant* chave : v) {
                    const double codigo = chave->toDouble();
                    // The map is ordered by material and then by unit, and an empty unit sorts
                    // before any other, so lower_bound lands on the material's first conversion.
                    // With (10, CX), (10, SC) and (11, CX), key 10 yields the first two and stops
                    // at 11.
                    for (auto c = conversoes.lower_bound({ codigo, QString() });
                         c != conversoes.end() && c->first.first == codigo; ++c)
                        rows.push_back(Row::of(c->first.first, c->first.second, c->second));
                }
                return Answer::result(colunas, std::move(rows));
            });
    }

    void regrasLinhas()
    {
        // The number of columns comes from the same constants that size the rule tables, so the
        // answer has as many columns as each kind of rule expects.
        tabelaRegras("PARAMETRO_IMP_ENT_ICMS", regra_icms::kColunas, &regrasICMS);
        tabelaRegras("PARAMETRO_IMP_ENT_IPI", regra_ipi::kColunas, &regrasIPI);
        tabelaRegras("PARAMETRO_IMP_ENT_PISCOFINS", regra_piscofins::kColunas, &regrasPISCOFINS);
        const auto material = [this](double codigo) -> const Material* {
            const auto m = materiais.find(codigo);
            return m == materiais.end() ? nullptr : &m->second;
        };
        // Shared by the accounts and the cost objects. The table is passed at each call, so
        // nothing but the column list is kept between calls.
        const auto descricao = [](const std::map<double, QString>& tabela, double chave) {
            static const Colunas colunas { { "DESCRICAO", FieldType::String, 100 } };
            const auto d = tabela.find(chave);
            return Answer::result(colunas, d == tabela.end() ? std::vector<Row> {} : umaLinha({ d->second }));
        };
        server.addHandler(QStringLiteral("DESCRICAO FROM NORVA_FIS\\.CONTA_CONTABIL WHERE CONTA"),
            [this, descricao](
                Call& call) { return descricao(contas, call.value(QStringLiteral("CONTA")).toDouble()); });
        server.addHandler(
            QStringLiteral("^SELECT (/\\*PRG 1766\\*/ )?DESCRICAO FROM NORVA_GER\\.OBJETO_CUSTO"),
            [this, descricao](Call& call) {
                // By its named key, or by the positional one of a field look-up.
                const QString chave = call.hasParam(QStringLiteral("CODIGO_OBJETO_CUSTO"))
                    ? QStringLiteral("CODIGO_OBJETO_CUSTO")
                    : QStringLiteral("1");
                return descricao(objetos, call.value(chave).toDouble());
            });
        server.addHandler(
            QStringLiteral("APLICACAO_DIRETA FROM NORVA_MAT\\.MATERIAL"), [material](Call& call) {
                const double codigo = call.value(QStringLiteral("CODIGO_MATERIAL")).toDouble();
                const Material* m = material(codigo);
                static const Colunas colunas { { "APLICACAO_DIRETA", FieldType::Float } };
                return Answer::result(
                    colunas, m ? umaLinha({ double(m->aplicacaoDireta) }) : std::vector<Row> {});
            });
        // The pattern is a single column name and fits any statement that mentions it, the look-up
        // by lists of keys included. It works only because that one is registered earlier.
        server.addHandler(QStringLiteral("UNIDADE_USO"), [this, material](Call& call) {
            static const Colunas colunas { { "NOME", FieldType::String, 60 },
                { "CODIGO_UNIDADE_MEDIDA", FieldType::String, 6 }, { "UNIDADE_USO", FieldType::String, 6 } };
            const double codigo = call.value(QStringLiteral("CODIGO_MATERIAL")).toDouble();
            const Material* m = material(codigo);
            std::vector<Row> rows;
            if (m && m->situacao == QLatin1String("D")) {
                const QString fornecedor = call.value(QStringLiteral("UNIDADE_FORNECEDOR")).toString();
                const bool registrada = conversoes.count({ codigo, fornecedor }) != 0;
                rows.push_back({ m->nome, m->unidade, registrada ? fornecedor : m->unidade });
            }
            return Answer::result(colunas, std::move(rows));
        });
        server.addHandler(QStringLiteral("SELECT /\\*PRG 1766\\*/ M\\.NOME FROM NORVA_MAT\\.V_MATERIAL"),
            [this, material](Call& call) {
                static const Colunas colunas { { "NOME", FieldType::String, 60 } };
                const double codigo = call.value(QStringLiteral("CODIGO_MATERIAL")).toDouble();
                const Material* m = material(codigo);
                // A number of zero or less means the line has no return bulletin and the material
                // is not restricted. Above zero, the material must also be in materiaisBoletim, or
                // the look-up finds nothing even though the material exists.
                const bool doBoletim = call.value(QStringLiteral("ID_BOLETIM")).toDouble() <= 0
                    || std::find(materiaisBoletim.begin(), materiaisBoletim.end(), codigo)
                        != materiaisBoletim.end();
                return Answer::result(colunas,
                    m && m->situacao == QLatin1String("D") && doBoletim ? umaLinha({ m->nome })
                                                                        : std::vector<Row> {});
            });
        server.addHandler(QStringLiteral("FROM NORVA_MAT\\.MATERIAL M, norva_mat\\.v_almoxarifado A"),
            [material](Call& call) {
                const double codigo = call.value(QStringLiteral("CODIGO_MATERIAL")).toDouble();
                const Material* m = material(codigo);
                static const Colunas colunas { { "CODIGO_ALMOXARIFADO", FieldType::Float },
                    { "APLICACAO_DIRETA", FieldType::Float }, { "CODIGO_EMPRESA", FieldType::Float } };
                return Answer::result(colunas,
                    m ? umaLinha({ m->almoxarifado, double(m->aplicacaoDireta), m->empresaAlmoxarifado })
                      : std::vector<Row> {});
            });
        // This pattern stops at WHERE, so it also fits the statement with a list of materials;
        // being registered after that rule leaves it the look-up by one material and one unit.
        server.addHandler(
            QStringLiteral("FROM NORVA_MAT\\.(V_)?CONVERSAO_UNIDADE\\s+WHERE"), [this](Call& call) {
                const auto c = conversoes.find({ call.value(QStringLiteral("CODIGO_MATERIAL")).toDouble(),
                    call.value(QStringLiteral("UNIDADE_MEDIDA_CONVERSAO")).toString() });
                static const Colunas colunas { { "FATOR_CONVERSAO", FieldType::Float } };
                return Answer::result(
                    colunas, c == conversoes.end() ? std::vector<Row> {} : umaLinha({ c->second }));
            });
        server.addHandler(QStringLiteral("FROM NORVA_MAT\\.MATERIAL_FORNECEDOR MF"), [this](Call& call) {
            static const Colunas colunas { { "CODIGO_MATERIAL", FieldType::Float },
                { "DESCRICAO", FieldType::String, 60 }, { "CODIGO_FORNECEDOR", FieldType::Float },
                { "ID_CLASSIFICACAO_FISCAL", FieldType::Float } };
            const auto m = mapeados.find(call.value(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR")).toString());
            std::vector<Row> rows;
            if (m != mapeados.end()) {
                const Material& material = materiais[m->second];
                rows.push_back({ m->second, material.nome, 700.0, material.classificacao });
            }
            return Answer::result(colunas, std::move(rows));
        });
        server.addHandler(
            QStringLiteral("CODIGO_FORNECEDOR, UF FROM NORVA_MAT\\.FORNECEDOR WHERE CGC"), [this](Call&) {
                // The CGC bound is not examined: whichever supplier is asked for, the answer is
                // 700 with the state in ufFornecedor.
                return Answer::result(
                    { { "CODIGO_FORNECEDOR", FieldType::Float }, { "UF", FieldType::String, 2 } },
                    { { 700.0, ufFornecedor } });
            });
        server.addHandler(
            QStringLiteral("TIPO_NATUREZA FROM NORVA_MAT\\.NATUREZA_OPERACAO"), [this](Call& call) {
                const auto n
                    = naturezas.find(call.value(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).toDouble());
                static const Colunas colunas { { "CODIGO_NATUREZA_OPERACAO", FieldType::Float },
                    { "TIPO_NATUREZA", FieldType::String, 2 } };
                return Answer::result(
                    colunas, n == naturezas.end() ? std::vector<Row> {} : umaLinha({ n->first, n->second }));
            });
        server.addHandler(
            QStringLiteral("FROM norva_mat\\.categoria_excecao_uf_cfop\\s+WHERE"), [this](Call& call) {
                // Only the state decides. An exception listed in excecoesUF holds for every
                // category and nature that the statement may bind.
                const QString uf = call.value(QStringLiteral("UF")).toString();
                const bool ha = std::find(excecoesUF.begin(), excecoesUF.end(), uf) != excecoesUF.end();
                static const Colunas colunas { { "UF", FieldType::String, 2 } };
                return Answer::result(colunas, ha ? umaLinha({ uf }) : std::vector<Row> {});
            });
        // Two statements read this table under different parameter names. The one with the longer
        // pattern goes first, because the shorter pattern below can fit it as well and would look
        // for a SITUACAO parameter.
        mapa(QStringLiteral("CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA\\s+WHERE "
                            "CODIGO_SITUACAO_TRIBUTARIA = "
                            ":CODIGO_SITUACAO_TRIBUTARIA"),
            "CODIGO_TIPO_TRIBUTACAO", "CODIGO_SITUACAO_TRIBUTARIA", &situacoesICMS);
        mapa(QStringLiteral("CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA WHERE"),
            "CODIGO_TIPO_TRIBUTACAO", "SITUACAO", &situacoesICMS);
        // The same precedence as for ICMS: the pattern naming its parameter comes before the
        // general one that follows.
        mapa(
            QStringLiteral(
                "CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = "
                ":CODIGO_SITUACAO_IPI"),
            "CODIGO_TIPO_TRIBUTACAO", "CODIGO_SITUACAO_IPI", &situacoesIPI);
        mapa(QStringLiteral("CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_IPI WHERE"),
            "CODIGO_TIPO_TRIBUTACAO", "SITUACAO", &situacoesIPI);
        server.addHandler(
            QStringLiteral("ALIQ_COFINS_CUMULATIVO\\s+FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_PIS_COFINS"),
            [this](Call& call) {
                const auto s = situacoesPisCofins.find(
                    call.value(QStringLiteral("CODIGO_SITUACAO_PIS_COFINS")).toString());
                std::vector<Row> rows;
                // An unknown situation gives no row. A known one gives all four rates, NULL where
                // not set, and leaves the choice between them to the reader.
                if (s != situacoesPisCofins.end())
                    rows.push_back({ s->second.tipo, s->second.pisNaoCumulativo, s->second.pisCumulativo,
                        s->second.cofinsNaoCumulativo, s->second.cofinsCumulativo });
                static const Colunas colunas { { "CODIGO_TIPO_TRIBUTACAO", FieldType::String, 2 },
                    { "ALIQ_PIS_NAO_CUMULATIVO", FieldType::Float },
                    { "ALIQ_PIS_CUMULATIVO", FieldType::Float },
                    { "ALIQ_COFINS_NAO_CUMULATIVO", FieldType::Float },
                    { "ALIQ_COFINS_CUMULATIVO", FieldType::Float } };
                return Answer::result(colunas, std::move(rows));
            });
        server.addHandler(
            QStringLiteral("CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE"),
            [this](Call& call) {
                static const Colunas colunas { { "CODIGO_TIPO_TRIBUTACAO", FieldType::String, 2 } };
                const auto s = situacoesPisCofins.find(call.value(QStringLiteral("SITUACAO")).toString());
                return Answer::result(colunas,
                    s == situacoesPisCofins.end() ? std::vector<Row> {} : umaLinha({ s->second.tipo }));
            });
        server.addHandler(QStringLiteral("INCIDENCIA\\s+FROM NORVA_FIS\\.EMPRESA"), [this](Call&) {
            static const Colunas colunas { { "INCIDENCIA", FieldType::Float } };
            return Answer::result(colunas, umaLinha({ double(incidenciaPisCofins) }));
        });
        mapa(QStringLiteral("FROM NORVA_MAT\\.DEPARA_NATUREZA_OPERACAO"), "CODIGO_NATUREZA_OPERACAO_PARA",
            "CODIGO_NATUREZA_OPERACAO_DE", &deParaCfop);
        // The blank at the end of the pattern is needed: without it this rule would also take the
        // statements on DEPARA_SITUACAO_TRIBUTARIA_IPI, whose name begins the same way, and answer
        // them from the ICMS table.
        mapa(QStringLiteral("FROM NORVA_MAT\\.DEPARA_SITUACAO_TRIBUTARIA\\s"), "CODIGO_ST_PARA",
            "CODIGO_ST_DE", &deParaIcms);
        mapa(QStringLiteral("FROM NORVA_MAT\\.DEPARA_SITUACAO_TRIBUTARIA_IPI"), "CODIGO_SITUACAO_IPI_PARA",
            "CODIGO_SITUACAO_IPI_DE", &deParaIpi);
        server.addHandler(QStringLiteral("FROM NORVA_MAT\\.DEPARA_ST_PIS_COFINS D"), [this](Call& call) {
            const auto d
                = deParaPisCofins.find(call.value(QStringLiteral("CODIGO_ST_PIS_COFINS_DE")).toString());
            std::vector<Row> rows;
            if (d != deParaPisCofins.end()) {
                // The target situation should be present in situacoesPisCofins. If it is not, the
                // subscript adds an empty one, and the code is still returned with both rates
                // NULL.
                const SituacaoPisCofins& s = situacoesPisCofins[d->second];
                // The same choice is applied to both taxes, so the two rates returned always
                // belong to one regime. With incidence 1, a situation holding PIS 1.65 and COFINS
                // 7.6 as non-cumulative returns that pair.
                const bool nc = incidenciaPisCofins == 1;
                rows.push_back({ d->second, nc ? s.pisNaoCumulativo : s.pisCumulativo,
                    nc ? s.cofinsNaoCumulativo : s.cofinsCumulativo });
            }
            static const Colunas colunas { { "CODIGO_ST_PIS_COFINS_PARA", FieldType::String, 3 },
                { "ALIQ_PIS_DEFAULT", FieldType::Float }, { "ALIQ_COFINS_DEFAULT", FieldType::Float } };
            return Answer::result(colunas, std::move(rows));
        });
        server.addHandler(QStringLiteral("situacao_tributaria_ipi FROM \\("), [this](Call&) {
            // Null means there is no previous entry to learn from and gives an empty result,
            // unlike a row holding NULL.
            return Answer::result({ { "situacao_tributaria_ipi", FieldType::String, 3 } },
                ultimaSituacaoIPI.isNull() ? std::vector<Row> {}
                                           : std::vector<Row> { { ultimaSituacaoIPI } });
        });
        // The rows go out as they stand, with no filter on what the statement binds. Leaving
        // parametroCTe empty stands for a company without import parameters for the CT-e.
        server.addHandler(QStringLiteral("FROM NORVA_MAT\\.PARAMETRO_IMPORT_XML_CTE P"), [this](Call&) {
            return Answer::result(
                { { "CODIGO_MATERIAL", FieldType::Float }, { "UNIDADE_MEDIDA", FieldType::String, 6 },
                    { "MATERIAL_DESCRICAO_DE", FieldType::String, 60 }, { "CST_ICMS", FieldType::String, 3 },
                    { "ALIQUOTA_ICMS", FieldType::Float }, { "CST_IPI", FieldType::String, 3 },
                    { "ALIQUOTA_IPI", FieldType::Float }, { "CST_PIS_COFINS", FieldType::String, 3 },
                    { "ALIQUOTA_PIS", FieldType::Float }, { "ALIQUOTA_COFINS", FieldType::Float },
                    { "ID_CLASSIFICACAO_FISCAL", FieldType::Float } },
                parametroCTe);
        });
        server.addHandler(
            QStringLiteral("SEQUENCIAL_NOTA_SAIDA\\s+FROM NORVA_MAT\\.NOTA_SAIDA S"), [this](Call& call) {
                const auto r = remessas.find(call.value(QStringLiteral("NOTA_SAIDA")).toDouble());
                // Both the invoice number and material 10 must match. With remessas holding 4711 →
                // 90, invoice 4711 gives 90 for material 10 and nothing for material 11.
                const bool ok
                    = r != remessas.end() && call.value(QStringLiteral("CODIGO_MATERIAL")).toDouble() == 10;
                static const Colunas colunas { { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float } };
                return Answer::result(colunas, ok ? umaLinha({ r->second }) : std::vector<Row> {});
            });
        // These can follow the single look-ups because their statements give the tables an alias
        // before WHERE, which the single patterns do not accept.
        regrasConsultasPorChaves();
        server.addHandler(
            QStringLiteral("FROM NORVA_MAT\\.UNIDADE_MEDIDA\\s+WHERE codigo_unidade_medida"), [](Call& call) {
                const QString u = call.value(QStringLiteral("codigo_unidade_medida")).toString();
                static const Colunas colunas { { "codigo_unidade_medida", FieldType::String, 6 } };
                // KG and CX are the only units that exist here, compared with case. Any other unit
                // is answered as not registered, even when a material or a conversion uses it.
                return Answer::result(colunas,
                    u == QLatin1String("KG") || u == QLatin1String("CX") ? umaLinha({ u })
                                                                         : std::vector<Row> {});
            });
    }

    // The save's look-ups by a list of keys: every pair (:P1, :P2), (:P3, :P4), ... bound is
    // answered with its key columns when the server holds it.
    void regrasConsultasPorChaves()
    {
        // The values bound to :P1, :P2, ... in pairs (no copy of them).
        const auto pares = [](const Call& call) {
            std::vector<const QVariant*> valores;
            valores.reserve(call.params().size());
            // NULL values are kept in this list, unlike in the one used while the lines are
            // loaded, so each value stays with the other half of its pair.
            for (const db::BoundParam& p : call.params())
                if (p.name.size() > 1 && p.name.startsWith(u'P') && p.name[1].isDigit())
                    valores.push_back(&p.value);
            std::vector<std::pair<const QVariant*, const QVariant*>> chaves;
            chaves.reserve(valores.size() / 2);
            // Values 4, 10, 4, 11 become the pairs (4, 10) and (4, 11). A last value without a
            // partner is ignored.
            for (std::size_t n = 0; n + 1 < valores.size(); n += 2)
                chaves.emplace_back(valores[n], valores[n + 1]);
            return chaves;
        };
        // Stock room 4 holds every material.
        server.addHandler(
            QStringLiteral("E\\.CODIGO_MATERIAL FROM NORVA_MAT\\.ESTOQUE E WHERE"), [pares](Call& call) {
                static const Colunas colunas { colunaNumero("CODIGO_ALMOXARIFADO"),
                    colunaNumero("CODIGO_MATERIAL") };
                const auto chaves = pares(call);
                std::vector<Row> linhas;
                linhas.reserve(chaves.size());
                // The pair is stock room first and material second. The material is returned
                // without being looked up in materiais, and any room but 4 gives no row, which
                // tells the caller that the stock record is missing.
                for (const auto& [almoxarifado, material] : chaves)
                    if (const double codigo = almoxarifado->toDouble(); codigo == 4)
                        linhas.push_back(Row::of(codigo, material->toDouble()));
                return Answer::result(colunas, std::move(linhas));
            });
        server.addHandler(
            QStringLiteral("C\\.UNIDADE_MEDIDA_CONVERSAO FROM NORVA_MAT\\.CONVERSAO_UNIDADE C WHERE"),
            [this, pares](Call& call) {
                static const Colunas colunas { colunaNumero("CODIGO_MATERIAL"),
                    { "UNIDADE_MEDIDA_CONVERSAO", FieldType::String, 6 } };
                const auto chaves = pares(call);
                std::vector<Row> linhas;
                linhas.reserve(chaves.size());
                // Here the material comes first. Pairs without a conversion are simply absent from
                // the answer, so the caller finds the missing ones by comparing the keys returned
                // with those it sent.
                for (const auto& [material, unidade] : chaves) {
                    const double codigo = material->toDouble();
                    QString texto = unidade->toString();
                    if (conversoes.count({ codigo, texto }))
                        linhas.push_back(Row::of(codigo, texto));
                }
                return Answer::result(colunas, std::move(linhas));
            });
    }

public:
private:
    void regras()
    {
        // Must stay ahead of regrasLinhas(). In the opposite order the single look-ups would take
        // the statements with lists of keys and return rows without the key columns.
        regrasCargaLinhas();
        regrasLinhas();
        server.addHandler(
            QStringLiteral("FROM NORVA_VEN\\.ENTIDADE E, NORVA_MAT\\.FORNECEDOR F"), [this](Call& call) {
                std::vector<Row> rows;
                // A statement may bind the code, the CNPJ or both, and either match is enough. Two
                // partners with the same CNPJ both come back, in the order of the list.
                for (const Parceiro& p : parceiros)
                    if ((call.hasParam(QStringLiteral("CODIGO_FORNECEDOR"))
                            && call.value(QStringLiteral("CODIGO_FORNECEDOR")).toDouble() == p.fornecedor)
                        || valor(call, "CPF_CNPJ").toString() == p.cnpj)
                        rows.push_back({ 50.0 + p.fornecedor, p.nome, QStringLiteral("SC"), 9.0, p.fornecedor,
                            2.0, 1.0, 0.0 });
                return Answer::result(
                    { { "ID_ENTIDADE", FieldType::Float }, { "NOME", FieldType::String, 100 },
                        { "UF", FieldType::String, 2 }, { "CODIGO_ENTIDADE", FieldType::Float },
                        { "CODIGO_FORNECEDOR", FieldType::Float },
                        { "NATUREZA_ESTABELECIMENTO", FieldType::Float },
                        { "ENQUADRAMENTO_CLIENTE", FieldType::Float },
                        { "ENQUADRAMENTO_FORNECEDOR", FieldType::Float } },
                    rows);
            });
        // Fixed for whichever company is asked. Only the supplier's side can be varied, through
        // ufFornecedor.
        server.addResult(QStringLiteral("SELECT UF FROM NORVA_FIS\\.EMPRESA"),
            { { "UF", FieldType::String, 2 } }, { { QStringLiteral("RS") } });
        // These two statements only report how many rows they touched. Nothing is stored, so no
        // rule here can filter its answer by what the form inserted.
        server.addAffected(QStringLiteral("^DELETE NORVA\\.CLAUSULA_IN"), 0);
        server.addAffected(QStringLiteral("^INSERT INTO NORVA\\.CLAUSULA_IN"), 1);
        server.addHandler(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), [this](Call&) {
            std::vector<Row> rows;
            // Each row has fourteen cells in the order of the columns declared below, and the two
            // must be changed together. The dates of issue and of maturity are fixed, while
            // dataBaixa decides whether the advance counts as settled.
            for (const Adiantamento& a : adiantamentos)
                rows.push_back({ 3.0, a.sequencial, QDate(2024, 4, 1), a.numero, QDate(2024, 6, 1),
                    a.valorAberto, a.valorAberto, 0.0, a.dataBaixa, QStringLiteral("Adiantamento"),
                    a.fornecedor, QStringLiteral("FAZENDA BOA VISTA LTDA"), 1.0, QString() });
            return Answer::result(
                { { "CODIGO_EMPRESA", FieldType::Float }, { "SEQUENCIAL_TITULO_PAGAR", FieldType::Float },
                    { "DATA_EMISSAO", FieldType::DateTime }, { "NUMERO_TITULO", FieldType::String, 20 },
                    { "DATA_VENCIMENTO", FieldType::DateTime }, { "VALOR", FieldType::Float },
                    { "VALOR_ABERTO", FieldType::Float }, { "RESSARCIMENTO_ABERTO", FieldType::Float },
                    { "DATA_BAIXA", FieldType::DateTime }, { "DESCRICAO_ORIGEM", FieldType::String, 20 },
                    { "CODIGO_FORNECEDOR", FieldType::Float },
                    { "RAZAO_SOCIAL_FORNECEDOR", FieldType::String, 100 },
                    { "SITUACAO_APROVACAO", FieldType::Float }, { "OC", FieldType::String, 20 } },
                rows);
        });
        server.addHandler(QStringLiteral("GERA_TITULO_FRETE_AUTO"), [this](Call&) {
            std::vector<Row> rows;
            // Computed in a first pass because every row carries it. Instalments numbered 1, 2 and
            // 3 are all returned with ULTIMA_PARCELA 3.
            double ultima = 0;
            for (const ParcelaFrete& p : parcelas)
                ultima = std::max(ultima, p.numero);
            for (const ParcelaFrete& p : parcelas)
                rows.push_back({ geraFreteAuto, p.numero, p.percentual, p.dias,
                    QStringLiteral("TRANSPORTES SUL"), criterio, ultima });
            // With no instalments the statement still returns one row, with the flag at 0, the
            // criterion T and the rest NULL. The field criterio is not used in this case, so a
            // test of another criterion needs at least one instalment.
            if (rows.empty())
                rows.push_back(
                    { 0.0, QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("T"), QVariant() });
            return Answer::result(
                { { "GERA_TITULO_FRETE_AUTO", FieldType::Float }, { "NUMERO", FieldType::Float },
                    { "PERCENTUAL", FieldType::Float }, { "DIAS_VENCIMENTO", FieldType::Float },
                    { "RAZAO_SOCIAL", FieldType::String, 100 },
                    { "CRITERIO_APROVACAO_PARCELAS", FieldType::String, 1 },
                    { "ULTIMA_PARCELA", FieldType::Float } },
                rows);
        });
        server.addHandler(QStringLiteral("ORDEM_COMPRA_GADO_NFP"), [this](Call& call) {
            std::vector<Row> rows;
            // Only origin, number, type and situation come from the test. The date, the value 500
            // and the key 77 are the same for every related document, so two of them cannot be
            // told apart by those columns.
            const auto achado = relacionados.find(call.value(QStringLiteral("CHAVE_ACESSO")).toString());
            if (achado != relacionados.end())
                rows.push_back({ double(achado->second.origem), QStringLiteral("01/05/2024"),
                    QStringLiteral("1"), achado->second.nota, QStringLiteral("55"), 500.0,
                    QStringLiteral("NFE"), 77.0, achado->second.tipo, achado->second.situacao });
            return Answer::result(
                { { "ORIGEM", FieldType::Float }, { "DATA_EMISSAO", FieldType::String, 10 },
                    { "SERIE", FieldType::String, 3 }, { "NOTA", FieldType::Float },
                    { "MODELO", FieldType::String, 2 }, { "VALOR", FieldType::Float },
                    { "ESPECIE", FieldType::String, 5 }, { "SEQUENCIAL_NOTA", FieldType::Float },
                    { "TIPO_DOC", FieldType::String, 10 }, { "SITUACAO", FieldType::String, 30 } },
                rows);
        });
        server.addHandler(
            QStringLiteral("^SELECT DESCRICAO FROM NORVA_MAT\\.CATEGORIA_NOTA_ENTRADA"), [this](Call& call) {
                static const Colunas colunas { { "DESCRICAO", FieldType::String, 60 } };
                // The category is taken from the first bound parameter by position, since a field
                // look-up does not bind it under the column's name.
                const auto c = categorias.find(call.param(0).value.toDouble());
                return Answer::result(
                    colunas, c == categorias.end() ? std::vector<Row> {} : umaLinha({ c->second.descricao }));
            });
        // Holds for every category: ICMS is credited and IPI is not.
        server.addResult(QStringLiteral("credita_icms"),
            { { "credita_icms", FieldType::Float }, { "credita_ipi", FieldType::Float } },
            umaLinha({ 1.0, 0.0 }));
        server.addHandler(QStringLiteral("UTILIZA_DESPESA_VIAGEM"), [this](Call& call) {
            static const char* const colunas[] = { "Código", "Descrição", "relacionar_documentos",
                "devolucao", "realizar_apontamento_ret_rem", "utiliza_quantidade_caixa", "nota_complemento",
                "servicos", "ID_MODALIDADE_TRANSPORTE", "SOLICITAR_BOLETIM_OCORRENCIA", "CONTRATO_DESPESA",
                "EXIGE_ORDEM_COMPRA_ANIMAIS", "IMPRIME_NOTA_DEVOLUCAO", "FRETE", "EMPENHO_FRETE",
                "OBJETO_CUSTO_FRETE", "PERMITIR_TRANSP_INTERESTADUAL", "OBTER_CONTA_DOC_REFERENCIADO",
                "UTILIZA_DESPESA_VIAGEM", "devolucao_" };
            std::vector<db::Column> cols;
            // Comparing the pointer with the second entry picks out the description as the one
            // text column; the code and the flags are numbers. The names are read as UTF-8 because
            // the first two have accents.
            for (const char* c : colunas)
                cols.push_back(
                    { QString::fromUtf8(c), c == colunas[1] ? FieldType::String : FieldType::Float, 60 });
            const double numero = call.value(QStringLiteral("sequencial_categoria_entrada")).toDouble();
            const auto c = categorias.find(numero);
            // An unknown category gives the columns with no row, so the form sees a category that
            // does not exist and not one with all its flags at 0.
            if (c == categorias.end())
                return Answer::result(cols, {});
            Row row { numero, c->second.descricao };
            // Starts at 2 because the number and the description are already in the row. A
            // category with only devolucao set to 1 gets 1 in that column and 0 in all the others,
            // devolucao_ included, which is a separate name.
            for (std::size_t i = 2; i < std::size(colunas); ++i) {
                const auto f = c->second.flags.find(QString::fromLatin1(colunas[i]));
                row.push_back(f == c->second.flags.end() ? 0.0 : f->second);
            }
            return Answer::result(cols, { row });
        });
        server.addHandler(
            QStringLiteral("^SELECT inicio_imposto_entrada_auto FROM NORVA\\.CONFIG_NORVA"), [this](Call&) {
                return Answer::result(
                    { { "inicio_imposto_entrada_auto", FieldType::DateTime } }, { { inicioImpostoAuto } });
            });
        // Always one row holding NULL: no start date is configured, and there is no field to set
        // one.
        server.addResult(QStringLiteral("^SELECT INICIO_NOVA_DEV_FINANCEIRA FROM NORVA\\.CONFIG_NORVA"),
            { { "INICIO_NOVA_DEV_FINANCEIRA", FieldType::DateTime } }, { { QVariant() } });
    }
};

// The form over a document, created as the queue creates it.
inline std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> criaMapeamento(
    const QString& texto, const QString& especie, double fornecedor = 0)
{
    // Created without an owner, so the returned unique_ptr is the only thing that destroys the
    // form.
    auto form = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(nullptr);
    // The company number that the other defaults are built around: the materials' stock rooms, the
    // advances and the accounts of the travel-expense rules all belong to company 3.
    form->CodigoEmpresa = 3;
    form->nEspecie = especie;
    // Any kind other than the exact text NFE is given the CT-e key. The text of the document is
    // not examined, so texto and especie must agree.
    form->nChaveAcesso = especie == QLatin1String("NFE") ? kChaveNFe : kChaveCTe;
    form->codigo_fornecedor = fornecedor;
    // The document is closed before its text is filled in, and the text is appended to the lines
    // of a newly created form, which hold nothing from an earlier document.
    form->XMLDocument1.SetActive(false);
    form->XMLDocument1.XML.append(texto);
    // Comes last, since the company, the kind, the key, the supplier and the XML must be in place
    // before the form processes the document. The caller gets the form with this step already
    // done, so the fields of the server that it depends on have to be filled before
    // criaMapeamento() is called.
    form->ExecutaWS(especie);
    return form;
}

} // namespace mapeamento_teste
