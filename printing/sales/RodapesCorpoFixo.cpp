#include "printing/sales/RodapesCorpoFixo.h"

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/ui/Clock.h"
#include "printing/sales/Convencoes.h"
#include "printing/sales/RodapesCertificado.h"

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

namespace {

bool metodoC()
{
    return BuscaConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C");
}

// The origin when the transfer edits are not used: printed only under "METODO_C".
QString origemMetodoC(EstadoCorpo& e, bool metodo)
{
    if (e.form.CheckBox2_Checked())
        return e.form.edtEstabelecimentoOrigem();
    return metodo ? origem(e) : QString();
}

QString cidadeDaLinha(EstadoCorpo& e, bool virgula)
{
    return AlinhaDireita(coluna(e, "CIDADE") + (virgula ? QStringLiteral(",") : QString()), 24);
}

} // namespace

// Lines 24 to 36; under "METODO_C" the totals are the form's last hand-over, the S.I.F. list
// follows a comma, the certificate observation prints on lines 32 and 33 and the date moves up.
void ImprimeRodapeGuiaMirveloBrumeira(EstadoCorpo& e)
{
    ICertificadoInspecao& form = e.form;
    const bool metodo = metodoC();
    if (metodo) {
        e.quantidade = form.QuantidadeAcumulada;
        e.peso = form.PesoAcumulado;
    }
    imp(e, 24, 20, EditOuB(form.edit_notas(), coluna(e, "NOTAS")));
    imp(e, 24, 50, form.edSerie());
    imp(e, 24, 68, Peso(e.peso, 15));
    imp(e, 24, 91, Quantidade(e.quantidade, 9));
    imp(e, 24, 107, temperatura(e));
    imp(e, 26, 21, transferencia(e, &ICertificadoInspecao::edtPontoEmbarque, coluna(e, "PONTO_EMBARQUE")));
    imp(e, 26, 84, transferencia(e, &ICertificadoInspecao::edtRemetente, e.remetente));
    imp(e, 27, 20, transferencia(e, &ICertificadoInspecao::edtMarca, coluna(e, "MARCA")));
    imp(e, 27, 85, EditOuDiversos(form, form.edit_consignatario(), e.consignatario));
    const QString origemBloco = origemMetodoC(e, metodo);
    if (!origemBloco.isEmpty())
        imp(e, 28, 22, origemBloco);
    db::Query& sif = form.Q_SIF();
    sif.Close();
    sif.Open();
    if (!metodo)
        imp(e, 28, 28, QStringLiteral("S.I.F."));
    int k = 0;
    for (sif.First(); !sif.Eof(); sif.Next(), ++k) {
        const QString numero = sif.FieldByName(QStringLiteral("SIF"))->AsString();
        if (metodo)
            imp(e, 28, 47 + 5 * k, QLatin1Char(',') + numero);
        else
            imp(e, 28, 33 + 5 * k, QLatin1Char(' ') + numero);
    }
    imp(e, 28, 84, transferencia(e, &ICertificadoInspecao::edtEmbarcador, e.embarcador));
    imp(e, 29, 20, coluna(e, "MEIO_TRANSPORTE"));
    imp(e, 29, 79, EditOuDiversos(form, form.edit_destino(), coluna(e, "DESTINO")));
    const QString hora = HoraLacre(form.AdrockDateTimeEdit3());
    if (!hora.isEmpty())
        imp(e, 30, 31, hora);
    imp(e, 30, 83, coluna(e, "NUMERO_LACRE"));
    if (form.edVias() > 0)
        imp(e, 31, metodo ? 55 : 59, Contagem(double(form.edVias())));
    const PartesData d = DecompoeData(e.emissao);
    if (metodo) {
        const QStringList observacao = ObservacaoRodape(coluna(e, "OBSERVACAO_CERTIFICADO"));
        for (qsizetype i = 0; i < observacao.size(); ++i)
            imp(e, 32 + int(i), 10, observacao.at(i));
        imp(e, 34, 20, cidadeDaLinha(e, false), kNormal);
        imp(e, 34, 70, d.dia, kNormal);
        imp(e, 34, 90, d.mes, kNormal);
        imp(e, 34, 115, d.anoCurto, kNormal);
    } else {
        imp(e, 35, 40, cidadeDaLinha(e, false), kNormal);
        imp(e, 35, 81, d.dia, kNormal);
        imp(e, 35, 91, d.mes, kNormal);
        imp(e, 36, 120, d.ano, kNormal);
    }
}

