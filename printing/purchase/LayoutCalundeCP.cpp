// CalundeCP's single form of at most 13 items, straight to the printer's port. An invoice not yet
// printed takes the next number of its company's series: drawn under the invoices' lock and stored
// on the invoice and the list's record in a transaction of its own before the form prints, so that
// no two invoices carry one printed number and a reprint shows the number printed first.

#include <optional>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Texto.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "printing/purchase/LayoutNotaEntradaComum.h"
#include "printing/purchase/LayoutsNotaEntrada.h"
#include "printing/purchase/NumeracaoPrimeiraImpressao.h"

namespace {

using dotmatrix::TTipoFonte;
using layout_nota::numero;
using layout_nota::texto;

constexpr QLatin1StringView kTag { "/*PRG #7591*/" };
// The line holds 160 columns, as far as the form's positions reach (the number's six characters
// from 144, the ICMS rate from 136): a line of 96 would drop the number, the dates and the amounts.
constexpr layout_nota::Geometria kGeometria { 66, 160, dotmatrix::TLpp::Seis,
    dotmatrix::TTamanhoFonte::S20cpp, false };
constexpr int kPrimeiraLinhaItem = 19;
constexpr int kLimiteItens = 13;

// The company's next number: one more than its highest own invoice of kind "NF" or, when its
// parameters control the numbering, of the kind and series of its parameters; the invoice being
// numbered does not count, so that drawing again for it gives it the same number back.
QStringList sqlProximoNumero()
{
    return { QStringLiteral("SELECT /*PRG #7591*/ DECODE(p.controla_numeracao_nota, 1, b_nota_entrada, "
                            "a_nota_entrada ) nota_entrada,"),
        QStringLiteral("       p.ultima_data_faturamento"), QStringLiteral("  FROM norva_ven.parametros p,"),
        QStringLiteral("       (SELECT NVL(MAX(n.nota_entrada), 0) + 1 a_nota_entrada"),
        QStringLiteral("          FROM norva_mat.nota_entrada n"),
        QStringLiteral("         WHERE n.codigo_empresa = :empresa AND n.especie = 'NF' AND n.origem <> 'D'"),
        QStringLiteral("           AND n.sequencial_nota_entrada <> :sequencial_nota_entrada) a,"),
        QStringLiteral("       (SELECT NVL(MAX(n.nota_entrada), 0) + 1 b_nota_entrada"),
        QStringLiteral("          FROM norva_mat.nota_entrada n, norva_ven.parametros s"),
        QStringLiteral("         WHERE s.codigo_empresa = :empresa AND n.codigo_empresa = s.codigo_empresa"),
        QStringLiteral(
            "           AND n.especie = s.especie_materia_prima AND n.serie = s.serie_materia_prima"),
        QStringLiteral(
            "           AND n.origem <> 'D' AND n.sequencial_nota_entrada <> :sequencial_nota_entrada) b"),
        QStringLiteral(" WHERE p.codigo_empresa = :empresa") };
}

// The number printed: the invoice's own once it was printed, else the series' next, reserved for
// it; 0 when the company has no sales parameters.
double numeroImpresso(IFormularioNotaImpressao* lista, db::Query& nota, double notaEntrada)
{
    if (texto(nota, "USO_INTERNO") == QLatin1String("I"))
        return numero(nota, "NOTA_ENTRADA");
    const double empresa = numero(nota, "CODIGO_EMPRESA");
    const auto sorteia = [&]() -> std::optional<double> {
        auto q = NovaQuery();
        for (const QString& linha : sqlProximoNumero())
            q->SQL().Add(linha);
        q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
        q->ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(notaEntrada);
        q->Open();
        if (q->IsEmpty())
            return std::nullopt;
        return q->FieldByName(QStringLiteral("nota_entrada"))->AsFloat();
    };
    const auto grava = [&](double n) {
        NovaQuery({ "UPDATE /*PRG #7591*/ NORVA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = :NOTA_ENTRADA",
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
            { { "NOTA_ENTRADA", n }, { "SEQUENCIAL_NOTA_ENTRADA", notaEntrada } })
            ->ExecSQL();
    };
    return layout_nota::reservaNumero(lista,
        { QStringLiteral("BEGIN /*PRG #7591*/ LOCK TABLE norva_mat.nota_entrada IN EXCLUSIVE MODE; END;") },
        sorteia, grava)
        .value_or(0);
}

class ImpressaoCalunde {
public:
    ImpressaoCalunde(dotmatrix::Printer& impressora, db::Query& nota, double numeroNota)
        : m_impressora(impressora)
        , m_nota(nota)
        , m_numero(layout_nota::numeroNota(numeroNota))
    {
    }
    void imprimeCabecalho();
    int imprimeItens(db::Query& itens);
    void imprimeObservacoes();
    void imprimeTotais();

private:
    void imp(int linha, int coluna, const QString& texto) { m_impressora.Imp(linha, coluna, texto); }
    QString campo(const char* nome) { return texto(m_nota, nome); }

    dotmatrix::Printer& m_impressora;
    db::Query& m_nota;
    QString m_numero;
};

void ImpressaoCalunde::imprimeCabecalho()
{
    imp(4, 124, QStringLiteral("XX"));
    m_impressora.ImpF(4, 144, m_numero, TTipoFonte::comp12);
    imp(9, 2, campo("DESCRICAO_NATUREZA_OPERACAO").left(40));
    imp(9, 49, campo("CODIGO_NATUREZA_OPERACAO"));
    imp(12, 2, campo("RAZAO_SOCIAL_FORNECEDOR"));
    imp(12, 104, layout_nota::cnpjCpf(campo("CGC_FORNECEDOR")));
    imp(12, 148, campo("DATA_EMISSAO"));
    imp(14, 4, campo("ENDERECO_FORNECEDOR"));
    imp(14, 124, campo("CEP_FORNECEDOR"));
    imp(14, 148, campo("DATA_ENTRADA"));
    imp(16, 4, campo("CIDADE_FORNECEDOR"));
    imp(16, 66, campo("FONE_FORNECEDOR"));
    imp(16, 95, campo("UF_FORNECEDOR"));
    imp(16, 106, campo("IE_FORNECEDOR"));
}

// A quantity, price, total or rate that is not above zero leaves its column blank.
QString seMaiorQueZero(double v, QString (*formato)(double))
{
    return v > 0 ? formato(v) : QString();
}

int ImpressaoCalunde::imprimeItens(db::Query& itens)
{
    int linha = kPrimeiraLinhaItem;
    for (itens.First(); !itens.Eof(); itens.Next(), ++linha) {
        imp(linha, 2, texto(itens, "CODIGO_MATERIAL"));
        imp(linha, 12, texto(itens, "DESCRICAO").left(40));
        imp(linha, 81, texto(itens, "UNIDADE_ENTRADA"));
        imp(linha, 87, seMaiorQueZero(numero(itens, "QUANTIDADE_UND"), layout_nota::quantidade));
        imp(linha, 100, seMaiorQueZero(numero(itens, "VALOR_UNITARIO"), layout_nota::valorDireita));
        imp(linha, 120, seMaiorQueZero(numero(itens, "VALOR_TOTAL"), layout_nota::valorDireita));
        imp(linha, 136, seMaiorQueZero(numero(itens, "ALIQUOTA_ICMS"), layout_nota::aliquota));
    }
    return linha - kPrimeiraLinhaItem;
}

// Three fixed lines between the item area (19 to 31) and the totals, printed also when empty.
void ImpressaoCalunde::imprimeObservacoes()
{
    const QString observacoes = JuntaLinhas(campo("OBSERVACOES"));
    imp(33, 7, observacoes.mid(0, 80));
    imp(34, 7, observacoes.mid(80, 80));
    imp(35, 7, observacoes.mid(160, 80).trimmed());
}

void ImpressaoCalunde::imprimeTotais()
{
    const QString zero = QStringLiteral("0,00");
    imp(39, 12, layout_nota::valor(numero(m_nota, "BASE_CALCULO_ICMS")));
    imp(39, 44, layout_nota::valor(numero(m_nota, "VALOR_ICMS")));
    imp(39, 80, zero);
    imp(39, 110, zero);
    imp(39, 138, layout_nota::valorDireita(numero(m_nota, "TOTAL_PRODUTOS")));
    imp(41, 12, layout_nota::valor(numero(m_nota, "FRETE")));
    imp(41, 44, zero);
    imp(41, 80, zero);
    imp(41, 110, layout_nota::valor(numero(m_nota, "VALOR_IPI")));
    imp(41, 138, layout_nota::valorDireita(numero(m_nota, "VALOR_TOTAL")));
    imp(44, 2, RetiraAcentos(campo("RAZAO_SOCIAL_TRANSPORTADORA")));
    imp(44, 99, campo("TIPO_FRETE"));
    m_impressora.ImpF(44, 102, campo("PLACA_CAMINHAO"), TTipoFonte::comp12);
    imp(44, 128, layout_nota::cnpjCpf(campo("CGC_TRANSPORTADORA")));
    imp(46, 2, campo("ENDERECO_TRANSPORTADORA"));
    imp(46, 82, campo("CIDADE_TRANSPORTADORA"));
    imp(46, 120, campo("UF_TRANSPORTADORA"));
    imp(46, 128, campo("IE_TRANSPORTADORA"));
    imp(48, 12, campo("QUANTIDADE_VOLUMES"));
    imp(48, 20, campo("ESPECIE_VOLUMES"));
    imp(48, 116, layout_nota::valorDireita(numero(m_nota, "PESO_BRUTO")));
    imp(48, 142, layout_nota::valorDireita(numero(m_nota, "PESO_LIQUIDO")));
    m_impressora.ImpF(62, 144, m_numero, TTipoFonte::comp12);
}

} // namespace

void ImprimeNotaEntradaCalundeCP(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    auto nota = layout_nota::abreConsultaNota(
        layout_nota::sqlCabecalho(layout_nota::Destinatario::Fornecedor, QString(kTag)), notaEntrada);
    layout_nota::TrabalhoNota trabalho(*printer, kGeometria);
    if (nota->IsEmpty())
        return;
    const double numeroNota = numeroImpresso(layout_nota::listaDe(owner), *nota, notaEntrada);
    ImpressaoCalunde pagina(*printer, *nota, numeroNota);
    pagina.imprimeCabecalho();
    auto itens = layout_nota::abreConsultaNota(layout_nota::sqlItens(QString(kTag)), notaEntrada);
    if (pagina.imprimeItens(*itens) > kLimiteItens)
        layout_nota::recusaCapacidade();
    pagina.imprimeObservacoes();
    pagina.imprimeTotais();
    if (trabalho.conclui())
        layout_nota::marcaImpressa(notaEntrada, QString(kTag));
}
