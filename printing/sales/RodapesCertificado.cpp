/*
 * Prints the footer blocks of five certificates and guides from constant tables of values and
 * positions. Each exported function passes its table and a few switches to a Bloco, which picks
 * one of two positions per entry depending on whether the billing method is "METODO_C", works out
 * the text and prints it on the form's first matrix printer. The form is shared state: columns are
 * offset by its ColunaBase, and its totals may be overwritten with the running ones before the
 * table is walked. The item query is read at its current record and is not moved here.
 */
#include "printing/sales/RodapesCertificado.h"

#include <optional>
#include <span>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/ui/Clock.h"
#include "printing/sales/ChamadaCertificado.h"
#include "printing/sales/Convencoes.h"

using layout::Apara;
using layout::Contagem;
using layout::DecompoeData;
using layout::EditOuB;
using layout::EditOuDiversos;
using layout::kComp17;
using layout::kExpandido;
using layout::kNormal;
using layout::PartesData;
using layout::PreenchidoB;
using layout::TFonte;

namespace {

// What a place of a block prints.
enum class Valor {
    Notas,
    Serie,
    Peso,
    Quantidade,
    Grau,
    Embarque,
    Remetente,
    RemetenteCertificado, // the transfer edit, else edit_remetente, else REMETENTE
    Marca,
    MarcaCertificado, // the transfer edit, else "MENDRAXA" under METODO_C, else MARCA
    MarcaMendraxa,
    Consignatario,
    Origem,
    OrigemGuia, // the transfer edit; else, under METODO_C only, the origin or the brand and S.I.F.
    // ESTABELECIMENTO_ORIGEM, else "MENDRAXA" and the item's S.I.F.; the transfer edit is not
    // read.
    OrigemSimples,
    OrigemDravo,
    RotuloSif,
    // Both lists print the rows of Q_SIF, several texts for one place, so imprime handles them
    // outside texto. They differ only in the prefix before each number.
    ListaSifVirgula,
    ListaSifBranco,
    Embarcador,
    Transporte,
    TransporteRodoviario,
    Destino,
    Lacre,
    LacreSif,
    // The time typed on the form, which prints nothing when empty; HoraLacreColuna is the item's
    // HORA_LACRE column.
    HoraLacre,
    HoraLacreColuna,
    Vias,
    // Prints nothing for zero copies, whereas Vias prints the count whatever it is.
    ViasPositivas,
    Observacao, // two lines, the second below the first
    Cidade,
    CidadeEmpresa,
    NomeEmpresa,
    SifItem,
    RotuloTotais,
    ObsGeral,
    Dia,
    Mes,
    Ano,
    AnoCurto,
};

// Whether a place depends on the company's IMPRIME_DADOS_CERTIFICADO.
enum class Quando { Sempre, ComDados, SemDados };

// Which values the transfer tab's edits replace when CheckBox2 is checked.
enum class Transferencia { Todas, SoMarca, Nenhuma };

// A place of the block: line 0 prints nothing.
struct Lugar {
    int linha = 0;
    int coluna = 0;
};

// One entry of a block's table. Entries print in table order, and an entry whose place for the
// current method is left as {} is skipped, which is how a value appears under one method only.
struct Campo {
    Valor valor;
    Lugar metodoC; // under "METODO_C"
    Lugar outro; // under any other method
    Quando quando = Quando::Sempre;
    TFonte fonte = kComp17;
    // Read only for Quantidade; other values ignore it.
    int largura = 9; // of the total quantity
};

// What distinguishes one block from another apart from the code. The span does not own its
// entries, so the table must outlive the printing; the tables here are namespace constants.
struct Rodape {
    bool totaisAcumulados; // under METODO_C the totals come from the running ones
    Transferencia transferencia;
    bool dataEmissao; // the issue date (typed, else the item's) rather than today
    std::span<const Campo> campos;
};

// Gives both methods the same place, so the entry prints wherever the billing method points.
constexpr Campo sempre(Valor v, int linha, int coluna, TFonte fonte = kComp17)
{
    return { v, { linha, coluna }, { linha, coluna }, Quando::Sempre, fonte };
}
// Gives each method its own place. It has no width parameter, so an entry that needs another width
// than 9 is written out as a full Campo.
constexpr Campo cada(
    Valor v, Lugar metodoC, Lugar outro, TFonte fonte = kComp17, Quando quando = Quando::Sempre)
{
    return { v, metodoC, outro, quando, fonte };
}

using enum Valor;

constexpr Campo kGuiaMirvelo[] = {
    sempre(Notas, 23, 25),
    sempre(Serie, 23, 55),
    sempre(Peso, 23, 71),
    sempre(Quantidade, 23, 92),
    sempre(Grau, 23, 107),
    sempre(Embarque, 24, 31),
    sempre(Remetente, 24, 95),
    sempre(Marca, 25, 28),
    sempre(Consignatario, 25, 98),
    sempre(OrigemGuia, 26, 39),
    cada(ListaSifVirgula, { 26, 52 }, {}),
    cada(RotuloSif, {}, { 26, 45 }),
    cada(ListaSifBranco, {}, { 26, 50 }),
    sempre(Embarcador, 26, 97),
    sempre(Transporte, 27, 30),
    sempre(Destino, 27, 92),
    sempre(Lacre, 28, 96),
    sempre(HoraLacre, 28, 40),
    cada(Vias, { 29, 80 }, { 29, 75 }),
    cada(Observacao, { 30, 15 }, {}),
    cada(Cidade, { 32, 25 }, { 33, 45 }, kNormal),
    cada(Dia, { 32, 77 }, { 33, 86 }, kNormal),
    cada(Mes, { 32, 95 }, { 33, 96 }, kNormal),
    cada(Ano, { 32, 126 }, { 34, 125 }, kNormal),
};

// Holds the same values in the same order as kGuiaMirvelo, with other places. The six characters
// of "S.I.F." at column 52 end at 57, so the list starts at 58; moving one means moving the other.
constexpr Campo kGuiaMendraxa[] = {
    sempre(Notas, 23, 25),
    sempre(Serie, 23, 49),
    sempre(Peso, 23, 71),
    sempre(Quantidade, 23, 92),
    sempre(Grau, 23, 107),
    sempre(Embarque, 26, 31),
    sempre(Remetente, 26, 95),
    sempre(Marca, 27, 28),
    sempre(Consignatario, 27, 98),
    sempre(OrigemGuia, 28, 39),
    cada(ListaSifVirgula, { 28, 52 }, {}),
    cada(RotuloSif, {}, { 28, 52 }),
    cada(ListaSifBranco, {}, { 28, 58 }),
    sempre(Embarcador, 28, 97),
    sempre(Transporte, 29, 30),
    sempre(Destino, 29, 92),
    sempre(Lacre, 30, 96),
    sempre(HoraLacre, 31, 40),
    cada(Vias, { 31, 80 }, { 32, 75 }),
    cada(Observacao, { 32, 15 }, {}),
    cada(Cidade, { 34, 45 }, { 33, 45 }, kNormal),
    cada(Dia, { 34, 90 }, { 33, 86 }, kNormal),
    cada(Mes, { 34, 100 }, { 33, 96 }, kNormal),
    cada(Ano, { 34, 130 }, { 34, 125 }, kNormal),
};

constexpr Campo kCertificadoMendraxa[] = {
    cada(RotuloTotais, { 22, 80 }, {}),
    cada(Peso, { 22, 88 }, { 23, 77 }),
    { Quantidade, { 22, 107 }, {}, Quando::Sempre, kComp17, 12 },
    { Quantidade, {}, { 23, 97 }, Quando::Sempre, kComp17, 10 },
    cada(Notas, { 23, 25 }, { 23, 30 }),
    cada(Serie, { 23, 75 }, { 23, 60 }),
    cada(Grau, { 23, 129 }, { 23, 113 }),
    cada(ObsGeral, { 24, 5 }, { 25, 15 }, kExpandido),
    cada(Embarque, { 25, 28 }, {}),
    cada(RemetenteCertificado, { 25, 92 }, {}),
    cada(CidadeEmpresa, { 26, 37 }, { 26, 37 }, kComp17, Quando::ComDados),
    cada(NomeEmpresa, {}, { 26, 103 }, kComp17, Quando::ComDados),
    cada(MarcaCertificado, { 26, 27 }, { 27, 33 }),
    cada(Consignatario, { 26, 96 }, { 27, 103 }),
    cada(Origem, { 27, 36 }, {}),
    cada(Embarcador, { 27, 93 }, {}),
    cada(SifItem, { 28, 47 }, { 28, 47 }, kComp17, Quando::ComDados),
    cada(NomeEmpresa, {}, { 28, 103 }, kComp17, Quando::ComDados),
    cada(RotuloSif, { 27, 52 }, {}),
    cada(ListaSifBranco, { 27, 58 }, { 28, 52 }),
    cada(Transporte, { 28, 27 }, {}),
    cada(TransporteRodoviario, {}, { 29, 39 }, kComp17, Quando::ComDados),
    cada(Transporte, {}, { 29, 35 }, kComp17, Quando::SemDados),
    cada(Destino, { 28, 88 }, { 29, 96 }),
    cada(Observacao, { 29, 74 }, {}),
    cada(HoraLacre, { 29, 39 }, { 30, 47 }),
    cada(Lacre, { 30, 20 }, { 30, 100 }),
    cada(ViasPositivas, { 31, 93 }, { 31, 87 }),
    cada(Dia, { 34, 84 }, { 34, 94 }, kNormal, Quando::ComDados),
    cada(Mes, { 34, 96 }, { 34, 106 }, kNormal, Quando::ComDados),
    cada(Ano, { 34, 125 }, { 34, 135 }, kNormal, Quando::ComDados),
    cada(CidadeEmpresa, { 33, 71 }, { 34, 55 }, kNormal, Quando::SemDados),
    cada(Dia, { 33, 109 }, { 34, 94 }, kNormal, Quando::SemDados),
    cada(Mes, { 33, 121 }, { 34, 106 }, kNormal, Quando::SemDados),
    cada(Ano, { 33, 150 }, { 34, 135 }, kNormal, Quando::SemDados),
};

// Each entry has one place for both methods, and none of its texts depends on the method. The seal
// time takes two lines, the item's on 30 and the typed one on 31.
constexpr Campo kGuiaSimples[] = {
    sempre(Notas, 22, 25),
    sempre(Serie, 22, 49),
    sempre(Peso, 22, 71),
    sempre(Quantidade, 22, 92),
    sempre(Grau, 22, 107),
    sempre(Embarque, 25, 31),
    sempre(Remetente, 25, 95),
    sempre(MarcaMendraxa, 26, 31),
    sempre(Consignatario, 26, 95),
    sempre(OrigemSimples, 28, 31),
    sempre(Embarcador, 28, 95),
    sempre(Transporte, 29, 30),
    sempre(Destino, 29, 95),
    sempre(HoraLacreColuna, 30, 40),
    sempre(HoraLacre, 31, 40),
    sempre(LacreSif, 31, 96),
    sempre(Vias, 33, 71),
    sempre(Cidade, 36, 48, kNormal),
    sempre(Dia, 36, 92, kNormal),
    sempre(Mes, 36, 104, kNormal),
    sempre(AnoCurto, 36, 134, kNormal),
};

constexpr Campo kGuiaDravo[] = {
    sempre(Notas, 27, 26),
    sempre(Serie, 27, 53),
    sempre(Peso, 27, 80),
    sempre(Quantidade, 27, 101),
    sempre(Grau, 27, 116),
    sempre(Embarque, 29, 40),
    sempre(Remetente, 29, 104),
    sempre(Marca, 30, 40),
    sempre(Consignatario, 30, 104),
    sempre(OrigemDravo, 31, 40),
    sempre(Embarcador, 31, 104),
    sempre(Transporte, 32, 39),
    sempre(Destino, 32, 104),
    // The typed seal time, when there is one, prints over the item's.
    sempre(HoraLacreColuna, 33, 49),
    sempre(HoraLacre, 33, 49),
    sempre(LacreSif, 33, 105),
    sempre(Vias, 34, 89),
    sempre(Cidade, 40, 49, kNormal),
    sempre(Dia, 40, 99, kNormal),
    sempre(Mes, 40, 113, kNormal),
    sempre(AnoCurto, 40, 143, kNormal),
};

// Restores the form's column origin however the inspection-number list ends.
class ColunaGuardada {
public:
    // Must be created before the first change to ColunaBase, because the value found here is the
    // one written back.
    explicit ColunaGuardada(ICertificadoInspecao& form)
        : m_form(form)
        , m_base(form.ColunaBase)
    {
    }
    ~ColunaGuardada() { m_form.ColunaBase = m_base; }
    ColunaGuardada(const ColunaGuardada&) = delete;
    ColunaGuardada& operator=(const ColunaGuardada&) = delete;

private:
    ICertificadoInspecao& m_form;
    std::int32_t m_base;
};

class Bloco {
public:
    Bloco(ICertificadoInspecao& form, const Rodape& rodape)
        : m_form(form)
        , m_rodape(rodape)
    {
    }

