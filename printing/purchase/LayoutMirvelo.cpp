// Mirvelo's single form: at most 13 items, every item value printed, the payable titles as one
// running text, and the entry mark only when the company's sales parameters ask for it. The set-up
// is offered right after the job opens, on every print, besides the one of the printer's first
// print when the job is handed over.

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Texto.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/text/Format.h"
#include "printing/purchase/LayoutNotaEntradaComum.h"
#include "printing/purchase/LayoutsNotaEntrada.h"

namespace {

using dotmatrix::TTipoFonte;
using layout_nota::numero;
using layout_nota::texto;

constexpr int kPrimeiraLinhaItem = 28;
constexpr int kLimiteItens = 13;

// The common items without tag, with the item's own unit value.
QStringList sqlItens()
{
    QStringList sql = layout_nota::sqlItens(QString());
    sql.replaceInStrings(
        QStringLiteral("I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,"), QStringLiteral("I.VALOR_UNITARIO,"));
    return sql;
}

// The company's IMPRIME_TIPO_NOTA; 0 when it has no sales parameters.
int tipoNota(double empresa)
{
    auto q = NovaQuery({ "SELECT * FROM NORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", empresa } });
    q->Open();
    return q->IsEmpty() ? 0 : int(q->FieldByName(QStringLiteral("IMPRIME_TIPO_NOTA"))->AsFloat());
}

// Each title's number, due date and value, one after the other with nothing between them.
QString linhaTitulos(db::Query& titulos)
{
    QString linha;
    for (titulos.First(); !titulos.Eof(); titulos.Next())
        linha += texto(titulos, "NUMERO_TITULO") + QStringLiteral(" - ") + texto(titulos, "DATA_VENCIMENTO")
            + QStringLiteral(" - ") + layout_nota::valor(numero(titulos, "VALOR"));
    return linha;
}

class ImpressaoMirvelo {
public:
    ImpressaoMirvelo(dotmatrix::Printer& impressora, db::Query& nota)
        : m_impressora(impressora)
        , m_nota(nota)
    {
    }
    void imprimeCabecalho(bool marcaEntrada, const QString& titulos);
    // The item lines; the count of items.
    int imprimeItens(db::Query& itens);
    void imprimeObservacoes();
    void imprimeTotais();

private:
    void imp(int linha, int coluna, const QString& texto) { m_impressora.Imp(linha, coluna, texto); }
    QString campo(const char* nome) { return texto(m_nota, nome); }
    QString numeroNota() { return layout_nota::numeroNota(numero(m_nota, "NOTA_ENTRADA")); }

    dotmatrix::Printer& m_impressora;
    db::Query& m_nota;
};

void ImpressaoMirvelo::imprimeCabecalho(bool marcaEntrada, const QString& titulos)
{
    if (marcaEntrada)
        imp(8, 119, QStringLiteral("XX"));
    m_impressora.ImpF(7, 150, numeroNota(), TTipoFonte::comp12);
    imp(14, 8, campo("DESCRICAO_NATUREZA_OPERACAO").left(40));
    imp(14, 52, campo("CODIGO_NATUREZA_OPERACAO"));
    imp(17, 9, campo("RAZAO_SOCIAL_FORNECEDOR"));
    imp(17, 115, layout_nota::cnpjCpf(campo("CGC_FORNECEDOR")));
    imp(17, 150, campo("DATA_EMISSAO"));
    imp(19, 9, campo("ENDERECO_FORNECEDOR"));
    imp(19, 128, campo("CEP_FORNECEDOR"));
    imp(19, 150, campo("DATA_ENTRADA"));
    imp(21, 9, campo("CIDADE_FORNECEDOR"));
    imp(21, 70, campo("FONE_FORNECEDOR"));
    imp(21, 98, campo("UF_FORNECEDOR"));
    imp(21, 120, campo("IE_FORNECEDOR"));
    imp(24, 9, titulos);
}

int ImpressaoMirvelo::imprimeItens(db::Query& itens)
{
    int linha = kPrimeiraLinhaItem;
    for (itens.First(); !itens.Eof(); itens.Next(), ++linha) {
        imp(linha, 6, texto(itens, "CODIGO_MATERIAL"));
        imp(linha, 18, texto(itens, "DESCRICAO").left(40));
        imp(linha, 91, texto(itens, "CODIGO_SITUACAO_TRIBUTARIA"));
        imp(linha, 99, texto(itens, "UNIDADE_ENTRADA"));
        imp(linha, 110, layout_nota::quantidade(numero(itens, "QUANTIDADE_UND")));
        imp(linha, 122, layout_nota::valorDireita(numero(itens, "VALOR_UNITARIO")));
        imp(linha, 148, layout_nota::valorDireita(numero(itens, "VALOR_TOTAL")));
        imp(linha, 159, text::formatFloat(QStringLiteral("##0.00"), numero(itens, "ALIQUOTA_ICMS")));
    }
    return linha - kPrimeiraLinhaItem;
}