// Lines 38 to 51, the weight only; the origin, without the transfer edits, only under "METODO_C".
void ImprimeRodapeGuiaOrquendo(EstadoCorpo& e)
{
    ICertificadoInspecao& form = e.form;
    imp(e, 38, 20, EditOuB(form.edit_notas(), coluna(e, "NOTAS")));
    imp(e, 38, 78, form.edSerie());
    imp(e, 38, 93, Peso(e.peso, 15));
    imp(e, 38, 130, temperatura(e));
    imp(e, 41, 29, transferencia(e, &ICertificadoInspecao::edtPontoEmbarque, coluna(e, "PONTO_EMBARQUE")));
    imp(e, 41, 96, transferencia(e, &ICertificadoInspecao::edtRemetente, e.remetente));
    imp(e, 42, 28, transferencia(e, &ICertificadoInspecao::edtMarca, coluna(e, "MARCA")));
    imp(e, 42, 98, EditOuDiversos(form, form.edit_consignatario(), e.consignatario));
    const QString origemBloco = origemMetodoC(e, metodoC());
    if (!origemBloco.isEmpty())
        imp(e, 43, 35, origemBloco);
    imp(e, 43, 95, transferencia(e, &ICertificadoInspecao::edtEmbarcador, e.embarcador));
    imp(e, 44, 28, coluna(e, "MEIO_TRANSPORTE"));
    imp(e, 44, 93, EditOuDiversos(form, form.edit_destino(), coluna(e, "DESTINO")));
    const QString hora = HoraLacre(form.AdrockDateTimeEdit3());
    if (!hora.isEmpty())
        imp(e, 45, 43, hora);
    imp(e, 46, 25, coluna(e, "NUMERO_LACRE"));
    if (form.edVias() > 0)
        imp(e, 47, 94, Contagem(double(form.edVias())));
    const PartesData d = DecompoeData(e.emissao);
    imp(e, 51, 67, cidadeDaLinha(e, false), kNormal);
    imp(e, 51, 115, d.dia, kNormal);
    imp(e, 51, 124, d.mes, kNormal);
    imp(e, 51, 152, d.ano, kNormal);
}

// The guide's block, line for line.
void ImprimeRodapeCertificadoOrquendo(EstadoCorpo& e)
{
    ImprimeRodapeGuiaOrquendo(e);
}

void ImprimeRodapeGuiaSkeldavorModelo(EstadoCorpo& e)
{
    if (e.linhaExtra)
        ImprimeRodapeGuiaSkeldavorLinhaExtra(e);
    else
        ImprimeRodapeGuiaSkeldavor(e);
}

namespace {

// A Skeldavor block's rows by their distance from the totals row and their columns.
struct PosicoesSkeldavor {
    int notas, serie, grau; // on the totals row
    int embarque, colunaEmbarque, colunaRemetente;
    int marca, colunaMarca, colunaConsignatario;
    int origem, colunaOrigem, colunaEmbarcador;
    int rodoviario, colunaRodoviario, colunaDestino;
    int hora, colunaHora, colunaLacre;
    int vias, colunaVias;
    int data, colunaDia, colunaMes;
};

// From the line after the current line (F, the totals row); the current line moves two lines on.
// The first model prints the row's shipper beside the origin and the print's after "RODOVIARIO";
// the second the print's beside the origin and the plate after "RODOVIARIO - ".
void rodapeSkeldavor(EstadoCorpo& e, const PosicoesSkeldavor& p)
{
    ICertificadoInspecao& form = e.form;
    const int f = ++e.linha;
    ++e.linha;
    imp(e, f, p.notas, EditOuB(form.edit_notas(), coluna(e, "NOTAS")));
    imp(e, f, p.serie, form.edSerie());
    imp(e, f, 70, Peso(e.peso, 15));
    imp(e, f, 90, Peso(e.quantidade, 9));
    imp(e, f, p.grau, temperatura(e));
    imp(e, f + p.embarque, p.colunaEmbarque,
        transferencia(e, &ICertificadoInspecao::edtPontoEmbarque, coluna(e, "PONTO_EMBARQUE")));
    imp(e, f + p.embarque, p.colunaRemetente,
        transferencia(e, &ICertificadoInspecao::edtRemetente, e.remetente));
    imp(e, f + p.marca, p.colunaMarca, transferencia(e, &ICertificadoInspecao::edtMarca, coluna(e, "MARCA")));
    imp(e, f + p.marca, p.colunaConsignatario,
        EditOuDiversos(form, form.edit_consignatario(), e.consignatario));
    imp(e, f + p.origem, p.colunaOrigem, origem(e));
    imp(e, f + p.origem, p.colunaEmbarcador,
        transferencia(
            e, &ICertificadoInspecao::edtEmbarcador, e.linhaExtra ? e.embarcador : coluna(e, "EMBARCADOR")));
    if (e.linhaExtra) {
        imp(e, f + p.rodoviario, p.colunaRodoviario,
            QStringLiteral("RODOVIARIO - ") + coluna(e, "PLACA_VEICULO"));
    } else {
        imp(e, f + p.rodoviario, p.colunaRodoviario, QStringLiteral("RODOVIARIO"));
        imp(e, f + p.rodoviario, 55, e.embarcador);
    }
    imp(e, f + p.rodoviario, p.colunaDestino,
        EditOuDiversos(form, form.edit_destino(), coluna(e, "DESTINO")));
    const QString hora = HoraLacre(form.AdrockDateTimeEdit3());
    if (!hora.isEmpty())
        imp(e, f + p.hora, p.colunaHora, hora);
    imp(e, f + p.hora, p.colunaLacre, coluna(e, "NUMERO_LACRE"));
    if (form.edVias() > 0)
        imp(e, f + p.vias, p.colunaVias, Contagem(double(form.edVias())));
    imp(e, f + p.data, 50, cidadeDaLinha(e, true), kNormal);
    data(e, f + p.data, e.emissao, p.colunaDia, p.colunaMes, 134);
}

} // namespace

