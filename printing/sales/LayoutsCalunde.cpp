// The Calunde certificates and guides: one page frame for the base plant (10 item rows from line
// 15, the footer on lines 25 to 35) and one for the Pará plant (14 rows, the footer on lines 30
// to 40).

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

// The certificates head the sender and the shipper with the first record's plant number; the
// shipper falls back to REMETENTE.
Fixos fixosCertificado(db::Query& itens, ICertificadoInspecao& form)
{
    Fixos f;
    f.sifEmpresa = coluna(itens, "SIF_EMPRESA");
    // Both names share this head: plant 12 and sender X give "12 - X". It is built once here, so
    // rodapeCertificado and rodapeCertificadoPara print the names as they are and must not pass
    // them through comSif, which would head them twice.
    const QString cabeca = f.sifEmpresa + QStringLiteral(" - ");
    f.remetente = cabeca + EditOuA(form.edit_remetente(), coluna(itens, "REMETENTE"));
    // The flag keeps apart a typed consignee and one read from the row, which the text alone could
    // not tell.
    f.consignatarioDigitado = PreenchidoA(form.edit_consignatario());
    f.consignatario
        = f.consignatarioDigitado ? Apara(form.edit_consignatario()) : coluna(itens, "CONSIGNATARIO");
    f.embarcador = cabeca + EditOuA(form.edit_embarcador(), coluna(itens, "REMETENTE"));
    return f;
}

// The guides take the edits as typed; their footers head sender and shipper with SIF_EMPRESA.
Fixos fixosGuia(db::Query& itens, ICertificadoInspecao& form)
{
    // No plant number is stored here: rodapeGuia and rodapeGuiaPara add it through comSif when
    // they print.
    Fixos f;
    f.remetente = EditOuA(form.edit_remetente(), coluna(itens, "REMETENTE"));
    f.consignatarioDigitado = PreenchidoA(form.edit_consignatario());
    f.consignatario = EditOuA(form.edit_consignatario(), coluna(itens, "CONSIGNATARIO"));
    f.embarcador = EditOuA(form.edit_embarcador(), coluna(itens, "EMBARCADOR"));
    return f;
}

// On a transfer the transfer edit wins even when it is blank, so an edit left empty prints nothing
// rather than falling back to the usual value.
QString edit(const Rodape& r, const QString& transferencia, const QString& valor)
{
    return r.transferencia() ? transferencia : valor;
}

// A trade name X and plant 12 give "X - S.I.F.: 12".
QString marca(const Rodape& r)
{
    return r.coluna("NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") + r.coluna("SIF_EMPRESA");
}

// Used for the guides' sender and shipper only outside a transfer, since edit() then prefers the
// transfer text, which goes out without the plant number.
QString comSif(const Rodape& r, const QString& texto)
{
    return r.coluna("SIF_EMPRESA") + QStringLiteral(" - ") + texto;
}

// The columns come in the order day, month, year. The base plant's footers ask for the short year
// and the Pará footers for the full one.
void data(Rodape& r, int linha, const int (&colunas)[3], bool anoCurto)
{
    // The fixos functions above leave emissao alone; it is expected to be filled by the layout's
    // emissao rule before a footer runs.
    const PartesData d = DecompoeData(r.fixos.emissao);
    r.imp(linha, colunas[0], d.dia, kNormal);
    r.imp(linha, colunas[1], d.mes, kNormal);
    r.imp(linha, colunas[2], anoCurto ? d.anoCurto : d.ano, kNormal);
}

// Page totals on the last page only.
void rodapeCertificado(Rodape& r)
{
    ICertificadoInspecao& f = r.form;
    r.imp(25, 22, r.coluna("NOTAS"));
    r.imp(25, 52, f.edSerie());
    if (r.ultima()) {
        // Columns 68 and 92 and widths 15 and 10 repeat the weight and quantity of
        // kCertificadoCalunde's item, which keeps the totals under their columns. Change both
        // places together.
        r.imp(25, 68, Peso(r.peso, 15));
        r.imp(25, 92, Quantidade(r.quantidade, 10));
    }
    r.imp(27, 90, edit(r, f.edtRemetente(), r.fixos.remetente));
    r.imp(28, 28, edit(r, f.edtMarca(), marca(r)));
    r.imp(28, 90, r.consignatario());
    r.imp(29, 35, edit(r, f.edtEstabelecimentoOrigem(), r.coluna("ESTABELECIMENTO_ORIGEM")));
    r.imp(29, 90, edit(r, f.edtEmbarcador(), r.fixos.embarcador));
    r.imp(30, 52, r.coluna("PLACA_VEICULO"));
    r.imp(30, 90, r.destino());
    r.imp(31, 35, HoraLacre(f.AdrockDateTimeEdit3()));
    r.imp(31, 90, r.coluna("NUMERO_LACRE"));
    // With zero copies the line is left blank instead of showing a 0.
    if (f.edVias() > 0)
        r.padrao(33, 71, Contagem(double(f.edVias())));
    // The cut to 21 characters leaves room for the day, which starts at column 92 of the same
    // line.
    r.imp(35, 54, edit(r, f.edtPontoEmbarque(), r.coluna("PONTO_EMBARQUE")).left(21), kNormal);
    data(r, 35, { 92, 102, 132 }, true);
}

