// The invoiced item form over the detail form, driven as a clerk drives it: the CFOP look-up and
// its refusals by the states, what the tax situations leave on the item, the values computed on
// leaving a field, the ICMS calculation of a reduction, the nature of revenue, the DIEF operations
// and the weighing check on closing.

#include "sales/invoices/tests/DetalheNotaSaidaTeste.h"
#include "sales/items/U_NotasFiscaisFaturamentoItensDetalhe.h"
#include "testing/sales/ServidorItemFaturado.h"

namespace {

using namespace notas_saida_teste;
namespace person = ui::person;
using Form = TF_NotasFiscaisFaturamentoItensDetalhe;

class ItemFaturado : public DetalheNotaSaida {
protected:
    CenarioItem item;
    QVariantMap linhaItem { { "ID_ITEM_SAIDA_PRODUTO", 91.0 }, { "SEQUENCIAL_NOTA_SAIDA", 1.0 },
        { "CODIGO_PRODUTO", QStringLiteral("P01") },
        { "DESCRICAO_PRODUTO", QStringLiteral("Picanha bovina") }, { "QUANTIDADE", 2.0 },
        { "QUANTIDADE_EXIBIDA", 2.0 }, { "PESO", 30.0 }, { "VALOR_UNITARIO", 5.0 },
        { "VALOR_UNITARIO_PAUTA", 0.0 }, { "VALOR_TOTAL", 10.0 },
        { "TIPO_UNIDADE_MEDIDA", QStringLiteral("U") }, { "CODIGO_NCM", QStringLiteral("0201.20.00") },
        { "CODIGO_NATUREZA_OPERACAO", 5101.0 },
        { "NATUREZA_OPERACAO", QStringLiteral("Venda dentro do estado") },
        { "OPERACAO", QStringLiteral("S") }, { "TIPO_NATUREZA", QStringLiteral("DE") },
        { "SITUACAO_TRIBUTARIA_ICMS", QStringLiteral("020") },
        { "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("01") }, { "CODIGO_TIPO_TRIBUTACAO_ICMS", 1.0 },
        { "MODALIDADE_ICMS", 3.0 }, { "ALIQUOTA_ICMS", 12.0 }, { "ALIQUOTA_ICMS_NFE", 12.0 },
        { "ALIQUOTA_REDUCAO", 10.0 }, { "BASE_CALCULO_ICMS", 1000.0 }, { "VALOR_ICMS_NFE", 108.0 },
        { "ICMS_DIFERIDO", 0.0 }, { "BASE_CALCULO_ICMS_ST", 0.0 }, { "ALIQUOTA_ICMS_ST", 0.0 },
        { "ALIQUOTA_REDUCAO_ICMS_ST", 0.0 }, { "VALOR_ICMS_ST", 0.0 }, { "ANULACAO_PROPORCIONAL", 0.0 },
        { "VALOR_ICMS_ST_RETIDO", 0.0 }, { "BASE_CALCULO_PIS", 100.0 }, { "ALIQUOTA_PERCENTUAL_PIS", 1.65 },
        { "VALOR_PIS_NFE", 1.65 }, { "BASE_CALCULO_COFINS", 100.0 }, { "ALIQUOTA_PERCENTUAL_COFINS", 7.6 },
        { "VALOR_COFINS_NFE", 7.6 }, { "DESCONTO", 0.0 } };

    // Invoice 5001 of a company in "SP" whose document model validates CFOPs, with the item.
    void abreNota(double validaCfop = 1)
    {
        instalaRegrasItemFaturado(server, item);
        abreLista(5001, [&](db::scripted::Table& notas) {
            server.table(QStringLiteral("ITEM_SAIDA")).insert(linhaItem);
            notas.setValue(0, QStringLiteral("VALIDA_CFOP"), validaCfop);
            notas.setValue(0, QStringLiteral("UF_EMPRESA"), QStringLiteral("SP"));
            notas.setValue(0, QStringLiteral("ESTADO_CLIENTE"), QStringLiteral("SP"));
            notas.setValue(0, QStringLiteral("UF_CLIENTE_FORNECEDOR"), QStringLiteral("SP"));
            notas.setValue(0, QStringLiteral("CODIGO_CLIENTE"), 300.0);
            notas.setValue(0, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 10.0);
        });
    }
    void ufCliente(const char* uf)
    {
        server.table(QStringLiteral("NOTA_SAIDA"))
            .setValue(0, QStringLiteral("UF_CLIENTE_FORNECEDOR"), QString::fromLatin1(uf));
    }
    // "Modifica" on the invoiced items' tab; play is the clerk's part on the item form, which
    // ends by leaving it unsaved.
    void modifica(const std::function<void(Form&)>& play, bool descarta = true)
    {
        altera([&](TF_NotasFiscaisDetalhe& d) {
            host.expectForm(QStringLiteral("TF_NotasFiscaisFaturamentoItensDetalhe"), [&](ui::Form& f) {
                auto& form = static_cast<Form&>(f);
                play(form);
                if (descarta && form.ModalResult() == ui::mrNone) {
                    form.MainTable->Cancel();
                    form.Close();
                }
            });
            person::choose(d.PageControl1, d.tbItensFaturamento);
            person::click(d.B_Modifica);
            d.Close();
        });
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    }
    static db::Field* f(Form& form, const char* nome)
    {
        return form.MainTable->FieldByName(QString::fromLatin1(nome));
    }
    static double valor(Form& form, const char* nome) { return f(form, nome)->AsFloat(); }
    int consultas(const char* trecho) const
    {
        return int(server.statements(QString::fromLatin1(trecho)).size());
    }
};

// The look-up lists the exit natures of the kind the states call for; leaving the CFOP refuses a
// nature of another kind with its text and the focus back, and the DIFAL tab follows the code
// typed, also when it was refused. An unchanged or typed-back code runs no check.
TEST_F(ItemFaturado, TheCfopFollowsTheStates)
{
    const struct Caso {
        const char* uf;
        const char* cfop;
        const char* texto;
        bool difal;
    } casos[] = {
        { "SP", "6101", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!",
            true },
        { "SP", "5102", "", false },
        { "MG", "5999", "Natureza de Operação inexistente !", false },
        { "MG", "5102", "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!", false },
        { "MG", "6101", "", true },
        { "EX", "6101", "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !",
            true },
        { "EX", "7101", "", true },
    };
    cenario.naturezas[5102] = { QStringLiteral("DE"), QStringLiteral("Venda de produção") };
    abreNota();
    modifica([&](Form& form) {
        EXPECT_EQ(form.Caption(), QStringLiteral("Detalhes Item Saída - Faturamento"));
        EXPECT_EQ(form.PageControl1.ActivePage(), &form.tsICMS);
        EXPECT_FALSE(form.tsDIFAL.TabVisible());
        for (const char* uf : { "SP", "MG", "EX" }) {
            ufCliente(uf);
            server.clearLog();
            host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
            person::click(form.SpeedButton1);
            const auto listas = server.statements(QStringLiteral("FROM NORVA_MAT.NATUREZA_OPERACAO"));
            ASSERT_FALSE(listas.empty());
            const char* tipo = QLatin1String(uf) == QLatin1String("SP") ? "DE"
                : QLatin1String(uf) == QLatin1String("EX")              ? "EI"
                                                                        : "FE";
            EXPECT_TRUE(
                listas.front().text.contains(QStringLiteral("TIPO_NATUREZA = '%1'").arg(QLatin1String(tipo))))
                << listas.front().text.toStdString();
        }
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.uf) + " " + c.cfop);
            ufCliente(c.uf);
            person::fill(form.DBEdit5, QString::fromLatin1(c.cfop));
            if (*c.texto)
                host.expectMessage(QString::fromUtf8(c.texto), ui::mrOk, ui::mtError);
            person::focus(form.DBEdit47);
            EXPECT_EQ(
                form.ActiveControl(), *c.texto ? static_cast<ui::Control*>(&form.DBEdit5) : &form.DBEdit47);
            EXPECT_EQ(form.tsDIFAL.TabVisible(), c.difal);
            EXPECT_EQ(form.tsDIFAL.Enabled(), c.difal);
        }
        EXPECT_EQ(f(form, "NATUREZA_OPERACAO")->AsString(), QStringLiteral("Exportação"));
        // The stored code typed back, and left unchanged: no nature is read.
        person::fill(form.DBEdit5, QStringLiteral("5101"));
        server.clearLog();
        person::focus(form.DBEdit47);
        person::focus(form.DBEdit5);
        person::focus(form.DBEdit47);
        EXPECT_EQ(consultas("TIPO_NATUREZA, NOME, OPERACAO"), 0);
        EXPECT_FALSE(form.tsDIFAL.TabVisible());
    });
}

