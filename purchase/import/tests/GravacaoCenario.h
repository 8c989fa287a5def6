/*
 * Scripts what one press of the save button meets: answers for its SQL, its dialogs, the fiscal
 * components, and a list form that records its calls. A test builds the scenario, changes its
 * public fields where needed, gets a loaded form from prepara and presses save. Several handlers
 * capture the scenario's address and read those fields when a statement arrives, so changes made
 * after construction still count and the object must stay where it is. prepara empties the log
 * last, so enviados and transacao report from the save onwards.
 */
#pragma once

// One save of the mapping form over the scripted server: the module database with what the save
// reads and writes, the dialogs, the fiscal components and the list form the save hands back to.

#include <algorithm>
#include <functional>
#include <map>

#include <QFile>
#include <QTemporaryDir>

#include "edoc/support/ComponentesEdoc.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/fiscal/Scripted.h"
#include "purchase/import/tests/MapeamentoServidor.h"

namespace mapeamento_teste {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
using db::scripted::LogEntry;

// The list form as the mapping form sees it: what it was asked, and a close that may refuse.
class ListaTeste : public ListaNotasMapeamento {
public:
    // Calls in the order received, as a verb followed by its arguments. Tests compare the whole
    // list, so both the wording and the order of entries matter.
    QStringList chamadas;
    bool fechamentoFalha = false;

