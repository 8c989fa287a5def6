#include "printing/sales/CorpoFixo.h"

#include "frame/Rotinas.h"
#include "frame/U_NORVA_Texto.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/ui/Clock.h"
#include "printing/sales/Convencoes.h"
#include "printing/sales/RodapesCorpoFixo.h"

using namespace layout;

const LayoutCorpoFixo kCertificadoCeltrine {
    .teste = TesteComestivel::Geometria,
    .tagComestivel = "/*PRG#8641*/",
    .comestivel = { 15, 10, { 4, 72, 92, 109 } },
    .naoComestivel = { 12, 12, { 4, 76, 96, 113 } },
    .limiteItens = 0,
    .linhaValidade = false,
    .editsFixos = false,
    .larguraConsignatario = 0,
    .observacao = ObservacaoFixa::Pedacos,
    .fontes = FontesObservacao::GeralMemoPedido,
    .larguraPedaco = 132,
    .colunaPedaco = 4,
    .colunaContinua = 124,
    .bloco = ImprimeRodapeCertificadoCeltrine,
};

const LayoutCorpoFixo kGuiaCeltrine {
    .teste = TesteComestivel::Recusa,
    .tagComestivel = "/*PRG#8637*/",
    .comestivel = { 15, 10, { 5, 77, 97, 114 } },
    .naoComestivel = {},
    .limiteItens = 0,
    .linhaValidade = false,
    .editsFixos = false,
    .larguraConsignatario = 0,
    .observacao = ObservacaoFixa::Pedacos,
    .fontes = FontesObservacao::GeralMemoPedido,
    .larguraPedaco = 132,
    .colunaPedaco = 5,
    .colunaContinua = 125,
    .bloco = ImprimeRodapeGuiaCeltrine,
};

const LayoutCorpoFixo kCertificadoSkeldavor {
    .teste = TesteComestivel::Recusa,
    .tagComestivel = "/*PRG#8936*/",
    .comestivel = { 14, 10, { 5, 78, 95, 111 } },
    .naoComestivel = {},
    .limiteItens = 0,
    .linhaValidade = false,
    .editsFixos = true,
    .larguraConsignatario = 0,
    .observacao = ObservacaoFixa::Pedacos,
    .fontes = FontesObservacao::GeralMemoPedidoEspacados,
    .larguraPedaco = 132,
    .colunaPedaco = 5,
    .colunaContinua = 125,
    .bloco = ImprimeRodapeCertificadoSkeldavor,
};

const LayoutCorpoFixo kCertificadoPimbor {
    .teste = TesteComestivel::Recusa,
    .tagComestivel = "/*PRG#8992*/",
    .comestivel = { 12, 11, { 7, 75, 95, 120 } },
    .naoComestivel = {},
    .limiteItens = 0,
    .linhaValidade = false,
    .editsFixos = true,
    .larguraConsignatario = 34,
    .observacao = ObservacaoFixa::Pedacos,
    .fontes = FontesObservacao::GeralMemoPedidoEspacados,
    .larguraPedaco = 130,
    .colunaPedaco = 7,
    .colunaContinua = 125,
    .bloco = ImprimeRodapeCertificadoPimborAlimentos,
};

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
        const QString tag = QString::fromLatin1(m_layout.tagComestivel);
        if (m_layout.teste == TesteComestivel::Geometria)
            m_comestivel = ComestivelClausulaInTodos(tag);
        else if (m_layout.teste == TesteComestivel::Recusa)
            ComestivelClausulaIn(tag);
        m_geo = m_comestivel ? &m_layout.comestivel : &m_layout.naoComestivel;
        itens().First();
        leFixos();
        if (!itens().IsEmpty())
            m_chamada.CarimbaImpressao();
        m_linha = m_geo->primeiraLinha;
        while (!itens().Eof()) {
            if (usadas() >= limiteItens())
                trocaPagina();
            imprimeItem();
        }
        if (m_layout.observacao == ObservacaoFixa::Pedacos)
            imprimePedacos();
        bloco();
    }

private:
    db::Query& itens() { return m_form.Q_RelatorioFrig(); }
    QString coluna(const char* nome) { return itens().FieldByName(QString::fromLatin1(nome))->AsString(); }
    int usadas() const { return m_linha - m_geo->primeiraLinha; }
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
        if (m_layout.larguraConsignatario > 0)
            m_consignatario.truncate(m_layout.larguraConsignatario);
        m_destino = coluna("DESTINO");
        m_emissao = DataEmissao(m_form);
    }

    void bloco()
    {
        EstadoCorpo estado { m_form, m_linha, m_peso, m_quantidade, m_consignatario, m_remetente,
            m_embarcador, m_emissao, m_comestivel };
        m_layout.bloco(estado);
    }

    // The page's block, the mark on the line the block leaves current, and the next page.
    void trocaPagina()
    {
        bloco();
        if (m_layout.colunaContinua > 0)
            imp(m_linha, m_layout.colunaContinua, QStringLiteral("CONTINUA..."));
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
        imp(m_linha, m_geo->coluna.quantidade, Quantidade(quantidade, 9));
        imp(m_linha, m_geo->coluna.natureza, coluna("NATUREZA_VOLUME"));
        m_quantidade += quantidade;
        m_peso += peso;
        ++m_linha;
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
        return Apara(texto).isEmpty() ? QString() : QStringLiteral("OBS: ") + texto;
    }

    // The observation in pieces padded with "*", then rows of "*" to the end of the body; a piece
    // that finds the body full goes to the next page.
    void imprimePedacos()
    {
        const int largura = m_layout.larguraPedaco;
        for (QString texto = observacao(); !texto.isEmpty(); texto.remove(0, largura)) {
            if (cheia())
                trocaPagina();
            QString pedaco = texto.left(largura);
            imp(m_linha++, m_layout.colunaPedaco,
                pedaco + ReplicaCaractere(u'*', int(largura - pedaco.size())));
        }
        while (!cheia())
            imp(m_linha++, m_layout.colunaPedaco, ReplicaCaractere(u'*', largura));
    }

    ChamadaCertificado& m_chamada;
    ICertificadoInspecao& m_form;
    const LayoutCorpoFixo& m_layout;
    const GeometriaCorpo* m_geo = nullptr;
    bool m_comestivel = true;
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

void ImprimeCorpoFixo(ChamadaCertificado& chamada, const LayoutCorpoFixo& layout)
{
    CorpoFixo(chamada, layout).imprime();
}