// Three fixed lines below the item area; the line breaks become blanks, so that no control
// character moves the print head inside a line.
void ImpressaoMirvelo::imprimeObservacoes()
{
    const QString observacoes = JuntaLinhas(campo("OBSERVACOES"));
    imp(41, 7, observacoes.mid(0, 80));
    imp(42, 7, observacoes.mid(80, 80));
    imp(43, 7, observacoes.mid(160, 80).trimmed());
}

void ImpressaoMirvelo::imprimeTotais()
{
    const QString zero = QStringLiteral("0,00");
    imp(45, 26, layout_nota::valor(numero(m_nota, "BASE_CALCULO_ICMS")));
    imp(45, 60, layout_nota::valor(numero(m_nota, "VALOR_ICMS")));
    imp(45, 90, zero);
    imp(45, 120, zero);
    imp(45, 148, layout_nota::valorDireita(numero(m_nota, "TOTAL_PRODUTOS")));
    imp(47, 26, layout_nota::valor(numero(m_nota, "FRETE")));
    imp(47, 60, zero);
    imp(47, 90, zero);
    imp(47, 120, layout_nota::valor(numero(m_nota, "VALOR_IPI")));
    imp(47, 148, layout_nota::valorDireita(numero(m_nota, "VALOR_TOTAL")));
    imp(50, 9, campo("RAZAO_SOCIAL_TRANSPORTADORA"));
    imp(50, 92, campo("TIPO_FRETE"));
    m_impressora.ImpF(50, 103, campo("PLACA_CAMINHAO"), TTipoFonte::comp12);
    imp(50, 138, layout_nota::cnpjCpf(campo("CGC_TRANSPORTADORA")));
    imp(52, 9, campo("ENDERECO_TRANSPORTADORA"));
    imp(52, 79, campo("CIDADE_TRANSPORTADORA"));
    imp(52, 122, campo("UF_TRANSPORTADORA"));
    imp(52, 138, campo("IE_TRANSPORTADORA"));
    imp(54, 20, campo("QUANTIDADE_VOLUMES"));
    imp(54, 34, campo("ESPECIE_VOLUMES"));
    imp(54, 130, layout_nota::valorDireita(numero(m_nota, "PESO_BRUTO")));
    imp(54, 152, layout_nota::valorDireita(numero(m_nota, "PESO_LIQUIDO")));
    m_impressora.ImpF(68, 107, numeroNota(), TTipoFonte::comp12);
}

} // namespace

// Header, titles and sales parameters, then the job with its opening set-up (cancelled: the job is
// abandoned and nothing printed or marked), the items refused past 13, and the mark once the job
// was handed over.
void ImprimeNotaEntradaMirvelo(QObject*, dotmatrix::Printer* printer, double notaEntrada)
{
    auto nota = layout_nota::abreConsultaNota(
        layout_nota::sqlCabecalho(layout_nota::Destinatario::Fornecedor, QString()), notaEntrada);
    auto titulos = layout_nota::abreConsultaNota(layout_nota::sqlTitulos(), notaEntrada);
    const int tipo = nota->IsEmpty() ? 0 : tipoNota(numero(*nota, "CODIGO_EMPRESA"));
    layout_nota::TrabalhoNota trabalho(*printer,
        { 72, 170, dotmatrix::TLpp::Seis, dotmatrix::TTamanhoFonte::S20cpp, printer->UsaGerenciadorImpr });
    if (!printer->Setup() || nota->IsEmpty())
        return;
    ImpressaoMirvelo pagina(*printer, *nota);
    pagina.imprimeCabecalho(tipo == 2 || tipo == 3, linhaTitulos(*titulos));
    auto itens = layout_nota::abreConsultaNota(sqlItens(), notaEntrada);
    if (pagina.imprimeItens(*itens) > kLimiteItens)
        layout_nota::recusaCapacidade();
    pagina.imprimeObservacoes();
    pagina.imprimeTotais();
    if (trabalho.conclui())
        layout_nota::marcaImpressa(notaEntrada, QString());
}