// A document model that does not validate CFOPs lists every exit nature and takes any of them.
TEST_F(ItemFaturado, WithoutValidationAnyExitNatureIsTaken)
{
    abreNota(0);
    modifica([&](Form& form) {
        server.clearLog();
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
        person::click(form.SpeedButton1);
        const auto listas = server.statements(QStringLiteral("FROM NORVA_MAT.NATUREZA_OPERACAO"));
        ASSERT_FALSE(listas.empty());
        EXPECT_FALSE(listas.front().text.contains(QLatin1String("TIPO_NATUREZA")))
            << listas.front().text.toStdString();
        person::fill(form.DBEdit5, QStringLiteral("6101"));
        person::focus(form.DBEdit47);
        EXPECT_EQ(f(form, "NATUREZA_OPERACAO")->AsString(), QStringLiteral("Venda fora do estado"));
        EXPECT_TRUE(form.tsDIFAL.TabVisible());
    });
}

// What each ICMS situation leaves on the item and which edits it leaves open; the PIS/COFINS
// situation's rates and nature of revenue likewise.
TEST_F(ItemFaturado, TheSituationsDecideWhatTheItemKeeps)
{
    const struct Caso {
        const char* icms;
        bool aliquota, reducao, st;
        double aliquotaNfe, aliquotaReducao, valorIcms, baseSt, aliquotaSt, reducaoSt, anulacao;
    } casos[] = {
        { "000", true, false, false, 12, 0, 108, 0, 0, 0, 0 },
        { "040", false, false, false, 0, 0, 0, 0, 0, 0, 0 },
        { "999", false, false, false, 0, 0, 0, 0, 0, 0, 0 },
        { "010", true, true, true, 12, 10, 108, 1500, 18, 5, 10 },
        // A non-taxed substitution keeps the ST base only; its groups' edits stay open.
        { "060", false, false, true, 0, 0, 0, 1500, 0, 0, 0 },
    };
    // The reduction's recalculation gives the stored base and value back.
    item.baseCalculada = 1000;
    item.valorCalculado = 108;
    abreNota();
    modifica([&](Form& form) {
        // Showing the item (its deferral and retained ST empty) changes nothing.
        EXPECT_FALSE(detailgrid::DadosAlterados(*form.MainTable));
        // At show: a stored "020" leaves rate and reduction open and ST closed.
        EXPECT_TRUE(form.DBEdit21.Enabled());
        EXPECT_TRUE(form.DBEdit30.Enabled());
        EXPECT_FALSE(form.DBEditdiferido.Enabled());
        EXPECT_FALSE(form.DBEdit42.Enabled());
        EXPECT_TRUE(form.DBEdit6.Enabled());
        EXPECT_FALSE(form.edtNaturezaReceita.Enabled());
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.icms);
            for (const auto& [campo, v] : { std::pair { "ALIQUOTA_ICMS_NFE", 12.0 },
                     { "ALIQUOTA_REDUCAO", 10.0 }, { "VALOR_ICMS_NFE", 108.0 },
                     { "BASE_CALCULO_ICMS_ST", 1500.0 }, { "ALIQUOTA_ICMS_ST", 18.0 },
                     { "ALIQUOTA_REDUCAO_ICMS_ST", 5.0 }, { "ANULACAO_PROPORCIONAL", 10.0 } })
                f(form, campo)->SetAsFloat(v);
            f(form, "MODALIDADE_ICMS_ST")->Clear();
            person::focus(form.DBEdit47);
            person::fill(form.DBEdit47, QString::fromLatin1(c.icms));
            person::focus(form.DBEdit5);
            EXPECT_EQ(form.DBEdit21.Enabled(), c.aliquota);
            EXPECT_EQ(form.DBEdit30.Enabled(), c.reducao);
            EXPECT_EQ(form.DBEdit42.Enabled(), c.st);
            EXPECT_EQ(form.DBEdit45.Enabled(), c.st);
            EXPECT_EQ(valor(form, "ALIQUOTA_ICMS_NFE"), c.aliquotaNfe);
            EXPECT_EQ(valor(form, "ALIQUOTA_REDUCAO"), c.aliquotaReducao);
            EXPECT_EQ(valor(form, "VALOR_ICMS_NFE"), c.valorIcms);
            EXPECT_EQ(valor(form, "BASE_CALCULO_ICMS_ST"), c.baseSt);
            EXPECT_EQ(valor(form, "ALIQUOTA_ICMS_ST"), c.aliquotaSt);
            EXPECT_EQ(valor(form, "ALIQUOTA_REDUCAO_ICMS_ST"), c.reducaoSt);
            EXPECT_EQ(valor(form, "ANULACAO_PROPORCIONAL"), c.anulacao);
            EXPECT_EQ(
                valor(form, "CODIGO_TIPO_TRIBUTACAO_ICMS"), item.icms.value(QString::fromLatin1(c.icms)).t);
            // An ST situation gives an empty ST modality the ICMS one.
            EXPECT_EQ(
                f(form, "MODALIDADE_ICMS_ST")->IsNull(), item.icms.value(QString::fromLatin1(c.icms)).s != 1);
        }
        EXPECT_EQ(
            f(form, "DESCRICAO_SITUACAO_TRIBUTARIA")->AsString(), QStringLiteral("ST cobrado anteriormente"));

        // PIS/COFINS: an exempt situation zeroes both rates and values and asks for a nature of
        // revenue; a taxed one clears the nature typed before.
        person::choose(form.PageControl1, form.tsPISCOFINS);
        person::focus(form.DBEdit29);
        person::fill(form.DBEdit29, QStringLiteral("07"));
        person::focus(form.DBEdit5);
        EXPECT_FALSE(form.DBEdit6.Enabled());
        EXPECT_FALSE(form.DBEdit35.Enabled());
        for (const char* c :
            { "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS" })
            EXPECT_EQ(valor(form, c), 0) << c;
        EXPECT_EQ(f(form, "DESCRICAO_SITUACAO_PIS")->AsString(), QStringLiteral("Isenta"));
        EXPECT_TRUE(form.edtNaturezaReceita.Enabled());
        person::fill(form.edtNaturezaReceita, QStringLiteral("201"));
        person::focus(form.DBEdit5);
        EXPECT_EQ(valor(form, "ID_NATUREZA_RECEITA_PIS_COFINS"), 502);
        EXPECT_EQ(f(form, "DESCRICAO_NATUREZA_RECEITA_PC")->AsString(), QStringLiteral("Exportação"));
        person::focus(form.DBEdit29);
        person::fill(form.DBEdit29, QStringLiteral("01"));
        person::focus(form.DBEdit5);
        EXPECT_TRUE(form.DBEdit6.Enabled());
        EXPECT_FALSE(form.edtNaturezaReceita.Enabled());
        EXPECT_TRUE(f(form, "CODIGO_NATUREZA_RECEITA")->IsNull());
        EXPECT_TRUE(f(form, "ID_NATUREZA_RECEITA_PIS_COFINS")->IsNull());
    });
}

