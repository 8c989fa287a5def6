// The look-ups of the payable title form: each button (or F3 in its edit) offers the rows to choose
// from; the chosen value goes into the title's column and the edit's exit rule runs, as when the
// person types it and leaves.

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DetailGridComum.h"
#include "framework/DialogosGlobais.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

// Connects the title form's look-up buttons to the dialogs they open and brings the chosen value
// back into the title's row. ligaPesquisas installs the click handlers; each one focuses its edit
// through foca, opens one of the two shared look-up dialogs and passes the result to escolhe,
// which writes the column and then runs the edit's exit rule. A null result means nothing was
// chosen and stops in escolhe before the row is touched. The F3 handlers click the same buttons,
// so key and mouse follow one path.
constexpr int kF3 = 114;
constexpr int kIniciado = 1;
constexpr int kContendo = 3;

// The older look-up over a prepared query: the chosen row's column, null when cancelled.
QVariant pesquisaSimples(const QStringList& sql, int coluna, bool palavra)
{
    // The dialog is one object shared by the look-ups, so query, result column and word search are
    // all set anew on each call; a setting left out would keep the previous look-up's value.
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign(sql);
    // Columns count from 1 in the order of the select list: 2 means CODIGO_INDICE in the index
    // look-up, whose first column is the description.
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

} // namespace

void TF_Titulo_Pagar_Detalhe::escolhe(ui::DBEdit& edit, const char* coluna, const QVariant& valor,
    void (TF_Titulo_Pagar_Detalhe::*saida)(ui::Component*))
{
    // Leaves before Edit, so a cancelled look-up neither puts the title into edit nor runs the
    // exit rule.
    if (valor.isNull())
        return;
    db::Query& t = titulo();
    // A column can be written only while its row is being edited, so a title that is merely being
    // viewed is put into edit first.
    if (!emEdicao())
        t.Edit();
    t.FieldByName(QString::fromLatin1(coluna))->SetValue(valor);
    // Runs after the column is set, because the rule must find the new value there. Callers pass
    // nullptr when the edit has no rule to run, as for the document.
    if (saida)
        (this->*saida)(&edit);
}

