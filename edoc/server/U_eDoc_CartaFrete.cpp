// The freight letters of the selected CT-e (see U_eDoc_CartaFrete.h).

#include "edoc/server/U_eDoc_CartaFrete.h"

#include "edoc/server/U_eDoc.h"
#include "framework/U_Preview.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/report/Output.h"
#include "platform/ui/CheckBoxDialog.h"
#include "platform/ui/Dialogs.h"

namespace {

// The query text in montaConsultaCartas writes this key as a literal 1, so both must change
// together. imprimeCartaFrete clears and fills only the other two keys.
constexpr int kChaveSelecao = 1;
// Each accepted CT-e goes into exactly one of keys 5 and 6, which is what keeps reprints apart
// from first prints.
constexpr int kChaveImpressas = 5;
constexpr int kChaveNovas = 6;

// The letters of the CT-e in key 1 and in the key of :CHAVE; carriers registered under one of the
// companies' own CNPJ (the company's fleet) are never listed.
void montaConsultaCartas(db::Query& q, const QString& nome, int chave)
{
    // Both queries share this text and differ only in name and key, so a column added here reaches
    // first prints and reprints alike.
    q.SetName(nome);
    // The outer joins keep a letter that has no trip, driver or vehicle. Vehicles are joined four
    // times by ORDEM, so up to four plates become columns of one row instead of four printed
    // letters. TOTAL_SUBCONTRATACAO and VALOR_COMBINADO carry the same amount: the balance is
    // computed from the first and the report prints the second.
    q.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG #2871*/ CF.SEQUENCIAL_CARTA_FRETE, C.ID_CTE, C.SERIE, C.NUMERO_DOCUMENTO,"),
        QStringLiteral("       C.CHAVE_ACESSO, CF.NUMERO_CARTA_FRETE, C.DATA_EMISSAO, CF.ID_CTE_VIAGEM,"),
        QStringLiteral("       CF.REGISTRO_CIOT, NVL(CF.TOTAL_SUBCONTRATACAO, 0) TOTAL_SUBCONTRATACAO,"),
        QStringLiteral("       NVL(V.VALOR_SEGURO, 0) VALOR_SEGURO, NVL(V.VALOR_PEDAGIO, 0) VALOR_PEDAGIO,"),
        QStringLiteral("       NVL(V.VALOR_INSS, 0) VALOR_INSS, NVL(V.VALOR_SISTSENAT, 0) VALOR_SISTSENAT,"),
        QStringLiteral("       NVL(V.VALOR_IRRF, 0) VALOR_IRRF,"),
        QStringLiteral("       (SELECT E.NOME FROM NORVA_RH.FUNCIONARIO F, NORVA.ENTIDADE E"),
        QStringLiteral(
            "         WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND F.USUARIO = USER AND ROWNUM = 1) FUNCIONARIO,"),
        QStringLiteral("       C.EMITENTE_RAZAO_SOCIAL, C.EMITENTE_NOME_FANTASIA, C.EMITENTE_CNPJ,"),
        QStringLiteral("       C.EMITENTE_INSCRICAO_ESTADUAL, C.EMITENTE_LOGRADOURO, C.EMITENTE_NUMERO,"),
        QStringLiteral(
            "       C.EMITENTE_LOGRADOURO || ', ' || C.EMITENTE_NUMERO EMITENTE_LOGRADOURO_COMPLETO,"),
        QStringLiteral("       C.EMITENTE_CEP, C.EMITENTE_CIDADE, C.EMITENTE_UF,"),
        QStringLiteral("       C.EMITENTE_CEP || ' - ' || C.EMITENTE_CIDADE || ' - ' || C.EMITENTE_UF "
                       "EMITENTE_CEP_COMPLETO,"),
        QStringLiteral(
            "       C.TOMADOR_PAPEL, C.TOMADOR_RAZAO_SOCIAL, C.TOMADOR_NOME_FANTASIA, C.TOMADOR_CNPJ,"),
        QStringLiteral("       C.TOMADOR_INSCRICAO_ESTADUAL, C.TOMADOR_LOGRADOURO, C.TOMADOR_NUMERO,"),
        QStringLiteral(
            "       C.TOMADOR_LOGRADOURO || ', ' || C.TOMADOR_NUMERO TOMADOR_LOGRADOURO_COMPLETO,"),
        QStringLiteral("       C.TOMADOR_CEP, C.TOMADOR_CIDADE, C.TOMADOR_UF,"),
        QStringLiteral(
            "       M.NOME MOTORISTA_NOME, M.CPF MOTORISTA_CPF, M.RG MOTORISTA_RG, M.FONE MOTORISTA_FONE,"),
        QStringLiteral(
            "       M.CIDADE MOTORISTA_CIDADE, M.UF MOTORISTA_UF, M.CNH MOTORISTA_CNH, M.NUMERO_PIS,"),
        QStringLiteral("       M.VALIDADE_CNH MOTORISTA_VALIDADE_CNH,"),
        QStringLiteral("       S.ID_ENTIDADE SUBCONTRATADO_ID_ENTIDADE, S.NOME SUBCONTRATADO_NOME,"),
        QStringLiteral("       S.ENDERECO SUBCONTRATADO_ENDERECO, S.CIDADE SUBCONTRATADO_CIDADE, S.UF "
                       "SUBCONTRATADO_UF,"),
        QStringLiteral("       S.FONE SUBCONTRATADO_FONE, S.CPF_CNPJ SUBCONTRATADO_CPF_CNPJ,"),
        QStringLiteral("       S.RG_INSCRICAO SUBCONTRATADO_RG_INSCRICAO,"),
        QStringLiteral("       NVL(CF.VALOR_ADIANTAMENTO, 0) SUBCONTRATADO_ADIANTAMENTO,"),
        QStringLiteral("       C.EXPEDIDOR_RAZAO_SOCIAL EXPEDIDOR, C.RECEBEDOR_RAZAO_SOCIAL RECEBEDOR,"),
        QStringLiteral("       C.PRODUTO_PREDOMINANTE, C.VALOR_TOTAL_CARGA, C.QUANTIDADE, C.NOTA_FISCAL,"),
        QStringLiteral(
            "       C.VALOR_PRESTACAO_SERVICO_TOTAL, NVL(CF.TOTAL_SUBCONTRATACAO, 0) VALOR_COMBINADO,"),
        QStringLiteral("       NVL(CF.QUANTIDADE_ENTREGUE, 0) QUANTIDADE_ENTREGUE,"),
        QStringLiteral("       NVL(CF.PERCENTUAL_TOLERANCIA, 0) PERCENTUAL_TOLERANCIA, CF.TIPO_TOLERANCIA,"),
        QStringLiteral("       NVL(CF.OUTROS_DESCONTOS, 0) OUTROS_DESCONTOS,"),
        QStringLiteral("       VE1.CODIGO_VEICULO, VE1.MARCA MARCA_VEICULO1, VE1.PLACA NUMERO_PLACA1,"),
        QStringLiteral("       VE1.CIDADE CIDADE_PLACA1, VE1.UF UF_PLACA1, VE2.MARCA MARCA_VEICULO2,"),
        QStringLiteral("       VE2.PLACA NUMERO_PLACA2, VE2.CIDADE CIDADE_PLACA2, VE2.UF UF_PLACA2,"),
        QStringLiteral("       VE3.MARCA MARCA_VEICULO3, VE3.PLACA NUMERO_PLACA3, VE3.CIDADE CIDADE_PLACA3,"),
        QStringLiteral("       VE3.UF UF_PLACA3, VE4.MARCA MARCA_VEICULO4, VE4.PLACA NUMERO_PLACA4,"),
        QStringLiteral("       VE4.CIDADE CIDADE_PLACA4, VE4.UF UF_PLACA4"),
        QStringLiteral("  FROM NORVA_FIS.CTE_CARTA_FRETE CF"),
        QStringLiteral("  JOIN NORVA_FIS.CTE C ON C.ID_CTE = CF.ID_CTE"),
        QStringLiteral("  LEFT JOIN NORVA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = CF.ID_CTE_VIAGEM"),
        QStringLiteral("  LEFT JOIN NORVA_FIS.VW_CTE_MOTORISTA M ON M.ID_CTE_VIAGEM = CF.ID_CTE_VIAGEM"),
        QStringLiteral("  LEFT JOIN NORVA_FIS.VW_CTE_SUBCONTRATADO S ON S.SEQUENCIAL_CARTA_FRETE = "
                       "CF.SEQUENCIAL_CARTA_FRETE"),
        QStringLiteral("  LEFT JOIN NORVA_FIS.VW_CTE_VIAGEM_VEICULO VE1 ON VE1.ID_CTE_VIAGEM = "
                       "CF.ID_CTE_VIAGEM AND VE1.ORDEM = 1"),
        QStringLiteral("  LEFT JOIN NORVA_FIS.VW_CTE_VIAGEM_VEICULO VE2 ON VE2.ID_CTE_VIAGEM = "
                       "CF.ID_CTE_VIAGEM AND VE2.ORDEM = 2"),
        QStringLiteral("  LEFT JOIN NORVA_FIS.VW_CTE_VIAGEM_VEICULO VE3 ON VE3.ID_CTE_VIAGEM = "
                       "CF.ID_CTE_VIAGEM AND VE3.ORDEM = 3"),
        QStringLiteral("  LEFT JOIN NORVA_FIS.VW_CTE_VIAGEM_VEICULO VE4 ON VE4.ID_CTE_VIAGEM = "
                       "CF.ID_CTE_VIAGEM AND VE4.ORDEM = 4"),
        QStringLiteral(" WHERE C.ID_CTE IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 1)"),
        QStringLiteral(
            "   AND C.ID_CTE IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = :CHAVE)"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_VEN.TRANSPORTADORA T, NORVA.ENTIDADE ET, "
                       "NORVA_FIS.EMPRESA EM"),
        QStringLiteral("                    WHERE T.ID_ENTIDADE = CF.ID_ENTIDADE_SUBCONTRATADO"),
        QStringLiteral("                      AND ET.ID_ENTIDADE = T.ID_ENTIDADE AND ET.CNPJ = EM.CNPJ)"),
        QStringLiteral(" ORDER BY C.NUMERO_DOCUMENTO, CF.NUMERO_CARTA_FRETE"),
    });
    // The key is bound once; later runs only refill the key's rows and reopen the query.
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
}