// A nature of revenue of another PIS/COFINS situation is cleared without a word; the look-up lists
// only the situation's natures, the situation bound.
TEST_F(ItemFaturado, TheNatureOfRevenueBelongsToTheSituation)
{
    linhaItem[QStringLiteral("SITUACAO_TRIBUTARIA_PIS")] = QStringLiteral("06");
    abreNota();
    modifica([&](Form& form) {
        EXPECT_TRUE(form.edtNaturezaReceita.Enabled());
        person::choose(form.PageControl1, form.tsPISCOFINS);
        person::fill(form.edtNaturezaReceita, QStringLiteral("201"));
        person::focus(form.DBEdit5);
        EXPECT_TRUE(f(form, "CODIGO_NATUREZA_RECEITA")->IsNull());
        EXPECT_TRUE(f(form, "DESCRICAO_NATUREZA_RECEITA_PC")->IsNull());
        server.clearLog();
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [](ui::Form& p) {
            auto& pesquisa = static_cast<TF_PesquisaGlobal5&>(p);
            EXPECT_EQ(pesquisa.Query.RecordCount(), 1);
            person::click(pesquisa.B_OK);
        });
        person::click(form.btnNaturezaReceita);
        const auto lista = server.statements(QStringLiteral("FROM norva_fis.natureza_receita_pis_cofins"));
        ASSERT_FALSE(lista.empty());
        EXPECT_FALSE(lista.front().text.contains(QLatin1String("'06'")));
        EXPECT_EQ(f(form, "CODIGO_NATUREZA_RECEITA")->AsString(), QStringLiteral("101"));
        EXPECT_EQ(valor(form, "ID_NATUREZA_RECEITA_PIS_COFINS"), 501);
    });
}

