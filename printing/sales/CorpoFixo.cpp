/*
 * Prints a certificate or guide whose pages have a body of fixed length, driven by a table entry
 * that sets positions, widths, text sources and the data block. The builders at the top fill the
 * shared fields and override what differs. One print then chooses the geometry, reads the fixed
 * texts from the first record, prints the items and the observation, and ends with the last page's
 * block. The current line and the page totals are shared by these steps, and a step that finds no
 * room closes the page and resets them.
 */
#include "printing/sales/CorpoFixo.h"

#include <algorithm>

#include "frame/Rotinas.h"
#include "frame/U_NORVA_Texto.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/ui/Clock.h"
#include "printing/sales/Convencoes.h"
#include "printing/sales/RodapesCorpoFixo.h"

using namespace layout;

namespace {

// Fields most entries share.
constexpr LayoutCorpoFixo corpo(
    GeometriaCorpo geometria, FontesObservacao fontes, int largura, int coluna, void (*bloco)(EstadoCorpo&))
{
    // Designated initializers have to follow the order in which the struct declares its fields, so
    // a field added there goes in at the same place here.
    return { .teste = TesteComestivel::Nenhum,
        .tagComestivel = "",
        .escolha = EscolhaGeometria::Unica,
        .primeira = geometria,
        .segunda = {},
        .larguraQuantidade = 9,
        .limiteItens = 0,
        .linhaValidade = false,
        .continuaNaUltimaLinha = false,
        .tagCarimbo = "",
        .editsFixos = true,
        .larguraConsignatario = 0,
        .observacao = ObservacaoFixa::Pedacos,
        .fontes = fontes,
        .larguraPedaco = largura,
        .colunaPedaco = coluna,
        .colunaContinua = 125,
        .bloco = bloco };
}

constexpr LayoutCorpoFixo comTeste(LayoutCorpoFixo l, TesteComestivel teste, const char* tag)
{
    l.teste = teste;
    l.tagComestivel = tag;
    return l;
}

constexpr LayoutCorpoFixo celtrineCertificado()
{
    LayoutCorpoFixo l = comTeste(corpo({ 15, 10, { 4, 72, 92, 109 } }, FontesObservacao::GeralMemoPedido, 132,
                                     4, ImprimeRodapeCertificadoCeltrine),
        TesteComestivel::Geometria, "/*PRG#8641*/");
    l.escolha = EscolhaGeometria::Comestivel;
    l.segunda = { 12, 12, { 4, 76, 96, 113 } };
    // With this off, sender and shipper stay empty in the block's state and the consignee is the
    // first record's, whatever the edits hold.
    l.editsFixos = false;
    l.colunaContinua = 124;
    return l;
}

constexpr LayoutCorpoFixo celtrineGuia()
{
    LayoutCorpoFixo l = comTeste(corpo({ 15, 10, { 5, 77, 97, 114 } }, FontesObservacao::GeralMemoPedido, 132,
                                     5, ImprimeRodapeGuiaCeltrine),
        TesteComestivel::Recusa, "/*PRG#8637*/");
    l.editsFixos = false;
    return l;
}

constexpr LayoutCorpoFixo pimborCertificado()
{
    LayoutCorpoFixo l
        = comTeste(corpo({ 12, 11, { 7, 75, 95, 120 } }, FontesObservacao::GeralMemoPedidoEspacados, 130, 7,
                       ImprimeRodapeCertificadoPimborAlimentos),
            TesteComestivel::Recusa, "/*PRG#8992*/");
    l.larguraConsignatario = 34;
    return l;
}

constexpr LayoutCorpoFixo mirveloBrumeira()
{
    LayoutCorpoFixo l = corpo(
        { 11, 12, { 2, 68, 92, 108 } }, FontesObservacao::Memo, 0, 0, ImprimeRodapeGuiaMirveloBrumeira);
    // Memo lines are printed whole, so piece width and column can stay 0. An entry that prints
    // pieces needs a positive width, because its loop shortens the text by that width until
    // nothing is left.
    l.observacao = ObservacaoFixa::LinhasMemo;
    l.colunaContinua = 0;
    return l;
}

// Items start on lines 15 to 35 (the guide) or 36 (the certificate), a validity line may follow.
constexpr LayoutCorpoFixo orquendo(int limite, int larguraQuantidade, bool certificado)
{
    LayoutCorpoFixo l = corpo({ 15, 22, { 7, 93, 113, 130 } }, FontesObservacao::Memo, 150, 7,
        certificado ? ImprimeRodapeCertificadoOrquendo : ImprimeRodapeGuiaOrquendo);
    l.limiteItens = limite;
    l.larguraQuantidade = larguraQuantidade;
    l.linhaValidade = true;
    l.continuaNaUltimaLinha = certificado;
    l.tagCarimbo = certificado ? "/*PRG# 6111*/" : "";
    l.colunaContinua = 135;
    return l;
}

constexpr LayoutCorpoFixo skeldavorGuia()
{
    LayoutCorpoFixo l = corpo({ 15, 9, { 8, 70, 90, 110 } }, FontesObservacao::GeralMemoPedido, 128, 8,
        ImprimeRodapeGuiaSkeldavorModelo);
    l.escolha = EscolhaGeometria::OpcaoGuia;
    l.segunda = { 16, 12, { 8, 70, 90, 114 } };
    return l;
}

} // namespace

