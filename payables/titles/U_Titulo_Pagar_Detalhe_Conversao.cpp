// The title form's "Conversão": the titles a conversion turned into this title (with the part of each
// that went into it) and the titles the conversion made, the title being edited standing out.

#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"

namespace {

// The columns both lists give; "Valor" is the item's for an origin title and the title's own for a
// destination.
QStringList sqlConversao(bool origem)
{
    // The columns get the same aliases for both lists, because montaConversao finds fields, header
    // texts and grid columns by those names. Renaming an alias here means renaming it there too.
    const QString valor = origem ? QStringLiteral("I.VALOR") : QStringLiteral("T.VALOR");
    // DISTINCT is needed for destinations alone. If titles 498 and 499 were converted into 501,
    // the conversion has two item rows pointing at 501, and without it that title would be listed
    // twice. Origin rows stay one per item, as each carries its own part. The outer joins at the
    // end keep a title in the list even when its species or supplier has no matching row.
    return { QStringLiteral(
                 "SELECT /*PRG #4044*/ %1T.SEQUENCIAL_TITULO_PAGAR \"Chave\", F.RAZAO_SOCIAL \"Fornecedor\",")
                 .arg(origem ? QString() : QStringLiteral("DISTINCT ")),
        QStringLiteral("       T.DATA_EMISSAO \"Emissão\", T.DATA_VENCIMENTO \"Vencimento\", %1 \"Valor\",")
            .arg(valor),
        QStringLiteral("       T.CODIGO_EMPRESA_LOCAL \"Local\", T.CODIGO_EMPRESA \"Empresa\", "
                       "T.NUMERO_TITULO \"Número Título\","),
        QStringLiteral(
            "       C.SEQUENCIAL_CONVERSAO \"Conversão\", C.DATA \"Data\", E.CODIGO_ESPECIE \"Esp\""),
        QStringLiteral("  FROM NORVA_FIN.ITEM_CONVERSAO_PAGAR I, NORVA_FIN.CONVERSAO_TITULO_PAGAR C, "
                       "NORVA_FIN.TITULO_PAGAR T,"),
        QStringLiteral("       NORVA_FIN.ESPECIE_TITULO E, NORVA_MAT.FORNECEDOR F"),
        QStringLiteral(" WHERE I.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO"),
        QStringLiteral("   AND C.SEQUENCIAL_CONVERSAO = I.SEQUENCIAL_CONVERSAO"),
        origem ? QStringLiteral("   AND T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_ORIGEM AND "
                                "T.CODIGO_EMPRESA = C.CODIGO_EMPRESA")
               : QStringLiteral("   AND T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_DESTINO"),
        QStringLiteral("   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO"),
        QStringLiteral("   AND F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR") };
}

} // namespace

ui::TColor TF_Titulo_Pagar_Detalhe::corConversao(
    bool selecionada, bool gradeFocada, double chaveLinha, double chaveTitulo)
{
    // A selected row in the focused grid is white whatever its key, so the text stays readable on
    // the highlight. Without focus the key decides again.
    if (selecionada && gradeFocada)
        return ui::clWhite;
    // With title 501 open, the row whose key is 501 is drawn navy and rows 498 and 499 black, in
    // whichever list they appear.
    return chaveLinha == chaveTitulo ? ui::clNavy : ui::clBlack;
}

// Prepares both queries and the layout but opens nothing. The conversion number in
// :SEQUENCIAL_CONVERSAO still has to be bound before either query is opened.
void TF_Titulo_Pagar_Detalhe::montaConversao()
{
    Q_ConversaoOrigem.SQL().Assign(sqlConversao(true));
    Q_ConversaoDestino.SQL().Assign(sqlConversao(false));
    // The format is set from AfterOpen because the result fields are looked up by name once the
    // query has produced them. A result with no "Valor" column is passed over.
    const auto formata = [](db::Dataset& d) {
        if (db::Field* f = d.FindField(QStringLiteral("Valor")))
            f->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    };
    Q_ConversaoOrigem.AfterOpen = formata;
    Q_ConversaoDestino.AfterOpen = formata;

    pnlConversao.SetAlign(ui::alTop);
    pnlConversao.SetHeight(44);
    // Each caption doubles as the field name, so it must match a column alias of the destination
    // query. The header therefore shows the values of the current row in the destination list.
    const std::tuple<ui::Label*, ui::DBText*, const char*, int> cabecalho[]
        = { { &lblConversao, &dbtConversao, "Conversão", 8 },
              { &lblDataConversao, &dbtDataConversao, "Data", 140 },
              { &lblValorConversao, &dbtValorConversao, "Valor", 272 } };
    for (const auto& [rotulo, texto, caption, x] : cabecalho) {
        rotulo->SetCaption(QString::fromUtf8(caption));
        rotulo->SetBounds(x, 4, 120, 17);
        texto->SetBounds(x, 22, 120, 17);
        texto->Font().SetColor(ui::clNavy);
        texto->SetDataSource(&DS_ConversaoDestino);
        texto->SetDataField(QString::fromUtf8(caption));
    }
    gbOrigem.SetCaption(QStringLiteral("Origem"));
    gbOrigem.SetAlign(ui::alTop);
    gbOrigem.SetHeight(220);
    gbDestino.SetCaption(QStringLiteral("Destino"));
    gbDestino.SetAlign(ui::alClient);
    const std::pair<ui::DBGrid*, db::DataSource*> grades[]
        = { { &dbg_Origem, &DS_ConversaoOrigem }, { &dbg_Destino, &DS_ConversaoDestino } };
    for (const auto& [grade, fonte] : grades) {
        grade->SetAlign(ui::alClient);
        grade->SetDataSource(fonte);
        grade->SetReadOnly(true);
        grade->SetOptions(ui::dgTitles | ui::dgRowSelect);
        // These names serve as both field and title, and must match the SQL aliases. "Chave" has a
        // further use, since the drawing handler reads it to pick the colour.
        const std::pair<const char*, int> colunas[]
            = { { "Local", 50 }, { "Empresa", 60 }, { "Chave", 70 }, { "Esp", 45 }, { "Número Título", 110 },
                  { "Emissão", 85 }, { "Vencimento", 85 }, { "Valor", 110 } };
        for (const auto& [nome, largura] : colunas)
            grade->AddColumn(QString::fromUtf8(nome), QString::fromUtf8(nome), largura);
        // The title's key is read at each draw rather than captured here, so the colours follow
        // the title being edited without this setup running again.
        grade->OnDrawColumnCell = [this](ui::DBGrid*, ui::DBGridCellDraw& Cell) {
            Cell.FontColor = corConversao(Cell.Selected, Cell.GridFocused,
                Cell.DisplayText(QStringLiteral("Chave")).toDouble(),
                valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble());
        };
    }
}
