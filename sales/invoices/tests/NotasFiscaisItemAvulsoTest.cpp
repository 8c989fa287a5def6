// The standalone item form over the detail form, driven as a clerk drives it: what the show opens
// per item type, the CFOP and its refusals, the account and the cost object, the relief, the
// tax-situation variants, the ST value, the single-phase base typed by hand, and the save.

#include "framework/C_PesquisaGlobal.h"
#include "sales/invoices/tests/DetalheNotaSaidaTeste.h"
#include "sales/items/U_NotasFiscaisAvulsasItensDetalhe.h"
#include "testing/sales/ServidorItemAvulso.h"

namespace {

using namespace notas_saida_teste;
namespace person = ui::person;
using Form = TF_NotasFiscaisAvulsasItensDetalhe;

class ItemAvulso : public DetalheNotaSaida {
protected:
    CenarioItem item;
    CenarioAvulso avulso;
    TF_PesquisaGlobal pesquisa1 { nullptr };
    QVariantMap linhaItem { { "SEQUENCIAL_ITEM_NOTA_SERVICO", 61.0 }, { "SEQUENCIAL_NOTA_SAIDA", 1.0 },
        { "TIPO", QStringLiteral("P") }, { "CODIGO_PRODUTO", QStringLiteral("P01") },
        { "CODIGO_MATERIAL", 3101.0 }, { "DESCRICAO", QStringLiteral("Picanha bovina") },
        { "DESCRICAO_CURTA", QStringLiteral("Picanha bovina") },
        { "CODIGO_UNIDADE_MEDIDA", QStringLiteral("KG") }, { "QUANTIDADE", 10.0 }, { "PESO", 10.0 },
        { "VALOR_UNITARIO", 100.0 }, { "VALOR_TOTAL", 1000.0 }, { "DESCONTO_VALOR", 0.0 },
        { "CODIGO_NCM", QStringLiteral("02013000") }, { "CODIGO_NATUREZA_OPERACAO", 5101.0 },
        { "DESCRICAO_NATUREZA_OPERACAO", QStringLiteral("Venda dentro do estado") },
        { "OPERACAO", QStringLiteral("S") }, { "TIPO_NATUREZA", QStringLiteral("DE") },
        { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("000") },
        { "DESCRICAO_SITUACAO_TRIBUTARIA", QStringLiteral("Tributada integralmente") },
        { "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("01") }, { "MODALIDADE_ICMS", 3.0 },
        { "BASE_CALCULO_ICMS", 1000.0 }, { "ALIQUOTA_ICMS_NFE", 12.0 }, { "VALOR_ICMS_NFE", 120.0 },
        { "REDUCAO_BASE_ICMS", 0.0 }, { "ICMS_DIFERIDO", 0.0 }, { "BASE_CALCULO_ICMS_ST", 0.0 },
        { "ALIQUOTA_ICMS_ST", 0.0 }, { "REDUCAO_BASE_ICMS_ST", 0.0 }, { "VALOR_ICMS_ST", 0.0 },
        { "ALIQUOTA_DESONERACAO", 0.0 }, { "VALOR_DESONERACAO", 0.0 }, { "POSSUI_RESOLUCAO_ICMS_SEFAZ", 0.0 },
        { "BASE_ICMS_MANUAL", 0.0 }, { "SITUACAO_TRIBUTARIA_COFINS", QStringLiteral("01") } };

    ItemAvulso() { F_PesquisaGlobal = &pesquisa1; }
    ~ItemAvulso() override { F_PesquisaGlobal = nullptr; }

    // Standalone invoice 5001 of a company in "SP" whose document model validates CFOPs.
    void abreNota(double validaCfop = 1)
    {
        instalaRegrasItemAvulso(server, item, avulso);
        instalaTabelaItemAvulso(server);
        abreLista(5001, [&](db::scripted::Table& notas) {
            server.table(QStringLiteral("ITEM_AVULSO")).insert(linhaItem);
            notas.setValue(0, QStringLiteral("DESC_ORIGEM"), QStringLiteral("Avulsa"));
            notas.setValue(0, QStringLiteral("VALIDA_CFOP"), validaCfop);
            notas.setValue(0, QStringLiteral("UF_EMPRESA"), QStringLiteral("SP"));
            notas.setValue(0, QStringLiteral("ESTADO_CLIENTE"), QStringLiteral("SP"));
            notas.setValue(0, QStringLiteral("UF_CLIENTE_FORNECEDOR"), QStringLiteral("SP"));
            notas.setValue(0, QStringLiteral("CODIGO_CLIENTE"), 300.0);
            notas.setValue(0, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 10.0);
            notas.setValue(0, QStringLiteral("EXIGE_BENEFICIO_FISCAL_ICMS"), 1.0);
        });
    }
    void item_(const char* coluna, const QVariant& valor)
    {
        server.table(QStringLiteral("ITEM_AVULSO")).setValue(0, QString::fromLatin1(coluna), valor);
    }
    void nota_(const char* coluna, const QVariant& valor)
    {
        server.table(QStringLiteral("NOTA_SAIDA")).setValue(0, QString::fromLatin1(coluna), valor);
    }
    // "Modifica" on the standalone items' tab; play is the clerk's part, which ends by leaving
    // the form unsaved unless it saved.
    void modifica(const std::function<void(Form&)>& play)
    {
        person::click(lista->B_Localiza);
        ASSERT_TRUE(lista->MainTable.Locate(QStringLiteral("NOTA_SAIDA"), 5001));
        altera([&](TF_NotasFiscaisDetalhe& d) {
            host.expectForm(QStringLiteral("TF_NotasFiscaisAvulsasItensDetalhe"), [&](ui::Form& f) {
                auto& form = static_cast<Form&>(f);
                play(form);
                if (form.ModalResult() == ui::mrNone) {
                    form.MainTable->Cancel();
                    form.Close();
                }
            });
            person::choose(d.PageControl1, d.tbItensAvulsa);
            person::click(d.b_modifica_item);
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

// The product edit, the single-phase panel (and the form's width) and the account query follow
// the item's type; the account panel shows only for a "C" parameter and an account with cost
// centre, and then the invoice's cost object goes into the item with its edit locked.
TEST_F(ItemAvulso, TheShowFollowsTheItemType)
{
    const struct Caso {
        const char* tipo;
        QVariant sequencialProduto;
        QVariant especie;
        const char* legenda;
        const char* produto;
        bool monofasico;
        bool contas;
    } casos[] = {
        { "P", 501.0, QVariant(), "Produto", "P01", true, true },
        { "P", QVariant(), QVariant(), "Produto", "P01", false, true },
        { "S", 501.0, QVariant(), "Serviço", "3101", false, true },
        { "M", 501.0, 7.0, "Matéria - Prima", "7", false, false },
    };
    item.produtoMonofasico = true;
    avulso.conta = { { "CODIGO_CONTA_CONTABIL", 901.0 }, { "DESCRICAO", QStringLiteral("Vendas de carnes") },
        { "CONTA", QStringLiteral("3.1.01") }, { "POSSUI_CENTRO_CUSTO", 1.0 },
        { "POSSUI_OBJETO_CUSTO", 2.0 } };
    abreNota();
    nota_("CODIGO_OBJETO_CUSTO", 12.0);
    nota_("DESCRICAO_OBJETO_CUSTO", QStringLiteral("Expedição"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.legenda);
        item_("TIPO", QString::fromLatin1(c.tipo));
        item_("SEQUENCIAL_PRODUTO", c.sequencialProduto);
        item_("ID_ESPECIE_GADO", c.especie);
        server.clearLog();
        modifica([&](Form& form) {
            EXPECT_EQ(form.Caption(), QStringLiteral("Detalhes Item Saída - Serviços"));
            EXPECT_EQ(form.PageControl1.ActivePage(), &form.tsICMS);
            EXPECT_EQ(form.LabelProduto.Caption(), QString::fromUtf8(c.legenda));
            EXPECT_EQ(form.EdtProduto.Text(), QString::fromLatin1(c.produto));
            EXPECT_EQ(form.Pn_TributacaoMonofasica.Visible(), c.monofasico);
            EXPECT_EQ(form.Width(), c.monofasico ? 785 : 666);
            EXPECT_EQ(consultas("X.CONTA_CREDITO"), c.contas ? 1 : 0);
            EXPECT_EQ(form.Pn_ContaContabil.Visible(), c.contas);
            if (c.contas) {
                EXPECT_EQ(f(form, "CONTA")->AsString(), QStringLiteral("3.1.01"));
                EXPECT_EQ(valor(form, "CODIGO_OBJETO_CUSTO"), 12);
                EXPECT_EQ(f(form, "DESCRICAO_OBJETO_CUSTO")->AsString(), QStringLiteral("Expedição"));
                EXPECT_FALSE(form.Edt_ObjetoCusto.Enabled());
                EXPECT_FALSE(form.SpB_ObjetoCusto.Enabled());
            }
        });
    }
}

// The plain query without the group parameter, the group query with it; a parameter other than
// "C", an account without cost centre or no account row leave the panel hidden and the item's
// account alone.
TEST_F(ItemAvulso, TheAccountPanelFollowsTheParameterAndTheAccount)
{
    const struct Caso {
        double grupoFamilia;
        const char* parametro;
        double centroCusto;
        bool conta;
        bool painel;
        const char* variante;
    } casos[] = {
        { 0, "C", 1, true, true, "Qr_Contabiliza_Saidas_Avulsa" },
        { 3, "C", 1, true, true, "Qr_Contabiliza_Saida_Grupo" },
        { 0, "N", 1, true, false, "Qr_Contabiliza_Saidas_Avulsa" },
        { 0, "C", 0, true, false, "Qr_Contabiliza_Saidas_Avulsa" },
        { 0, "C", 1, false, false, "Qr_Contabiliza_Saidas_Avulsa" },
    };
    abreNota();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.variante) + " " + c.parametro);
        avulso.categoriaGrupoFamilia = c.grupoFamilia;
        avulso.saidaVendaObjetoCusto = QString::fromLatin1(c.parametro);
        avulso.conta.clear();
        if (c.conta)
            avulso.conta = { { "CODIGO_CONTA_CONTABIL", 901.0 }, { "DESCRICAO", QStringLiteral("Vendas") },
                { "CONTA", QStringLiteral("3.1.01") }, { "POSSUI_CENTRO_CUSTO", c.centroCusto },
                { "POSSUI_OBJETO_CUSTO", 1.0 } };
        server.clearLog();
        modifica([&](Form& form) {
            const auto contas = server.statements(QStringLiteral("X\\.CONTA_CREDITO"));
            ASSERT_EQ(contas.size(), 1u);
            EXPECT_EQ(contas.front().text.contains(QLatin1String("GRUPO_CONTA_VENDA_CATEGORIA")),
                c.grupoFamilia != 0);
            EXPECT_EQ(form.Pn_ContaContabil.Visible(), c.painel);
            EXPECT_EQ(f(form, "CODIGO_CONTA_CONTABIL")->IsNull(), !c.painel);
            // No cost object on the invoice: the clerk picks one.
            EXPECT_EQ(form.Edt_ObjetoCusto.Enabled(), c.painel);
        });
    }
}

// With a unified chart an account linked to one cost object lists every active one, to several
// only the linked; an unknown or inactive code is warned about with the focus kept; a chosen one
// is saved with the item in one transaction.
TEST_F(ItemAvulso, TheCostObjectIsPickedCheckedAndSaved)
{
    avulso.planoContasUnificado = 1;
    avulso.vinculados = { 12 };
    avulso.conta = { { "CODIGO_CONTA_CONTABIL", 901.0 }, { "DESCRICAO", QStringLiteral("Vendas") },
        { "CONTA", QStringLiteral("3.1.01") }, { "POSSUI_CENTRO_CUSTO", 1.0 },
        { "POSSUI_OBJETO_CUSTO", 1.0 } };
    abreNota();
    for (const auto& [vinculos, linhas] : { std::pair { 1.0, 2 }, { 2.0, 1 } }) {
        SCOPED_TRACE(vinculos);
        avulso.conta[QStringLiteral("POSSUI_OBJETO_CUSTO")] = vinculos;
        modifica([&, linhas = linhas](Form& form) {
            host.expectForm(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) {
                EXPECT_EQ(pesquisa1.Query.RecordCount(), linhas);
                person::click(pesquisa1.B_Cancela);
            });
            person::click(form.SpB_ObjetoCusto);
            EXPECT_EQ(form.ActiveControl(), &form.Edt_ObjetoCusto);
        });
    }
    modifica([&](Form& form) {
        const struct {
            const char* codigo;
            const char* aviso;
        } recusas[] = {
            { "99", "Objeto Custo não localizado, ou não cadastrada no Velmarto. !" },
            { "13", "Objeto Custo 13-Câmara frianão está ativo. !" },
        };
        for (const auto& r : recusas) {
            SCOPED_TRACE(r.codigo);
            person::fill(form.Edt_ObjetoCusto, QString::fromLatin1(r.codigo));
            host.expectMessage(QString::fromUtf8(r.aviso), ui::mrOk, ui::mtWarning);
            person::focus(form.DBEdit15);
            EXPECT_EQ(form.ActiveControl(), &form.Edt_ObjetoCusto);
            EXPECT_TRUE(f(form, "DESCRICAO_OBJETO_CUSTO")->IsNull());
        }
        host.expectForm(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) {
            ASSERT_TRUE(pesquisa1.Query.Locate(QStringLiteral("Objeto Custo"), 12.0));
            person::click(pesquisa1.B_OK);
        });
        person::click(form.SpB_ObjetoCusto);
        EXPECT_EQ(f(form, "DESCRICAO_OBJETO_CUSTO")->AsString(), QStringLiteral("Expedição"));
        server.clearLog();
        person::click(form.B_Grava);
    });
    const auto escritas = server.statements(QStringLiteral("NORVA_MAT\\.ITEM_NOTA_SERVICO SET"));
    ASSERT_EQ(escritas.size(), 1u);
    QMap<QString, QVariant> p;
    for (const db::BoundParam& b : escritas.front().params)
        p[b.name.toUpper()] = b.value;
    EXPECT_EQ(p.value(QStringLiteral("CODIGO_OBJETO_CUSTO")).toDouble(), 12);
    EXPECT_EQ(p.value(QStringLiteral("CODIGO_CONTA_CONTABIL")).toDouble(), 901);
    EXPECT_EQ(commits(), 1);
}

// The CFOP's refusals by the states keep the focus in the CFOP; an empty CFOP does nothing.
TEST_F(ItemAvulso, TheCfopFollowsTheStates)
{
    const struct Caso {
        const char* uf;
        const char* cfop;
        const char* texto;
    } casos[] = {
        { "SP", "6101", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!" },
        { "SP", "5999", "Natureza de Operação inexistente !" },
        { "MG", "5101", "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!" },
        { "EX", "6101", "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !" },
        { "MG", "6101", "" },
        { "EX", "7101", "" },
    };
    abreNota();
    modifica([&](Form& form) {
        // The look-up titles the names "Nome" in the state's own list, "Descrição" in the others.
        for (const auto& [uf, titulo] : { std::pair { "SP", "\"Nome\"" }, { "MG", "\"Descrição\"" } }) {
            nota_("UF_CLIENTE_FORNECEDOR", QString::fromLatin1(uf));
            server.clearLog();
            host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
            person::click(form.b_natureza);
            const auto listas = server.statements(QStringLiteral("FROM NORVA_MAT.NATUREZA_OPERACAO"));
            ASSERT_FALSE(listas.empty());
            EXPECT_TRUE(listas.front().text.contains(QString::fromUtf8(titulo)))
                << listas.front().text.toStdString();
        }
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.uf) + " " + c.cfop);
            nota_("UF_CLIENTE_FORNECEDOR", QString::fromLatin1(c.uf));
            person::fill(form.DBEdit15, QString::fromLatin1(c.cfop));
            if (*c.texto)
                host.expectMessage(QString::fromUtf8(c.texto), ui::mrOk, ui::mtError);
            person::focus(form.DBEditNcm);
            EXPECT_EQ(
                form.ActiveControl(), *c.texto ? static_cast<ui::Control*>(&form.DBEdit15) : &form.DBEditNcm);
            EXPECT_EQ(form.tsDIFAL.TabVisible(),
                QLatin1String(c.cfop).startsWith(u'6') || QLatin1String(c.cfop).startsWith(u'7'));
        }
        EXPECT_EQ(f(form, "DESCRICAO_NATUREZA_OPERACAO")->AsString(), QStringLiteral("Exportação"));
        server.clearLog();
        person::fill(form.DBEdit15, QString());
        person::focus(form.DBEditNcm);
        EXPECT_EQ(consultas("TIPO_NATUREZA, NOME, OPERACAO"), 0);
        EXPECT_TRUE(form.tsDIFAL.TabVisible());
    });
}