// Deferral: a deferral situation opens the edit and fills an empty one with the group's
// percentage once the group was read; the ICMS value nets the deferral, unrounded; the ST value
// deducts the own ICMS at the plain rate; the PIS/COFINS exits.
TEST_F(ItemFaturado, TheValuesAreComputedOnLeavingTheirFields)
{
    item.grupo = { { "ICMS_DIFERIDO", 33.33 }, { "REDUCAO", 0.0 } };
    item.baseCalculada = 1000;
    abreNota();
    modifica([&](Form& form) {
        person::focus(form.DBEdit47);
        person::fill(form.DBEdit47, QStringLiteral("051"));
        person::focus(form.DBEdit5);
        EXPECT_TRUE(form.DBEditdiferido.Enabled());
        // The group is read after the situation: the deferral stays 0 until the next change.
        EXPECT_EQ(valor(form, "ICMS_DIFERIDO"), 0);
        for (const char* codigo : { "000", "051" }) {
            person::focus(form.DBEdit47);
            person::fill(form.DBEdit47, QString::fromLatin1(codigo));
            person::focus(form.DBEdit5);
        }
        EXPECT_EQ(f(form, "ICMS_DIFERIDO")->AsDecimal(), *text::Decimal::fromPlainText(u"33.33"));
        person::fill(form.DBEdit21, QStringLiteral("12"));
        person::focus(form.DBEdit5);
        EXPECT_EQ(f(form, "VALOR_ICMS_NFE")->AsDecimal(), *text::Decimal::fromPlainText(u"80.004"));

        person::focus(form.DBEdit47);
        person::fill(form.DBEdit47, QStringLiteral("010"));
        person::focus(form.DBEdit5);
        f(form, "BASE_CALCULO_ICMS")->SetAsFloat(1000);
        person::choose(form.PageControl1, form.tsICMSST);
        person::fill(form.DBEdit41, QStringLiteral("1500"));
        person::fill(form.DBEdit42, QStringLiteral("18"));
        person::fill(form.DBEdit44, QStringLiteral("10"));
        person::focus(form.DBEdit5);
        EXPECT_EQ(valor(form, "VALOR_ICMS_ST"), 162);

        person::choose(form.PageControl1, form.tsPISCOFINS);
        person::fill(form.DBEdit31, QStringLiteral("0"));
        person::focus(form.DBEdit29);
        EXPECT_DOUBLE_EQ(valor(form, "VALOR_PIS_NFE"), 1.65);
        person::fill(form.DBEdit31, QStringLiteral("200"));
        person::focus(form.DBEdit5);
        EXPECT_DOUBLE_EQ(valor(form, "VALOR_PIS_NFE"), 3.3);
        person::fill(form.DBEdit6, QStringLiteral("0"));
        person::focus(form.DBEdit5);
        EXPECT_EQ(valor(form, "VALOR_PIS_NFE"), 0);
        person::fill(form.DBEdit35, QStringLiteral("3"));
        person::focus(form.DBEdit5);
        EXPECT_DOUBLE_EQ(valor(form, "VALOR_COFINS_NFE"), 3);
    });
}

// A changed reduction goes through the database's ICMS calculation with the item's and the
// invoice's figures, the merchandise at the greater price; base and value come back from it.
TEST_F(ItemFaturado, AReductionRecalculatesThroughTheDatabase)
{
    item.baseCalculada = 800;
    item.valorCalculado = 96;
    linhaItem[QStringLiteral("VALOR_UNITARIO_PAUTA")] = 6.5;
    linhaItem[QStringLiteral("VALOR_FRETE")] = 4.0;
    linhaItem[QStringLiteral("DESCONTO")] = 1.0;
    abreNota();
    modifica([&](Form& form) {
        server.clearLog();
        person::focus(form.DBEdit30);
        person::fill(form.DBEdit30, QStringLiteral("20"));
        person::focus(form.DBEdit5);
        const auto chamadas = server.statements(QStringLiteral("CALCULOICMS"));
        ASSERT_EQ(chamadas.size(), 1u);
        QMap<QString, double> p;
        for (const db::BoundParam& b : chamadas[0].params)
            p[b.name] = b.value.toDouble();
        EXPECT_EQ(p.value(QStringLiteral("p_valor_mercadoria")), 13); // 2 units at 6.5
        EXPECT_EQ(p.value(QStringLiteral("p_reducao_icms")), 20);
        EXPECT_EQ(p.value(QStringLiteral("p_aliquota_icms")), 12);
        EXPECT_EQ(p.value(QStringLiteral("p_base_calculo_icms")), 1000);
        EXPECT_EQ(p.value(QStringLiteral("p_valor_desconto")), 1);
        EXPECT_EQ(p.value(QStringLiteral("p_valor_frete")), 4);
        EXPECT_EQ(p.value(QStringLiteral("p_total_produtos")), 1000);
        EXPECT_EQ(p.value(QStringLiteral("p_atualiza_base")), 1);
        EXPECT_EQ(p.value(QStringLiteral("p_atualiza_valor_imposto")), 1);
        EXPECT_EQ(p.value(QStringLiteral("p_tipo_tributacao_icms")), 1);
        EXPECT_EQ(valor(form, "BASE_CALCULO_ICMS"), 800);
        EXPECT_EQ(valor(form, "VALOR_ICMS_NFE"), 96);
    });
}