    // The method is read again for each block, and the comparison is exact, so any other text,
    // including an empty one, counts as the other method.
    void imprime()
    {
        m_metodoC = BuscaConfiguracao(QStringLiteral("calculo_faturamento")).toString()
            == QLatin1String("METODO_C");
        // Done before the loop because the Peso and Quantidade entries read these totals. The form
        // keeps the new values after the block has printed.
        if (m_metodoC && m_rodape.totaisAcumulados) {
            m_form.QuantidadeTotal = m_form.QuantidadeAcumulada;
            m_form.PesoTotal = m_form.PesoAcumulado;
        }
        const PartesData data = DecompoeData(dataBloco());
        for (const Campo& c : m_rodape.campos) {
            const Lugar l = m_metodoC ? c.metodoC : c.outro;
            // The line is tested first, so an entry without a place for this method does not make
            // vale read the company's setting.
            if (l.linha == 0 || !vale(c.quando))
                continue;
            switch (c.valor) {
            case ListaSifVirgula:
                imprimeListaSif(l, QStringLiteral(","));
                break;
            case ListaSifBranco:
                imprimeListaSif(l, QStringLiteral(" "));
                break;
            case Observacao: {
                const QStringList linhas = ObservacaoRodape(coluna("OBSERVACAO_CERTIFICADO"));
                for (qsizetype i = 0; i < linhas.size(); ++i)
                    imp(l.linha + int(i), l.coluna, linhas.at(i), c.fonte);
                break;
            }
            // No value means nothing is sent to the printer; an empty string is still passed on to
            // ImpF.
            default:
                if (const std::optional<QString> t = texto(c, data))
                    imp(l.linha, l.coluna, *t, c.fonte);
            }
        }
    }

private:
    db::Query& itens() { return m_form.Q_RelatorioFrig(); }
    QString coluna(const char* nome) { return itens().FieldByName(QString::fromLatin1(nome))->AsString(); }
    QString empresa(const char* nome)
    {
        return m_form.Q_Empresa().FieldByName(QString::fromLatin1(nome))->AsString();
    }
    void imp(int linha, int coluna, const QString& texto, TFonte fonte)
    {
        // ColunaBase is read at each print, which is what lets imprimeListaSif shift its numbers
        // by changing it.
        m_form.ImpressoraMatricial1().ImpF(linha, m_form.ColunaBase + coluna, texto, fonte);
    }

