#include "printing/purchase/U_Relatorio_Nota_Entrada_Unica.h"

#include <memory>

#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/text/Format.h"

namespace {

constexpr QLatin1StringView kPipelineItens("Q_Item_Entrada");

report::Element& rotulo(report::Band& banda, const char* nome, const QString& texto, double esquerda,
    double topo, double largura, bool negrito = false)
{
    report::Element& e
        = banda.add(report::ElementKind::Label, QString::fromLatin1(nome), esquerda, topo, largura, 4.5);
    e.caption = texto;
    e.font.size = 9;
    e.font.bold = negrito;
    return e;
}

QString valor(const db::Dataset& nota, const char* campo)
{
    return nota.FieldByName(QString::fromLatin1(campo))->AsString();
}

} // namespace

TF_Relatorio_Nota_Entrada_Unica::TF_Relatorio_Nota_Entrada_Unica(const db::Dataset& nota)
    : m_nota(nota)
{
    name = QStringLiteral("F_Relatorio_Nota_Entrada_Unica");
    QRLabel1->caption = QStringLiteral("Nota de Entrada");
    Q_Item_Entrada.SetName(QStringLiteral("Q_Item_Entrada"));
    Q_Item_Entrada.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG #1922*/ I.CODIGO_MATERIAL, M.NOME NOME_MATERIAL, I.CODIGO_ALMOXARIFADO,"),
        QStringLiteral("       I.QUANTIDADE_UND, I.UNIDADE_ENTRADA, I.VALOR_TOTAL,"),
        QStringLiteral(
            "       NORVA_MAT.CUSTO_MEDIO(I.CODIGO_MATERIAL, SYSDATE, N.CODIGO_EMPRESA) CUSTO_MEDIO"),
        QStringLiteral("  FROM NORVA_MAT.ITEM_ENTRADA I, NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.MATERIAL M,"),
        QStringLiteral("       NORVA_MAT.ALMOXARIFADO A"),
        QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"),
        QStringLiteral("   AND A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO"),
        QStringLiteral("   AND I.CODIGO_ALMOXARIFADO > 0"),
        QStringLiteral("   AND I.CODIGO_MATERIAL > 0"),
        QStringLiteral("   AND I.SEQUENCIAL_NOTA_ENTRADA > 0"),
        QStringLiteral("   AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(" ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"),
    });
    Q_Item_Entrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetDataType(db::ParamType::Integer);
    m_pipelines.add(std::make_unique<report::DatasetPipeline>(kPipelineItens, Q_Item_Entrada));
    montaCorpo();
    montaMateriais();
    // The base loads the logo before the report prints; the invoice's captions follow.
    const report::ReportHandler logotipo = beforePrint;
    beforePrint = [this, logotipo](report::Report& r) {
        logotipo(r);
        F_Relatorio_Nota_Entrada_UnicaBeforePrint(r);
    };
}

void TF_Relatorio_Nota_Entrada_Unica::montaCorpo()
{
    Corpo = &addBand(report::BandKind::Detail, QStringLiteral("Corpo"), 44);
    Corpo->newPageBefore = true;
    report::Band& c = *Corpo;
    rotulo(c, "QRLabel2", QStringLiteral("Número"), 0, 2, 35);
    NotaEntradaID = &rotulo(c, "NotaEntradaID", {}, 36, 2, 40, true);
    rotulo(c, "QRLabel3", QStringLiteral("Empresa Origem"), 0, 8, 35);
    EmpresaOrigemID = &rotulo(c, "EmpresaOrigemID", {}, 36, 8, 40, true);
    rotulo(c, "QRLabel7", QStringLiteral("Empresa Destino"), 90, 8, 35);
    EmpresaDestinoID = &rotulo(c, "EmpresaDestinoID", {}, 126, 8, 40, true);
    rotulo(c, "QRLabel8", QStringLiteral("Entrada"), 0, 14, 35);
    DataEntrada = &rotulo(c, "DataEntrada", {}, 36, 14, 40, true);
    rotulo(c, "QRLabel9", QStringLiteral("Emissão"), 90, 14, 35);
    DataEmissao = &rotulo(c, "DataEmissao", {}, 126, 14, 40, true);
    rotulo(c, "QRLabel10", QStringLiteral("Total dos Itens"), 0, 20, 35);
    TotalItens = &rotulo(c, "TotalItens", {}, 36, 20, 40, true);
    rotulo(c, "QRLabel11", QStringLiteral("Total da Nota"), 90, 20, 35);
    TotalGeral = &rotulo(c, "TotalGeral", {}, 126, 20, 40, true);
    rotulo(c, "QRLabel12", QStringLiteral("M A T E R I A I S"), 0, 29, 80, true);
    struct Cabeca {
        const char* nome;
        const char* texto;
        double esquerda;
        double largura;
        bool direita;
    };
    for (const Cabeca& h : std::initializer_list<Cabeca> { { "QRLabel13", "Item", 0, 14, false },
             { "QRLabel14", "Material", 15, 72, false }, { "QRLabel15", "Almox.", 88, 12, false },
             { "QRLabel16", "Qtde.", 101, 22, true }, { "QRLabel17", "Unid.", 125, 12, false },
             { "QRLabel18", "Total", 138, 26, true }, { "QRLabel19", "C.Médio (R$)", 165, 25, true } })
        rotulo(c, h.nome, QString::fromUtf8(h.texto), h.esquerda, 36, h.largura, true).alignment
            = h.direita ? report::Alignment::Right : report::Alignment::Left;
}

