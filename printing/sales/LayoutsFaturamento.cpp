// The Ditrevia and Gessaldo guides and the Zantorel certificate: their issue date comes from the
// company's billing date in the database, and the guides print the memo line by line.

#include "frame/Rotinas.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "printing/sales/Convencoes.h"
#include "printing/sales/PaginaPropria.h"

using namespace layout;
using namespace pagina;

namespace {

QString coluna(db::Query& itens, const char* nome)
{
    return itens.FieldByName(QString::fromLatin1(nome))->AsString();
}

Fixos fixosDitrevia(db::Query& itens, ICertificadoInspecao& form)
{
    Fixos f;
    f.consignatarioDigitado = PreenchidoA(form.edit_consignatario());
    f.consignatario = EditOuA(form.edit_consignatario(), coluna(itens, "CONSIGNATARIO"));
    f.remetente = EditOuA(form.edit_remetente(), coluna(itens, "REMETENTE"));
    f.embarcador = EditOuA(form.edit_embarcador(), coluna(itens, "EMBARCADOR"));
    f.sifPlanta = SifPlanta("NORVA_SIF_DITREVIA", "SifDitrevia", "Ditrevia", 4);
    return f;
}

// The form is not used, so a consignee typed there has no effect on this guide. Sender and shipper
// stay unset because rodapeGessaldo reads them from the item row; printing r.fixos.remetente there
// would give an empty text.
Fixos fixosGessaldo(db::Query& itens, ICertificadoInspecao&)
{
    Fixos f;
    f.consignatario = coluna(itens, "CONSIGNATARIO");
    f.sifPlanta = SifPlanta("NORVA_SIF_GESSALDO", "SifGessaldo", "Gessaldo", 0);
    return f;
}

// Neither embarcador nor sifPlanta is filled, and rodapeZantorel uses neither: it takes the
// company name from Q_Empresa and the plant number from the item row.
Fixos fixosZantorel(db::Query& itens, ICertificadoInspecao& form)
{
    Fixos f;
    f.remetente = EditOuA(form.edit_remetente(), coluna(itens, "REMETENTE"));
    f.consignatarioDigitado = PreenchidoA(form.edit_consignatario());
    f.consignatario = EditOuA(form.edit_consignatario(), coluna(itens, "CONSIGNATARIO"));
    return f;
}

void rodapeDitrevia(Rodape& r)
{
    ICertificadoInspecao& f = r.form;
    r.imp(39, 19, r.coluna("NOTAS"));
    r.imp(39, 56, f.edSerie());
    // Columns 73 and 95 are those of weight and quantity in kGuiaDitrevia's item, so the totals
    // stand under them; move them together.
    r.imp(39, 73, Peso(r.peso, 15));
    r.imp(39, 95, Quantidade(r.quantidade, 10));
    r.imp(42, 23, r.coluna("PONTO_EMBARQUE"), kComp20);
    r.imp(42, 84, r.fixos.remetente, kComp20);
    r.imp(44, 23, QStringLiteral("DITREVIA"), kComp20);
    r.imp(44, 88, r.consignatario(), kComp20);
    r.imp(46, 33, QStringLiteral("S.I.F.: ") + r.fixos.sifPlanta, kComp20);
    r.imp(46, 88, r.fixos.embarcador, kComp20);
    r.imp(48, 26, r.coluna("MEIO_TRANSPORTE"), kComp20);
    r.imp(48, 84, r.destino(), kComp20);
    r.imp(50, 23, HoraLacre(f.AdrockDateTimeEdit3()), kComp20);
    // Without a seal number the whole text is left out, so the plant suffix does not stand alone.
    if (!r.coluna("NUMERO_LACRE").isEmpty())
        r.imp(50, 84, r.coluna("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + r.coluna("SIF"), kComp20);
    r.imp(51, 71, Contagem(double(f.edVias())));
    const PartesData d = DecompoeData(r.fixos.emissao);
    // Cut to 20 characters, the city runs from column 66 to 85 at most and ends before the day at
    // 97.
    r.imp(54, 66, r.coluna("CIDADE").left(20));
    r.imp(54, 97, d.dia);
    r.imp(54, 107, d.mes);
    r.imp(54, 127, d.ano);
}

// A transfer edit replaces its column only when it holds text.
QString transferido(const Rodape& r, const QString& edit, const QString& valor)
{
    return r.transferencia() && PreenchidoB(edit) ? edit : valor;
}

void rodapeGessaldo(Rodape& r)
{
    ICertificadoInspecao& f = r.form;
    r.imp(24, 25, r.coluna("NOTAS"));
    r.imp(24, 52, f.edSerie());
    // Weight, quantity and temperature use columns 70, 90 and 110, the same as weight, quantity
    // and nature in kGuiaGessaldo's item.
    r.imp(24, 70, Peso(r.peso, 15));
    r.imp(24, 90, Quantidade(r.quantidade, 9));
    r.imp(24, 110, r.temperatura());
    r.imp(27, 31, transferido(r, f.edtPontoEmbarque(), r.coluna("PONTO_EMBARQUE")).left(21));
    r.imp(27, 90, transferido(r, f.edtRemetente(), r.coluna("REMETENTE")));
    // A transfer edit replaces the whole text, plant number included, so whoever types it must add
    // the number if the form needs it.
    r.imp(28, 25, transferido(r, f.edtMarca(), QStringLiteral("GESSALDO - S.I.F.: ") + r.fixos.sifPlanta));
    r.imp(28, 90, r.fixos.consignatario);
    r.imp(29, 35, transferido(r, f.edtEstabelecimentoOrigem(), r.coluna("ESTABELECIMENTO_ORIGEM")));
    r.imp(29, 90, transferido(r, f.edtEmbarcador(), r.coluna("EMBARCADOR")));
    r.imp(30, 50, r.coluna("PLACA_VEICULO"));
    r.imp(30, 90, r.coluna("DESTINO"));
    r.imp(31, 39, HoraLacre(f.AdrockDateTimeEdit3()));
    r.imp(31, 90, r.coluna("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + r.coluna("SIF"));
    r.imp(32, 80, r.vias());
    // The city below comes from the company query and not from the item row as in rodapeDitrevia.
    // It is aligned right in 30 characters from column 33, which sets where it ends rather than
    // where it starts.
    const PartesData d = DecompoeData(r.fixos.emissao);
    r.imp(
        35, 33, AlinhaDireita(f.Q_Empresa().FieldByName(QStringLiteral("CIDADE"))->AsString(), 30), kNormal);
    r.imp(35, 88, d.dia, kNormal);
    r.imp(35, 99, d.mes, kNormal);
    r.imp(35, 126, d.anoCurto, kNormal);
}

// Printed in the default font but the boarding point.
void rodapeZantorel(Rodape& r)
{
    // This footer prints no weight or quantity totals; its first line holds the invoices, the
    // series and the two temperature edits joined by a space.
    ICertificadoInspecao& f = r.form;
    r.padrao(24, 12, r.coluna("NOTAS"));
    r.padrao(24, 45, f.edSerie());
    r.padrao(24, 75, f.edGrau1() + QLatin1Char(' ') + f.edGrau2());
    r.padrao(26, 18, r.fixos.remetente);
    r.padrao(26, 56, r.consignatario());
    r.padrao(27, 17, QStringLiteral("ZANTOREL - SIF ") + r.coluna("SIF"));
    r.padrao(28, 23, QStringLiteral("ZANTOREL"));
    r.padrao(28, 56, f.Q_Empresa().FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString());
    r.padrao(29, 18, r.coluna("PLACA_VEICULO"));
    r.padrao(29, 53, r.destino());
    r.padrao(30, 24, HoraLacre(f.AdrockDateTimeEdit3()));
    r.padrao(31, 13, r.coluna("NUMERO_LACRE"));
    // With zero copies nothing is printed on this line.
    if (f.edVias() > 0)
        r.padrao(32, 55, r.vias());
    r.imp(34, 47, r.coluna("PONTO_EMBARQUE").left(21));
    const PartesData d = DecompoeData(r.fixos.emissao);
    r.padrao(34, 66, d.dia);
    r.padrao(34, 71, d.mes);
    r.padrao(34, 89, d.anoCurto);
}

} // namespace

// It prints as far as column 130 at 17 characters an inch: it sets the 136 columns it needs rather
// than rely on the host widening the component's 92.
const Layout kGuiaDitrevia {
    .componente = Componente::Matricial2,
    .configuracao = { dotmatrix::TTamanhoFonte::S17cpp, 68, 136, dotmatrix::TLpp::Oito },
    .primeiraLinha = 19,
    .linhasPagina = 19,
    .item = { { 4 }, { 73 }, { 95 }, { 115 } },
    .larguraDescricao = 0,
    .larguraPeso = 15,
    .larguraQuantidade = 9,
    .campoQuantidade = "NUMERO_VOLUMES",
    .campoNatureza = "EMBALAGEM",
    .fecho = { 2, 78, { false, kNormal } },
    .observacao = Observacao::LinhasMemo,
    .larguraObservacao = 74,
    .linhasMemo = { 4, 8, { false, kComp17 }, true },
    .aparaMemo = false,
    .emissao = Emissao::DigitadaOuFaturamento,
    .fixos = fixosDitrevia,
    .rodape = rodapeDitrevia,
    .limpaVerificacao = true,
};

// The date rule has no typed alternative, in contrast to the other two layouts here, which matches
// fixosGessaldo ignoring the form.
const Layout kGuiaGessaldo {
    .componente = Componente::Matricial2,
    .configuracao = { .fonte = dotmatrix::TTamanhoFonte::S17cpp },
    .primeiraLinha = 14,
    .linhasPagina = 10,
    .item = { { 6 }, { 70 }, { 90 }, { 110 } },
    .larguraDescricao = 0,
    .larguraPeso = 15,
    .larguraQuantidade = 9,
    .fecho = { 6, 74, { false, kNormal } },
    .observacao = Observacao::LinhasMemo,
    .larguraObservacao = 72,
    .linhasMemo = { 6, 12, { false, kComp17 }, false },
    .emissao = Emissao::Faturamento,
    .fixos = fixosGessaldo,
    .rodape = rodapeGessaldo,
};

// The description starts at column 4 and is 50 wide, so it ends at 53, just short of the weight at
// 55; a wider one would run into it. The thresholds 86 and 172 are one and two times the
// observation width of 86, so the three change together. From column 4 such a line ends at 89,
// inside the 94 columns set above.
const Layout kCertificadoZantorel {
    .componente = Componente::Matricial1,
    .configuracao = { dotmatrix::TTamanhoFonte::S10cpp, 44, 94 },
    .primeiraLinha = 12,
    .linhasPagina = 10,
    .item = { { 4 }, { 55, true }, { 66, true }, { 78, true } },
    .larguraDescricao = 50,
    .larguraPeso = 10,
    .larguraQuantidade = 7,
    .continua = { 22, 4, { true } },
    .fecho = { 3, 90, { true } },
    .observacao = Observacao::Fatias,
    .larguraObservacao = 86,
    .limiares = { 1, 86, 172 },
    .colunaObservacao = 4,
    .fonteObservacao = { true },
    .emissao = Emissao::DigitadaOuFaturamento,
    .fixos = fixosZantorel,
    .rodape = rodapeZantorel,
};