    bool vale(Quando quando)
    {
        if (quando == Quando::Sempre)
            return true;
        // The setting is read at the first entry that depends on it and kept for the rest of the
        // block. A block whose entries are all Sempre does not touch this query.
        if (!m_dados)
            m_dados = m_form.Q_Verifica_Imprime_Dados()
                          .FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))
                          ->AsInteger()
                == 1;
        return *m_dados == (quando == Quando::ComDados);
    }

    // The date for the Dia, Mes and year entries. With dataEmissao set, a valid typed date wins
    // over the current record's DATA_EMISSAO; without it the typed date is not looked at.
    QDate dataBloco()
    {
        if (!m_rodape.dataEmissao)
            return ui::Date();
        const QDate digitada = m_form.edit_data_emissao();
        return digitada.isValid() ? digitada
                                  : itens().FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
    }

    // The transfer edit when the box is checked and the block takes it, else the item's column.
    QString transferido(Valor v, const QString& edit, const char* nome)
    {
        // Under SoMarca only the Marca entry passes: with the box checked the brand comes from its
        // edit while the sender still comes from REMETENTE. A chosen edit is returned even when it
        // is empty, with no return to the column.
        const bool toma = m_rodape.transferencia == Transferencia::Todas
            || (m_rodape.transferencia == Transferencia::SoMarca && v == Marca);
        return toma && m_form.CheckBox2_Checked() ? edit : coluna(nome);
    }

    // The origin column wins when PreenchidoB accepts it. Otherwise the prefix and the item's
    // number stand in: prefix "MENDRAXA" and SIF "123" give "MENDRAXA - S.I.F 123".
    QString origemOuSif(const QString& prefixo)
    {
        const QString origem = coluna("ESTABELECIMENTO_ORIGEM");
        return PreenchidoB(origem) ? origem : prefixo + QStringLiteral(" - S.I.F ") + coluna("SIF");
    }

    // Gives the text of a single-place entry, or no value when the entry must stay unprinted. It
    // reads the form and the current item and changes neither.
    std::optional<QString> texto(const Campo& c, const PartesData& data)
    {
        switch (c.valor) {
        case Notas:
            return EditOuB(m_form.edit_notas(), coluna("NOTAS"));
        case Serie:
            return m_form.edSerie();
        case Peso:
            // The qualifier is needed: inside this file a plain Peso is the enumerator brought in
            // by "using enum Valor", not the formatting function. The same holds for Quantidade
            // and HoraLacre.
            return layout::Peso(m_form.PesoTotal, 15);
        case Quantidade:
            return layout::Quantidade(m_form.QuantidadeTotal, c.largura);
        case Grau:
            return m_form.edGrau1() + QLatin1Char(' ') + m_form.edGrau2();
        case Embarque:
            return transferido(c.valor, m_form.edtPontoEmbarque(), "PONTO_EMBARQUE");
        case Remetente:
            return transferido(c.valor, m_form.edtRemetente(), "REMETENTE");
        case RemetenteCertificado:
            return m_form.CheckBox2_Checked() ? m_form.edtRemetente()
                                              : EditOuB(m_form.edit_remetente(), coluna("REMETENTE"));
        case Marca:
            return transferido(c.valor, m_form.edtMarca(), "MARCA");
        case MarcaCertificado:
            // The box is tested before the method, so a transfer edit also replaces the fixed
            // "MENDRAXA". The block's Transferencia switch is not consulted here, nor in
            // RemetenteCertificado and OrigemGuia.
            if (m_form.CheckBox2_Checked())
                return m_form.edtMarca();
            return m_metodoC ? QStringLiteral("MENDRAXA") : coluna("MARCA");
        case MarcaMendraxa:
            return QStringLiteral("MENDRAXA");
        case Consignatario:
            // The fallback is the form's ConsignatarioReferencia, not a column of the current item
            // as in Destino.
            return EditOuDiversos(m_form, m_form.edit_consignatario(), m_form.ConsignatarioReferencia);
        case Origem:
            return transferido(c.valor, m_form.edtEstabelecimentoOrigem(), "ESTABELECIMENTO_ORIGEM");
        case OrigemGuia:
            if (m_form.CheckBox2_Checked())
                return m_form.edtEstabelecimentoOrigem();
            if (!m_metodoC)
                return std::nullopt;
            return origemOuSif(coluna("MARCA"));
        case OrigemSimples:
            return origemOuSif(QStringLiteral("MENDRAXA"));
        case OrigemDravo:
            return origemOuSif({});
        case RotuloSif:
            return QStringLiteral("S.I.F.");
        case Embarcador:
            return transferido(c.valor, m_form.edtEmbarcador(), "EMBARCADOR");
        case Transporte:
            return coluna("MEIO_TRANSPORTE");
        case TransporteRodoviario:
            return QStringLiteral("Rodoviário - ") + coluna("MEIO_TRANSPORTE");
        case Destino:
            return EditOuDiversos(m_form, m_form.edit_destino(), coluna("DESTINO"));
        case Lacre:
            return coluna("NUMERO_LACRE");
        case LacreSif:
            return coluna("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + coluna("SIF");
        case HoraLacre: {
            const QString hora = layout::HoraLacre(m_form.AdrockDateTimeEdit3());
            // In kGuiaDravo this entry shares its place with HoraLacreColuna, so returning no
            // value for an empty time leaves the item's time standing alone.
            return hora.isEmpty() ? std::nullopt : std::optional(hora);
        }
        case HoraLacreColuna:
            return coluna("HORA_LACRE");
        case Vias:
            return Contagem(double(m_form.edVias()));
        case ViasPositivas:
            return m_form.edVias() > 0 ? std::optional(Contagem(double(m_form.edVias()))) : std::nullopt;
        case Cidade:
            return AlinhaDireita(coluna("CIDADE"), 24);
        case CidadeEmpresa:
            return empresa("CIDADE");
        case NomeEmpresa:
            return empresa("NOME_EMPRESA");
        case SifItem:
            return QStringLiteral("S.I.F. ") + coluna("SIF");
        case RotuloTotais:
            return QStringLiteral("Totais");
        case ObsGeral:
            return m_form.edObsGeral();
        case Dia:
            return data.dia;
        case Mes:
            return data.mes;
        case Ano:
            return data.ano;
        case AnoCurto:
            return data.anoCurto;
        // Listed without a text because imprime prints them itself. Naming them instead of using a
        // default lets a compiler warn about a new Valor that has no case.
        case ListaSifVirgula:
        case ListaSifBranco:
        case Observacao:
            break;
        }
        return std::nullopt;
    }

    // The plants' numbers of the selected orders, 5 columns apart, each after its prefix.
    void imprimeListaSif(Lugar l, const QString& prefixo)
    {
        db::Query& sif = m_form.Q_SIF();
        // Closing and reopening runs the query again, so the list does not come from rows fetched
        // earlier.
        sif.Close();
        sif.Open();
        if (sif.IsEmpty())
            return;
        const ColunaGuardada guarda(m_form);
        for (sif.First(); !sif.Eof(); sif.Next()) {
            imp(l.linha, l.coluna, prefixo + sif.FieldByName(QStringLiteral("SIF"))->AsString(), kComp17);
            // Moves the origin instead of the local column, since imp adds it. From column 52 the
            // numbers 12 and 34 with a comma print ",12" at 52 and ",34" at 57; the guard then
            // puts the origin back, so later entries keep their columns.
            m_form.ColunaBase += 5;
        }
    }

    ICertificadoInspecao& m_form;
    // Only a reference: the callers pass a temporary, which lives until their full call ends,
    // longer than the Bloco built inside it.
    const Rodape& m_rodape;
    bool m_metodoC = false;
    std::optional<bool> m_dados;
};