// A missing column or a null counts as zero, so the balance can still be computed for a letter
// without some of the deductions.
text::Decimal valor(db::Dataset& q, const char* campo)
{
    const db::Field* f = q.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsDecimal() : text::Decimal {};
}

// Returns the new element so that the caller can go on to set alignment or visibility. The height
// is fixed at 4.5, the same step the composition lines use.
report::Element& rotulo(report::Band& b, const QString& nome, double esquerda, double topo, double largura,
    const QString& texto, double tamanho = 8, bool negrito = false)
{
    auto& e = b.add(report::ElementKind::Label, nome, esquerda, topo, largura, 4.5);
    e.caption = texto;
    e.font.size = tamanho;
    e.font.bold = negrito;
    return e;
}

// The element is bound to a query column by name, so nomeCampo must be an alias of the SELECT
// above. Passing a format also aligns the value to the right, as the amounts need.
report::Element& campo(report::Band& b, const QString& nome, double esquerda, double topo, double largura,
    const QString& nomeCampo, const QString& formato = {})
{
    auto& e = b.add(report::ElementKind::DataText, nome, esquerda, topo, largura, 4.5);
    e.field = nomeCampo;
    e.font.size = 8;
    if (!formato.isEmpty()) {
        e.displayFormat = formato;
        e.alignment = report::Alignment::Right;
    }
    return e;
}

