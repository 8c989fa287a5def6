// The return item form over the detail form, driven as a clerk drives it: what the tax situations
// leave on the returned item, the ICMS, ST and PIS/COFINS values with the bases of an injunction
// supplier, the returned IPI's percentage through the database's rounding, the return CFOP's
// refusals, the DIFAL of the return and the single-phase fuel ICMS, and the save.

#include "sales/invoices/tests/DetalheNotaSaidaTeste.h"
#include "sales/invoices/tests/ServidorItemDevolucao.h"
#include "sales/items/U_NotasFiscaisDevolucaoItensDetalhe.h"

namespace {

using namespace notas_saida_teste;
namespace person = ui::person;
using Form = TF_NotasFiscaisDevolucaoItensDetalhe;

class ItemDevolucao : public DetalheNotaSaida {
protected:
    CenarioDevolucao dev;
    QVariantMap linhaItem { { "ID_ITEM_NOTA_DEVOLUCAO", 81.0 }, { "ID_NOTA_DEVOLUCAO", 7.0 },
        { "ID_ENTRADA_NOTA_DEVOLUCAO", 71.0 }, { "SEQUENCIAL_NOTA_SAIDA", 2.0 }, { "NOTA_ENTRADA", 3344.0 },
        { "CODIGO_MATERIAL", QStringLiteral("4410") }, { "NOME_MATERIAL", QStringLiteral("Sal grosso") },
        { "CODIGO_ALMOXARIFADO", 1.0 }, { "NOME_ALMOXARIFADO", QStringLiteral("Central") },
        { "QUANTIDADE_DIGITADA", 3.0 }, { "CODIGO_UNIDADE_DIGITADA", QStringLiteral("SC") },
        { "UNIDADE_MEDIDA", QStringLiteral("Saco") }, { "CODIGO_UNIDADE_MEDIDA", QStringLiteral("KG") },
        { "QUANTIDADE", 3.0 }, { "VALOR_UNITARIO", 333.3333 }, { "VALOR_TOTAL", 1000.0 },
        { "VALOR_MERCADORIA", 1000.0 }, { "CODIGO_NATUREZA_DEVOLUCAO", 5202.0 },
        { "CODIGO_NATUREZA_OPERACAO", 5202.0 },
        { "DESCRICAO_NATUREZA_OPERACAO", QStringLiteral("Devolução de compra") },
        { "OPERACAO", QStringLiteral("S") }, { "TIPO_NATUREZA", QStringLiteral("DE") },
        { "NCM", QStringLiteral("02012000") }, { "SITUACAO_TRIBUTARIA_ICMS", QStringLiteral("000") },
        { "DESCRICAO_SITUACAO_ICMS", QStringLiteral("Tributada integralmente") },
        { "CODIGO_TIPO_TRIBUTACAO_ICMS", 1.0 }, { "MODALIDADE_ICMS", 3.0 }, { "BASE_CALCULO_ICMS", 1000.0 },
        { "ALIQUOTA_ICMS_NFE", 12.0 }, { "REDUCAO_BASE_ICMS", 0.0 }, { "VALOR_ICMS_NFE", 120.0 },
        { "VALOR_ICMS_DESTACADO_NFE", 120.0 }, { "SITUACAO_TRIBUTARIA_IPI", QStringLiteral("53") },
        { "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("01") },
        { "SITUACAO_TRIBUTARIA_COFINS", QStringLiteral("01") },
        { "ST_NOTA_ENTRADA_PIS_COFINS", QStringLiteral("01") }, { "BASE_CALCULO_PIS", 1000.0 },
        { "ALIQUOTA_PERCENTUAL_PIS", 1.65 }, { "VALOR_PIS_NFE", 16.5 }, { "BASE_CALCULO_COFINS", 1000.0 },
        { "ALIQUOTA_PERCENTUAL_COFINS", 7.6 }, { "VALOR_COFINS_NFE", 76.0 },
        { "GERA_ESTORNO_DEBITO_INDEVIDO", 0.0 }, { "MOTREDADREM", 9.0 } };

    // Return 5002 of a company in "SP" whose document model validates CFOPs, with the item.
    void abreNota(double validaCfop = 1)
    {
        cenario.ramo = QStringLiteral("OUTRO");
        instalaRegrasItemDevolucao(server, dev);
        abreLista(5002, [&](db::scripted::Table& notas) {
            server.table(QStringLiteral("ITEM_DEVOLUCAO")).insert(linhaItem);
            notas.setValue(1, QStringLiteral("VALIDA_CFOP"), validaCfop);
            notas.setValue(1, QStringLiteral("ID_NOTA_DEVOLUCAO"), 7.0);
            notas.setValue(1, QStringLiteral("UF_EMPRESA"), QStringLiteral("SP"));
            notas.setValue(1, QStringLiteral("UF_CLIENTE_FORNECEDOR"), QStringLiteral("SP"));
            notas.setValue(1, QStringLiteral("CODIGO_FORNECEDOR"), 900.0);
        });
    }
    void ufFornecedor(const char* uf)
    {
        server.table(QStringLiteral("NOTA_SAIDA"))
            .setValue(1, QStringLiteral("UF_CLIENTE_FORNECEDOR"), QString::fromLatin1(uf));
    }
    // "Modifica" on the return items' tab; play is the clerk's part on the item form, which ends
    // by leaving it unsaved unless it saved.
    void modifica(const std::function<void(Form&)>& play, bool descarta = true)
    {
        altera([&](TF_NotasFiscaisDetalhe& d) {
            host.expectForm(QStringLiteral("TF_NotasFiscaisDevolucaoItensDetalhe"), [&](ui::Form& f) {
                auto& form = static_cast<Form&>(f);
                play(form);
                if (descarta && form.ModalResult() == ui::mrNone) {
                    form.MainTable->Cancel();
                    form.Close();
                }
            });
            person::choose(d.PageControl1, d.tbItensDevolucao);
            person::click(d.b_modifica_item_devolucao);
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

// A non-taxed situation zeroes the rate and the ICMS and lets the clerk type the highlighted ICMS;
// a taxed one closes that edit and copies the ICMS into it. An empty situation and an unknown
// PIS/COFINS situation are refused.
TEST_F(ItemDevolucao, TheSituationsDecideWhatTheReturnKeeps)
{
    abreNota();
    modifica([&](Form& form) {
        EXPECT_EQ(form.Caption(), QStringLiteral("Detalhes Itens Devolução - Faturamento"));
        EXPECT_FALSE(detailgrid::DadosAlterados(*form.MainTable));
        EXPECT_EQ(form.PageControl3.ActivePage(), &form.TabICMS);
        EXPECT_FALSE(form.TabDIFAL.TabVisible());
        EXPECT_FALSE(form.CkB_GeraEstornoDebito.Visible());
        EXPECT_FALSE(form.Edt_ValorIcmsDestacadoNfe.Enabled());
        EXPECT_FALSE(form.DBEdit2.Enabled());
        EXPECT_TRUE(form.DBEdit21.Enabled());
        EXPECT_FALSE(form.DBEdit30.Enabled());

        person::fill(form.DBEdit25, QStringLiteral("040"));
        person::focus(form.DBEdit15);
        EXPECT_EQ(valor(form, "ALIQUOTA_ICMS_NFE"), 0);
        EXPECT_EQ(valor(form, "VALOR_ICMS_NFE"), 0);
        EXPECT_EQ(valor(form, "VALOR_ICMS_DESTACADO_NFE"), 0);
        EXPECT_EQ(f(form, "DESCRICAO_SITUACAO_ICMS")->AsString(), QStringLiteral("Isenta"));
        EXPECT_TRUE(form.Edt_ValorIcmsDestacadoNfe.Enabled());
        EXPECT_FALSE(form.DBEdit21.Enabled());
        person::fill(form.Edt_ValorIcmsDestacadoNfe, QStringLiteral("45,00"));
        person::focus(form.DBEdit15);
        EXPECT_EQ(valor(form, "VALOR_ICMS_DESTACADO_NFE"), 45);

        dev.item.baseCalculada = 1000;
        dev.item.valorCalculado = 108;
        person::fill(form.DBEdit25, QStringLiteral("020"));
        person::focus(form.DBEdit15);
        EXPECT_TRUE(form.DBEdit30.Enabled());
        EXPECT_FALSE(form.Edt_ValorIcmsDestacadoNfe.Enabled());
        EXPECT_EQ(valor(form, "VALOR_ICMS_NFE"), 108);
        EXPECT_EQ(valor(form, "VALOR_ICMS_DESTACADO_NFE"), 108);

        person::fill(form.DBEdit25, QStringLiteral("999"));
        host.expectMessage(
            QStringLiteral("É necessário informar a situação tributária do ICMS!"), ui::mrOk, ui::mtError);
        person::focus(form.DBEdit15);
        EXPECT_EQ(form.ActiveControl(), &form.DBEdit25);
        person::fill(form.DBEdit25, QStringLiteral("000"));
        person::focus(form.DBEdit15);

        person::choose(form.PageControl3, form.TabPISCOFINS);
        person::fill(form.DBEdit29, QStringLiteral("77"));
        host.expectMessage(QStringLiteral("Situação Tributária Inválida."), ui::mrOk, ui::mtError);
        person::focus(form.DBEdit31);
        EXPECT_TRUE(f(form, "SITUACAO_TRIBUTARIA_PIS")->IsNull());
        EXPECT_TRUE(f(form, "SITUACAO_TRIBUTARIA_COFINS")->IsNull());
        EXPECT_EQ(form.ActiveControl(), &form.DBEdit29);
        person::fill(form.DBEdit29, QStringLiteral("07"));
        person::focus(form.DBEdit31);
        EXPECT_EQ(f(form, "ST_NOTA_ENTRADA_PIS_COFINS")->AsString(), QStringLiteral("07"));
        EXPECT_FALSE(form.DBEdit32.Enabled());
        EXPECT_EQ(valor(form, "VALOR_PIS_NFE") + valor(form, "ALIQUOTA_PERCENTUAL_COFINS"), 0);
    });
}

// The ICMS with its deferral unrounded, the ST net of the item's own ICMS, kept for a rate of 0.
TEST_F(ItemDevolucao, TheIcmsAndStValues)
{
    linhaItem["SITUACAO_TRIBUTARIA_ICMS"] = QStringLiteral("051");
    linhaItem["BASE_CALCULO_ICMS_ST"] = 1500.0;
    linhaItem["VALOR_ICMS_ST"] = 77.0;
    dev.item.icms["051"].s = 1;
    abreNota();
    modifica([&](Form& form) {
        EXPECT_TRUE(form.DBEditdiferido.Enabled());
        person::fill(form.DBEditdiferido, QStringLiteral("50"));
        person::focus(form.DBEdit21);
        EXPECT_EQ(valor(form, "VALOR_ICMS_NFE"), 60);
        person::fill(form.DBEdit21, QStringLiteral("12,5"));
        person::focus(form.DBEditdiferido);
        EXPECT_EQ(valor(form, "VALOR_ICMS_NFE"), 62.5);
        person::choose(form.PageControl3, form.TabICMSST);
        person::fill(form.DBEdit41, QStringLiteral("0"));
        person::focus(form.DBEdit22);
        EXPECT_EQ(valor(form, "VALOR_ICMS_ST"), 77);
        person::fill(form.DBEdit41, QStringLiteral("18"));
        person::focus(form.DBEdit22);
        EXPECT_DOUBLE_EQ(valor(form, "VALOR_ICMS_ST"), 270 - 62.5);
    });
}

// The bases of an injunction supplier by the company's or the situation's deduction flags, never
// below 0; another supplier's typed bases stay. Showing the item changes none of them.
TEST_F(ItemDevolucao, TheInjunctionSupplierBases)
{
    const struct Caso {
        bool liminar;
        bool excecao;
        const char* destacado;
        double basePis, baseCofins, valorPis;
    } casos[] = {
        { false, false, "100", 500, 500, 16.5 },
        { true, false, "120", 880, 880, 14.52 },
        // A base of 0 leaves the value as it was.
        { true, false, "1200", 0, 0, 14.52 },
        { true, true, "150", 850, 1000, 14.025 },
    };
    linhaItem["SITUACAO_TRIBUTARIA_ICMS"] = QStringLiteral("040");
    linhaItem["CODIGO_TIPO_TRIBUTACAO_ICMS"] = 2.0;
    linhaItem["DESCRICAO_SITUACAO_ICMS"] = QStringLiteral("Isenta");
    linhaItem["ALIQUOTA_ICMS_NFE"] = 0.0;
    linhaItem["VALOR_ICMS_NFE"] = 0.0;
    linhaItem["BASE_CALCULO_PIS"] = 500.0;
    linhaItem["BASE_CALCULO_COFINS"] = 500.0;
    dev.deducoesEmpresa = { { "ICMS_PIS", 1.0 }, { "ICMS_COFINS", 1.0 } };
    dev.liminar = true;
    abreNota();
    modifica([&](Form& form) {
        EXPECT_FALSE(detailgrid::DadosAlterados(*form.MainTable));
        EXPECT_EQ(valor(form, "BASE_CALCULO_PIS"), 500);
        for (const Caso& c : casos) {
            SCOPED_TRACE(
                std::string(c.destacado) + (c.liminar ? " liminar" : "") + (c.excecao ? " excecao" : ""));
            dev.liminar = c.liminar;
            dev.deducoesSituacao
                = c.excecao ? QVariantMap { { "EXCECAO", 1.0 }, { "ICMS_PIS", 1.0 } } : QVariantMap {};
            person::fill(form.Edt_ValorIcmsDestacadoNfe, QString::fromLatin1(c.destacado));
            person::focus(form.DBEdit15);
            EXPECT_EQ(valor(form, "BASE_CALCULO_PIS"), c.basePis);
            EXPECT_EQ(valor(form, "BASE_CALCULO_COFINS"), c.baseCofins);
            EXPECT_DOUBLE_EQ(valor(form, "VALOR_PIS_NFE"), c.valorPis);
        }
    });
}

// The returned IPI's percentage of goods, rounded by the database with its values bound; cleared
// with the IPI and kept while set.
TEST_F(ItemDevolucao, TheReturnedIpiPercentage)
{
    dev.quantidadeEntrada = 8.0;
    abreNota();
    modifica([&](Form& form) {
        EXPECT_TRUE(form.Edt_PercentualMercadoria.ReadOnly());
        server.clearLog();
        person::fill(form.Edt_ValorIPIDevolvido, QStringLiteral("10,00"));
        person::focus(form.DBEdit15);
        EXPECT_EQ(valor(form, "PERC_MERCADORIA_DEVOLVIDA"), 37.5);
        const auto arredonda = server.statements(QStringLiteral("select round\\(:valor,:casas_decimais\\)"));
        ASSERT_EQ(arredonda.size(), 1u);
        EXPECT_TRUE(
            arredonda.front().line().endsWith(QLatin1String("[valor=Float 37.5, casas_decimais=Integer 2]")))
            << arredonda.front().line().toStdString();
        person::fill(form.Edt_ValorIPIDevolvido, QStringLiteral("12,00"));
        person::focus(form.DBEdit15);
        EXPECT_EQ(valor(form, "PERC_MERCADORIA_DEVOLVIDA"), 37.5);
        person::fill(form.Edt_ValorIPIDevolvido, QString());
        person::focus(form.DBEdit15);
        EXPECT_EQ(valor(form, "PERC_MERCADORIA_DEVOLVIDA"), 0);
    });
}

// The return CFOP must fit the states under a validating document model; the DIFAL tab follows
// the code, also a refused one.
TEST_F(ItemDevolucao, TheReturnCfopFollowsTheStates)
{
    const struct Caso {
        const char* uf;
        const char* cfop;
        const char* texto;
        bool difal;
    } casos[] = {
        { "SP", "6202", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!",
            true },
        { "SP", "5999", "Natureza de Operação inexistente !", false },
        { "MG", "5202", "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!", false },
        { "EX", "6202", "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !",
            true },
        { "MG", "6202", "", true },
    };
    abreNota();
    modifica([&](Form& form) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.uf) + " " + c.cfop);
            ufFornecedor(c.uf);
            person::fill(form.DBEdit15, QString::fromLatin1(c.cfop));
            if (*c.texto)
                host.expectMessage(QString::fromUtf8(c.texto), ui::mrOk, ui::mtError);
            person::focus(form.DBEdit25);
            EXPECT_EQ(
                form.ActiveControl(), *c.texto ? static_cast<ui::Control*>(&form.DBEdit15) : &form.DBEdit25);
            EXPECT_EQ(form.TabDIFAL.TabVisible(), c.difal);
        }
        EXPECT_EQ(f(form, "DESCRICAO_NATUREZA_OPERACAO")->AsString(),
            QStringLiteral("Devolução de compra fora do estado"));
    });
}

// A document model that does not validate CFOPs takes any exit nature.
TEST_F(ItemDevolucao, WithoutValidationAnyReturnCfopIsTaken)
{
    abreNota(0);
    modifica([&](Form& form) {
        person::fill(form.DBEdit15, QStringLiteral("6202"));
        person::focus(form.DBEdit25);
        EXPECT_EQ(form.ActiveControl(), &form.DBEdit25);
        EXPECT_TRUE(form.TabDIFAL.TabVisible());
    });
}

// "Calcular" on a return of another state: the form from the supplier's entry-tax rules, the
// amounts from the purchase side's functions and the database's rounding; a stored form is used
// until an input of the rules changes, a failed calculation stores none, and the double base
// refuses a destination rate of 100. A CFOP of the state hides the tab and keeps the amounts.
TEST_F(ItemDevolucao, TheReturnDifal)
{
    linhaItem["CODIGO_NATUREZA_DEVOLUCAO"] = 6202.0;
    linhaItem["CODIGO_NATUREZA_OPERACAO"] = 6202.0;
    linhaItem["TIPO_NATUREZA"] = QStringLiteral("FE");
    linhaItem["DIFAL_ALIQUOTA_ICMS_DESTINO"] = 18.0;
    linhaItem["DIFAL_ALIQUOTA_INTERESTADUAL"] = 12.0;
    linhaItem["DIFAL_PERCENTUAL_POBREZA"] = 2.0;
    dev.naturezas[6949.0] = { QStringLiteral("FE"), QStringLiteral("Outra saída fora do estado") };
    abreNota();
    ufFornecedor("MG");
    const auto formas
        = [this] { return consultas("^SELECT F\\.FORMA_CALCULO_DIFAL FROM NORVA_MAT\\.FORNECEDOR"); };
    const QString pergunta
        = QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados.");
    modifica([&](Form& form) {
        ASSERT_TRUE(form.TabDIFAL.TabVisible());
        person::choose(form.PageControl3, form.TabDIFAL);
        EXPECT_EQ(form.ActiveControl(), &form.edtDifaBaseCalcUFTermino);

        // A failing function stores no form.
        dev.erroValorDifal = QStringLiteral("ORA-20001: sem valor");
        person::click(form.btnCalculoDifal);
        EXPECT_EQ(erros.join(u'|'), QStringLiteral("ORA-20001: sem valor"));
        erros.clear();
        EXPECT_TRUE(f(form, "FORMA_CALCULO_DIFAL")->IsNull());
        dev.erroValorDifal.clear();

        server.clearLog();
        person::click(form.btnCalculoDifal);
        EXPECT_EQ(formas(), 1);
        EXPECT_EQ(f(form, "FORMA_CALCULO_DIFAL")->AsString(), QStringLiteral("U"));
        EXPECT_EQ(valor(form, "DIFAL_PERCENTUAL_PARTILHA"), 100);
        EXPECT_EQ(valor(form, "DIFAL_BASE_ICMS_DESTINO"), 1000);
        EXPECT_EQ(valor(form, "DIFAL_VALOR_ICMS_DESTINO"), 60);
        EXPECT_EQ(valor(form, "DIFAL_VALOR_ICMS_INICIO"), 0);
        EXPECT_EQ(valor(form, "DIFAL_VALOR_COMBATE_POBREZA"), 20);
        EXPECT_GE(consultas("^select round\\(:valor,:casas_decimais\\)"), 3);

        // The supplier's rules change; the stored form holds while the item's inputs do.
        dev.formaDifalFornecedor = QStringLiteral("D");
        host.expectMessage(pergunta, ui::mrYes, ui::mtConfirmation);
        server.clearLog();
        person::click(form.btnCalculoDifal);
        EXPECT_EQ(formas(), 0);
        EXPECT_EQ(valor(form, "DIFAL_VALOR_ICMS_DESTINO"), 60);
        host.expectMessage(pergunta, ui::mrNo, ui::mtConfirmation);
        person::click(form.btnCalculoDifal);

        // A changed return CFOP asks the rules again.
        person::fill(form.DBEdit15, QStringLiteral("6949"));
        person::focus(form.DBEditNCM);
        host.expectMessage(pergunta, ui::mrYes, ui::mtConfirmation);
        server.clearLog();
        person::click(form.btnCalculoDifal);
        EXPECT_EQ(formas(), 1);
        EXPECT_EQ(f(form, "FORMA_CALCULO_DIFAL")->AsString(), QStringLiteral("D"));
        EXPECT_EQ(valor(form, "DIFAL_BASE_ICMS_DESTINO"), 1100);
        EXPECT_EQ(valor(form, "DIFAL_VALOR_ICMS_DESTINO"), 80);
        EXPECT_EQ(valor(form, "DIFAL_VALOR_COMBATE_POBREZA"), 20);

        person::choose(form.PageControl3, form.TabDIFAL);
        person::fill(form.edtDifaAliquotaUFDestino, QStringLiteral("100"));
        person::focus(form.edtDifaAliquotaInterEstadual);
        host.expectMessage(pergunta, ui::mrYes, ui::mtConfirmation);
        host.expectMessage(
            QStringLiteral("A Alíquota UF Término deve ser menor que 100% para o cálculo do DIFAL "
                           "por base dupla."),
            ui::mrOk, ui::mtError);
        person::click(form.btnCalculoDifal);
        EXPECT_EQ(form.ActiveControl(), &form.edtDifaAliquotaUFDestino);
        EXPECT_EQ(valor(form, "DIFAL_BASE_ICMS_DESTINO"), 1100);

        ufFornecedor("SP");
        person::fill(form.DBEdit15, QStringLiteral("5202"));
        person::focus(form.DBEditNCM);
        EXPECT_FALSE(form.TabDIFAL.TabVisible());
        EXPECT_EQ(valor(form, "DIFAL_VALOR_ICMS_DESTINO"), 80);
    });
}

// A returned fuel under CST 015: the panel, the fuel table's rate reduced by the item's own
// reduction, the quantity base and retention rounded by the database, the ad rem edit's
// recalculation and the guard on the CST.
TEST_F(ItemDevolucao, TheSinglePhaseReturn)
{
    linhaItem["SITUACAO_TRIBUTARIA_ICMS"] = QStringLiteral("015");
    linhaItem["DESCRICAO_SITUACAO_ICMS"] = QStringLiteral("Monofásica com retenção");
    linhaItem["QUANTIDADE"] = 10000.0;
    linhaItem["CODIGO_UNIDADE_MEDIDA"] = QStringLiteral("LT");
    linhaItem["ALIQUOTA_ICMS_NFE"] = 1.4139;
    linhaItem["ADREMICMSRETEN"] = 1.2;
    linhaItem["PERCENTUAL_INDICE_MISTURA"] = 27.0;
    linhaItem["VALOR_ICMS_DESTACADO_NFE"] = 0.0;
    dev.item.produtoMonofasico = true;
    dev.item.icms["015"].r = 1;
    dev.sequencialProduto = 55;
    dev.combustivel = { { "ADREM_ICMS", 1.4139 }, { "INDICE_MISTURA", 27.0 } };
    abreNota();
    modifica([&](Form& form) {
        EXPECT_FALSE(detailgrid::DadosAlterados(*form.MainTable));
        EXPECT_TRUE(form.Pn_TributacaoMonofasica.Visible());
        EXPECT_EQ(form.Width(), 781);
        EXPECT_EQ(form.lblAliquotaIcms.Caption(), QStringLiteral("Valor ad rem"));
        EXPECT_TRUE(form.BEdt_adRemICMSReten.Enabled());
        EXPECT_TRUE(form.DBEdit30.Enabled());
        EXPECT_FALSE(form.Edt_adRemICMSRet.Enabled());
        EXPECT_EQ(form.v_aliquota_adrem_icms, text::Decimal::fromDouble(1.4139));

        person::fill(form.DBEdit30, QStringLiteral("10"));
        person::focus(form.DBEdit21);
        EXPECT_DOUBLE_EQ(valor(form, "ALIQUOTA_ICMS_NFE"), 1.2725);
        EXPECT_DOUBLE_EQ(valor(form, "ADREMICMSRETEN"), 1.4139);
        EXPECT_EQ(valor(form, "REDUCAO_BASE_ICMS"), 10);
        person::focus(form.DBEdit30);
        EXPECT_DOUBLE_EQ(valor(form, "BASE_CALCULO_ICMS"), 7300);
        EXPECT_DOUBLE_EQ(valor(form, "VALOR_ICMS_NFE"), 9289.25);
        EXPECT_DOUBLE_EQ(valor(form, "QBCMONORETEN"), 2700);
        EXPECT_DOUBLE_EQ(valor(form, "VICMSMONORETEN"), 3817.53);

        // Clearing the ad rem value recalculates with 0; leaving it empty again does nothing.
        person::fill(form.BEdt_adRemICMSReten, QString());
        person::focus(form.DBEdit15);
        EXPECT_EQ(valor(form, "VICMSMONORETEN"), 0);
        server.clearLog();
        person::focus(form.BEdt_adRemICMSReten);
        person::focus(form.DBEdit15);
        EXPECT_EQ(consultas("^select round"), 0);

        for (const char* cst : { "002", "000" }) {
            person::fill(form.DBEdit25, QString::fromLatin1(cst));
            host.expectMessage(
                QString::fromUtf8(std::string(cst) == "002"
                        ? "Não é permitido alterar a situação Tributária do item quando ela "
                          "reflete no Valor Total da Nota!."
                        : "Não é possível gravar! A Situação Tributária de ICMS deste item é de "
                          "Tributação Monofásica e não pode ser modificada para outra que não "
                          "seja do mesmo tipo!"),
                ui::mrOk, ui::mtInformation);
            person::focus(form.DBEdit15);
            EXPECT_EQ(form.ActiveControl(), &form.DBEdit25);
        }
        person::fill(form.DBEdit25, QStringLiteral("015"));
        person::focus(form.DBEdit15);
    });
}

// A fuel sold in KG and taxed by the ton moves from its own operation to the deferred and the
// retained-before cases: the fuel table's rate, the quantity in tons, and for 061 the fuel's rate
// taken as the retained one while the item has none.
TEST_F(ItemDevolucao, TheSinglePhaseCasesInTheTaxableUnit)
{
    linhaItem["SITUACAO_TRIBUTARIA_ICMS"] = QStringLiteral("002");
    linhaItem["DESCRICAO_SITUACAO_ICMS"] = QStringLiteral("Monofásica própria");
    linhaItem["QUANTIDADE"] = 2500.0;
    linhaItem["CODIGO_UNIDADE_MEDIDA"] = QStringLiteral("KG");
    linhaItem["ALIQUOTA_ICMS_NFE"] = 1.4139;
    linhaItem["VALOR_ICMS_DESTACADO_NFE"] = 0.0;
    dev.item.produtoMonofasico = true;
    dev.item.unidadeTributavel = QStringLiteral("TON");
    dev.sequencialProduto = 55;
    dev.combustivel = { { "ADREM_ICMS", 1.4139 }, { "INDICE_MISTURA", 0.0 } };
    abreNota();
    modifica([&](Form& form) {
        EXPECT_FALSE(form.DBEditdiferido.Enabled());
        EXPECT_FALSE(form.BEdt_adRemICMSReten.Enabled());
        person::fill(form.DBEdit25, QStringLiteral("053"));
        person::focus(form.DBEdit15);
        EXPECT_TRUE(form.DBEditdiferido.Enabled());
        EXPECT_DOUBLE_EQ(valor(form, "ALIQUOTA_ICMS_NFE"), 1.4139);
        EXPECT_DOUBLE_EQ(valor(form, "BASE_CALCULO_ICMS"), 2.5);
        EXPECT_DOUBLE_EQ(valor(form, "VICMSMONOOP"), 3.53);
        EXPECT_DOUBLE_EQ(valor(form, "VALOR_ICMS_NFE"), 3.53);

        person::fill(form.DBEdit25, QStringLiteral("061"));
        person::focus(form.DBEdit15);
        EXPECT_FALSE(form.DBEdit21.Enabled());
        EXPECT_TRUE(form.Edt_adRemICMSRet.Enabled());
        EXPECT_DOUBLE_EQ(valor(form, "ADREMICMSRET"), 1.4139);
        EXPECT_EQ(valor(form, "ALIQUOTA_ICMS_NFE") + valor(form, "BASE_CALCULO_ICMS")
                + valor(form, "VALOR_ICMS_NFE") + valor(form, "VICMSMONOOP"),
            0);
        EXPECT_DOUBLE_EQ(valor(form, "QBCMONORET"), 2.5);
        EXPECT_DOUBLE_EQ(valor(form, "VICMSMONORET"), 3.53);
    });
}

// Saving writes the item's fiscal columns in one transaction, the return CFOP as the item's.
TEST_F(ItemDevolucao, TheSaveWritesTheReturnItem)
{
    linhaItem["GERA_ESTORNO_DEBITO_INDEVIDO"] = 1.0;
    abreNota();
    modifica(
        [&](Form& form) {
            EXPECT_TRUE(form.CkB_GeraEstornoDebito.Visible());
            person::click(form.CkB_GeraEstornoDebito);
            person::fill(form.DBEdit15, QStringLiteral("5202"));
            person::fill(form.DBEdit21, QStringLiteral("18"));
            person::focus(form.DBEditNCM);
            EXPECT_EQ(valor(form, "VALOR_ICMS_NFE"), 180);
            server.clearLog();
            person::click(form.B_Grava);
        },
        false);
    EXPECT_EQ(transacao().substr(0, 17), "START TRANSACTION");
    EXPECT_EQ(commits(), 1);
    EXPECT_EQ(valorNaTabela("ITEM_DEVOLUCAO", 0, "VALOR_ICMS_NFE"), 180);
    EXPECT_EQ(valorNaTabela("ITEM_DEVOLUCAO", 0, "GERA_ESTORNO_DEBITO_INDEVIDO"), 0);
    EXPECT_EQ(valorNaTabela("ITEM_DEVOLUCAO", 0, "CODIGO_NATUREZA_OPERACAO"), 5202);
    // The highlighted ICMS and the single-phase values go with the item.
    const auto escritas = server.statements(QStringLiteral("NORVA_MAT\\.ITEM_NOTA_DEVOLUCAO SET"));
    ASSERT_EQ(escritas.size(), 1u);
    for (const char* valor : { "VALOR_ICMS_DESTACADO_NFE=Float 120", "MOTREDADREM=Float 9", "QBCMONORETEN=" })
        EXPECT_TRUE(escritas.front().line().contains(QLatin1String(valor))) << valor;
}

} // namespace