// The builders are constexpr, so these entries are constant-initialized and ready before any
// dynamic initialization. The extern declarations in the header give them external linkage, which
// a const at namespace scope would not have by itself.
const LayoutCorpoFixo kCertificadoCeltrine = celtrineCertificado();
const LayoutCorpoFixo kGuiaCeltrine = celtrineGuia();
const LayoutCorpoFixo kCertificadoSkeldavor
    = comTeste(corpo({ 14, 10, { 5, 78, 95, 111 } }, FontesObservacao::GeralMemoPedidoEspacados, 132, 5,
                   ImprimeRodapeCertificadoSkeldavor),
        TesteComestivel::Recusa, "/*PRG#8936*/");
const LayoutCorpoFixo kCertificadoPimbor = pimborCertificado();
const LayoutCorpoFixo kGuiaMirveloBrumeira = mirveloBrumeira();
const LayoutCorpoFixo kGuiaOrquendo = orquendo(21, 9, false);
const LayoutCorpoFixo kCertificadoOrquendo = orquendo(22, 12, true);
const LayoutCorpoFixo kGuiaSkeldavor = skeldavorGuia();
const LayoutCorpoFixo kGuiaPimbor = corpo(
    { 12, 12, { 13, 75, 95, 119 } }, FontesObservacao::GeralMemoPedido, 125, 13, ImprimeRodapeGuiaPimbor);

namespace {

class CorpoFixo {
public:
    CorpoFixo(ChamadaCertificado& chamada, const LayoutCorpoFixo& layout)
        : m_chamada(chamada)
        , m_form(chamada.form())
        , m_layout(layout)
    {
    }

    void imprime()
    {
        // Both calls get the entry's tag, but only the geometry test keeps the answer; otherwise
        // m_comestivel stays true, as it does with no test.
        const QString tag = QString::fromLatin1(m_layout.tagComestivel);
        if (m_layout.teste == TesteComestivel::Geometria)
            m_comestivel = ComestivelClausulaInTodos(tag);
        else if (m_layout.teste == TesteComestivel::Recusa)
            ComestivelClausulaIn(tag);
        // The geometry has to be settled before any line is counted, since usadas() and the limits
        // read it through m_geo.
        m_segunda = (m_layout.escolha == EscolhaGeometria::Comestivel && !m_comestivel)
            || (m_layout.escolha == EscolhaGeometria::OpcaoGuia && m_form.OpcaoGuia != 0);
        m_geo = m_segunda ? &m_layout.segunda : &m_layout.primeira;
        // coluna() reads the current record, so the query must stand on the first one before the
        // fixed texts are taken.
        itens().First();
        leFixos();
        if (!itens().IsEmpty())
            m_chamada.CarimbaImpressao({ QString::fromLatin1(m_layout.tagCarimbo), QString() });
        m_linha = m_geo->primeiraLinha;
        // Without rows the loop is skipped, and a page with the observation and the block is still
        // printed.
        while (!itens().Eof()) {
            if (usadas() >= limiteItens())
                trocaPagina(m_layout.continuaNaUltimaLinha);
            imprimeItem();
        }
        if (m_layout.observacao == ObservacaoFixa::Pedacos)
            imprimePedacos();
        else
            imprimeLinhasMemo();
        bloco();
    }

private:
    db::Query& itens() { return m_form.Q_RelatorioFrig(); }
    QString coluna(const char* nome) { return itens().FieldByName(QString::fromLatin1(nome))->AsString(); }
    int usadas() const { return m_linha - m_geo->primeiraLinha; }
    // At least, not exactly: with a limit of 22, an item on the 22nd line plus its validity line
    // brings the count to 23.
    bool cheia() const { return usadas() >= m_geo->linhasCorpo; }
    int limiteItens() const { return m_layout.limiteItens > 0 ? m_layout.limiteItens : m_geo->linhasCorpo; }
    void imp(int linha, int coluna, const QString& texto)
    {
        m_form.ImpressoraMatricial1().ImpF(linha, coluna, texto, kComp17);
    }