// Shared by the composition fields and the computed balance, so the total is written like the
// lines above it.
QString formatoMoeda()
{
    return QStringLiteral("#,0.00");
}

// Suffix of the copy's elements: "" for the first, "1" and "2" for the others.
QString sufixo(int via)
{
    return via == 0 ? QString() : QString::number(via);
}

// One letter, three copies one below the other: title, logo, issuer, notice, freight composition,
// contract label, "Sem Valor" and the reprinting user.
std::unique_ptr<report::Report> relatorioCartaFrete()
{
    // Element names are the link between this layout and the rest of the class: the methods that
    // run before printing look them up by name. Renaming one here means changing those lookups as
    // well.
    auto relatorio = std::make_unique<report::Report>(QStringLiteral("ppCartaFrete"));
    report::Report& r = *relatorio;
    // Must equal the name under which imprimir registers the data.
    r.pipelineName = QStringLiteral("ppBDECartaFrete");
    r.printIfEmpty = false;
    // The height is three copies of 92 each, 3 x 92 = 276.
    auto& detalhe = r.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand7"), 276);
    // Starting captions. The third is rewritten or cleared by ppCartaFreteBeforePrint on each run,
    // except in the native variant, where it stays as written here.
    static const char* const titulos[] = { "ADIANTAMENTO DE FRETE", "MOTORISTA", "RODOVIARIO DE BENS" };
    for (int via = 0; via < 3; ++via) {
        // The copies start at 0, 92 and 184. Each frame is 90 high, which leaves a gap of 2 before
        // the next.
        const double y = via * 92.0;
        // Two numbering schemes live side by side. The logo and the contract label use this
        // suffix, the other elements use via + 1, so the second copy has ppLogoEmpresa1 but
        // ppLblTitulo2.
        const QString s = sufixo(via);
        detalhe.add(report::ElementKind::Rectangle, QStringLiteral("ppShapeVia") + QString::number(via + 1),
            0, y, 190, 90);
        detalhe.add(report::ElementKind::Image, QStringLiteral("ppLogoEmpresa") + s, 2, y + 2, 28, 16)
            .stretchImage
            = true;
        rotulo(detalhe, QStringLiteral("ppLblTitulo") + QString::number(via + 1), 120, y + 2, 68,
            QString::fromLatin1(titulos[via]), 11, true)
            .alignment
            = report::Alignment::Right;
        campo(detalhe, QStringLiteral("ppDBEmitente") + QString::number(via + 1), 32, y + 2, 86,
            QStringLiteral("EMITENTE_RAZAO_SOCIAL"))
            .font.bold
            = true;
        rotulo(detalhe, QStringLiteral("ppLblCnpj") + QString::number(via + 1), 32, y + 7, 10,
            QStringLiteral("CNPJ"));
        campo(detalhe, QStringLiteral("ppDBCnpj") + QString::number(via + 1), 43, y + 7, 32,
            QStringLiteral("EMITENTE_CNPJ"));
        rotulo(detalhe, QStringLiteral("ppLblIE") + QString::number(via + 1), 76, y + 7, 22,
            QStringLiteral("Inscr. Estadual"));
        campo(detalhe, QStringLiteral("ppDBIE") + QString::number(via + 1), 99, y + 7, 25,
            QStringLiteral("EMITENTE_INSCRICAO_ESTADUAL"));
        rotulo(detalhe, QStringLiteral("ppLblEndereco") + QString::number(via + 1), 32, y + 12, 14,
            QStringLiteral("Endereço"));
        campo(detalhe, QStringLiteral("ppDBEndereco") + QString::number(via + 1), 47, y + 12, 70,
            QStringLiteral("EMITENTE_LOGRADOURO_COMPLETO"));
        rotulo(detalhe, QStringLiteral("ppLblCep") + QString::number(via + 1), 32, y + 17, 8,
            QStringLiteral("CEP"));
        campo(detalhe, QStringLiteral("ppDBCep") + QString::number(via + 1), 41, y + 17, 76,
            QStringLiteral("EMITENTE_CEP_COMPLETO"));
        // Created without text; ppCartaFreteBeforePrint fills it according to the CIOT.
        auto& memo = detalhe.add(report::ElementKind::Memo,
            QStringLiteral("ppMemo") + QString::number(via + 1), 120, y + 8, 68, 14);
        memo.font.size = 7;
        memo.font.bold = true;
        memo.alignment = report::Alignment::Center;

        rotulo(detalhe, QStringLiteral("ppLblCarta") + QString::number(via + 1), 2, y + 24, 20,
            QStringLiteral("Nº"));
        campo(detalhe, QStringLiteral("ppDBNumeroCarta") + QString::number(via + 1), 12, y + 24, 25,
            QStringLiteral("NUMERO_CARTA_FRETE"));
        rotulo(detalhe, QStringLiteral("ppLblCTe") + QString::number(via + 1), 40, y + 24, 12,
            QStringLiteral("CT-e"));
        campo(detalhe, QStringLiteral("ppDBCTe") + QString::number(via + 1), 52, y + 24, 25,
            QStringLiteral("NUMERO_DOCUMENTO"));
        campo(detalhe, QStringLiteral("ppDBEmissao") + QString::number(via + 1), 80, y + 24, 30,
            QStringLiteral("DATA_EMISSAO"));
        rotulo(detalhe, QStringLiteral("ppLblMotorista") + QString::number(via + 1), 2, y + 30, 20,
            QStringLiteral("Motorista"));
        campo(detalhe, QStringLiteral("ppDBMotorista") + QString::number(via + 1), 22, y + 30, 70,
            QStringLiteral("MOTORISTA_NOME"));
        campo(detalhe, QStringLiteral("ppDBPlaca") + QString::number(via + 1), 95, y + 30, 25,
            QStringLiteral("NUMERO_PLACA1"));
        rotulo(detalhe, QStringLiteral("ppLblSubcontratado") + QString::number(via + 1), 2, y + 35, 20,
            QStringLiteral("Contratado"));
        campo(detalhe, QStringLiteral("ppDBSubcontratado") + QString::number(via + 1), 22, y + 35, 98,
            QStringLiteral("SUBCONTRATADO_NOME"));

        // The freight composition, one line each.
        const struct {
            const char* legenda;
            const char* campo;
        } linhas[] = {
            { "Frete Combinado", "VALOR_COMBINADO" },
            { "(-) Seguro", "VALOR_SEGURO" },
            { "(-) Pedagio", "VALOR_PEDAGIO" },
            { "(-) INSS", "VALOR_INSS" },
            { "(-) SEST/SENAT", "VALOR_SISTSENAT" },
            { "(-) Imp Renda na Fonte", "VALOR_IRRF" },
            { "(-) Outros", "OUTROS_DESCONTOS" },
            { "( - ) Adiantamento", "SUBCONTRATADO_ADIANTAMENTO" },
        };
        // Eight lines of 4.5 take 36, so the list runs from y + 42 to y + 78. The balance follows
        // at y + 79 and ends at y + 83.5, just above the user line at y + 84. A ninth line would
        // push the balance into it.
        double linha = y + 42;
        for (const auto& l : linhas) {
            // The element names are built from the column, for example ppLblVALOR_SEGURO1 and
            // ppDBVALOR_SEGURO1 in the first copy.
            rotulo(detalhe, QStringLiteral("ppLbl") + QString::fromLatin1(l.campo) + QString::number(via + 1),
                122, linha, 40, QString::fromLatin1(l.legenda));
            campo(detalhe, QStringLiteral("ppDB") + QString::fromLatin1(l.campo) + QString::number(via + 1),
                162, linha, 26, QString::fromLatin1(l.campo), formatoMoeda());
            linha += 4.5;
        }
        rotulo(detalhe, QStringLiteral("ppLblPesoChegada") + QString::number(via + 1), 2, y + 42, 30,
            QStringLiteral("Peso de Chegada"));
        campo(detalhe, QStringLiteral("ppDBPesoChegada") + QString::number(via + 1), 32, y + 42, 25,
            QStringLiteral("QUANTIDADE_ENTREGUE"), QStringLiteral("#,0.000"));
        rotulo(detalhe, QStringLiteral("ppLblTolerancia") + QString::number(via + 1), 2, y + 47, 30,
            QStringLiteral("Tolerância"));
        campo(detalhe, QStringLiteral("ppDBTolerancia") + QString::number(via + 1), 32, y + 47, 25,
            QStringLiteral("PERCENTUAL_TOLERANCIA"), formatoMoeda());
        rotulo(detalhe, QStringLiteral("ppLblSaldo") + QString::number(via + 1), 122, linha + 1, 40,
            QStringLiteral("Saldo a Receber"), 9, true);
        // A label and not a bound field, because no column holds the balance;
        // ppDetailBandCartaBeforePrint writes it for each letter.
        auto& saldo = rotulo(detalhe, QStringLiteral("ppLblSaldoReceber") + QString::number(via + 1), 162,
            linha + 1, 26, {}, 9, true);
        saldo.alignment = report::Alignment::Right;

        // Left empty here: the caption depends on the CIOT and is set before printing.
        rotulo(detalhe, QStringLiteral("pplblcontrato") + s, 2, y + 60, 80, {}, 10, true);
        auto& semValor = rotulo(detalhe, QStringLiteral("pplblSemValor") + QString::number(via + 1), 40,
            y + 66, 70, QStringLiteral("Sem Valor"), 20, true);
        // Hidden until semValor shows it for a draft.
        semValor.visible = false;
        rotulo(detalhe, QStringLiteral("ppLblReimpresso") + QString::number(via + 1), 2, y + 84, 26,
            QStringLiteral("Reimpresso por:"), 7);
        campo(detalhe, QStringLiteral("ppDBUsuario") + QString::number(via + 1), 28, y + 84, 60,
            QStringLiteral("FUNCIONARIO"))
            .font.size
            = 7;
    }
    return relatorio;
}

} // namespace