// The DIEF operations: inside the state with no ST value, 2, 3 and 4 behind the empty row; with an
// ST value only 1; a nature outside the state closes the combo and clears the operation.
TEST_F(ItemFaturado, TheDiefOperationsFollowTheNatureAndTheValue)
{
    linhaItem[QStringLiteral("OPERACAO_ST_DIEF")] = QStringLiteral("2");
    abreNota(0);
    modifica([&](Form& form) {
        const auto descricoes = [&form] {
            QStringList d;
            for (int i = 0; i < form.qryDief.RecordCount(); ++i)
                d << form.qryDief.RowValue(i, 1).toString();
            return d.join(QStringLiteral(" | ")).toStdString();
        };
        EXPECT_TRUE(form.lkpcb_Dief.Enabled());
        EXPECT_EQ(descricoes(), "NULL | 2 - Saída sem ST | 3 - Transferência | 4 - Outras");
        f(form, "VALOR_ICMS_ST")->SetAsFloat(7.5);
        EXPECT_EQ(descricoes(), "NULL | 1 - Saída com ST");
        person::fill(form.DBEdit5, QStringLiteral("6101"));
        person::focus(form.DBEdit47);
        EXPECT_FALSE(form.lkpcb_Dief.Enabled());
        EXPECT_TRUE(f(form, "OPERACAO_ST_DIEF")->IsNull());
        EXPECT_EQ(descricoes(), "NULL");
    });
}

// Closing checks the batches: a unit item counts them, a weight item weighs them at three
// decimals; a difference keeps the form open with the row in edit; no batches, or the billing
// method "METODO_C", no check.
TEST_F(ItemFaturado, ClosingChecksTheWeighings)
{
    const struct Caso {
        const char* nome;
        const char* tipo;
        std::vector<double> lotes;
        double quantidade;
        const char* metodo;
        const char* texto;
    } casos[] = {
        { "unidades", "U", { 10, 10, 10 }, 2, "METODO_B",
            "O total de pesagens ( 3 ), não confere com a quantidade do item ( 2 ) !" },
        { "peso igual", "P", { 10.0004, 9.9996 }, 20, "METODO_B", "" },
        { "peso diferente", "P", { 10, 9 }, 20, "METODO_A",
            "O total de pesagens ( 19,000 ), não confere com a quantidade do item ( 20,000 ) !" },
        { "sem lotes", "U", {}, 2, "METODO_B", "" },
        { "metodo C", "U", { 10, 10, 10 }, 2, "METODO_C", "" },
    };
    abreNota();
    auto& lotes = server.table(QStringLiteral("LOTE"));
    const auto poeLotes = [&lotes](const std::vector<double>& pesos) {
        lotes.rows().clear();
        double id = 1;
        for (double peso : pesos)
            lotes.insert(QVariantMap { { "ID_ITEM_SAIDA_PRODUTO_LOTE", id++ },
                { "ID_ITEM_SAIDA_PRODUTO", 91.0 }, { "PESO", peso } });
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cenario.metodo = QString::fromLatin1(c.metodo);
        auto& itens = server.table(QStringLiteral("ITEM_SAIDA"));
        itens.setValue(0, QStringLiteral("TIPO_UNIDADE_MEDIDA"), QString::fromLatin1(c.tipo));
        itens.setValue(0, QStringLiteral("QUANTIDADE"), c.quantidade);
        poeLotes(c.lotes);
        modifica(
            [&](Form& form) {
                EXPECT_EQ(form.Q_Item_Lote.RecordCount(), int(c.lotes.size()));
                if (*c.texto)
                    host.expectMessage(QString::fromUtf8(c.texto), ui::mrOk, ui::mtError);
                form.Close();
                EXPECT_EQ(form.ModalResult() == ui::mrNone, *c.texto != 0);
                if (!*c.texto)
                    return;
                EXPECT_TRUE(detailgrid::EmEdicao(*form.MainTable));
                // The batches put right in the database (as many as the quantity, 1 kg each):
                // the form closes.
                poeLotes(std::vector<double>(size_t(c.quantidade), 1.0));
                form.Close();
                EXPECT_NE(form.ModalResult(), ui::mrNone);
            },
            false);
    }
}