void imprime(ICertificadoInspecao& form, const Rodape& rodape)
{
    Bloco(form, rodape).imprime();
}

} // namespace

// Cuts the raw text at fixed positions and trims each piece afterwards, so blanks count towards
// the 82. A text of 100 characters gives pieces of 82 and 18; with 200, the characters past the
// first 164 are not returned. A wholly blank text gives an empty list.
QStringList ObservacaoRodape(const QString& observacao)
{
    QStringList linhas;
    if (Apara(observacao).isEmpty())
        return linhas;
    // Added even when this piece is blank, so that text found only in the second piece still
    // prints on the second line.
    linhas << RetiraQuebrasLinha(Apara(observacao.left(82)));
    const QString resto = observacao.mid(82);
    if (!Apara(resto).isEmpty())
        linhas << RetiraQuebrasLinha(Apara(resto.left(82)));
    return linhas;
}

void ImprimeRodapeGuiaMirvelo(ICertificadoInspecao& form)
{
    imprime(form, { true, Transferencia::Todas, false, kGuiaMirvelo });
}

void ImprimeRodapeGuiaMendraxa(ICertificadoInspecao& form)
{
    imprime(form, { true, Transferencia::Todas, false, kGuiaMendraxa });
}

void ImprimeRodapeCertificadoMendraxa(ICertificadoInspecao& form)
{
    // The one block here that prints the issue date; the others print today's.
    imprime(form, { true, Transferencia::Todas, true, kCertificadoMendraxa });
}

void ImprimeRodapeGuiaSimples(ICertificadoInspecao& form)
{
    // Prints the form's totals as they stand and takes no transfer edit, even with CheckBox2
    // checked.
    imprime(form, { false, Transferencia::Nenhuma, false, kGuiaSimples });
}

void ImprimeRodapeGuiaDravo(ICertificadoInspecao& form)
{
    imprime(form, { false, Transferencia::SoMarca, false, kGuiaDravo });
}
