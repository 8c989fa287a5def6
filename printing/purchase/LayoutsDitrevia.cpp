// The own-issue layouts addressed to the rural property chosen for the print (the client's data
// when none was found): the first print numbers the invoice; items run over as many pages as they
// need, each full page carrying its running total to the next. The two forms differ in their item
// columns only.

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/text/Format.h"
#include "printing/purchase/FormularioNotaImpressao.h"
#include "printing/purchase/ItensComTransporte.h"
#include "printing/purchase/LayoutNotaEntradaComum.h"
#include "printing/purchase/LayoutsNotaEntrada.h"
#include "printing/purchase/NumeracaoPrimeiraImpressao.h"

namespace {

using layout_nota::numero;
using layout_nota::texto;

// Prints an incoming invoice on a dot-matrix form in one of two column layouts. imprimeDitrevia
// opens the property and header statements, settles the addressee and the invoice number, opens
// the items and hands them to ImpressaoDitrevia. That class leaves paging to ItensComTransporte,
// which calls back to print an item, to close a full page and to start the next. The column
// tables, the ipi flag and the items statement must agree, since fields are looked up by name.
// Observations and totals are printed after the last page break, so they land on the final page.
constexpr QLatin1StringView kTag { "/*PRG# 1688*/" };

// Where one item column prints; a width of 0 prints the text as it is.
struct Coluna {
    // Both members default to 0, so an empty pair, such as the IPI columns of kDitrevia, stands
    // for a column the layout does not have.
    int coluna = 0;
    // For the name column the width is a cut and not an alignment: imprimeItem prints the first
    // `largura` characters as they are.
    int largura = 0;
};

// Both instances fill this by position and the columns share one type, so two swapped columns
// still compile and print under the wrong heading. A new member needs its value at the same place
// in both brace lists.
struct LayoutDitrevia {
    bool ipi; // the IPI rate and value columns, and the items statement that selects them
    Coluna codigo, nome, situacao, unidade, quantidade, unitario, total, aliquotaIcms, aliquotaIpi, valorIpi;
    // The customer plant's fiscal-post code printed in the footer, "NNN-N".
    QLatin1StringView postoFiscal;
};

// The line holds 137 columns, the widest the form's positions reach: a line of 80 would drop the
// number, the dates and every amount.
constexpr layout_nota::Geometria kGeometria { 68, 137, dotmatrix::TLpp::Oito,
    dotmatrix::TTamanhoFonte::S17cpp, true };
// An invoice of up to 20 items stays on one page, its last item on the carry line.
constexpr layout_nota::FormaTransporte kTransporte { 18, 18, 19, 20, 32, 32 };
constexpr int kLinhaObservacoes = 36;

// The name takes 34 characters from column 33 and so ends at 66, before the tax situation at 89.
// The ICMS rate, 5 wide from 133, ends at 137, the last column of the line. The two empty pairs
// are the IPI columns, which are not read while the flag is false.
constexpr LayoutDitrevia kDitrevia { false, { 24, 7 }, { 33, 34 }, { 89 }, { 93 }, { 95, 10 }, { 107, 10 },
    { 122, 11 }, { 133, 5 }, {}, {}, QLatin1StringView("041-7") };
// The columns from the tax situation on move left to make room for the IPI pair, whose value, 9
// wide from 129, ends at column 137, the last of the line. With a width of 3, a rate of 18 fills
// columns 123 to 125 as "18%".
constexpr LayoutDitrevia kDitreviaNovo { true, { 24, 7 }, { 33, 34 }, { 80 }, { 88 }, { 89, 10 }, { 96, 10 },
    { 111, 11 }, { 123, 3 }, { 127, 3 }, { 129, 9 }, QLatin1StringView("041-7") };

// Client and invoice are not joined to each other: each is picked by its own parameter, so the
// statement returns no row when either key is unknown, and imprimeDitrevia then prints nothing.
// Carrier and nature of operation are outer joined and may be missing; a missing carrier name
// reads 'O Mesmo'.
QStringList sqlCabecalho()
{
    // A client whose UF is 'EX' gets no state registration, postal code or state here. The volume
    // count is the sum of the items' quantities and the freight type is the constant '2', so
    // neither follows a column of the invoice itself.
    return { QStringLiteral("SELECT /*PRG# 1688*/ "),
        QStringLiteral("       NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA,"),
        QStringLiteral("       NOTA_ENTRADA.NOTA_ENTRADA,"),
        QStringLiteral("       NOTA_ENTRADA.CODIGO_FORNECEDOR,"),
        QStringLiteral("       NOTA_ENTRADA.CODIGO_EMPRESA,"), QStringLiteral("       NOTA_ENTRADA.ESPECIE,"),
        QStringLiteral("       NOTA_ENTRADA.SERIE,"), QStringLiteral("       NOTA_ENTRADA.DATA_ENTRADA,"),
        QStringLiteral("       NOTA_ENTRADA.DATA_EMISSAO,"),
        QStringLiteral("       NOTA_ENTRADA.TOTAL_PRODUTOS,"),
        QStringLiteral("       NOTA_ENTRADA.VALOR_TOTAL,"),
        QStringLiteral("       NOTA_ENTRADA.OBSERVACOES OBSERVACOES_CORPO,"),
        QStringLiteral("       NOTA_ENTRADA.DESCONTOS DESCONTO,"),
        QStringLiteral("       NOTA_ENTRADA.FRETE,"),
        QStringLiteral("       NOTA_ENTRADA.DESPESAS_ACESSORIAS,"),
        QStringLiteral("       NOTA_ENTRADA.USO_INTERNO,"),
        QStringLiteral(
            "       DECODE(TRANSPORTADORA.RAZAO_SOCIAL,NULL,'O Mesmo', TRANSPORTADORA.RAZAO_SOCIAL) "
            "RAZAO_SOCIAL_TRANSPORTADORA,"),
        QStringLiteral("       TRANSPORTADORA.UF UF_TRANSPORTADORA,"),
        QStringLiteral("       TRANSPORTADORA.CGC CGC_TRANSPORTADORA,"),
        QStringLiteral(
            "       TRANSPORTADORA.ENDERECO ||' '||TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,"),
        QStringLiteral("       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA,"),
        QStringLiteral("       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,"),
        QStringLiteral(
            "       (select sum(quantidade_und) from norva_mat.item_entrada where sequencial_nota_entrada "
            "= nota_entrada.sequencial_nota_entrada ) QUANTIDADE_VOLUMES,"),
        QStringLiteral("       NOTA_ENTRADA.ESPECIE_VOLUMES,"),
        QStringLiteral("       NOTA_ENTRADA.SITUACAO,"), QStringLiteral("       '2' TIPO_FRETE,"),
        QStringLiteral("       NOTA_ENTRADA.SEQUENCIAL_LANCAMENTO,"),
        QStringLiteral("       NOTA_ENTRADA.PESO_BRUTO,"),
        QStringLiteral("       NOTA_ENTRADA.PESO_LIQUIDO,"), QStringLiteral("       CLIENTE.CODIGO_CLIENTE,"),
        QStringLiteral("       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,"),
        QStringLiteral("       CLIENTE.NOME_FANTAZIA,"),
        QStringLiteral("       CLIENTE.ENDERECO ||' '||CLIENTE.NUMERO ENDERECO_CLIENTE,"),
        QStringLiteral("       CLIENTE.BAIRRO BAIRRO_CLIENTE,"),
        QStringLiteral(
            "       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,"),
        QStringLiteral("       CLIENTE.CIDADE CIDADE_CLIENTE,"),
        QStringLiteral("       DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE,"),
        QStringLiteral("       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE,"),
        QStringLiteral("       CLIENTE.CGC CGC_CLIENTE,"),
        QStringLiteral("       CLIENTE.FONE FONE_CLIENTE,"),
        QStringLiteral("       CLIENTE.FAX FAX_CLIENTE,"), QStringLiteral("       CLIENTE.TIPO_PESSOA,"),
        QStringLiteral("       NOTA_ENTRADA.OBSERVACOES OBSERVACAO_NOTA,"),
        QStringLiteral("       NORVA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) "
                       "CODIGO_NATUREZA_OPERACAO,"),
        QStringLiteral("       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,"),
        QStringLiteral(
            "       NORVA_MAT.F_ALIQUOTA_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ALIQUOTA_ICMS,"),
        QStringLiteral("       NORVA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,"),
        QStringLiteral("       NORVA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS,"),
        QStringLiteral("       NORVA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA,"), QStringLiteral("       NORVA_FIN.CLIENTE,"),
        QStringLiteral("       NORVA_MAT.NATUREZA_OPERACAO,"),
        QStringLiteral("       NORVA_VEN.TRANSPORTADORA"),
        QStringLiteral(" WHERE CLIENTE.CODIGO_CLIENTE                        = :CODIGO_CLIENTE"),
        QStringLiteral("   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = "
                       "NORVA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)"),
        QStringLiteral("   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA          = :SEQUENCIAL_NOTA_ENTRADA "),
        QStringLiteral("   AND NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA        = "
                       "TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) ") };
}

// The select list is built in parts because its last column must come without a comma: VALOR_IPI
// with IPI, the ICMS rate without it. imprimeItem reads the fields by these aliases, so a renamed
// alias has to change there too.
QStringList sqlItens(bool ipi)
{
    QStringList sql { QStringLiteral("SELECT /*PRG# 1688*/ I.QUANTIDADE_UND,"),
        QStringLiteral("       I.UNIDADE_ENTRADA,"),
        QStringLiteral("       I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,"),
        QStringLiteral("       I.VALOR_TOTAL,"), QStringLiteral("       M.CODIGO_MATERIAL,"),
        QStringLiteral("       M.NOME,"), QStringLiteral("       C.CODIGO_NCM,"),
        QStringLiteral("       I.CODIGO_SITUACAO_TRIBUTARIA,"), QStringLiteral("       0 DESCONTO,") };
    if (ipi)
        sql << QStringLiteral("       I.ICMS ALIQUOTA_ICMS,") << QStringLiteral("       I.IPI ALIQUOTA_IPI,")
            << QStringLiteral("       I.VALOR_IPI ");
    else
        sql << QStringLiteral("       I.ICMS ALIQUOTA_ICMS");
    // The (+) on the state and the classification keeps an item whose material has no
    // classification, or when :UF matches no state, as with the text "null" of a property without
    // one. Without it such items would drop out of the invoice with no error. The material is an
    // inner join.
    sql << QStringLiteral("  FROM NORVA_MAT.ITEM_ENTRADA I,")
        << QStringLiteral("       NORVA_MAT.MATERIAL M,") << QStringLiteral("       NORVA_MAT.ESTADO ES, ")
        << QStringLiteral("       NORVA_FIS.CLASSIFICACAO_FISCAL C ")
        << QStringLiteral(" WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL ")
        << QStringLiteral("   AND I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada ")
        << QStringLiteral("   AND ES.UF (+) = :UF ")
        << QStringLiteral("   AND C.ID_CLASSIFICACAO_FISCAL (+) = M.ID_CLASSIFICACAO_FISCAL ")
        << QStringLiteral(" ORDER BY M.NOME ");
    return sql;
}

// The property from the register the print dialog offered: the producers' register under the
// "METODO_C" billing, whose city and state come through the property's postal code and which holds
// no tax number; the cooperative's otherwise. Empty district, city and state read as "null".
QStringList sqlPropriedade()
{
    // Both branches return the same column names, so destinatarioDe need not know which register
    // answered. A column added to one select list has to be added to the other.
    if (BuscaConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C"))
        return { QStringLiteral("select /*PRG# 1688*/ pr.descricao endereco, "),
            QStringLiteral(" nvl(pr.bairro,'null') bairro, "),
            QStringLiteral(" pr.inscricao_produtor INSCRICAO_PRODUTOR, "), QStringLiteral(" NULL CNPJ, "),
            QStringLiteral(" nvl(c.descricao, 'null') cidade, "), QStringLiteral(" pr.cep, "),
            QStringLiteral(" nvl(c.uf, 'null') uf, "), QStringLiteral(" pr.id_propriedade_rural "),
            QStringLiteral(" from norva_pec.propriedade_rural pr, norva_fin.cep, norva_fin.cidade c"),
            QStringLiteral(" where pr.id_propriedade_rural  = :propriedade"),
            QStringLiteral("   and pr.cep = cep.cep(+)"),
            QStringLiteral("   and cep.codigo_cidade = c.id_cidade(+)") };
    // In this register the state registration comes first and the producer's registration stands
    // in when it is null; either one arrives as INSCRICAO_PRODUTOR.
    return { QStringLiteral("select /*PRG# 1688*/ endereco, "),
        QStringLiteral(" nvl(bairro,'null') bairro, "),
        QStringLiteral(
            " DECODE(INSCRICAO_ESTADUAL, NULL, INSCRICAO_PRODUTOR, INSCRICAO_ESTADUAL) INSCRICAO_PRODUTOR, "),
        QStringLiteral(" CNPJ, "), QStringLiteral(" nvl(cidade, 'null') cidade, "), QStringLiteral(" cep, "),
        QStringLiteral(" nvl(uf, 'null') uf, "), QStringLiteral(" id_propriedade_rural "),
        QStringLiteral(" from norva_coop.propriedade_rural"),
        QStringLiteral(" where id_propriedade_rural  = :propriedade") };
}

// The addressee block: the property row's, else the client's columns of the header.
struct Destinatario {
    // bairro, cidade and uf may hold the text "null" from a property row, so the header passes
    // them through semNull. An empty cnpj makes the header print the client's tax number.
    QString endereco, bairro, inscricao, cnpj, cidade, cep, uf;
    QVariant propriedade; // the property row's id; null when the client's data print
};

// Returns an open statement owned by the caller. An id that matches no row gives an empty result,
// not an error, and destinatarioDe then falls back on the client.
std::unique_ptr<db::Query> abrePropriedade(double propriedade)
{
    auto q = NovaQuery();
    for (const QString& linha : sqlPropriedade())
        q->SQL().Add(linha);
    q->ParamByName(QStringLiteral("propriedade"))->SetAsFloat(propriedade);
    q->Open();
    return q;
}

// Filled by position in the order of Destinatario's members. Seven of them are texts, so a swapped
// pair would compile and print in the wrong box.
Destinatario destinatarioDe(db::Query& propriedade, db::Query& nota)
{
    // One property row takes over the whole address: its blank fields are not filled in from the
    // client. The tax number is the exception, as the header falls back on the client's when this
    // one is empty.
    if (!propriedade.IsEmpty())
        return { texto(propriedade, "endereco"), texto(propriedade, "bairro"),
            texto(propriedade, "inscricao_produtor"), texto(propriedade, "CNPJ"),
            texto(propriedade, "cidade"), texto(propriedade, "cep"), texto(propriedade, "uf"),
            propriedade.FieldByName(QStringLiteral("id_propriedade_rural"))->AsVariant() };
    // The empty fourth value is the tax number, which the header then takes from CGC_CLIENTE, and
    // the null id tells the numbering that no property was used.
    return { texto(nota, "ENDERECO_CLIENTE"), texto(nota, "BAIRRO_CLIENTE"),
        texto(nota, "INSCRICAO_ESTADUAL_CLIENTE"), QString(), texto(nota, "CIDADE_CLIENTE"),
        texto(nota, "CEP_CLIENTE"), texto(nota, "UF_CLIENTE"), QVariant() };
}

// A property's empty district, city or state, read as "null", leaves its box blank.
QString semNull(const QString& texto)
{
    // Compares the whole text, case included, so a name that merely contains the word prints
    // unchanged.
    return texto == QLatin1String("null") ? QString() : texto;
}

QString valor(double v)
{
    // The 0 before the decimals in the mask keeps a zero amount visible with two decimals instead
    // of leaving its box empty.
    return text::formatFloat(QStringLiteral("###,###,##0.00"), v);
}

// A rate as a whole number followed by "%"; a null rate as "%" alone.
QString percentual(const db::Field* f)
{
    // A rate of 0 gives "0%", so it can be told from a null rate on paper.
    return (f->IsNull() ? QString() : text::formatFloat(QStringLiteral("0"), f->AsFloat())) + u'%';
}

// Layout, printer, header row and addressee are held by reference and must outlive the object;
// imprimeDitrevia uses it as a temporary inside one statement. An object serves one invoice,
// because the page count is not set back.
class ImpressaoDitrevia {
public:
    ImpressaoDitrevia(const LayoutDitrevia& l, dotmatrix::Printer& impressora, db::Query& nota,
        const Destinatario& destinatario, const QString& numeroTexto)
        : m_l(l)
        , m_impressora(impressora)
        , m_nota(nota)
        , m_destinatario(destinatario)
        , m_numero(numeroTexto)
    {
    }

    void imprime(db::Query& itens);

private:
    void imp(int linha, int coluna, const QString& texto) { m_impressora.Imp(linha, coluna, texto); }
    void imprimeCabecalho();
    void imprimeItem(db::Query& itens, int linha);
    void imprimeAsteriscos();
    void imprimeTotais();
    void imprimeRodape();
    void imprimeObservacoes();

    const LayoutDitrevia& m_l;
    dotmatrix::Printer& m_impressora;
    db::Query& m_nota;
    const Destinatario& m_destinatario;
    QString m_numero;
    // The header reads this to choose the form of the postal code, so the new-page callback has to
    // raise it before it prints the header.
    int m_pagina = 1;
};

// Runs on page 1 from imprime and on later pages from the new-page callback. Client code, name and
// telephone come from the client even when the address is the property's, so one header can mix
// both sources.
void ImpressaoDitrevia::imprimeCabecalho()
{
    imp(3, 112, QStringLiteral("X"));
    imp(3, 130, m_numero);
    // Cut to 25 characters, the text ends at column 48 and stays clear of the code at column 50.
    imp(8, 24, texto(m_nota, "DESCRICAO_NATUREZA_OPERACAO").left(25));
    imp(8, 50, texto(m_nota, "CODIGO_NATUREZA_OPERACAO"));
    imp(11, 24,
        texto(m_nota, "CODIGO_CLIENTE") + QStringLiteral("- ") + texto(m_nota, "RAZAO_SOCIAL_CLIENTE"));
    imp(11, 101, m_destinatario.cnpj.isEmpty() ? texto(m_nota, "CGC_CLIENTE") : m_destinatario.cnpj);
    imp(11, 126, texto(m_nota, "DATA_EMISSAO"));
    imp(13, 24, m_destinatario.endereco);
    imp(13, 81, semNull(m_destinatario.bairro));
    const QString& cep = m_destinatario.cep;
    // Page 1 prints the postal code as read; later pages put a hyphen after the fifth character,
    // so "12345678" becomes "12345-678".
    imp(13, 109, m_pagina == 1 ? cep : cep.mid(0, 5) + u'-' + cep.mid(5, 3));
    const QString entrada = texto(m_nota, "DATA_ENTRADA");
    imp(13, 126, entrada.left(10));
    imp(15, 24, semNull(m_destinatario.cidade));
    imp(15, 75, texto(m_nota, "FONE_CLIENTE"));
    imp(15, 92, semNull(m_destinatario.uf));
    imp(15, 102, m_destinatario.inscricao);
    imp(15, 126, entrada.mid(10));
}

// Prints one item on the line the paging hands over; it neither moves the cursor nor counts lines,
// since ItensComTransporte does both.
void ImpressaoDitrevia::imprimeItem(db::Query& itens, int linha)
{
    const auto col = [&](const Coluna& c, const QString& t) {
        imp(linha, c.coluna, c.largura > 0 ? AlinhaDireita(t, c.largura) : t);
    };
    col(m_l.codigo, text::formatFloat(QStringLiteral("######"), numero(itens, "CODIGO_MATERIAL")));
    // Printed without the col helper, which would right-justify the name in its width; here the
    // width cuts it.
    imp(linha, m_l.nome.coluna, texto(itens, "NOME").left(m_l.nome.largura));
    col(m_l.situacao, texto(itens, "CODIGO_SITUACAO_TRIBUTARIA"));
    col(m_l.unidade, texto(itens, "UNIDADE_ENTRADA"));
    // Three decimals are kept in any case and a fourth is shown when the quantity has one.
    col(m_l.quantidade, text::formatFloat(QStringLiteral("##0.000#"), numero(itens, "QUANTIDADE_UND")));
    col(m_l.unitario, valor(numero(itens, "VALOR_UNITARIO")));
    col(m_l.total, valor(numero(itens, "VALOR_TOTAL")));
    col(m_l.aliquotaIcms, percentual(itens.FieldByName(QStringLiteral("ALIQUOTA_ICMS"))));
    // This return must stay ahead of the two IPI lines: without the flag sqlItens does not select
    // ALIQUOTA_IPI and VALOR_IPI, and looking them up would ask for fields the result does not
    // have.
    if (!m_l.ipi)
        return;
    col(m_l.aliquotaIpi, percentual(itens.FieldByName(QStringLiteral("ALIQUOTA_IPI"))));
    col(m_l.valorIpi, text::formatFloat(QStringLiteral("###,##0.00"), numero(itens, "VALOR_IPI")));
}

// Fills the total, carrier and volume boxes of a page that another page follows, so that nobody
// takes it for the end of the invoice. The lines are those of imprimeTotais, 41 to 50; a box moved
// there has to be moved here too.
void ImpressaoDitrevia::imprimeAsteriscos()
{
    const QString seis = QStringLiteral("******");
    for (int coluna : { 24, 52, 72, 94, 114 })
        imp(41, coluna, seis);
    for (int coluna : { 24, 52, 94, 114 })
        imp(43, coluna, seis);
    imp(46, 24, QStringLiteral("****************"));
    imp(46, 109, QStringLiteral("***"));
    imp(46, 114, QStringLiteral("********"));
    imp(48, 24, QStringLiteral("****************"));
    imp(48, 81, QStringLiteral("*******"));
    imp(48, 114, QStringLiteral("*********"));
    imp(50, 30, QStringLiteral("***"));
    imp(50, 46, QStringLiteral("*****"));
    imp(50, 64, QStringLiteral("DIVERSAS"));
    imp(50, 102, QStringLiteral("*******"));
    imp(50, 119, QStringLiteral("*******"));
}

void ImpressaoDitrevia::imprimeTotais()
{
    // Pads to a fixed width so that amounts line up at their right edge: 15 from column 24 ends at
    // 38, and 21 from column 105 ends at 125.
    const auto quantia = [this](const char* campo, int largura) {
        return AlinhaDireita(valor(numero(m_nota, campo)), largura);
    };
    const auto peso = [this](const char* campo) {
        return AlinhaDireita(text::formatFloat(QStringLiteral("#,##0.000"), numero(m_nota, campo)), 9);
    };
    imp(41, 24, quantia("BASE_ICMS", 15));
    imp(41, 41, quantia("IMPOSTO_ICMS", 15));
    // The boxes printed as "0,00" here are constants and do not depend on the invoice.
    imp(41, 72, QStringLiteral("0,00"));
    imp(41, 94, QStringLiteral("0,00"));
    imp(41, 105, quantia("TOTAL_PRODUTOS", 21));
    imp(43, 24, quantia("FRETE", 15));
    imp(43, 52, QStringLiteral("0,00"));
    imp(43, 94, QStringLiteral("0,00"));
    imp(43, 105, quantia("VALOR_TOTAL", 21));
    imp(46, 24, texto(m_nota, "RAZAO_SOCIAL_TRANSPORTADORA"));
    imp(46, 91, texto(m_nota, "TIPO_FRETE"));
    imp(46, 109, texto(m_nota, "UF_TRANSPORTADORA"));
    imp(46, 114, texto(m_nota, "CGC_TRANSPORTADORA"));
    imp(48, 24, texto(m_nota, "ENDERECO_TRANSPORTADORA"));
    imp(48, 81, texto(m_nota, "CIDADE_TRANSPORTADORA"));
    imp(50, 30, texto(m_nota, "QUANTIDADE_VOLUMES"));
    imp(50, 46, texto(m_nota, "ESPECIE_VOLUMES"));
    imp(50, 102, peso("PESO_BRUTO"));
    imp(50, 119, peso("PESO_LIQUIDO"));
}

// Printed on each page, from the page-closing callback and once more at the end of imprime, with
// the same number text as the header.
void ImpressaoDitrevia::imprimeRodape()
{
    imp(53, 78, QStringLiteral("CODIGO DO POSTO FISCAL: ") + m_l.postoFiscal);
    imp(64, 124, m_numero);
}

void ImpressaoDitrevia::imprimeObservacoes()
{
    const QString observacoes = texto(m_nota, "OBSERVACOES_CORPO");
    imp(kLinhaObservacoes, 33, observacoes.mid(0, 80));
    imp(kLinhaObservacoes + 1, 33, observacoes.mid(80, 80));
    imp(kLinhaObservacoes + 2, 33, observacoes.mid(160, 80).trimmed());
}

// Items from line 19, 19 a page, 18 after a "DE TRANSPORTE" line; an invoice of up to 20 items
// stays on one page. Observations that would print over the last page's items (from line 36) go
// to a page of their own.
void ImpressaoDitrevia::imprime(db::Query& itens)
{
    // The first header is printed here because the callback that prints headers runs for later
    // pages only.
    imprimeCabecalho();
    // The callbacks capture this object, and the paging object is local to the call, so they
    // cannot be called after it is gone. Their order is fixed: item, close of a full page, start
    // of the next.
    layout_nota::ItensComTransporte paginas(m_impressora, kTransporte,
        { [this](db::Query& q, int linha) { imprimeItem(q, linha); },
            [this] {
                imprimeAsteriscos();
                imprimeRodape();
            },
            [this] {
                ++m_pagina;
                imprimeCabecalho();
            } });
    paginas.imprime(itens);
    if (paginas.linha() >= kLinhaObservacoes && !texto(m_nota, "OBSERVACOES_CORPO").isEmpty())
        paginas.quebraPagina(paginas.linha());
    // These three come after the possible break, as a total printed before it would stay on a page
    // that is then closed with asterisks.
    imprimeObservacoes();
    imprimeTotais();
    imprimeRodape();
}

// The steps depend on each other: the addressee needs both open statements, the numbering needs
// the addressee's property id, the items need its state, and the print needs the final number.
void imprimeDitrevia(
    const LayoutDitrevia& l, QObject* owner, dotmatrix::Printer& impressora, double notaEntrada)
{
    IFormularioNotaImpressao* lista = layout_nota::listaDe(owner);
    // Without a list form the property id is 0, and if no row matches it, the client's data print.
    auto propriedade = abrePropriedade(lista ? lista->propriedadeImpressao() : 0);
    auto nota = NovaQuery();
    for (const QString& linha : sqlCabecalho())
        nota->SQL().Add(linha);
    nota->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(notaEntrada);
    // The client is the one selected in the list form and not one read from the invoice row.
    nota->ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        ->SetAsFloat(layout_nota::numeroDaLista(lista, "codigo_cliente"));
    nota->Open();
    // Both statements are already open at this point, so one that fails does so before the print
    // job object exists.
    layout_nota::TrabalhoNota trabalho(impressora, kGeometria);
    if (nota->IsEmpty())
        return;
    const Destinatario destinatario = destinatarioDe(*propriedade, *nota);
    // A filled USO_INTERNO keeps the stored number. Otherwise the numbering call decides, and its
    // result replaces the stored one on the page.
    double numeroNota = numero(*nota, "NOTA_ENTRADA");
    if (nota->FieldByName(QStringLiteral("USO_INTERNO"))->IsNull())
        numeroNota = layout_nota::numeraNaPrimeiraImpressao(
            lista, { notaEntrada, numero(*nota, "CODIGO_EMPRESA"), destinatario.propriedade, QString(kTag) });
    auto itens = NovaQuery();
    for (const QString& linha : sqlItens(l.ipi))
        itens->SQL().Add(linha);
    itens->ParamByName(QStringLiteral("sequencial_nota_entrada"))
        ->SetAsFloat(numero(*nota, "SEQUENCIAL_NOTA_ENTRADA"));
    // This may be the text "null" from a property row; the outer join on the state lets the items
    // through all the same.
    itens->ParamByName(QStringLiteral("UF"))->SetAsString(destinatario.uf);
    itens->Open();
    // The number is turned into text once, so header and foot of each page carry the same digits.
    ImpressaoDitrevia(l, impressora, *nota, destinatario, layout_nota::numeroSeisDigitos(numeroNota))
        .imprime(*itens);
    nota->Close();
    // Reached only when everything above went through; an exception or the early return leaves
    // before it.
    trabalho.fecha();
}

} // namespace

// The printer is dereferenced at once and must not be null. The owner serves to find the list form
// that supplies property and client.
void ImprimeNotaEntradaDitrevia(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    imprimeDitrevia(kDitrevia, owner, *printer, notaEntrada);
}

void ImprimeNotaEntradaDitreviaNovo(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    imprimeDitrevia(kDitreviaNovo, owner, *printer, notaEntrada);
}