// The clerk changes the situation and the CFOP and saves: the group's reduction for a final
// consumer fills the empty reduction under the resolution flag, and the item is written with
// its taxation regenerated in one transaction. Leaving "Percentual Partilha" only reads the
// product's description again.
TEST_F(ItemFaturado, ASavedItemCarriesItsNewSituationAndCfop)
{
    item.consumidorFinal = true;
    item.grupo = { { "ICMS_DIFERIDO", 0.0 }, { "REDUCAO", 10.0 }, { "REDUCAO_CONSUMIDOR_FINAL", 25.0 } };
    item.baseCalculada = 750;
    item.valorCalculado = 90;
    linhaItem[QStringLiteral("SITUACAO_TRIBUTARIA_ICMS")] = QStringLiteral("000");
    linhaItem[QStringLiteral("ALIQUOTA_REDUCAO")] = 0.0;
    linhaItem[QStringLiteral("POSSUI_RESOLUCAO_ICMS_SEFAZ")] = 1.0;
    linhaItem[QStringLiteral("CODIGO_NATUREZA_OPERACAO")] = 6101.0;
    linhaItem[QStringLiteral("PERCENTUAL_ICMS_INTER_PART")] = 100.0;
    cenario.naturezas[5102] = { QStringLiteral("DE"), QStringLiteral("Venda de produção") };
    cenario.metodo = QStringLiteral("METODO_A");
    abreNota(0);
    modifica(
        [&](Form& form) {
            EXPECT_TRUE(form.tsDIFAL.TabVisible());
            person::choose(form.PageControl1, form.tsDIFAL);
            f(form, "DESCRICAO_PRODUTO")->SetAsString(QStringLiteral("Outra"));
            person::fill(form.Difal.edtPercentualPartilha, QStringLiteral("100"));
            person::focus(form.DBEdit5);
            EXPECT_EQ(f(form, "DESCRICAO_PRODUTO")->AsString(), QStringLiteral("Picanha bovina"));
            EXPECT_EQ(valor(form, "PERCENTUAL_ICMS_INTER_PART"), 100);
            person::choose(form.PageControl1, form.tsICMS);
            person::focus(form.DBEdit47);
            person::fill(form.DBEdit47, QStringLiteral("020"));
            person::fill(form.DBEdit5, QStringLiteral("5102"));
            person::focus(form.DBEdit21);
            EXPECT_EQ(valor(form, "ALIQUOTA_REDUCAO"), 25);
            EXPECT_EQ(valor(form, "BASE_CALCULO_ICMS"), 750);
            EXPECT_FALSE(form.tsDIFAL.TabVisible());
            server.clearLog();
            person::click(form.B_Grava);
        },
        false);
    QStringList passos;
    for (const db::scripted::LogEntry& e : server.log())
        if (e.kind != db::scripted::LogEntry::Kind::Statement)
            passos << e.line();
        else if (e.text.startsWith(QLatin1String("UPDATE /*PRG #6753*/ NORVA_VEN.ITEM_SAIDA_PRODUTO")))
            passos << QStringLiteral("item");
    EXPECT_EQ(
        passos.mid(0, 3).join(QStringLiteral(" | ")).toStdString(), "START TRANSACTION | item | COMMIT");
    const auto escritas = server.statements(QStringLiteral("NORVA_VEN\\.ITEM_SAIDA_PRODUTO SET"));
    ASSERT_FALSE(escritas.empty());
    QMap<QString, QVariant> p;
    for (const db::BoundParam& b : escritas.front().params)
        p[b.name.toUpper()] = b.value;
    EXPECT_EQ(p.value(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).toDouble(), 5102);
    EXPECT_EQ(p.value(QStringLiteral("ALIQUOTA_REDUCAO")).toDouble(), 25);
    EXPECT_EQ(p.value(QStringLiteral("VALOR_ICMS_NFE")).toDouble(), 90);
}

// The relief of a taxed, deferred item under the benefit resolution (billing method "METODO_E"):
// the gross-up on the invoice price with motive 9 and the benefit's code; a rate of 100 refused
// with the focus back; a company without the benefit clears amount, motive and code.
TEST_F(ItemFaturado, TheReliefFollowsTheBenefitOfTheGroup)
{
    cenario.metodo = QStringLiteral("METODO_E");
    item.beneficio = { { "POSSUI_RESOLUCAO_SEFAZ_33", 1.0 }, { "ALIQUOTA_BENEFICIO_FISCAL", 12.0 },
        { "REDUCAO_BENEFICIO_FISCAL", 0.0 }, { "CODIGO_AJUSTE", QStringLiteral("SP10090710") } };
    item.empresaBeneficio = true;
    linhaItem[QStringLiteral("SITUACAO_TRIBUTARIA_ICMS")] = QStringLiteral("051");
    linhaItem[QStringLiteral("ALIQUOTA_REDUCAO")] = 0.0;
    linhaItem[QStringLiteral("PRECO_NOTA_FISCAL")] = 880.0;
    linhaItem[QStringLiteral("MOTIVO_DESONERACAO_ICMS")] = 7.0;
    abreNota();
    server.table(QStringLiteral("NOTA_SAIDA"))
        .setValue(0, QStringLiteral("EXIGE_BENEFICIO_FISCAL_ICMS"), 1.0);
    lista.reset();
    lista = std::make_unique<TF_NotasFiscais>(nullptr);
    lista->Show();
    person::click(lista->CkbEmitidas);
    person::click(lista->B_Localiza);
    ASSERT_TRUE(lista->MainTable.Locate(QStringLiteral("NOTA_SAIDA"), 5001.0));
    modifica([&](Form& form) {
        EXPECT_EQ(form.V_CodigoAjusteIcmsDesonerado, QStringLiteral("SP10090710"));
        person::fill(form.edtAliquotaDesoneracao, QStringLiteral("12"));
        person::focus(form.DBEdit5);
        EXPECT_EQ(f(form, "VALOR_DESONERACAO_ICMS")->AsDecimal().roundHalfEven(10), text::Decimal(120));
        EXPECT_EQ(valor(form, "MOTIVO_DESONERACAO_ICMS"), 9);
        EXPECT_EQ(f(form, "COD_AJUSTE_ICMS_DESONERADO")->AsString(), QStringLiteral("SP10090710"));

        person::fill(form.edtAliquotaDesoneracao, QStringLiteral("100"));
        host.expectMessage(
            QStringLiteral("A alíquota de desoneração deve ser menor que 100%!"), ui::mrOk, ui::mtError);
        person::focus(form.DBEdit5);
        EXPECT_EQ(form.ActiveControl(), &form.edtAliquotaDesoneracao);
        EXPECT_EQ(f(form, "VALOR_DESONERACAO_ICMS")->AsDecimal().roundHalfEven(10), text::Decimal(120));

        item.empresaBeneficio = false;
        person::fill(form.edtAliquotaDesoneracao, QStringLiteral("10"));
        person::focus(form.DBEdit5);
        EXPECT_EQ(valor(form, "VALOR_DESONERACAO_ICMS"), 0);
        EXPECT_TRUE(f(form, "MOTIVO_DESONERACAO_ICMS")->IsNull());
        EXPECT_TRUE(f(form, "COD_AJUSTE_ICMS_DESONERADO")->IsNull());
    });
}