// What a changed ICMS situation leaves on the item and opens, with the transfer and
// complementary invoices, and the group's reduction filled under the resolution.
TEST_F(ItemAvulso, TheSituationVariantsDecideTheIcms)
{
    const struct Caso {
        const char* nome;
        const char* cst;
        double transferencia, complemento, resolucao, reducaoDigitada;
        bool base, aliquota, valorEdit, reducaoEdit;
        double aliquotaNfe, valorIcms, reducao;
    } casos[] = {
        { "tributada", "000", 0, 0, 0, 0, false, true, false, false, 12, 120, 0 },
        { "isenta zera", "040", 0, 0, 0, 5, false, false, false, false, 0, 0, 0 },
        { "transferência 090 abre", "090", 1, 0, 0, 0, true, true, true, false, 0, 0, 0 },
        { "transferência 040 fecha", "040", 1, 0, 0, 0, false, false, false, false, 0, 0, 0 },
        { "complemento não tributado", "040", 0, 1, 0, 0, true, false, false, false, 0, 0, 0 },
        { "complemento tributado", "000", 0, 1, 0, 0, true, true, true, false, 12, 120, 0 },
        { "sem tipo de redução guarda a digitada", "000", 0, 0, 0, 5, false, true, false, false, 12, 120, 5 },
        { "resolução preenche a redução do grupo", "020", 0, 0, 1, 0, false, true, false, true, 12, 120, 20 },
        { "resolução guarda a redução digitada", "020", 0, 0, 1, 7, false, true, false, true, 12, 120, 7 },
    };
    item.icms[QStringLiteral("090")] = { "Outras", 2, 0, 0, 0 };
    item.grupo = { { "REDUCAO", 20.0 }, { "ICMS_DIFERIDO", 0.0 } };
    abreNota();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cenario.categorias[10].transferenciaIcms = c.transferencia;
        cenario.categorias[10].complemento = c.complemento;
        item_("CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("051"));
        item_("REDUCAO_BASE_ICMS", c.reducaoDigitada);
        item_("POSSUI_RESOLUCAO_ICMS_SEFAZ", c.resolucao);
        modifica([&](Form& form) {
            person::fill(form.DBEdit47, QString::fromLatin1(c.cst));
            person::focus(form.DBEditNcm);
            EXPECT_EQ(form.DBEdit19.Enabled(), c.base);
            EXPECT_EQ(form.DBEdit21.Enabled(), c.aliquota);
            EXPECT_EQ(form.DBEdit20.Enabled(), c.valorEdit);
            EXPECT_EQ(form.DBEdit30.Enabled(), c.reducaoEdit);
            EXPECT_EQ(valor(form, "ALIQUOTA_ICMS_NFE"), c.aliquotaNfe);
            EXPECT_EQ(valor(form, "VALOR_ICMS_NFE"), c.valorIcms);
            EXPECT_EQ(valor(form, "REDUCAO_BASE_ICMS"), c.reducao);
        });
    }
}