    void leFixos()
    {
        const QString primeiro = coluna("CONSIGNATARIO");
        if (m_layout.editsFixos) {
            m_consignatario = EditOuA(m_form.edit_consignatario(), primeiro);
            m_remetente = EditOuA(m_form.edit_remetente(), coluna("REMETENTE"));
            m_embarcador = EditOuA(m_form.edit_embarcador(), coluna("EMBARCADOR"));
        } else {
            m_consignatario = primeiro;
        }
        // Cut before the first item, so the data block and the form both get the shortened name.
        if (m_layout.larguraConsignatario > 0)
            m_consignatario.truncate(m_layout.larguraConsignatario);
        m_destino = coluna("DESTINO");
        m_emissao = DataEmissao(m_form);
    }

    void bloco()
    {
        // The line goes in by reference, so a block that moves it moves m_linha. Weight precedes
        // quantity here, the reverse of Passagem; both are double, so a swap would still compile.
        EstadoCorpo estado { m_form, m_linha, m_peso, m_quantidade, m_consignatario, m_remetente,
            m_embarcador, m_emissao, m_comestivel,
            m_layout.escolha == EscolhaGeometria::OpcaoGuia && m_segunda };
        m_layout.bloco(estado);
    }

    // The page's block, the mark (on the line the block leaves current unless the layout names
    // another), and the next page.
    void trocaPagina(bool naUltimaLinha = false)
    {
        // The block comes before the reset because it prints the closing page's totals, and before
        // the mark because it may move the current line. When items caused the change, the query
        // already stands on the next page's first record.
        bloco();
        if (m_layout.colunaContinua > 0)
            imp(naUltimaLinha ? m_ultimaLinha : m_linha, m_layout.colunaContinua,
                QStringLiteral("CONTINUA..."));
        m_linha = m_geo->primeiraLinha;
        m_form.ImpressoraMatricial1().Novapagina();
        m_peso = 0;
        m_quantidade = 0;
    }

    void imprimeItem()
    {
        db::Query& q = itens();
        const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        imp(m_linha, m_geo->coluna.descricao, coluna("DESCRICAO"));
        imp(m_linha, m_geo->coluna.peso, Peso(peso, 15));
        imp(m_linha, m_geo->coluna.quantidade, Quantidade(quantidade, m_layout.larguraQuantidade));
        imp(m_linha, m_geo->coluna.natureza, coluna("NATUREZA_VOLUME"));
        if (m_layout.linhaValidade && m_form.CheckBox1_Checked()) {
            const QString validade = Apara(coluna("producao_validade_produto"));
            if (!validade.isEmpty())
                imp(++m_linha, m_layout.colunaPedaco, preenchido(validade, 150));
        }
        m_quantidade += quantidade;
        m_peso += peso;
        m_ultimaLinha = m_linha++;
        // Has to come last: it moves the query, so the fields must be read before it, and the loop
        // in imprime() relies on that move to end. The totals are those of the page so far, so
        // after a page's last item the form holds the whole page's.
        ProximoItem(m_form, Passagem { m_consignatario, m_destino, m_quantidade, m_peso });
    }