// "Calcular" on the DIFAL tab: a taxpayer final consumer under the group's single base; a second
// press asks first (no caption, a question, Yes and No) and "No" keeps the amounts; the double
// base with a destination rate of 100 is refused and leaves the stored method alone.
TEST_F(ItemFaturado, TheDifalIsCalculatedOnRequest)
{
    item.consumidorFinal = true;
    item.formaDifal = QStringLiteral("U");
    for (const auto& [campo, v] :
        { std::pair { "ALIQ_ICMS_INTERNA_UF_DESTINO", 18.0 }, { "ALIQ_INT_REDUCAO_DEST_DIFAL", 10.0 },
            { "ALIQUOTA_ICMS_NFE", 7.0 }, { "VALOR_ICMS_NFE", 70.0 }, { "VALOR_ICMS_INTER_UF_DESTINO", 0.0 },
            { "VALOR_ICMS_INTER_UF_REM", 0.0 }, { "VALOR_COMBATE_POBREZA", 0.0 } })
        linhaItem[QString::fromLatin1(campo)] = v;
    linhaItem[QStringLiteral("CODIGO_NATUREZA_OPERACAO")] = 6101.0;
    linhaItem[QStringLiteral("TIPO_NATUREZA")] = QStringLiteral("FE");
    abreNota(0);
    modifica([&](Form& form) {
        ASSERT_TRUE(form.tsDIFAL.TabVisible());
        person::choose(form.PageControl1, form.tsDIFAL);
        person::click(form.Difal.btnCalculoDifal1);
        EXPECT_EQ(valor(form, "PERCENTUAL_ICMS_INTER_PART"), 100);
        EXPECT_EQ(valor(form, "BASE_CALCULO_ICMS_UF_DESTINO"), 1000);
        EXPECT_EQ(valor(form, "VALOR_ICMS_INTER_UF_DESTINO"), 92);
        EXPECT_EQ(valor(form, "VALOR_ICMS_INTER_UF_REM"), 0);
        EXPECT_EQ(f(form, "FORMA_CALCULO_DIFAL")->AsString(), QStringLiteral("U"));

        f(form, "ALIQ_ICMS_INTERNA_UF_DESTINO")->SetAsFloat(20);
        host.expectMessage(
            QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
            ui::mrNo);
        person::click(form.Difal.btnCalculoDifal1);
        EXPECT_EQ(valor(form, "VALOR_ICMS_INTER_UF_DESTINO"), 92);
        EXPECT_TRUE(host.transcript()
                        .filter(QStringLiteral("Deseja recalcular"))
                        .value(0)
                        .startsWith(QLatin1String("DIALOG confirmation: ")))
            << host.transcript().join(u'\n').toStdString();

        item.formaDifal = QStringLiteral("D");
        f(form, "ALIQ_ICMS_INTERNA_UF_DESTINO")->SetAsFloat(100);
        host.expectMessage(
            QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
            ui::mrYes);
        host.expectMessage(
            QStringLiteral("A alíquota da UF de término deve ser menor que 100% para o cálculo do "
                           "DIFAL por base dupla!"),
            ui::mrOk, ui::mtError);
        person::click(form.Difal.btnCalculoDifal1);
        EXPECT_EQ(f(form, "FORMA_CALCULO_DIFAL")->AsString(), QStringLiteral("U"));
        EXPECT_EQ(valor(form, "VALOR_ICMS_INTER_UF_DESTINO"), 92);
    });
}