    void DefineNumeroTitulo(const QString&) override { }
    // The numbers go through QString's default format of six significant digits: 9001 and 3 give
    // "mostra 9001 3", while a seven-digit key would come out in exponent form.
    void MostraNotaImportada(double nota, double empresa) override
    {
        chamadas << QStringLiteral("mostra %1 %2").arg(nota).arg(empresa);
    }
    void FechaNotaImportada(ui::Component*) override
    {
        // Recorded before the possible throw, so a refused close still shows as "fecha" in the
        // list.
        chamadas << QStringLiteral("fecha");
        if (fechamentoFalha)
            throw core::ModuleError(QStringLiteral("Existem divergências"));
    }
    void AbreNotaImportada() override { chamadas << QStringLiteral("abre"); }
    void AtualizaCustoMedioItens(double nota) override { chamadas << QStringLiteral("custo %1").arg(nota); }
    void AtualizaCustoUnitarioItens(double nota, const CustoItem&) override
    {
        chamadas << QStringLiteral("custo unitario %1").arg(nota);
        // Runs after the entry is recorded. The test for emptiness is needed because calling an
        // empty std::function throws.
        if (aoCustear)
            aoCustear();
    }
    void LimpaChaveAcesso() override { chamadas << QStringLiteral("limpa chave"); }
    std::function<void()> aoCustear;
};

// A mapped line: the document's values and what the clerk mapped them to.
struct Linha {
    // The defaults make a line that saves as it stands. Tests override fields with designated
    // initializers, which must follow declaration order, so moving a field breaks the tests that
    // name it.
    QString de = QStringLiteral("P-1");
    QString para = QStringLiteral("10");
    double qtde = 2;
    // The value of the whole line, not of one unit: 10 over a quantity of 2 gives an item with
    // unit price 5.
    double valor = 10;
    // "S" makes this line's quantity the item's quantity. A line of 2 with a ticked line of 3
    // gives 3, not 5, while the values still add up.
    QString agrupar = QStringLiteral("N");
    double remessa = 0;
    double aliquotaIcms = 12;
    // Two digits here, but the save looks the code up with three: "50" is asked for as "050", and
    // "99" is refused as 099.
    QString ipiDe = QStringLiteral("50");
    QString ipiPara = QStringLiteral("49");
    QString unidade = QStringLiteral("KG");
    QString cfopPara = QStringLiteral("2102");
    int aplicacaoDireta = 0;
    double aliquotaIpi = 0;
    double almoxarifado = 4;
};

// The lines given as mapped: the rules of a clerk's typing are not run.
inline void mapeiaLinhas(db::MemoryDataset& d, const std::vector<Linha>& linhas)
{
    d.DisableControls();
    // Handlers are kept by field position, so the dataset's fields must not be added, removed or
    // reordered before they are put back.
    std::vector<std::pair<db::Field::Notify, db::Field::Notify>> regras;
    for (int k = 0; k < d.FieldCount(); ++k) {
        db::Field* c = d.Fields(k);
        // Each handler is taken out and left empty in one step. With them in place, the SetValue
        // calls below would set off the form's own reactions and could change values the test
        // gave.
        regras.emplace_back(std::exchange(c->OnValidate, {}), std::exchange(c->OnChange, {}));
    }
    for (const Linha& l : linhas) {
        d.Append();
        const auto v
            = [&](const char* c, const QVariant& x) { d.FieldByName(QString::fromLatin1(c))->SetValue(x); };
        v("ProdutoDe", l.de);
        v("ProdutoPara", l.para);
        v("DescricaoProdutoPara", QStringLiteral("CARNE BOVINA"));
        v("ProdutoQtde", l.qtde);
        // Same number as the document's quantity, so the conversion to stock units is one to one.
        v("QuantidadeConvertida", l.qtde);
        v("ProdutoValor", l.valor);
        // Net equals gross, so a line has no discount here; a test that needs one adds it
        // afterwards.
        v("ProdutoValorLiquido", l.valor);
        v("AgruparMaterial", l.agrupar);
        v("CfopDe", QStringLiteral("6102"));
        v("CfopPara", l.cfopPara);
        v("IcmsDe", QStringLiteral("00"));
        v("IcmsPara", QStringLiteral("000"));
        v("IpiDe", l.ipiDe);
        v("IpiPara", l.ipiPara);
        v("CofinsDe", QStringLiteral("01"));
        v("CofinsPara", QStringLiteral("50"));
        v("AliquotaIcms", l.aliquotaIcms);
        v("UnidadeMedida", l.unidade);
        v("UnidadeMaterial", l.unidade);
        v("UnidadeEstoque", l.unidade);
        v("CodigoAlmoxarifado", l.almoxarifado);
        v("AplicacaoDireta", l.aplicacaoDireta);
        // Zero means no remittance invoice, and the field is then left unset instead of holding a
        // key of 0.
        if (l.remessa != 0)
            v("SequencialNotaSaida", l.remessa);
        if (l.aliquotaIpi != 0)
            v("AliquotaIPI", l.aliquotaIpi);
        d.Post();
    }
    // From here on edits run the form's rules again, including those a test makes after prepara.
    for (int k = 0; k < d.FieldCount(); ++k)
        std::tie(d.Fields(k)->OnValidate, d.Fields(k)->OnChange) = regras[k];
    d.EnableControls();
}

// The server, the dialogs, the fiscal components and the list of one save.
class Cenario {
public:
    // Members are destroyed in reverse order, so the order below matters: the factory goes before
    // the fiscal server it came from, and the settings path before the folder it points to.
    MapeamentoServidor db;
    ui::ScriptedHost host;
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    fiscal::scripted::Server fisco;
    fiscal::ScopedFactory fabrica { fisco.factory() };
    // The components take the company's settings only where their settings file exists.
    QTemporaryDir pasta;
    // QTemporaryDir gives its path without a trailing separator, so one is added to make it a
    // folder prefix.
    core::ScopedValue<QString> pastaComponentes { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ListaTeste lista;
    // Numbers handed out so far, by upper-cased sequence name. A name seen for the first time
    // starts at 0, so the first invoice key is 9000 + 1 = 9001.
    std::map<QString, double> sequencias;
    // 0 makes the save refuse the supplier as inactive.
    double ativa = 1;
    // Empty by default: the entity is a supplier but not a client, so the invoice's client is
    // bound null and a return category is refused.
    std::vector<db::scripted::Row> clientes;
    // Species open to the user. The value 1 lets any species through; an empty list refuses the
    // title's species.
    std::vector<db::scripted::Row> especiesUsuario { { 1.0 } };
    QString situacaoIpiConhecida = QStringLiteral("050");
    // True when the recipient's confirmation is already on record, in which case the save neither
    // asks the clerk nor sends the event.
    bool historico = false;
    // Null or a day after the entry date lets the save settle the purchase orders; the entry date
    // itself already stops it.
    QVariant inicioBaixa;
    // The supplier's memory: material → (the supplier's code, the row's key).
    std::map<double, std::pair<QString, double>> memoriaFornecedor;

    Cenario()
    {
        // Category 31 differs from 30 by its devolucao flag, which brings in the rule that the
        // entity must be a client.
        db.categorias = { { 30, { QStringLiteral("MERCADORIAS"), {} } },
            { 31, { QStringLiteral("DEVOLUCAO"), { { QStringLiteral("devolucao"), 1 } } } } };
        db.materiais = { { 10, { QStringLiteral("CARNE BOVINA"), QStringLiteral("KG") } },
            { 11, { QStringLiteral("CAIXA"), QStringLiteral("CX") } } };
        db.situacoesICMS = { { QStringLiteral("000"), QStringLiteral("1") } };
        // These types agree with the handler below that answers CODIGO_TIPO_TRIBUTACAO: "050" is 1
        // and "049" is 2. Change both together.
        db.situacoesIPI = { { QStringLiteral("049"), QStringLiteral("2") },
            { QStringLiteral("050"), QStringLiteral("1") } };
        regrasGravacao();
        QFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
        ini.open(QIODevice::WriteOnly);
    }

    // Patterns are regular expressions over the statement's text. Answers that vary by test come
    // from handlers reading the scenario's fields at call time; fixed ones are given as results.
    void regrasGravacao()
    {
        db::scripted::Server& s = db.server;
        // Each sequence's name as sent, upper-cased, and the base of its numbers, worked out once.
        struct Sequencia {
            QString enviado, nome;
            double base;
        };
        s.addHandler(QStringLiteral("^SELECT (\\S+)\\.NEXTVAL SEQUENCIAL FROM DUAL"),
            [this, conhecidas = std::vector<Sequencia> {}](Call& call) mutable {
                static const Colunas colunas { { "SEQUENCIAL", FieldType::Float } };
                const QStringView enviado = call.match().capturedView(1);
                // Compared with the name exactly as sent. Two spellings of one sequence get two
                // entries here but share one counter in sequencias, so they never hand out the
                // same number.
                auto q = std::find_if(conhecidas.begin(), conhecidas.end(),
                    [enviado](const Sequencia& c) { return c.enviado == enviado; });
                if (q == conhecidas.end()) {
                    const QString nome = enviado.toString().toUpper();
                    // Distinct bases tell the keys apart in assertions: the first invoice is 9001,
                    // the first item 101 and the first title 501. Other sequences start at 1.
                    const double base = nome.endsWith(QLatin1String("SQ_NOTA_ENTRADA")) ? 9000
                        : nome.endsWith(QLatin1String("SQ_ITEM_ENTRADA"))               ? 100
                        : nome.endsWith(QLatin1String("SQ_TITULO_PAGAR"))               ? 500
                                                                                        : 0;
                    // The name is copied because the view points into the text of this call. q
                    // takes the iterator that insert returns, since growing the vector invalidates
                    // the one found above.
                    q = conhecidas.insert(conhecidas.end(), { enviado.toString(), nome, base });
                }
                // Taken by LEVEL, as many keys as asked for.
                const int quantos = call.hasParam(QStringLiteral("QUANTIDADE"))
                    ? call.value(QStringLiteral("QUANTIDADE")).toInt()
                    : 1;
                std::vector<db::scripted::Row> linhas;
                // The counter rises before it is added: a request for 2 item keys gives 101 and
                // 102, and the next request goes on from 103.
                for (int k = 0; k < quantos; ++k)
                    linhas.push_back({ q->base + ++sequencias[q->nome] });
                return Answer::result(colunas, std::move(linhas));
            });
        s.addResult(QStringLiteral("CODIGO_FORNECEDOR FROM NORVA_MAT\\.FORNECEDOR WHERE ID_ENTIDADE"),
            { { "CODIGO_FORNECEDOR", FieldType::Float } }, { { 700.0 } });
        s.addHandler(QStringLiteral("CODIGO_CLIENTE FROM NORVA_FIN\\.CLIENTE"), [this](Call&) {
            return Answer::result({ { "CODIGO_CLIENTE", FieldType::Float } }, clientes);
        });
        s.addHandler(QStringLiteral("^SELECT ATIVA FROM NORVA_VEN\\.ENTIDADE"), [this](Call&) {
            return Answer::result({ { "ATIVA", FieldType::Float } }, { { ativa } });
        });
        s.addResult(QStringLiteral("^SELECT ID_ENTIDADE FROM NORVA_MAT\\.FORNECEDOR"),
            { { "ID_ENTIDADE", FieldType::Float } }, { { 750.0 } });
        s.addResult(QStringLiteral("FROM NORVA_FIS\\.MODELO_DOCUMENTO_EFD"),
            { { "ID_MODELO_DOCUMENTO_EFD", FieldType::Float }, { "CODIGO", FieldType::String } },
            { { 77.0, QStringLiteral("55") } });
        s.addResult(QStringLiteral("1 FROM NORVA_MAT\\.MATERIAL_FORNECEDOR"), {}, {});
        // The supplier's memory of each material bound.
        s.addHandler(QStringLiteral("FROM NORVA_MAT\\.MATERIAL_FORNECEDOR A"), [this](Call& call) {
            static const Colunas colunas { MapeamentoServidor::colunaNumero("CODIGO_MATERIAL"),
                MapeamentoServidor::colunaTexto("DESCRICAO"),
                MapeamentoServidor::colunaTexto("CODIGO_MATERIAL_FORNECEDOR"),
                MapeamentoServidor::colunaNumero("SEQUENCIAL_MATERIAL_FORNECEDOR") };
            std::vector<db::scripted::Row> linhas;
            // A material missing from the memory gives no row, which leads the save to insert its
            // code; a material found is updated under the row's key.
            for (const QVariant& material : MapeamentoServidor::chavesLigadas(call))
                if (const auto m = memoriaFornecedor.find(material.toDouble()); m != memoriaFornecedor.end())
                    linhas.push_back(
                        { m->first, QStringLiteral("CARNE BOVINA"), m->second.first, m->second.second });
            return Answer::result(colunas, std::move(linhas));
        });
        // The tag is part of the pattern, so changing it in the query would leave this rule
        // unmatched. No row means the mapping is not yet on record.
        s.addResult(QStringLiteral("SELECT /\\*PRG 1766\\*/ 1 FROM NORVA_MAT\\.DEPARA_"), {}, {});
        s.addHandler(QStringLiteral("1 FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_IPI"), [this](Call& call) {
            return Answer::result({ { "X", FieldType::Float } },
                call.value(QStringLiteral("CODIGO_SITUACAO_IPI")).toString() == situacaoIpiConhecida
                    ? std::vector<db::scripted::Row> { { 1.0 } }
                    : std::vector<db::scripted::Row> {});
        });
        s.addHandler(QStringLiteral("CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_IPI"),
            [](Call& call) {
                const QString c = call.value(QStringLiteral("CODIGO_SITUACAO_IPI")).toString();
                return Answer::result({ { "CODIGO_TIPO_TRIBUTACAO", FieldType::Float } },
                    { { c == QLatin1String("050") ? 1.0 : 2.0 } });
            });
        s.addResult(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA WHERE"),
            { { "CODIGO_TIPO_TRIBUTACAO", FieldType::Float }, { "SUBSTITUICAO_TRIBUTARIA", FieldType::Float },
                { "CODIGO_TIPO_REDUCAO", FieldType::Float } },
            { { 1.0, 0.0, 0.0 } });
        s.addResult(
            QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_PIS_COFINS S, NORVA_FIS\\.EMPRESA E"),
            { { "CODIGO_TIPO_TRIBUTACAO", FieldType::Float }, { "TRIBUTADO_ALIQUOTA_ZERO", FieldType::Float },
                { "INCIDE_CUSTO_MEDIO", FieldType::Float } },
            { { 1.0, 0.0, 1.0 } });
        s.addResult(QStringLiteral("CODIGO_EMPRESA_LOCAL FROM NORVA_FIN\\.PARAMETRO_LOCAL_COBRANCA"),
            { { "CODIGO_EMPRESA_LOCAL", FieldType::Float } }, {});
        // 8 here and 9 for the general default below let a test see which of the two sources the
        // title's species came from.
        s.addResult(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO FROM NORVA_MAT\\.CATEGORIA_NOTA_ENTRADA"),
            { { "SEQUENCIAL_ESPECIE_TITULO", FieldType::Float } }, { { 8.0 } });
        s.addResult(QStringLiteral("SEQUENCIAL_ESPECIE_DEFAULT FROM NORVA_MAT\\.PARAMETRO_MATERIAIS"),
            { { "SEQUENCIAL_ESPECIE_DEFAULT", FieldType::Float } }, { { 9.0 } });
        s.addHandler(QStringLiteral("FROM NORVA_FIN\\.ESPECIE_TITULO_USUARIO"), [this](Call& call) {
            const double especie = call.value(QStringLiteral("ID_ESPECIE_TITULO")).toDouble();
            std::vector<db::scripted::Row> linhas;
            for (const auto& r : especiesUsuario)
                if (r[0].toDouble() == especie || r[0].toDouble() == 1.0)
                    linhas.push_back({ 1.0 });
            return Answer::result({ { "X", FieldType::Float } }, linhas);
        });
        s.addHandler(QStringLiteral("inicio_baixa_oc_fechamento FROM norva\\.config_norva"), [this](Call&) {
            // A null start date is still sent as one row holding null, not as an empty result.
            return Answer::result(
                { { "INICIO_BAIXA_OC_FECHAMENTO", FieldType::DateTime } }, { { inicioBaixa } });
        });
        s.addHandler(QStringLiteral("FROM norva_nfe\\.historico_manifesto WHERE evento = 1"), [this](Call&) {
            return Answer::result({ { "X", FieldType::Float } },
                historico ? std::vector<db::scripted::Row> { { 1.0 } } : std::vector<db::scripted::Row> {});
        });
        s.addResult(
            QStringLiteral("FROM NORVA_NFE\\.PARAMETROS P, NORVA_FIS\\.EMPRESA E, NORVA_MAT\\.ESTADO ES"),
            { { "UF", FieldType::String }, { "CNPJ", FieldType::String },
                { "CaminhoCertificado", FieldType::String }, { "SenhaCertificado", FieldType::String },
                { "MENSAGEIRO", FieldType::String }, { "ARQUIVO_LOGO", FieldType::String } },
            { { QStringLiteral("RS"), kCnpjEmpresa, QStringLiteral("/srv/cert.pfx"), QStringLiteral("c3rt"),
                QStringLiteral("N"), QVariant() } });
        s.addResult(QStringLiteral("^SELECT FUSO_HORARIO FROM NORVA_MAT\\.ESTADO"),
            { { "FUSO_HORARIO", FieldType::String } }, { { QStringLiteral("-03:00") } });
        // At the state's offset of -03:00, 12:10:05 in UTC becomes 09:10:05, the event time the
        // confirmation test expects.
        s.addResult(QStringLiteral("SYS_EXTRACT_UTC\\(SYSTIMESTAMP\\)"),
            { { "DATA_HORA_UTC", FieldType::String } }, { { QStringLiteral("2024-05-10T12:10:05") } });
        s.addResult(QStringLiteral("OBRIGATORIO_ORDEM_COMPRA, 0\\) OBRIGATORIO"),
            { { "OBRIGATORIO", FieldType::Float } }, { { 0.0 } });
        s.addResult(QStringLiteral("^SELECT USER FROM DUAL"), { { "USER", FieldType::String } },
            { { QStringLiteral("NORVA") } });
        // Every write of the save.
        s.addAffected(QStringLiteral("^(BEGIN|INSERT|UPDATE|DECLARE)"), 1);
    }

    // The document loaded, the entry date and category given and the lines mapped.
    std::unique_ptr<Form> prepara(const std::vector<Linha>& linhas,
        const QString& categoria = QStringLiteral("30"),
        std::vector<Duplicata> duplicatas
        = { { "001", "2024-07-09", "400.00" }, { "002", "2024-06-09", "600.00" } })
    {
        OpcoesNFe o;
        // The default titles add up to 1000.00, the invoice's total, and the first listed falls
        // due last, so numbering by due date shows.
        o.duplicatas = std::move(duplicatas);
        auto f = criaMapeamento(nfe(o), QStringLiteral("NFE"));
        f->UfEmpresa = QStringLiteral("RS");
        f->ListaNotas = &lista;
        f->Show();
        f->edt_Data.SetChecked(true);
        f->edt_Data.SetDate(QDate(2024, 5, 10));
        f->edt_CategoriaEntrada.SetText(categoria);
        // Setting the text does not move the focus, so the exit event is called by hand to take
        // the category as if the clerk had left the field.
        f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
        mapeiaLinhas(f->RxMemoryData, linhas);
        // Drops what loading the form sent, leaving the log to the save.
        db.server.clearLog();
        return f;
    }

    // The statements sent that the pattern finds, with their parameters.
    std::vector<LogEntry> enviados(const QString& padrao) const { return db.server.statements(padrao); }

    // What the log shows of the transaction: START, COMMIT and ROLLBACK in order.
    QStringList transacao() const
    {
        QStringList t;
        for (const LogEntry& e : db.server.log())
            if (e.kind != LogEntry::Kind::Statement)
                t << e.line();
        return t;
    }

    // Saves and answers the success message (and nothing else).
    void gravaComSucesso(Form& f, const std::function<void()>& antes = {})
    {
        if (antes)
            antes();
        // Queued before the click, because the dialog is answered while the click runs. Whether it
        // was shown is checked by the caller's host.verify().
        host.expectMessage(QStringLiteral("Documento 4711 - Dados Importados com sucesso."), ui::mrOk);
        f.B_GravaClick(&f.B_Grava);
    }

    void semConfirmacao() { historico = true; }
};

} // namespace mapeamento_teste