void TF_eDoc::imprimeCartaFrete(bool p_imprimir)
{
    cartaFrete.imprimeCartaFrete(p_imprimir);
}

// Takes the seven deductions from the agreed freight. With 1000 agreed and 50 INSS, 20 SEST/SENAT,
// 300 advance, 40 toll, 10 IRRF, 5 insurance and 15 others, the balance is 560. There is no lower
// limit, so larger deductions give a negative balance.
text::Decimal SaldoReceberCartaFrete(const ValoresCartaFrete& v)
{
    return v.totalSubcontratacao - v.inss - v.sestSenat - v.adiantamento - v.pedagio - v.irrf - v.seguro
        - v.outrosDescontos;
}

// The report is built once and reused by every print of this object. Captions and visibility
// therefore survive from one run to the next, and each run has to set again whatever it depends
// on.
TCartaFrete::TCartaFrete(TF_eDoc& form)
    : f(form)
    , m_relatorio(relatorioCartaFrete())
{
    montaConsultaCartas(Q_CartaFrete, QStringLiteral("Q_CartaFrete"), kChaveNovas);
    montaConsultaCartas(Q_CartaFreteImpressa, QStringLiteral("Q_CartaFreteImpressa"), kChaveImpressas);
}

TCartaFrete::~TCartaFrete() = default;