    QString observacao()
    {
        const QString geral = Apara(m_form.edObsGeral());
        const QString memo = Apara(m_form.Memo1().Text());
        const QString pedido = Apara(m_form.DBMemo1());
        QString texto;
        switch (m_layout.fontes) {
        case FontesObservacao::GeralMemoPedido:
            texto = JuntaLinhas(geral + memo + pedido);
            break;
        case FontesObservacao::GeralMemoPedidoEspacados:
            texto = JuntaLinhas(geral + QLatin1Char(' ') + memo + QLatin1Char(' ') + pedido);
            break;
        case FontesObservacao::Memo:
            texto = JuntaLinhas(memo);
            break;
        }
        // Blank sources joined with blanks do not make an empty string, so the test runs on a
        // trimmed copy; with nothing but blanks no label is printed either.
        return Apara(texto).isEmpty() ? QString() : QStringLiteral("OBS: ") + texto;
    }

    // The observation in pieces padded with "*", then rows of "*" to the end of the body; a piece
    // that finds the body full goes to the next page.
    void imprimePedacos()
    {
        const int largura = m_layout.larguraPedaco;
        // The label counts towards the width: 300 characters become 305, which at width 132 gives
        // pieces of 132, 132 and 41, the last padded with 91 "*". Removing more than is left
        // simply empties the text and ends the loop.
        for (QString texto = observacao(); !texto.isEmpty(); texto.remove(0, largura)) {
            if (cheia())
                trocaPagina();
            imp(m_linha++, m_layout.colunaPedaco, preenchido(texto.left(largura), largura));
        }
        // Brings the current line to the one after the body, from which the last block is placed;
        // a body already full gets no row.
        while (!cheia())
            imp(m_linha++, m_layout.colunaPedaco, ReplicaCaractere(u'*', largura));
    }

    // A closing row of 76 "*" unless the items filled the last page and there is no memo; then each
    // of the memo's lines whole after six blanks, "OBS : " before the first and on a page's first
    // line (the blanks leave the label standing).
    void imprimeLinhasMemo()
    {
        const QStringList linhas = m_form.Memo1().Lines();
        // In a body of 12 lines, 5 items put the row on the sixth. With 12 items and a memo the
        // page turns first, and the row is left out because nothing stands above it on the new
        // page.
        if (!linhas.isEmpty() || !cheia()) {
            if (cheia())
                trocaPagina();
            if (usadas() > 0)
                m_form.ImpressoraMatricial1().ImpF(m_linha++, 2, ReplicaCaractere(u'*', 76), kNormal);
        }
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (cheia())
                trocaPagina();
            if (i == 0 || usadas() == 0)
                m_form.ImpressoraMatricial1().ImpF(m_linha, 6, QStringLiteral("OBS : "), kNormal);
            m_form.ImpressoraMatricial1().ImpF(
                m_linha++, 6, QStringLiteral("      ") + linhas.at(i), kNormal);
        }
    }

    // The text padded with "*" to the width; a longer text whole.
    static QString preenchido(const QString& texto, int largura)
    {
        // The difference is negative for a text longer than the width, and the clamp turns that
        // into no padding. The cast gives std::max two arguments of one type.
        return texto + ReplicaCaractere(u'*', std::max(0, int(largura - texto.size())));
    }

    ChamadaCertificado& m_chamada;
    ICertificadoInspecao& m_form;
    const LayoutCorpoFixo& m_layout;
    // Null until imprime() chooses the geometry; usadas(), cheia() and limiteItens() may not be
    // called before that.
    const GeometriaCorpo* m_geo = nullptr;
    bool m_comestivel = true;
    bool m_segunda = false;
    int m_ultimaLinha = 0;
    QString m_consignatario;
    QString m_remetente;
    QString m_embarcador;
    QString m_destino;
    QDate m_emissao;
    int m_linha = 0;
    double m_peso = 0;
    double m_quantidade = 0;
};

} // namespace

// The object lives for this one print and keeps references to both arguments, so each call starts
// with fresh totals and a fresh line.
void ImprimeCorpoFixo(ChamadaCertificado& chamada, const LayoutCorpoFixo& layout)
{
    CorpoFixo(chamada, layout).imprime();
}