void rodapeCertificadoPara(Rodape& r)
{
    ICertificadoInspecao& f = r.form;
    r.imp(30, 23, r.coluna("NOTAS"));
    r.imp(30, 53, f.edSerie());
    r.imp(30, 66, Peso(r.peso, 15));
    r.imp(30, 85, Quantidade(r.quantidade, 10));
    r.imp(32, 88, edit(r, f.edtRemetente(), r.fixos.remetente));
    r.imp(33, 88, r.consignatario());
    r.imp(34, 36, edit(r, f.edtEstabelecimentoOrigem(), r.coluna("ESTABELECIMENTO_ORIGEM")));
    r.imp(34, 88, edit(r, f.edtEmbarcador(), r.fixos.embarcador));
    r.imp(35, 50, r.coluna("PLACA_VEICULO"));
    r.imp(35, 88, r.destino());
    r.imp(36, 35, HoraLacre(f.AdrockDateTimeEdit3()));
    r.imp(36, 88, r.coluna("NUMERO_LACRE"));
    data(r, 40, { 75, 98, 125 }, false);
}

// The temperature and the page totals in every footer.
void rodapeGuia(Rodape& r)
{
    ICertificadoInspecao& f = r.form;
    r.imp(25, 22, r.coluna("NOTAS"));
    r.imp(25, 52, f.edSerie());
    // Weight, quantity and temperature stand at 70, 90 and 110, the columns of weight, quantity
    // and nature in kGuiaCalunde's item.
    r.imp(25, 70, Peso(r.peso, 15));
    r.imp(25, 90, Quantidade(r.quantidade, 9));
    r.imp(25, 110, r.temperatura());
    r.imp(27, 90, edit(r, f.edtRemetente(), comSif(r, r.fixos.remetente)));
    r.imp(28, 25, edit(r, f.edtMarca(), marca(r)));
    r.imp(28, 90, r.consignatario());
    r.imp(29, 35, edit(r, f.edtEstabelecimentoOrigem(), r.coluna("ESTABELECIMENTO_ORIGEM")));
    r.imp(29, 90, edit(r, f.edtEmbarcador(), comSif(r, r.fixos.embarcador)));
    r.imp(30, 50, r.coluna("PLACA_VEICULO"));
    r.imp(30, 90, r.destino());
    r.imp(31, 35, HoraLacre(f.AdrockDateTimeEdit3()));
    // Two plant numbers are in play: SIF from the item row goes beside the seal, while SIF_EMPRESA
    // heads the names and the brand. The suffix is printed even when the seal number is empty.
    r.imp(31, 90, r.coluna("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + r.coluna("SIF"));
    r.imp(35, 54, edit(r, f.edtPontoEmbarque(), r.coluna("PONTO_EMBARQUE")).left(21), kNormal);
    data(r, 35, { 91, 103, 132 }, true);
}

// No brand, origin or boarding point; on a page the observation rows break, the invoice numbers
// and the series stand a few columns apart.
void rodapeGuiaPara(Rodape& r)
{
    ICertificadoInspecao& f = r.form;
    const bool observacao = r.motivo == Motivo::Observacao;
    r.imp(30, observacao ? 27 : 23, r.coluna("NOTAS"));
    r.imp(30, observacao ? 50 : 53, f.edSerie());
    // The totals keep their columns whatever breaks the page, as they stand under the item columns
    // 66 and 85 of kGuiaCalundePara.
    r.imp(30, 66, Peso(r.peso, 15));
    r.imp(30, 85, Quantidade(r.quantidade, 10));
    r.imp(30, 108, r.temperatura());
    r.imp(32, 88, edit(r, f.edtRemetente(), comSif(r, r.fixos.remetente)));
    r.imp(33, 88, r.consignatario());
    r.imp(34, 90, edit(r, f.edtEmbarcador(), comSif(r, r.fixos.embarcador)));
    r.imp(35, 50, r.coluna("PLACA_VEICULO"));
    r.imp(35, 88, r.destino());
    r.imp(36, 35, HoraLacre(f.AdrockDateTimeEdit3()));
    r.imp(36, 88, r.coluna("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + r.coluna("SIF"));
    data(r, 40, { 75, 98, 125 }, false);
}

// Only the font is set, so the other page settings keep the defaults of Configuracao for all four
// layouts here.
constexpr Configuracao k17cpp { .fonte = dotmatrix::TTamanhoFonte::S17cpp };

} // namespace

// Positions are split between this table and its footer function: primeiraLinha and linhasPagina
// decide where the items end, but the footer's lines are fixed numbers in rodapeCertificado and do
// not follow a change made here.
const Layout kCertificadoCalunde {
    .componente = Componente::Matricial1,
    .configuracao = k17cpp,
    .primeiraLinha = 15,
    .linhasPagina = 10,
    .item = { { 6 }, { 68 }, { 92 }, { 110 } },
    .larguraDescricao = 0,
    .larguraPeso = 15,
    .larguraQuantidade = 10,
    .continua = { 0, 124, { false, kComp17 } },
    .fecho = { 6, 73, { false, kNormal } },
    .observacao = Observacao::Pedacos,
    .colunaObservacao = 6,
    .fonteObservacao = { false, kComp17 },
    .colunaTemperatura = 6,
    .emissao = Emissao::DigitadaOuPrimeiraLinha,
    .fixos = fixosCertificado,
    .rodape = rodapeCertificado,
};

// The slices take the whole of a text of up to 378 characters, a text of 253 included.
const Layout kCertificadoCalundePara {
    .componente = Componente::Matricial2,
    .configuracao = k17cpp,
    .primeiraLinha = 15,
    .linhasPagina = 14,
    .item = { { 4 }, { 66 }, { 85 }, { 108 } },
    .larguraDescricao = 0,
    .larguraPeso = 15,
    .larguraQuantidade = 10,
    .continua = { 0, 122, { false, kComp17 } },
    .fecho = { 4, 73, { false, kNormal } },
    .observacao = Observacao::Fatias,
    .limiares = { 1, 126, 252 },
    .colunaObservacao = 4,
    .fonteObservacao = { false, kComp17 },
    .colunaTemperatura = 4,
    .emissao = Emissao::DigitadaOuPrimeiraLinha,
    .fixos = fixosCertificado,
    .rodape = rodapeCertificadoPara,
};

// Unlike the certificates, the guides set no colunaTemperatura, because their footers print the
// temperature themselves, and they take the observation as memo lines of width 72 instead of
// pieces or slices.
const Layout kGuiaCalunde {
    .componente = Componente::Matricial2,
    .configuracao = k17cpp,
    .primeiraLinha = 15,
    .linhasPagina = 10,
    .item = { { 6 }, { 70 }, { 90 }, { 110 } },
    .larguraDescricao = 0,
    .larguraPeso = 15,
    .larguraQuantidade = 9,
    .fecho = { 6, 74, { false, kNormal } },
    .observacao = Observacao::LinhasMemo,
    .larguraObservacao = 72,
    .linhasMemo = { 6, 12, { false, kComp17 }, true },
    .emissao = Emissao::DigitadaOuPrimeiraLinha,
    .fixos = fixosGuia,
    .rodape = rodapeGuia,
};

// It shares the item columns of kCertificadoCalundePara, but its quantity is 9 wide instead of 10
// and its memo lines use the normal font where kGuiaCalunde uses the compressed one.
const Layout kGuiaCalundePara {
    .componente = Componente::Matricial2,
    .configuracao = k17cpp,
    .primeiraLinha = 15,
    .linhasPagina = 14,
    .item = { { 4 }, { 66 }, { 85 }, { 108 } },
    .larguraDescricao = 0,
    .larguraPeso = 15,
    .larguraQuantidade = 9,
    .fecho = { 4, 74, { false, kNormal } },
    .observacao = Observacao::LinhasMemo,
    .larguraObservacao = 72,
    .linhasMemo = { 4, 10, { false, kNormal }, true },
    .emissao = Emissao::DigitadaOuPrimeiraLinha,
    .fixos = fixosGuia,
    .rodape = rodapeGuiaPara,
};