// Splits the selected CT-e into first prints and reprints through two keys, opens one query for
// each, and prints the first group at once. The second group goes through
// controlarReimpressaoCartaFrete, so one call may produce two separate outputs.
void TCartaFrete::imprimeCartaFrete(bool p_imprimir)
{
    // Without this, CT-e left in the keys by an earlier run could be listed again.
    LimpaClausulaIn(kChaveImpressas);
    LimpaClausulaIn(kChaveNovas);
    // Set up before the buttons are disabled, so they come back on every way out, including the
    // abort for an empty selection and errors from the database or the printer.
    const core::ScopeExit reabilita([this] { f.habilitarBotoes(true, false); });
    f.habilitarBotoes(false, false);
    db::Query& selecao = *f.selecionarCTe();
    if (selecao.IsEmpty()) {
        ui::MessageDlg(
            QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        // A CT-e in contingency has its letter before the authorisation.
        if (selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString() != u"A"
            && selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            // Reached only by a CT-e that is not "A" and has emission form 1. It is reported and
            // left out of both keys, while the others go on; if none remains, both queries are
            // empty and nothing is printed.
            ui::MessageDlg(QStringLiteral("O CT-e ")
                    + selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()
                    + QStringLiteral(" Não esta com situação Autorizada! Por favor Verifique."),
                ui::mtWarning, ui::mbOK);
            continue;
        }
        // The selection may lack this column; the CT-e then counts as not yet printed.
        const db::Field* impressa = selecao.FindField(QStringLiteral("IMPRESSA"));
        InsereClausulaIn(impressa && impressa->AsInteger() == 1 ? kChaveImpressas : kChaveNovas,
            selecao.FieldByName(QStringLiteral("ID_CTE"))->Value());
    }
    // Reopened only after the loop has filled the keys, since an open query would still hold the
    // rows of the previous run.
    Q_CartaFreteImpressa.Close();
    Q_CartaFreteImpressa.Open();
    Q_CartaFrete.Close();
    Q_CartaFrete.Open();
    if (!Q_CartaFrete.IsEmpty()) {
        // Every record of the run or none, written before the paper goes out.
        db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
        // The records do not depend on p_imprimir: a preview registers the issue as well.
        for (Q_CartaFrete.First(); !Q_CartaFrete.Eof(); Q_CartaFrete.Next())
            registrarEmissaoCartaFrete(
                Q_CartaFrete.FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->AsFloat());
        // Committed before the output starts, so an error while printing does not remove the
        // records.
        transacao.commit();
        // A first print is the letter itself, whatever an earlier draft reprint left marked.
        semValor(false);
        imprimir(Q_CartaFrete, p_imprimir);
    }
    if (!Q_CartaFreteImpressa.IsEmpty())
        controlarReimpressaoCartaFrete(p_imprimir);
}

// Adds one row per letter and per issue, with a new id from the sequence and the server's time, so
// repeated prints add up as a history. It opens no transaction itself; both callers wrap their
// whole loop in one.
void TCartaFrete::registrarEmissaoCartaFrete(double sequencial_carta_frete)
{
    NovaQuery({ "INSERT /*PRG #2872*/ INTO NORVA_FIS.CTE_CARTA_FRETE_EMISSAO",
                  "       (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA)",
                  "VALUES (:ID_CTE_CARTA_FRETE_EMISSAO, :ID_CTE_CARTA_FRETE, :USUARIO, :DATA)" },
        { { "ID_CTE_CARTA_FRETE_EMISSAO",
              ProximoSequencial(QStringLiteral("NORVA_FIS.SQ_CTE_CARTA_FRETE_EMISSAO")) },
            { "ID_CTE_CARTA_FRETE", sequencial_carta_frete }, { "USUARIO", RetornaUsuario() },
            { "DATA", RetornaDataHoraServidor() } })
        ->ExecSQL();
}

// Chooses between a draft, marked "Sem Valor" and not recorded, and a full reprint, unmarked and
// recorded. Users in the second-copy table are asked; the others get the draft without a question.
void TCartaFrete::controlarReimpressaoCartaFrete(bool p_imprimir)
{
    // Both sides are trimmed, so padding in the stored name or in the session's name does not hide
    // a listed user.
    const auto usuario
        = NovaQuery({ "SELECT /*PRG #2873*/ 1 LISTADO FROM NORVA_FIS.PARAMETROS_USUARIO_2VIA P",
                        " WHERE TRIM(P.USUARIO) = :USUARIO" },
            { { "USUARIO", RetornaUsuario().trimmed() } });
    usuario->Open();
    if (usuario->IsEmpty()) {
        // Outside the second-copy list a reprint is always a draft, and no record is kept.
        semValor(true);
        imprimirCartaFreteImpressa(p_imprimir);
        return;
    }
    QStringList numeros;
    // Numbers are printed without decimals and joined for the question, for example "101, 102".
    // The loop leaves the query at its end, and imprimir moves it back.
    for (Q_CartaFreteImpressa.First(); !Q_CartaFreteImpressa.Eof(); Q_CartaFreteImpressa.Next())
        numeros << QString::number(
            Q_CartaFreteImpressa.FieldByName(QStringLiteral("NUMERO_CARTA_FRETE"))->AsFloat(), 'f', 0);
    ui::DialogCheckBox rascunho { QStringLiteral("Modo Rascunho."), 100, 8, 300, true };
    const ui::CheckedAnswer resposta
        = ui::MessageDlgWithCheckBox(QStringLiteral("Reimpressão de Carta frete"),
            QStringLiteral("Carta Frete  Nº [") + numeros.join(QStringLiteral(", "))
                + QStringLiteral("] já impressa.") + u'\r' + QStringLiteral("Deseja reimprimir?"),
            150, rascunho);
    // Any answer but yes ends here, with nothing printed and nothing recorded.
    if (resposta.result != ui::mrYes)
        return;
    if (resposta.checked) {
        semValor(true);
    } else {
        // The mark is cleared explicitly because an earlier draft may have left it visible on the
        // shared report.
        semValor(false);
        db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
        // One transaction covers all the letters of the reprint, so a failure on one leaves no
        // record of the others and stops before the output.
        for (Q_CartaFreteImpressa.First(); !Q_CartaFreteImpressa.Eof(); Q_CartaFreteImpressa.Next())
            registrarEmissaoCartaFrete(
                Q_CartaFreteImpressa.FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->AsFloat());
        transacao.commit();
    }
    imprimirCartaFreteImpressa(p_imprimir);
}

void TCartaFrete::imprimirCartaFreteImpressa(bool p_imprimir)
{
    imprimir(Q_CartaFreteImpressa, p_imprimir);
}

// The mark belongs to the shared report and not to one run, so each path sets it, on or off,
// before calling imprimir.
void TCartaFrete::semValor(bool visivel)
{
    for (int via = 1; via <= 3; ++via)
        m_relatorio->get(QStringLiteral("pplblSemValor") + QString::number(via)).visible = visivel;
}

// Used for first prints and reprints alike; the query passed in must already be open, and its rows
// are the letters that come out.
void TCartaFrete::imprimir(db::Query& cartas, bool p_imprimir)
{
    report::PipelineRegistry pipelines;
    // The name has to match the report's pipelineName, or the bound fields would have no source.
    pipelines.add(std::make_unique<report::DatasetPipeline>(QStringLiteral("ppBDECartaFrete"), cartas));
    // The registering loops leave the query past its last row, and the handlers read the current
    // record.
    cartas.First();
    m_relatorio->beforePrint = [this, &cartas](report::Report&) { ppCartaFreteBeforePrint(cartas); };
    m_relatorio->band(QStringLiteral("ppDetailBand7"))->beforePrint
        = [this, &cartas](report::Band&) { ppDetailBandCartaBeforePrint(cartas); };
    // The handlers hold a reference to this call's argument while the report lives on, so they are
    // removed on every way out, even when the run throws.
    const core::ScopeExit solta([this] {
        m_relatorio->beforePrint = nullptr;
        m_relatorio->band(QStringLiteral("ppDetailBand7"))->beforePrint = nullptr;
    });
    // Both branches use the same report, handlers and data, so the preview shows what the printer
    // would receive.
    if (p_imprimir) {
        report::PrintJob job;
        job.title = QStringLiteral("Carta Frete");
        report::print(m_relatorio->run(pipelines), job);
    } else {
        TF_Preview preview(&f);
        preview.Execute(*m_relatorio, pipelines);
    }
}

// First undoes what an earlier run may have hidden, then fills notices and titles from one of two
// sets depending on the CIOT, and last applies the carrier's parameter. That step must stay at the
// end, because the reset would bring back what it hides.
void TCartaFrete::ppCartaFreteBeforePrint(db::Query& cartas)
{
    report::Report& r = *m_relatorio;
    // The ppLabel278 elements exist only after usaVarianteNativa has added them, so this may be
    // called only while m_nativa is set.
    const auto linhaContrato = [&r](const QString& texto) {
        for (int via = 0; via < 3; ++via)
            r.get(QStringLiteral("ppLabel278") + sufixo(via)).caption = texto;
    };
    // Each run starts from the full header; the carrier's parameter may take it away below.
    mostrarCabecalho(true);
    // exibirCabecalhoCartaFrete may have hidden these labels in an earlier run.
    for (int via = 0; via < 3; ++via)
        r.get(QStringLiteral("pplblcontrato") + sufixo(via)).visible = true;
    for (int via = 1; via <= 3; ++via)
        r.get(QStringLiteral("ppMemo") + QString::number(via)).lines.clear();
    // Trimmed, so a registration made only of blanks counts as none.
    const QString ciot = cartas.FieldByName(QStringLiteral("REGISTRO_CIOT"))->AsString().trimmed();
    if (!ciot.isEmpty()) {
        // With a CIOT, the three copies carry the same notice, ending with the registration
        // number.
        for (int via = 1; via <= 3; ++via)
            r.get(QStringLiteral("ppMemo") + QString::number(via)).lines = { QStringLiteral("A T E N Ç Ã O"),
                QStringLiteral("NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS"),
                QStringLiteral("REGISTRO NO CIOT: ") + ciot };
        for (int via = 0; via < 3; ++via)
            r.get(QStringLiteral("pplblcontrato") + sufixo(via)).caption
                = QStringLiteral("CONTRATO DE TRANSPORTES");
        // The native variant has its own line under the contract label and leaves the third title
        // alone; otherwise that title carries the text.
        if (m_nativa)
            linhaContrato(QStringLiteral("RODOVIÁRIO DE BENS"));
        else
            r.get(QStringLiteral("ppLblTitulo3")).caption = QStringLiteral("RODOVIÁRIO DE BENS");
    } else {
        // Without a CIOT each copy has its own notice: the first for paying the advance, the
        // second denying its use for receiving freight, the third for exchange at fuel stations.
        r.get(QStringLiteral("ppMemo3")).lines = { QStringLiteral("A T E N Ç Ã O"),
            QStringLiteral("VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS"),
            QStringLiteral("EM ATÉ 10 DIAS DA EMISSÃO") };
        for (int via = 0; via < 3; ++via)
            r.get(QStringLiteral("pplblcontrato") + sufixo(via)).caption = QStringLiteral("CARTA FRETE");
        r.get(QStringLiteral("ppMemo1")).lines = { QStringLiteral("A T E N Ç Ã O"),
            QStringLiteral("NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,"),
            QStringLiteral("PLACA E DADOS DO MOTORISTA") };
        // The text is emptied, not just skipped, because a previous letter with a CIOT would have
        // left it on the shared report.
        if (m_nativa)
            linhaContrato({});
        else
            r.get(QStringLiteral("ppLblTitulo3")).caption.clear();
        r.get(QStringLiteral("ppMemo2")).lines
            = { QStringLiteral("A T E N Ç Ã O"), QStringLiteral("NÃO VALE PARA RECEBIMENTO DE FRETE") };
    }
    verificarCabecalhoCartaFrete(cartas);
}

// Computes the balance from the current record, so it has to run again for each letter. The same
// text goes to all three copies.
void TCartaFrete::ppDetailBandCartaBeforePrint(db::Query& cartas)
{
    // The values are given by position and share one type, so the compiler would not notice a
    // change in the order of the structure's fields.
    const ValoresCartaFrete v { valor(cartas, "TOTAL_SUBCONTRATACAO"), valor(cartas, "VALOR_INSS"),
        valor(cartas, "VALOR_SISTSENAT"), valor(cartas, "SUBCONTRATADO_ADIANTAMENTO"),
        valor(cartas, "VALOR_PEDAGIO"), valor(cartas, "VALOR_IRRF"), valor(cartas, "VALOR_SEGURO"),
        valor(cartas, "OUTROS_DESCONTOS") };
    const QString saldo = SaldoReceberCartaFrete(v).format(formatoMoeda());
    for (int via = 1; via <= 3; ++via)
        m_relatorio->get(QStringLiteral("ppLblSaldoReceber") + QString::number(via)).caption = saldo;
    CarregaLogotipoRelatorio({ &m_relatorio->get(QStringLiteral("ppLogoEmpresa")),
        &m_relatorio->get(QStringLiteral("ppLogoEmpresa1")),
        &m_relatorio->get(QStringLiteral("ppLogoEmpresa2")) });
}

// The header stays unless the issuer of the selected CT-e has a parameter row with the value 1. A
// closed selection, a missing column, no row or a null all leave it as it was.
void TCartaFrete::verificarCabecalhoCartaFrete(db::Query& cartas)
{
    (void)cartas;
    // The issuer is read from the form's CT-e selection, because the letters' query does not
    // select this id.
    const db::Field* emitente = f.Q_CTeSelecionado.Active()
        ? f.Q_CTeSelecionado.FindField(QStringLiteral("EMITENTE_ID_ENTIDADE"))
        : nullptr;
    if (!emitente)
        return;
    const auto parametro = NovaQuery(
        { "SELECT /*PRG #2874*/ NVL(P.RETIRAR_CABECALHO_CARTA_FRETE, 0) RETIRAR_CABECALHO_CARTA_FRETE",
            "  FROM NORVA_VEN.PARAMETROS P WHERE P.SEQUENCIAL_TRANSPORTADORA = :EMITENTE" },
        { { "EMITENTE", emitente->AsFloat() } });
    parametro->Open();
    if (!parametro->IsEmpty()
        && parametro->FieldByName(QStringLiteral("RETIRAR_CABECALHO_CARTA_FRETE"))->AsInteger() == 1)
        exibirCabecalhoCartaFrete(cartas);
}

// With the parameter on, the header is shown only for a letter with a CIOT, and the contract label
// is hidden in either case. A blank REGISTRO_CIOT thus removes both.
void TCartaFrete::exibirCabecalhoCartaFrete(db::Query& cartas)
{
    mostrarCabecalho(!cartas.FieldByName(QStringLiteral("REGISTRO_CIOT"))->AsString().trimmed().isEmpty());
    for (int via = 0; via < 3; ++via)
        m_relatorio->get(QStringLiteral("pplblcontrato") + sufixo(via)).visible = false;
}

// Switches the logo and the ten issuer elements of each copy together; anything else in the layout
// keeps its state. A new header element must be added to this list or it would stay visible when
// the header is taken away.
void TCartaFrete::mostrarCabecalho(bool visivel)
{
    report::Report& r = *m_relatorio;
    for (int via = 0; via < 3; ++via) {
        const QString n = QString::number(via + 1);
        // The logo follows the "", "1", "2" suffixes, while the names in the list below end in 1
        // to 3.
        r.get(QStringLiteral("ppLogoEmpresa") + sufixo(via)).visible = visivel;
        for (const char* nome : { "ppLblTitulo", "ppDBEmitente", "ppLblCnpj", "ppDBCnpj", "ppLblIE", "ppDBIE",
                 "ppLblEndereco", "ppDBEndereco", "ppLblCep", "ppDBCep" })
            r.get(QString::fromLatin1(nome) + n).visible = visivel;
    }
}

// The package works from the CT-e's id, not the letter's, unlike possuiNotaEntrada, which searches
// by letter.
void TCartaFrete::gerarNotaEntrada(double id_cte)
{
    NovaQuery(
        { "BEGIN /*PRG #2875*/", "  NORVA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE(:ID_CTE);", "END;" },
        { { "ID_CTE", id_cte } })
        ->ExecSQL();
}

// Only existence matters, so the search stops at the first row found.
bool TCartaFrete::possuiNotaEntrada(double sequencial_carta_frete)
{
    const auto nota
        = NovaQuery({ "SELECT /*PRG #2876*/ 1 EXISTE FROM NORVA_MAT.NOTA_ENTRADA N",
                        " WHERE N.SEQUENCIAL_CARTA_FRETE = :SEQUENCIAL_CARTA_FRETE AND ROWNUM = 1" },
            { { "SEQUENCIAL_CARTA_FRETE", sequencial_carta_frete } });
    nota->Open();
    return !nota->IsEmpty();
}

// Works on the rows still loaded by imprimeCartaFrete, so it belongs after that call; a query that
// is not open is passed over.
void TCartaFrete::geraNotaEntradaCartaFrete()
{
    const auto gera = [this](db::Query& cartas, bool verifica) {
        if (!cartas.Active())
            return;
        for (cartas.First(); !cartas.Eof(); cartas.Next())
            if (!verifica
                || !possuiNotaEntrada(
                    cartas.FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->AsFloat()))
                gerarNotaEntrada(cartas.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
    };
    // First prints are checked for an existing entry note only in the native variant, while
    // reprints below are always checked, since an earlier issue may already have generated one.
    gera(Q_CartaFrete, m_nativa);
    gera(Q_CartaFreteImpressa, true);
}

// Switches the run-time texts to the extra line and adds the labels they need, in that one step,
// so the flag and the elements always agree. It is meant to be called once per object, as each
// call adds the three labels.
void TCartaFrete::usaVarianteNativa()
{
    m_nativa = true;
    report::Band& detalhe = *m_relatorio->band(QStringLiteral("ppDetailBand7"));
    // The labels sit at 64.5, 156.5 and 248.5, directly under the contract label, which starts at
    // 60 and is 4.5 high. Starting at 2 with a width of 36, they end at 38, short of the "Sem
    // Valor" mark at 40.
    for (int via = 0; via < 3; ++via)
        rotulo(detalhe, QStringLiteral("ppLabel278") + sufixo(via), 2, via * 92.0 + 64.5, 36, {}, 8, true);
}
