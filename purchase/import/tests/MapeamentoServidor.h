#pragma once

// A scripted module database answering what the mapping form reads while it loads a supplier's
// document and applies its entry category, and small hand-made NF-e 4.00 and CT-e documents.

#include <map>
#include <memory>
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

const QString kCnpjEmitente = QStringLiteral("12345678000190");
const QString kCnpjEmpresa = QStringLiteral("11222333000343");
const QString kChaveNFe = QStringLiteral("43240512345678000190550010000047111000047110");
const QString kChaveCTe = QStringLiteral("43240512345678000190570020000008801000008800");

struct Duplicata {
    const char* numero;
    const char* vencimento; // yyyy-mm-dd
    const char* valor;
};

struct OpcoesNFe {
    QString dhEmi = QStringLiteral("2024-05-09T14:30:00-03:00");
    QString vNF = QStringLiteral("1000.00");
    std::vector<QStringList> volumes { { "1", "CX", "10.5", "9.5" } }; // qVol, esp, pesoB, pesoL
    std::vector<Duplicata> duplicatas;
};

inline QString nfe(const OpcoesNFe& o = {})
{
    QString vols;
    for (const QStringList& v : o.volumes)
        vols += QStringLiteral("<vol><qVol>%1</qVol><esp>%2</esp><pesoL>%4</pesoL><pesoB>%3</pesoB></vol>")
                    .arg(v[0], v[1], v[2], v[3]);
    QString cobr;
    for (const Duplicata& d : o.duplicatas)
        cobr += QStringLiteral("<dup><nDup>%1</nDup><dVenc>%2</dVenc><vDup>%3</vDup></dup>")
                    .arg(QString::fromLatin1(d.numero), QString::fromLatin1(d.vencimento),
                        QString::fromLatin1(d.valor));
    if (!cobr.isEmpty())
        cobr = QStringLiteral("<cobr><fat><nFat>1</nFat></fat>") + cobr + QStringLiteral("</cobr>");
    const QString dhEmi = o.dhEmi.isEmpty() ? QString() : QStringLiteral("<dhEmi>%1</dhEmi>").arg(o.dhEmi);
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
        "%7</infNFe></NFe><protNFe versao=\"4.00\"><infProt><chNFe>%1</chNFe></infProt></protNFe></nfeProc>")
        .arg(kChaveNFe, dhEmi, kCnpjEmitente, kCnpjEmpresa, o.vNF, vols, cobr);
}

struct OpcoesCTe {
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

struct Parceiro {
    double fornecedor;
    QString cnpj;
    QString nome;
};

struct Adiantamento {
    double sequencial;
    QString numero;
    double valorAberto;
    QVariant dataBaixa; // null: not settled
    double fornecedor = 700;
};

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
};

struct Categoria {
    QString descricao;
    std::map<QString, double> flags; // columns of the category row, 0 when not named
};

class MapeamentoServidor {
public:
    MapeamentoServidor()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        database.Attach(connection);
        regras();
    }

    std::vector<Parceiro> parceiros { { 700, kCnpjEmitente, QStringLiteral("FAZENDA BOA VISTA LTDA") } };
    std::vector<Adiantamento> adiantamentos;
    std::vector<ParcelaFrete> parcelas;
    QString criterio = QStringLiteral("S");
    double geraFreteAuto = 0;
    std::map<QString, Relacionado> relacionados;
    std::map<double, Categoria> categorias;
    QVariant inicioImpostoAuto;

    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;

    std::vector<db::scripted::LogEntry> enviados(const QString& pattern) const
    {
        return server.statements(pattern);
    }