void TF_Titulo_Pagar_Detalhe::ligaPesquisas()
{
    // One text serves both company buttons, which differ only in the column they fill. It offers
    // just the companies listed in NORVA.EMPRESAS_PERMITIDAS.
    const QString empresas
        = QStringLiteral("SELECT /*PRG #4044*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão "
                         "Social\"\n  FROM NORVA_FIS.EMPRESA E\n WHERE E.CODIGO_EMPRESA IN (SELECT "
                         "CODIGO_EMPRESA FROM NORVA.EMPRESAS_PERMITIDAS)");
    // The text is captured by value because the local is gone when the click comes. The first
    // number given to Open is the position of the code in the select list: 1 here, 2 in the
    // supplier look-up, where the name comes first. Reordering the columns means changing it.
    B_Local.OnClick = [this, empresas](ui::Component*) {
        foca(DBEdit13);
        escolhe(DBEdit13, "CODIGO_EMPRESA_LOCAL",
            F_PesquisaGlobal5->Open(empresas, 1, 2, kIniciado, pgWordSearch, QString()),
            &TF_Titulo_Pagar_Detalhe::DBEdit13Exit);
    };
    b_Empresa.OnClick = [this, empresas](ui::Component*) {
        foca(DBEdit20);
        escolhe(DBEdit20, "CODIGO_EMPRESA",
            F_PesquisaGlobal5->Open(empresas, 1, 2, kIniciado, pgWordSearch, QString()),
            &TF_Titulo_Pagar_Detalhe::DBEdit20Exit);
    };
    B_Especie.OnClick = [this](ui::Component*) {
        foca(DBEdit15);
        // Oracle compares text by case, so the name is trimmed and put in upper case before it is
        // matched with U.USUARIO.
        const QString usuario = RetornaUsuario().trimmed().toUpper();
        // Set up by hand instead of through pesquisaSimples, because :USUARIO has to be bound
        // between assigning the SQL and opening the dialog.
        F_PesquisaGlobal->Query.Close();
        F_PesquisaGlobal->Query.SQL().Assign(
            { QStringLiteral("SELECT /*PRG #4044*/ E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\""),
                QStringLiteral("  FROM NORVA_FIN.ESPECIE_TITULO E"),
                QStringLiteral(" WHERE EXISTS (SELECT 1 FROM NORVA_FIN.ESPECIE_TITULO_USUARIO U"),
                QStringLiteral("                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO"),
                QStringLiteral("                  AND U.USUARIO = :USUARIO)"),
                QStringLiteral(" ORDER BY E.DESCRICAO") });
        F_PesquisaGlobal->Query.ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
        F_PesquisaGlobal->ResultField = 2;
        F_PesquisaGlobal->WordSearch = false;
        escolhe(DBEdit15, "CODIGO_ESPECIE", F_PesquisaGlobal->Open(), &TF_Titulo_Pagar_Detalhe::DBEdit15Exit);
    };
    // No column of V_ENTIDADE is shown; the join only keeps suppliers whose entity the view
    // contains. Suppliers with a SITUACAO other than 'A' are not offered.
    b_Fornecedor.OnClick = [this](ui::Component*) {
        foca(DBEdit2);
        escolhe(DBEdit2, "CODIGO_FORNECEDOR",
            F_PesquisaGlobal5->Open(
                QStringLiteral(
                    "SELECT /*PRG #4044*/ F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC "
                    "\"CNPJ\", F.NOME_FANTASIA \"Nome Fantasia\"\n  FROM NORVA_MAT.FORNECEDOR F, "
                    "NORVA_VEN.V_ENTIDADE E\n WHERE E.ID_ENTIDADE = F.ID_ENTIDADE\n   AND F.SITUACAO = "
                    "'A'"),
                2, 1, kIniciado, pgWordSearch, QString()),
            &TF_Titulo_Pagar_Detalhe::DBEdit2Exit);
    };
    b_indice.OnClick = [this](ui::Component*) {
        foca(DBEdit4);
        escolhe(DBEdit4, "CODIGO_INDICE",
            pesquisaSimples(
                { QStringLiteral("SELECT /*PRG #4044*/ I.DESCRICAO \"Descricao\", I.CODIGO_INDICE "
                                 "\"Código\" FROM NORVA_FIN.INDICE I") },
                2, false),
            &TF_Titulo_Pagar_Detalhe::DBEdit4Exit);
    };
    // Nothing here binds :WordSearch; the true passed as palavra belongs with that placeholder,
    // and the two must change together.
    b_Banco.OnClick = [this](ui::Component*) {
        foca(DBEdit10);
        escolhe(DBEdit10, "CODIGO_BANCO",
            pesquisaSimples(
                { QStringLiteral("SELECT /*PRG #4044*/ B.NOME \"Banco\", B.CODIGO_BANCO \"Código\""),
                    QStringLiteral("  FROM NORVA_FIN.BANCO B WHERE B.NOME LIKE :WordSearch") },
                2, true),
            &TF_Titulo_Pagar_Detalhe::DBEdit10Exit);
    };
    b_Matricula.OnClick = [this](ui::Component*) {
        foca(dbdtDocumento);
        // The company is read from the title at the moment of the click. While it is null the
        // equality matches no row, so the list comes up empty.
        const QVariant escolha = F_PesquisaGlobal5->Open(
            QStringLiteral(
                "SELECT /*PRG #4044*/ M.ID_MATRICULA \"Matricula\", M.ANO \"Ano\", P.ID_PESSOA \"Código\", "
                "P.NOME "
                "\"Aluno\", M.SITUACAO \"Situação\"\n  FROM NORVA_ACAD.MATRICULA M, NORVA_ACAD.PESSOA P, "
                "NORVA_ACAD.SERIE S, NORVA_ACAD.CURSO C\n WHERE P.ID_PESSOA = M.ID_PESSOA_MATRICULADA\n   "
                "AND "
                "S.ID_SERIE = M.ID_SERIE\n   AND C.ID_CURSO = S.ID_CURSO\n   AND C.CODIGO_EMPRESA = "
                ":CODIGO_EMPRESA\n "
                "ORDER BY P.NOME, M.ANO"),
            1, 1, kIniciado, pgWordSearch, QString(),
            { { QStringLiteral("CODIGO_EMPRESA"), titulo().FieldValues(QStringLiteral("CODIGO_EMPRESA")) } });
        // The id is stored as text. A cancelled choice is passed on as a null variant instead of
        // being converted, so that escolhe still recognises it.
        escolhe(dbdtDocumento, "DOCUMENTO", escolha.isNull() ? QVariant() : QVariant(escolha.toString()),
            nullptr);
    };
    btnFavorecido.OnClick = [this](ui::Component*) {
        db::Query& t = titulo();
        // The favoured parties are found through the supplier, so without one there is nothing to
        // search. Abort ends the click before the focus moves or the dialog opens.
        if (t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->IsNull()) {
            ui::MessageDlg(QStringLiteral("Informe o Fornecedor!"), ui::mtError, ui::mbOK);
            throw ui::Abort();
        }
        foca(edtFavorecido);
        // Goes from the supplier's entity to its accounts and from each account to the supplier
        // record of the favoured entity. A party with two accounts is therefore listed twice, but
        // only its code is returned, not the account picked.
        escolhe(edtFavorecido, "CODIGO_FAVORECIDO",
            F_PesquisaGlobal5->Open(
                QStringLiteral(
                    "SELECT /*PRG #4044*/ FAV.CODIGO_FORNECEDOR \"Código\", FAV.RAZAO_SOCIAL \"Razão "
                    "Social\", CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\", CCE.AGENCIA || '-' || "
                    "CCE.DIGITO_AGENCIA \"Agência\", FAV.CGC \"CNPJ\"\n  FROM "
                    "NORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE, NORVA_MAT.FORNECEDOR F, NORVA_MAT.FORNECEDOR "
                    "FAV\n WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n   AND CCE.ID_ENTIDADE = "
                    "F.ID_ENTIDADE\n   AND FAV.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO"),
                1, 2, kContendo, pgWordSearch, QString(),
                { { QStringLiteral("CODIGO_FORNECEDOR"),
                    t.FieldValues(QStringLiteral("CODIGO_FORNECEDOR")) } }),
            &TF_Titulo_Pagar_Detalhe::edtFavorecidoExit);
    };
    // F3 in an edit clicks its look-up; the document's and the favoured party's only while enabled.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> teclas[] = { { &DBEdit20, &b_Empresa },
        { &DBEdit15, &B_Especie }, { &DBEdit2, &b_Fornecedor }, { &DBEdit4, &b_indice },
        { &DBEdit10, &b_Banco }, { &DBEdit13, &B_Local }, { &DBEdit18, &B_Contrato },
        { &dbdtDocumento, &b_Matricula }, { &edtFavorecido, &btnFavorecido } };
    for (const auto& [edit, botao] : teclas) {
        // Copied to a plain pointer because a structured binding cannot be captured by a lambda
        // before C++20. It points to a form member, so it stays valid after the local array is
        // gone.
        ui::SpeedButton* b = botao;
        const bool sempre = edit != &dbdtDocumento && edit != &edtFavorecido;
        edit->OnKeyDown = [b, sempre](ui::Component*, ui::Word& Key, ui::ShiftState) {
            if (Key != kF3 || (!sempre && !b->Enabled()))
                return;
            // Cleared before the click, so the keystroke counts as handled even if the click
            // throws, as btnFavorecido's does without a supplier.
            Key = 0;
            b->Click();
        };
    }
}

void TF_Titulo_Pagar_Detalhe::foca(ui::Control& edit)
{
    // Focusing a disabled or hidden control is an error in VCL-style forms; the look-up goes on
    // without the focus.
    if (edit.CanFocus())
        edit.SetFocus();
}