// A fuel item: shown with CST 015 its panel and captions are the single-phase ones and its
// change to 002 is refused; the rate's exit works the quantity base out. Shown with 002, a change
// to 053 loads the group's ad rem and deferral and calculates the deferred case.
TEST_F(ItemFaturado, AFuelItemIsTaxedByQuantity)
{
    item.produtoMonofasico = true;
    item.grupoMonofasico
        = { { "ALIQUOTA", 1.2 }, { "ICMS_DIFERIDO", 50.0 }, { "REDUCAO", 0.0 }, { "MOTREDADREM", 9.0 } };
    for (const auto& [campo, v] : { std::pair { "SEQUENCIAL_PRODUTO", QVariant(700.0) },
             { "SITUACAO_TRIBUTARIA_ICMS", QVariant(QStringLiteral("015")) },
             { "QUANTIDADE", QVariant(10000.0) }, { "CODIGO_UNIDADE_MEDIDA", QVariant(QStringLiteral("LT")) },
             { "PERCENTUAL_INDICE_MISTURA", QVariant(27.0) }, { "ADREMICMSRETEN", QVariant(1.4139) },
             { "ALIQUOTA_ICMS_NFE", QVariant(1.4139) }, { "ALIQUOTA_REDUCAO", QVariant(0.0) } })
        linhaItem[QString::fromLatin1(campo)] = v;
    abreNota();
    modifica([&](Form& form) {
        EXPECT_TRUE(form.Pn_TributacaoMonofasica.Visible());
        EXPECT_EQ(form.lblAliquotaIcms.Caption(), QStringLiteral("Valor ad rem"));
        EXPECT_EQ(form.lblBaseIcms.Caption(), QStringLiteral("Base ICMS Monofásico"));
        EXPECT_TRUE(form.BEdt_adRemICMSReten.Enabled());
        EXPECT_FALSE(form.Edt_adRemICMSRet.Enabled());
        EXPECT_FALSE(form.DBEdit30.Enabled());
        EXPECT_FALSE(form.edtAliquotaDesoneracao.Enabled());

        person::focus(form.DBEdit47);
        person::fill(form.DBEdit47, QStringLiteral("002"));
        host.expectMessage(
            QStringLiteral("Não é permitido alterar a situação Tributária do item quando ela reflete no "
                           "Valor Total da Nota!."),
            ui::mrOk, ui::mtInformation);
        person::focus(form.DBEdit5);
        EXPECT_EQ(form.ActiveControl(), &form.DBEdit47);
        person::fill(form.DBEdit47, QStringLiteral("015"));

        person::fill(form.DBEdit21, QStringLiteral("1,4139"));
        person::focus(form.DBEdit5);
        EXPECT_EQ(valor(form, "BASE_CALCULO_ICMS"), 7300);
        EXPECT_DOUBLE_EQ(valor(form, "VALOR_ICMS_NFE"), 10321.47);
        EXPECT_EQ(valor(form, "QBCMONORETEN"), 2700);
        EXPECT_DOUBLE_EQ(valor(form, "VICMSMONORETEN"), 3817.53);
        EXPECT_EQ(valor(form, "BASE_CALCULO"), 7300);
    });

    auto& itens = server.table(QStringLiteral("ITEM_SAIDA"));
    itens.setValue(0, QStringLiteral("SITUACAO_TRIBUTARIA_ICMS"), QStringLiteral("002"));
    itens.setValue(0, QStringLiteral("QUANTIDADE"), 100.0);
    modifica([&](Form& form) {
        person::focus(form.DBEdit47);
        person::fill(form.DBEdit47, QStringLiteral("053"));
        person::focus(form.DBEdit5);
        EXPECT_TRUE(form.DBEditdiferido.Enabled());
        EXPECT_DOUBLE_EQ(valor(form, "ALIQUOTA_ICMS_NFE"), 1.2);
        EXPECT_EQ(valor(form, "ICMS_DIFERIDO"), 50);
        EXPECT_EQ(valor(form, "BASE_CALCULO_ICMS"), 100);
        EXPECT_EQ(valor(form, "VICMSMONOOP"), 120);
        EXPECT_EQ(valor(form, "VICMSMONODIF"), 60);
        EXPECT_EQ(valor(form, "VALOR_ICMS_NFE"), 60);
    });
}

// An item of a product that is no fuel, shown with a single-phase CST: changing to another one
// of the list leaves the single-phase state, the base back to the one shown and the single-phase
// values zeroed.
TEST_F(ItemFaturado, LeavingTheSinglePhaseStateRestoresTheBase)
{
    for (const auto& [campo, v] : { std::pair { "SEQUENCIAL_PRODUTO", QVariant(700.0) },
             { "SITUACAO_TRIBUTARIA_ICMS", QVariant(QStringLiteral("002")) },
             { "BASE_CALCULO_ICMS", QVariant(640.0) }, { "QBCMONORET", QVariant(12.0) },
             { "VICMSMONORET", QVariant(3.5) }, { "MOTREDADREM", QVariant(1.0) } })
        linhaItem[QString::fromLatin1(campo)] = v;
    abreNota();
    modifica([&](Form& form) {
        EXPECT_FALSE(form.Pn_TributacaoMonofasica.Visible());
        f(form, "BASE_CALCULO_ICMS")->SetAsFloat(99);
        person::focus(form.DBEdit47);
        person::fill(form.DBEdit47, QStringLiteral("053"));
        person::focus(form.DBEdit5);
        EXPECT_EQ(valor(form, "BASE_CALCULO_ICMS"), 640);
        EXPECT_EQ(valor(form, "QBCMONORET"), 0);
        EXPECT_EQ(valor(form, "VICMSMONORET"), 0);
        EXPECT_EQ(valor(form, "MOTREDADREM"), 9);
        EXPECT_EQ(form.lblAliquotaIcms.Caption(), QStringLiteral("Valor ad rem"));
    });
}

} // namespace