void ImprimeRodapeGuiaSkeldavor(EstadoCorpo& e)
{
    rodapeSkeldavor(
        e, { 25, 57, 110, 2, 32, 92, 3, 30, 97, 4, 37, 95, 5, 30, 90, 6, 39, 92, 8, 78, 10, 95, 108 });
}

// The second model: its rows two lines apart.
void ImprimeRodapeGuiaSkeldavorLinhaExtra(EstadoCorpo& e)
{
    rodapeSkeldavor(
        e, { 32, 63, 114, 2, 27, 98, 4, 26, 103, 6, 35, 102, 8, 28, 97, 10, 36, 100, 12, 75, 20, 92, 103 });
}

// From the current line, which it leaves as it is; a typed consignee is cut to 34 characters.
void ImprimeRodapeGuiaPimbor(EstadoCorpo& e)
{
    ICertificadoInspecao& form = e.form;
    const int f = e.linha;
    imp(e, f, 33, EditOuB(form.edit_notas(), coluna(e, "NOTAS")));
    imp(e, f, 64, form.edSerie());
    imp(e, f, 75, Peso(e.peso, 15));
    imp(e, f, 95, Peso(e.quantidade, 9));
    imp(e, f, 119, temperatura(e));
    imp(e, f + 1, 36, transferencia(e, &ICertificadoInspecao::edtPontoEmbarque, coluna(e, "PONTO_EMBARQUE")));
    imp(e, f + 1, 100, transferencia(e, &ICertificadoInspecao::edtRemetente, e.remetente));
    if (form.CheckBox2_Checked())
        imp(e, f + 2, 30, form.edtMarca());
    else
        imp(e, f + 2, 34, coluna(e, "MARCA"));
    const QString consignatario = form.edit_consignatario();
    imp(e, f + 2, 104,
        PreenchidoB(consignatario) ? consignatario.left(34)
                                   : EditOuDiversos(form, consignatario, e.consignatario));
    imp(e, f + 3, 44, origem(e));
    imp(e, f + 3, 102, transferencia(e, &ICertificadoInspecao::edtEmbarcador, e.embarcador));
    imp(e, f + 4, 36, QStringLiteral("RODOVIARIO - ") + coluna(e, "PLACA_VEICULO"));
    imp(e, f + 4, 97, EditOuDiversos(form, form.edit_destino(), coluna(e, "DESTINO")));
    const QString hora = HoraLacre(form.AdrockDateTimeEdit3());
    if (!hora.isEmpty())
        imp(e, f + 5, 45, hora);
    imp(e, f + 5, 101, coluna(e, "NUMERO_LACRE"));
    if (form.edVias() > 0)
        imp(e, f + 6, 87, Contagem(double(form.edVias())));
    imp(e, f + 9, 38, cidadeDaLinha(e, true), kNormal);
    data(e, f + 9, e.emissao, 84, 95, 132);
}