void TF_Relatorio_Nota_Entrada_Unica::montaMateriais()
{
    Materiais = &addBand(report::BandKind::SubDetail, QStringLiteral("Materiais"), 5);
    Materiais->pipelineName = kPipelineItens;
    struct Coluna {
        const char* nome;
        const char* campo;
        double esquerda;
        double largura;
        const char* mascara; // edit mask of a text, else the display format of a number
        bool numero;
    };
    for (const Coluna& c : std::initializer_list<Coluna> {
             { "QRDBText1", "CODIGO_MATERIAL", 0, 14, "00000", true },
             { "QRDBText2", "NOME_MATERIAL", 15, 72, "", false },
             { "QRDBText3", "CODIGO_ALMOXARIFADO", 88, 12, "000", true },
             { "QRDBText4", "QUANTIDADE_UND", 101, 22, "###,##0.00", true },
             { "QRDBText5", "UNIDADE_ENTRADA", 125, 12, "AAAAA", false },
             { "QRDBText6", "VALOR_TOTAL", 138, 26, "###,##0.00", true },
             { "QRDBText7", "CUSTO_MEDIO", 165, 25, "###,##0.00", true },
         }) {
        report::Element& e = Materiais->add(
            report::ElementKind::DataText, QString::fromLatin1(c.nome), c.esquerda, 0.3, c.largura, 4.5);
        e.field = QString::fromLatin1(c.campo);
        e.font.size = 9;
        const QString mascara = QString::fromLatin1(c.mascara);
        if (mascara == u"AAAAA")
            e.editMask = mascara;
        else
            e.displayFormat = mascara;
        const bool direita = c.numero && mascara.contains(u',');
        e.alignment = direita ? report::Alignment::Right : report::Alignment::Left;
    }
}

void TF_Relatorio_Nota_Entrada_Unica::SetEmpresaDestino(const QString& empresa)
{
    if (empresa != FEmpresaDestinoID)
        FEmpresaDestinoID = empresa;
}

void TF_Relatorio_Nota_Entrada_Unica::F_Relatorio_Nota_Entrada_UnicaBeforePrint(report::Report&)
{
    Q_Item_Entrada.Close();
    Q_Item_Entrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsInteger(m_nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsInteger());
    Q_Item_Entrada.Open();
    NotaEntradaID->caption = valor(m_nota, "NOTA_ENTRADA");
    EmpresaOrigemID->caption = valor(m_nota, "CODIGO_EMPRESA");
    DataEntrada->caption
        = text::dateToStr(m_nota.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime().date());
    DataEmissao->caption
        = text::dateToStr(m_nota.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date());
    TotalItens->caption = text::formatFloat(
        QStringLiteral("###,##0.00"), m_nota.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat());
    TotalGeral->caption = text::formatFloat(
        QStringLiteral("###,##0.00"), m_nota.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat());
    EmpresaDestinoID->caption = FEmpresaDestinoID;
}

report::Document TF_Relatorio_Nota_Entrada_Unica::Documento()
{
    return run(m_pipelines);
}
