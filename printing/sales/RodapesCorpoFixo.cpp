#include "printing/sales/RodapesCorpoFixo.h"

#include "frame/Rotinas.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/ui/Clock.h"
#include "printing/sales/Convencoes.h"

using namespace layout;

namespace {

void imp(EstadoCorpo& e, int linha, int coluna, const QString& texto, TFonte fonte = kComp17)
{
    e.form.ImpressoraMatricial1().ImpF(linha, coluna, texto, fonte);
}

QString coluna(EstadoCorpo& e, const char* nome)
{
    return e.form.Q_RelatorioFrig().FieldByName(QString::fromLatin1(nome))->AsString();
}

// The transfer edit when CheckBox2 is checked, else the value.
QString transferencia(EstadoCorpo& e, QString (ICertificadoInspecao::*edit)() const, const QString& valor)
{
    return e.form.CheckBox2_Checked() ? (e.form.*edit)() : valor;
}

QString origem(EstadoCorpo& e)
{
    if (e.form.CheckBox2_Checked())
        return e.form.edtEstabelecimentoOrigem();
    const QString estabelecimento = coluna(e, "ESTABELECIMENTO_ORIGEM");
    return estabelecimento.isEmpty() ? coluna(e, "MARCA") + QStringLiteral(" - S.I.F ") + coluna(e, "SIF")
                                     : estabelecimento;
}

QString temperatura(EstadoCorpo& e)
{
    return e.form.edGrau1() + QLatin1Char(' ') + e.form.edGrau2();
}

// The S.I.F. list of the selected orders is read again; the block prints nothing of it.
void reabreSif(EstadoCorpo& e)
{
    db::Query& sif = e.form.Q_SIF();
    sif.Close();
    sif.Open();
}

// The places of the rows a block shares, by line offset and column.
struct Lugares {
    int notas, serie, peso, quantidade, grau; // on the first line
    int embarque, remetente; // +2
    int marca, consignatario; // +3
    int origem, embarcador; // +4
    int placa, destino; // +5
    int hora, lacre; // +6
};

// The rows from the block's first line F to F + 6. `esquerda`: the left column's boarding point,
// brand, origin and plate (the inedible Celtrine certificate leaves them out); `sif`: the S.I.F.
// list is read again before the shipper.
void linhasComuns(EstadoCorpo& e, int f, const Lugares& c, bool esquerda, bool sif)
{
    ICertificadoInspecao& form = e.form;
    imp(e, f, c.notas, EditOuB(form.edit_notas(), coluna(e, "NOTAS")));
    imp(e, f, c.serie, form.edSerie());
    imp(e, f, c.peso, Peso(e.peso, 15));
    imp(e, f, c.quantidade, Peso(e.quantidade, 9));
    imp(e, f, c.grau, temperatura(e));
    if (esquerda)
        imp(e, f + 2, c.embarque,
            transferencia(e, &ICertificadoInspecao::edtPontoEmbarque, coluna(e, "PONTO_EMBARQUE")));
    imp(e, f + 2, c.remetente, transferencia(e, &ICertificadoInspecao::edtRemetente, e.remetente));
    if (esquerda)
        imp(e, f + 3, c.marca, transferencia(e, &ICertificadoInspecao::edtMarca, coluna(e, "MARCA")));
    imp(e, f + 3, c.consignatario, EditOuDiversos(form, form.edit_consignatario(), e.consignatario));
    if (sif)
        reabreSif(e);
    if (esquerda)
        imp(e, f + 4, c.origem, origem(e));
    imp(e, f + 4, c.embarcador, transferencia(e, &ICertificadoInspecao::edtEmbarcador, e.embarcador));
    if (esquerda)
        imp(e, f + 5, c.placa, QStringLiteral("RODOVIARIO - ") + coluna(e, "PLACA_VEICULO"));
    imp(e, f + 5, c.destino, EditOuDiversos(form, form.edit_destino(), coluna(e, "DESTINO")));
    const QString hora = HoraLacre(form.AdrockDateTimeEdit3());
    if (!hora.isEmpty())
        imp(e, f + 6, c.hora, hora);
    imp(e, f + 6, c.lacre, coluna(e, "NUMERO_LACRE"));
}

// The sender and shipper of the row the query stands on.
void remetenteDaLinha(EstadoCorpo& e)
{
    e.remetente = coluna(e, "REMETENTE");
    e.embarcador = coluna(e, "EMBARCADOR");
}

void data(EstadoCorpo& e, int linha, const QDate& dia, int colunaDia, int colunaMes, int colunaAno)
{
    const PartesData d = DecompoeData(dia);
    imp(e, linha, colunaDia, d.dia, kNormal);
    imp(e, linha, colunaMes, d.mes, kNormal);
    imp(e, linha, colunaAno, d.anoCurto, kNormal);
}

} // namespace

// Always from line 25: an inedible page's body ends a line higher, so the block first moves the
// current line down by one. The left column's boarding data, the copies and the city print only
// on an edible certificate, whose right-hand columns of the first row move 4 to the left.
void ImprimeRodapeCertificadoCeltrine(EstadoCorpo& e)
{
    if (!e.comestivel)
        ++e.linha;
    const int s = e.comestivel ? -4 : 0;
    remetenteDaLinha(e);
    linhasComuns(e, 25, { 22, 55, 76 + s, 96 + s, 113 + s, 33, 89, 33, 89, 33, 89, 33, 89, 33, 89 },
        e.comestivel, true);
    if (e.comestivel) {
        imp(e, 33, 71, Contagem(double(e.form.edVias())));
        imp(e, 35, 62,
            AlinhaDireita(
                e.form.Q_Empresa().FieldByName(QStringLiteral("CIDADE"))->AsString() + QLatin1Char(','), 30));
        data(e, 35, ui::Date(), 94, 107, 130);
    } else {
        data(e, 35, ui::Date(), 75, 103, 121);
    }
}

// From the line below the body (F); the current line moves to F.
void ImprimeRodapeGuiaCeltrine(EstadoCorpo& e)
{
    const int f = ++e.linha;
    remetenteDaLinha(e);
    linhasComuns(e, f, { 20, 53, 77, 97, 114, 34, 90, 34, 90, 34, 90, 34, 90, 34, 90 }, true, true);
    imp(e, f + 8, 70, Contagem(double(e.form.edVias())));
    data(e, f + 10, ui::Date(), 95, 108, 131);
}

// The first row on the current line K, the current line then moves to K + 1 and the other rows
// follow from K + 2.
void ImprimeRodapeCertificadoSkeldavor(EstadoCorpo& e)
{
    const int k = e.linha++;
    linhasComuns(e, k, { 20, 54, 78, 95, 111, 25, 93, 24, 94, 28, 93, 25, 92, 29, 93 }, true, false);
    if (e.form.edVias() > 0)
        imp(e, k + 7, 61, Contagem(double(e.form.edVias())));
    data(e, k + 9, e.emissao, 95, 105, 134);
}

// The first row one line below the current line (F), the current line then moves below it and
// the other rows follow from F + 2.
void ImprimeRodapeCertificadoPimborAlimentos(EstadoCorpo& e)
{
    const int f = ++e.linha;
    ++e.linha;
    linhasComuns(e, f, { 25, 55, 75, 95, 120, 25, 87, 23, 89, 32, 88, 25, 84, 32, 87 }, true, false);
    if (e.form.edVias() > 0)
        imp(e, f + 7, 64, Contagem(double(e.form.edVias())));
    data(e, f + 10, e.emissao, 87, 95, 132);
}