private:
    static QVariant valor(const Call& call, const char* nome)
    {
        return call.hasParam(QString::fromLatin1(nome)) ? call.value(QString::fromLatin1(nome)) : QVariant();
    }

    void regras()
    {
        server.addHandler(
            QStringLiteral("FROM NORVA_VEN\\.ENTIDADE E, NORVA_MAT\\.FORNECEDOR F"), [this](Call& call) {
                std::vector<Row> rows;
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
        server.addResult(QStringLiteral("SELECT UF FROM NORVA_FIS\\.EMPRESA"),
            { { "UF", FieldType::String, 2 } }, { { QStringLiteral("RS") } });
        server.addAffected(QStringLiteral("^DELETE NORVA\\.CLAUSULA_IN"), 0);
        server.addAffected(QStringLiteral("^INSERT INTO NORVA\\.CLAUSULA_IN"), 1);
        server.addHandler(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), [this](Call&) {
            std::vector<Row> rows;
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
            double ultima = 0;
            for (const ParcelaFrete& p : parcelas)
                ultima = std::max(ultima, p.numero);
            for (const ParcelaFrete& p : parcelas)
                rows.push_back({ geraFreteAuto, p.numero, p.percentual, p.dias,
                    QStringLiteral("TRANSPORTES SUL"), criterio, ultima });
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
            const auto achado = relacionados.find(call.value(QStringLiteral("CHAVE_ACESSO")).toString());
            if (achado != relacionados.end())
                rows.push_back({ double(achado->second.origem), QStringLiteral("01/05/2024"),
                    QStringLiteral("1"), achado->second.nota, QStringLiteral("55"), 500.0,
                    QStringLiteral("NFE"), 77.0, achado->second.tipo, QStringLiteral("F") });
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
                const auto c = categorias.find(call.param(0).value.toDouble());
                return Answer::result({ { "DESCRICAO", FieldType::String, 60 } },
                    c == categorias.end() ? std::vector<Row> {}
                                          : std::vector<Row> { { c->second.descricao } });
            });
        server.addHandler(QStringLiteral("credita_icms"), [](Call&) {
            return Answer::result(
                { { "credita_icms", FieldType::Float }, { "credita_ipi", FieldType::Float } },
                { { 1.0, 0.0 } });
        });
        server.addHandler(QStringLiteral("UTILIZA_DESPESA_VIAGEM"), [this](Call& call) {
            static const char* const colunas[] = { "Código", "Descrição", "relacionar_documentos",
                "devolucao", "realizar_apontamento_ret_rem", "utiliza_quantidade_caixa", "nota_complemento",
                "servicos", "ID_MODALIDADE_TRANSPORTE", "SOLICITAR_BOLETIM_OCORRENCIA", "CONTRATO_DESPESA",
                "EXIGE_ORDEM_COMPRA_ANIMAIS", "IMPRIME_NOTA_DEVOLUCAO", "FRETE", "EMPENHO_FRETE",
                "OBJETO_CUSTO_FRETE", "PERMITIR_TRANSP_INTERESTADUAL", "OBTER_CONTA_DOC_REFERENCIADO",
                "UTILIZA_DESPESA_VIAGEM", "devolucao_" };
            std::vector<db::Column> cols;
            for (const char* c : colunas)
                cols.push_back(
                    { QString::fromUtf8(c), c == colunas[1] ? FieldType::String : FieldType::Float, 60 });
            const double numero = call.value(QStringLiteral("sequencial_categoria_entrada")).toDouble();
            const auto c = categorias.find(numero);
            if (c == categorias.end())
                return Answer::result(cols, {});
            Row row { numero, c->second.descricao };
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
        server.addResult(QStringLiteral("^SELECT INICIO_NOVA_DEV_FINANCEIRA FROM NORVA\\.CONFIG_NORVA"),
            { { "INICIO_NOVA_DEV_FINANCEIRA", FieldType::DateTime } }, { { QVariant() } });
    }
};

// The form over a document, created as the queue creates it.
inline std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> criaMapeamento(
    const QString& texto, const QString& especie, double fornecedor = 0)
{
    auto form = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(nullptr);
    form->CodigoEmpresa = 3;
    form->nEspecie = especie;
    form->nChaveAcesso = especie == QLatin1String("NFE") ? kChaveNFe : kChaveCTe;
    form->codigo_fornecedor = fornecedor;
    form->XMLDocument1.SetActive(false);
    form->XMLDocument1.XML.append(texto);
    form->ExecutaWS(especie);
    return form;
}

} // namespace mapeamento_teste