// An unknown situation is refused with the focus back, and the item's ICMS stays as it was.
TEST_F(ItemAvulso, AnUnknownSituationStopsTheExit)
{
    abreNota();
    modifica([&](Form& form) {
        person::fill(form.DBEdit47, QStringLiteral("999"));
        host.expectMessage(
            QStringLiteral("É necessário informar a situação tributária do ICMS!"), ui::mrOk, ui::mtError);
        person::focus(form.DBEditNcm);
        EXPECT_EQ(form.ActiveControl(), &form.DBEdit47);
        EXPECT_EQ(valor(form, "ALIQUOTA_ICMS_NFE"), 12);
        EXPECT_EQ(valor(form, "VALOR_ICMS_NFE"), 120);
        EXPECT_TRUE(form.DBEdit21.Enabled());
        // Back to a known code, the exit runs to the end.
        person::fill(form.DBEdit47, QStringLiteral("040"));
        person::focus(form.DBEditNcm);
        EXPECT_EQ(valor(form, "ALIQUOTA_ICMS_NFE"), 0);
        EXPECT_EQ(f(form, "DESCRICAO_SITUACAO_TRIBUTARIA")->AsString(), QStringLiteral("Isenta"));
    });
}

// Leaving an ST edit: the ST base net of its reduction at the ST rate, less the own ICMS value.
TEST_F(ItemAvulso, TheStValueTakesTheStReduction)
{
    linhaItem[QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")] = QStringLiteral("010");
    abreNota();
    modifica([&](Form& form) {
        person::choose(form.PageControl1, form.tsICMSST);
        person::fill(form.DBEdit22, QStringLiteral("1500"));
        person::fill(form.DBEdit42, QStringLiteral("10"));
        person::fill(form.DBEdit41, QStringLiteral("18"));
        person::focus(form.DBEdit22);
        EXPECT_EQ(valor(form, "VALOR_ICMS_ST"), 123);
        person::fill(form.DBEdit41, QStringLiteral("0"));
        person::focus(form.DBEdit22);
        EXPECT_EQ(valor(form, "VALOR_ICMS_ST"), 123);
    });
}

// Under the resolution the relief's gross-up is stored unrounded with motive 9 and the group's
// code; a rate of 100 is refused with the focus back in its edit.
TEST_F(ItemAvulso, TheReliefGrossesUpAndRefusesAFullRate)
{
    item.beneficio = { { "POSSUI_RESOLUCAO_SEFAZ_33", 1.0 }, { "ALIQUOTA_BENEFICIO_FISCAL", 12.0 },
        { "REDUCAO_BENEFICIO_FISCAL", 0.0 }, { "CODIGO_AJUSTE", QStringLiteral("SP10090710") } };
    item.empresaBeneficio = true;
    linhaItem[QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")] = QStringLiteral("040");
    linhaItem[QStringLiteral("POSSUI_RESOLUCAO_ICMS_SEFAZ")] = 1.0;
    abreNota();
    modifica([&](Form& form) {
        person::fill(form.edtAliquotaDesoneracao, QStringLiteral("12"));
        person::focus(form.DBEditNcm);
        EXPECT_EQ(f(form, "VALOR_DESONERACAO")->AsDecimal().roundHalfEven(6),
            *text::Decimal::fromPlainText(QStringLiteral("136.363636")));
        EXPECT_EQ(valor(form, "MOTIVO_DESONERACAO_ICMS"), 9);
        EXPECT_EQ(f(form, "COD_AJUSTE_ICMS_DESONERADO")->AsString(), QStringLiteral("SP10090710"));
        person::fill(form.edtAliquotaDesoneracao, QStringLiteral("100"));
        host.expectMessage(
            QStringLiteral("A alíquota de desoneração deve ser menor que 100%!"), ui::mrOk, ui::mtError);
        person::focus(form.DBEditNcm);
        EXPECT_EQ(form.ActiveControl(), &form.edtAliquotaDesoneracao);
    });
}

// A fuel sold under CST 002 with a base typed by hand: the value is the rate on that base; a
// change to another single-phase CST clears the flag and takes the base from the quantity.
TEST_F(ItemAvulso, ASinglePhaseBaseTypedByHandStandsUntilTheCstChanges)
{
    item.produtoMonofasico = true;
    item.unidadeTributavel = QStringLiteral("KG");
    item.grupoMonofasico = { { "ALIQUOTA", 1.5 }, { "ICMS_DIFERIDO", 0.0 } };
    linhaItem[QStringLiteral("SEQUENCIAL_PRODUTO")] = 501.0;
    linhaItem[QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")] = QStringLiteral("002");
    linhaItem[QStringLiteral("BASE_ICMS_MANUAL")] = 1.0;
    linhaItem[QStringLiteral("BASE_CALCULO_ICMS")] = 40.0;
    linhaItem[QStringLiteral("ALIQUOTA_ICMS_NFE")] = 1.5;
    abreNota();
    modifica([&](Form& form) {
        ASSERT_TRUE(form.Pn_TributacaoMonofasica.Visible());
        EXPECT_EQ(form.lblAliquotaIcms.Caption(), QStringLiteral("Valor ad rem"));
        person::fill(form.DBEdit21, QStringLiteral("2"));
        person::focus(form.DBEditNcm);
        EXPECT_EQ(valor(form, "BASE_CALCULO_ICMS"), 40);
        EXPECT_EQ(valor(form, "VALOR_ICMS_NFE"), 80);
        person::fill(form.DBEdit47, QStringLiteral("053"));
        person::focus(form.DBEditNcm);
        EXPECT_EQ(valor(form, "BASE_ICMS_MANUAL"), 0);
        EXPECT_EQ(valor(form, "BASE_CALCULO_ICMS"), 10);
        EXPECT_EQ(valor(form, "VALOR_ICMS_NFE"), 15);
    });
}

// A service leaving its ICMS situation gets back the base it was shown with and no single-phase
// values.
TEST_F(ItemAvulso, AServiceLeavingTheSituationDropsTheSinglePhaseValues)
{
    linhaItem[QStringLiteral("TIPO")] = QStringLiteral("S");
    linhaItem[QStringLiteral("QBCMONORETEN")] = 5.0;
    linhaItem[QStringLiteral("MOTREDADREM")] = 1.0;
    abreNota();
    modifica([&](Form& form) {
        f(form, "BASE_CALCULO_ICMS")->SetAsFloat(700);
        person::fill(form.DBEdit47, QStringLiteral("020"));
        person::focus(form.DBEditNcm);
        EXPECT_EQ(valor(form, "BASE_CALCULO_ICMS"), 1000);
        EXPECT_EQ(valor(form, "QBCMONORETEN"), 0);
        EXPECT_EQ(valor(form, "MOTREDADREM"), 9);
        EXPECT_TRUE(form.edtAliquotaDesoneracao.Enabled());
    });
}

} // namespace
